"""Stage changes at the gate in a real window, on a phone and on a desktop window: after a tap on NEXT
(stage 1 to 2, and 2 to 3 with the interstitial advertisement over it) and after a tap on the
advertisement's close, the new queue's rules are spread and the card is closed, and they stay so until
the player taps the scene, which opens the card and tucks the rules away. Checked in the dumps, and in
screenshots of a copy of the game whose rule panel and card are painted key colours, counted in the
panels' rectangles from the layout report.

Usage: stage_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import concurrent.futures
import json

import gate_play as play

play.skip_without_display()

SIZES = ["540x960", "1280x720"]
RULES_KEY, CARD_KEY = (255, 0, 255), (0, 255, 255)
# A short interstitial; 20 frames a second keep the window runs short.
FAST_ADS = {"houseAds": {"initSeconds": 0.05, "loadSeconds": 0.3, "interstitialSeconds": 1.0}}
ARGS = ["--dt", "0.05"]
# How much of a panel's rectangle its key colour covers at least when it is in view: the scroll's
# rounded ends and the card's photo, text and corners take the rest.
SHOWN = 0.6
game = play.keyed_copy("panels", {}, {"ui/panel_rules": RULES_KEY, "ui/panel_card": CARD_KEY})


def grab(size, name):
    """Script lines that record the screen as the dump, the layout report and a screenshot."""
    base = play.WORK / f"{size}-{name}"
    return ["dump", f"layout {base}.json", f"shot {base}.png"]


def after_press(size, name):
    """A moment after a press (the panels slide for 0.35 s), a second later, and after a tap on the scene
    in the middle of the screen, between the spread rules and the closed card."""
    w, h = (int(v) for v in size.split("x"))
    return (["wait 0.5"] + grab(size, name + "-at") + ["wait 1"] + grab(size, name + "-later")
            + [f"tap {w // 2} {h // 2}", "wait 0.5"] + grab(size, name + "-tapped"))


def played(size, prefix):
    """`prefix` followed by the queue it leads to, played right: a headless run of `prefix` (without its
    screenshots and layout reports) reads it."""
    peek = [line for line in prefix if not line.startswith(("shot ", "layout "))]
    dumps, _ = play.run(f"{size}-peek{len(prefix)}", peek + ["dump", "quit"], settings=FAST_ADS,
                        args=ARGS + ["--size", size], game=game)
    return prefix + play.play(play.answers(dumps[-1]))


def script(size):
    """A fresh install's first level, through two stage changes and the advertisement's close."""
    lines = played(size, [play.INTRO])
    lines = played(size, lines + [play.NEXT] + after_press(size, "next"))
    return lines + [play.NEXT, "wait 0.5"] + grab(size, "ad") + ["wait 1", play.CLOSE_AD] + after_press(size, "close")


def shoot(size):
    dumps, _ = play.run(f"{size}-window", script(size) + ["quit"], headless=False, settings=FAST_ADS,
                        args=ARGS + ["--size", size], game=game)
    return dumps


with concurrent.futures.ThreadPoolExecutor(len(SIZES)) as pool:
    runs = dict(zip(SIZES, pool.map(shoot, SIZES)))

# Each moment the script records, in its order: the stage being played, whether the card is open,
# whether the rules are tucked away, and whether the interstitial is up.
EXPECTED = {
    "next-at": (2, False, False, False),
    "next-later": (2, False, False, False),
    "next-tapped": (2, True, True, False),
    "ad": (3, False, False, True),
    "close-at": (3, False, False, False),
    "close-later": (3, False, False, False),
    "close-tapped": (3, True, True, False),
}


def box_of(report, path):
    """The element's rectangle in the layout report as a box (x0, y0, x1, y1) and its area."""
    x, y, w, h = next(i["rect"] for i in report["items"] if i["path"] == path)
    return (x, y, x + w, y + h), w * h


for size, dumps in runs.items():
    play.check(len(dumps) == len(EXPECTED), f"{size}: {len(dumps)} dumps, expected {len(EXPECTED)}")
    for name, d in zip(EXPECTED, dumps):
        stage, card, tucked, ad = EXPECTED[name]
        what = f"{size} {name}"
        got = (play.comp(d, "GameHandler", "GameHandler")["stage"],
               play.comp(d, "UI/Canvas/Card", "Animator")["parameters"]["Show"],
               play.comp(d, "UI/Canvas/Rules", "Animator")["parameters"]["Show"],
               d["objects"]["HouseAd"]["active"] if "HouseAd" in d["objects"] else False)
        play.check(got == (stage, card, tucked, ad), f"{what}: (stage, card open, rules tucked, advertisement up) "
                                                     f"{got}, expected {(stage, card, tucked, ad)}")
        base = play.WORK / f"{size}-{name}"
        report = json.loads(base.with_suffix(".json").read_text())
        shot = base.with_suffix(".png")
        rules_seen, card_seen = play.count(shot, RULES_KEY), play.count(shot, CARD_KEY)
        if ad:
            play.check(rules_seen == 0 and card_seen == 0,
                       f"{what}: the advertisement covers the gate, yet {rules_seen} rule and {card_seen} card "
                       f"pixels show")
            continue
        # The open card, or else the spread rules, in view; nothing of the other panel.
        path, key, other = (("UI/Canvas/Card", CARD_KEY, rules_seen) if card
                            else ("UI/Canvas/Rules", RULES_KEY, card_seen))
        box, area = box_of(report, path)
        n = play.count(shot, key, box)
        play.check(n >= SHOWN * area, f"{what}: {path} covers {n} pixels of its rectangle of {area:.0f}")
        play.check(other == 0, f"{what}: {other} pixels of the {'rule panel' if card else 'card'} show")
play.finish()
