"""The gate's pause and a drag that follows the finger, seen in a real window at a phone's and a desktop's
size. In a copy of the game whose pause dim is opaque magenta and whose souls' skin is green, the pause
button pressed with a finger covers the scene around the panel in the dim, and Resume takes it away; a
finger held short of the threshold to the left moves the head soul's green to the left of the stage and
lights the left edge with hell's red, and let go the soul stands where it did.

Usage: control_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import json

import gate_play as play

play.skip_without_display()

MAGENTA = (255, 0, 255)
GREEN = (0, 255, 0)
game = play.keyed_copy("keyed", {}, {}, scene_tints={"Pause/Panel/Dim": (1, 0, 1)})
# Every soul's skin green: the head soul, nearest and largest, shows the most of it.
scene = play.WORK / "keyed" / "assets" / "scenes" / "gate.json"
doc = json.loads(scene.read_text())
for o in doc["objects"]:
    for c in o.get("components", []):
        if c["component"] == "Painter":
            c["skins"] = [[0, 1, 0, 1]] * len(c["skins"])
scene.write_text(json.dumps(doc))


def rect_of(layout, path):
    for item in layout["items"]:
        if item["path"] == path:
            return item["rect"]
    raise SystemExit(f"{path} is not in the layout")


def box(r):
    return (r[0], r[1], r[0] + r[2], r[1] + r[3])


for width, height in ((540, 960), (1280, 720)):
    size = f"{width}x{height}"
    shot = {n: play.WORK / f"{n}-{size}.png" for n in ("rest", "drag", "back", "pause", "resumed")}
    layout = {n: play.WORK / f"{n}-{size}.json" for n in ("pause", "rest")}
    cx, cy = width // 2, height // 2
    script = [play.INTRO, f"tap {cx} {height * 52 // 100}", "frames 20", f"shot {shot['rest']}", f"layout {layout['rest']}",
              # 80 pixels of the 90 a swipe takes: no verdict, the soul leans.
              f"press {cx} {cy}", f"move {cx - 80} {cy} 8", "frames 2", f"shot {shot['drag']}",
              "release", "frames 20", f"shot {shot['back']}",
              "tap UI/Canvas/Header/Pause", "frames 2", f"shot {shot['pause']}", f"layout {layout['pause']}",
              "tap Pause/Panel/Box/Resume", "frames 2", f"shot {shot['resumed']}", "dump", "quit"]
    # Level 2: no tutorial hand moves over the souls.
    dumps, _ = play.run(f"window-{size}", script, headless=False, game=game, args=("--size", size, "--scene", "1"), start={"Level": 2})
    for name, path in list(shot.items()) + list(layout.items()):
        play.check(path.exists(), f"{size}: no {name} file")
    if play.failures:
        break
    play.check(len(play.comp(dumps[-1], "Queue", "CharacterTurn")["passers"]) > 0, f"{size}: the queue is there")

    paused = json.loads(layout["pause"].read_text())
    dim, panel = rect_of(paused, "Pause/Panel/Dim"), rect_of(paused, "Pause/Panel/Box")
    around = dim[2] * dim[3] - panel[2] * panel[3]
    dimmed = play.count(shot["pause"], MAGENTA, box(dim))
    play.check(dimmed >= 0.9 * around, f"{size}: the dim covers the scene around the panel ({dimmed} of {around:.0f} pixels)")
    play.check(play.count(shot["resumed"], MAGENTA, box(dim)) == 0, f"{size}: Resume takes the dim away")

    # The stage's left and right halves: the head soul, nearest and largest, slides and leans left.
    rest = json.loads(layout["rest"].read_text())
    stage = rect_of(rest, "UI/Canvas/Judge") if any(i["path"] == "UI/Canvas/Judge" for i in rest["items"]) else dim
    x0, y0, x1, y1 = box(stage)
    left, right = (x0, y0, (x0 + x1) / 2, y1), ((x0 + x1) / 2, y0, x1, y1)
    before = (play.count(shot["rest"], GREEN, left), play.count(shot["rest"], GREEN, right))
    during = (play.count(shot["drag"], GREEN, left), play.count(shot["drag"], GREEN, right))
    after = (play.count(shot["back"], GREEN, left), play.count(shot["back"], GREEN, right))
    # Hell's glow over the left edge turns some of the green there red: the right half tells most.
    share = lambda counts: counts[0] / max(1, sum(counts))
    play.check(during[1] < before[1] * 0.8 and share(during) > share(before) + 0.05,
               f"{size}: the soul leans to the drag's side (left, right: {before} at rest, {during} dragged)")
    play.check(abs(after[1] - before[1]) <= before[1] * 0.1 and abs(share(after) - share(before)) < 0.03,
               f"{size}: let go, the soul stands where it did ({after} against {before})")
    print(f"{size}: dim {dimmed} of {around:.0f} pixels; green left, right {before} at rest, {during} dragged, {after} let go")
    edge = (int(x0), int(y0 + (y1 - y0) * 0.3), 12, int((y1 - y0) * 0.3))
    ok, why = play.probe(shot["drag"], "--not", *[v for y in range(edge[1], edge[1] + edge[3], 24) for v in (edge[0] + 4, y, 120, 180, 230, 70)])
    play.check(ok, f"{size}: the left edge glows, no longer sky: " + why)
play.finish()
