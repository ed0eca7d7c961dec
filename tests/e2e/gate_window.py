"""The gate in a real window: screenshots of the rules over the first queue, the open card with its
photo, and the result popup with its stars, checked by the panels' colours at their places.

Usage: gate_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import gate_play as play

play.skip_without_display()

dumps, _ = play.run("peek", ["frames 3", "dump"])
moves = play.answers(dumps[0])
shots = {name: play.WORK / f"{name}.png" for name in ("rules", "card", "result")}
script = [play.INTRO, f"shot {shots['rules']}", "tap 270 700", "frames 30", f"shot {shots['card']}"]
script += play.play(moves) + ["frames 20", f"shot {shots['result']}", "quit"]
play.run("window", script, headless=False)
for name, path in shots.items():
    play.check(path.exists(), f"no {name} screenshot")

CREAM = (255, 248, 225, 40)  # the parchment of the rule panel and the card, give or take shading
ok, why = play.probe(shots["rules"], "--expect", 270, 700, *CREAM)
play.check(ok, "the rule panel is open over the queue: " + why)
ok, why = play.probe(shots["card"], "--expect", 470, 95, *CREAM)
play.check(ok, "the card is open at the bottom: " + why)
ok, why = play.probe(shots["card"], "--not", 115, 130, 237, 237, 242, 12)
play.check(ok, "the card's photo shows the soul: " + why)
for x, y in ((155, 530), (270, 555), (385, 530)):  # the three stars of the result popup are gold
    ok, why = play.probe(shots["result"], "--expect", x, y, 255, 212, 59, 60)
    play.check(ok, f"a gold star at {x}, {y}: " + why)

# The gate's first frame covers the home scene it came from: the intro's backdrop fills the screen. The
# first tap closes the tutorial over the empty room; the release of the tap on PLAY opens the gate and
# draws its first frame.
home, first = play.WORK / "home.png", play.WORK / "first_gate.png"
play.run("first-frame", ["frames 3", "tap Tutorial/Dim", "frames 1", f"shot {home}", "tap Canvas/Play", f"shot {first}",
                         "wait 1", "quit"], headless=False, start={"Level": 2})
BACKDROP = (26, 20, 51, 8)
points = [(x, y) for x in (60, 270, 480) for y in (100, 300, 500, 700, 900)]
ok, why = play.probe(home, "--not", *[v for x, y in points[:3] for v in (x, y, *BACKDROP)])
play.check(ok, "the home scene shows before the gate: " + why)
ok, why = play.probe(first, "--expect", *[v for x, y in points for v in (x, y, *BACKDROP)])
play.check(ok, "the first gate frame is the intro's backdrop all over: " + why)
play.finish()
