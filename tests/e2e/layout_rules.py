"""The layout check's rules on small hand-made reports of a 100 x 100 screen: each case names the
faults it must find (by a part of their message), none when the list is empty."""
import layout


def image(path, rect, panels=(), canvas="C", sprite="ui/x", window=False):
    return {"kind": "image", "path": path, "rect": rect, "panels": [list(p) for p in panels], "canvas": canvas,
            "sprite": sprite, "color": [1, 1, 1, 1], "onWindow": window}


def text(path, rect, ink, panels=(), canvas="C", split=False, missing=False, pixels=20):
    return {"kind": "text", "path": path, "rect": rect, "ink": ink, "panels": [list(p) for p in panels],
            "canvas": canvas, "text": "HELLO", "fontPixels": pixels, "splitWord": split, "missingGlyph": missing,
            "color": [0, 0, 0, 1]}


# A wide window: the stage is its middle 60 pixels, with side art left and right of it.
WIDE = [20, 0, 60, 100]


def report(*items, canvases=({"path": "C", "modal": False},), stage=None):
    r = {"width": 100, "height": 100, "items": list(items), "canvases": list(canvases)}
    if stage:
        r["stage"] = stage
    return r


PANEL = ("C/Panel", [10, 10, 80, 80])
CASES = [
    ("a text inside its panel", [text("C/Panel/T", [20, 20, 60, 20], [25, 22, 50, 16], [PANEL])], []),
    ("a text whose ink leaves its box", [text("C/Panel/T", [20, 20, 30, 20], [20, 22, 50, 16], [PANEL])],
     ["spills out of its box"]),
    ("a text cut by the screen's left edge", [text("C/T", [-20, 20, 60, 20], [-15, 22, 50, 16])],
     ["text cut by the screen's edge"]),
    ("a word cut in two", [text("C/T", [20, 20, 60, 20], [20, 22, 50, 16], split=True)], ["is cut in two"]),
    ("a character the font lacks", [text("C/T", [20, 20, 60, 20], [20, 22, 50, 16], missing=True)], ["font lacks"]),
    ("a button half out of its panel", [image("C/Panel/B", [70, 20, 30, 20], [PANEL])], ["sticks out of its panel C/Panel"]),
    ("a slid-away popup wholly off the screen", [image("C/Popup", [0, 120, 100, 50])], []),
    ("a sliding popup half on the screen", [image("C/Popup", [0, 70, 100, 50])], ["reaches out by the screen's edge"]),
    ("a shine's rays past the screen's edge and their shine",
     [image("C/HeavenShine/Rays", [60, 10, 80, 80], [("C/HeavenShine", [70, 0, 30, 100])])], []),
    ("a price tag over its slot's edge, inside the shelf",
     [image("C/Panel/Slot/Tag", [20, 12, 20, 10], [("C/Panel/Slot", [20, 15, 20, 20]), PANEL])], []),
    ("a price tag over the shelf's edge too",
     [image("C/Panel/Slot/Tag", [20, 5, 20, 10], [("C/Panel/Slot", [20, 8, 20, 20]), PANEL])],
     ["sticks out of its panel C/Panel"]),
    ("a child crossing the framed middle of a framed panel",
     [image("C/Shelf", [0, 0, 100, 42], sprite="ui/panel_choice"),
      image("C/Shelf/Row", [10, 1, 20, 10], [("C/Shelf", [0, 0, 100, 42])])],
     ["sticks out of its panel C/Shelf"]),
    ("two texts over each other", [text("C/A", [0, 0, 50, 20], [5, 5, 40, 10]), text("C/B", [20, 0, 50, 20], [25, 8, 40, 10])],
     ["texts drawn over each other"]),
    ("two texts that just touch", [text("C/A", [0, 0, 50, 20], [5, 5, 40, 10]), text("C/B", [45, 0, 50, 20], [45, 5, 40, 10])], []),
    ("texts of two canvases may cross",
     [text("C/A", [0, 0, 50, 20], [5, 5, 40, 10]), text("D/B", [20, 0, 50, 20], [25, 8, 40, 10], canvas="D")], []),
    ("what a modal overlay covers is not checked",
     [text("C/A", [-20, 0, 50, 20], [-15, 5, 40, 10]), image("D/Dim", [0, 0, 100, 100], canvas="D")],
     [], ({"path": "C", "modal": False}, {"path": "D", "modal": True})),
    ("what a popup's dim covers is not checked",
     [text("C/A", [-20, 0, 50, 20], [-15, 5, 40, 10], pixels=9), image("UI/Canvas/ResultDim", [0, 0, 100, 100]),
      image("UI/Canvas/Result", [30, 30, 40, 40])], []),
    ("a text of 14 pixels", [text("C/T", [20, 20, 60, 20], [25, 22, 50, 16], pixels=14)], []),
    ("a text under 14 pixels", [text("C/T", [20, 20, 60, 20], [25, 22, 50, 16], pixels=13.5)], ["under 14"]),
    # On a wide window.
    ("a dim over the whole window", [image("D/Dim", [0, 0, 100, 100], canvas="D", window=True)],
     [], ({"path": "D", "modal": True},), WIDE),
    ("a dim over the stage only", [image("D/Dim", [20, 0, 60, 100], canvas="D")],
     ["covers the stage but not the whole window", "modal overlay that does not cover the whole window"],
     ({"path": "D", "modal": True},), WIDE),
    ("a modal overlay with no dim", [image("D/Card", [30, 30, 40, 40], canvas="D")],
     ["modal overlay that does not cover the whole window"], ({"path": "D", "modal": True},), WIDE),
    ("a glow on the window's edge, over the side art", [image("C/HeavenShine", [80, 0, 20, 100], window=True)], [],
     ({"path": "C", "modal": False},), WIDE),
    ("an element reaching past the stage, not on the window", [image("C/Badge", [15, 40, 10, 10])],
     ["reaches out by the screen's edge"], ({"path": "C", "modal": False},), WIDE),
    ("a popup with its dim under it",
     [image("UI/Canvas/ResultDim", [0, 0, 100, 100], window=True), image("UI/Canvas/Result", [30, 30, 40, 40])], []),
    ("a popup without a dim", [image("UI/Canvas/Result", [30, 30, 40, 40])], ["popup with no dim"]),
    ("a popup over a dim that only covers the stage",
     [image("UI/Canvas/ResultDim", [20, 0, 60, 100]), image("UI/Canvas/Result", [30, 30, 40, 40])],
     ["popup with no dim", "covers the stage but not the whole window"], ({"path": "C", "modal": False},), WIDE),
    ("a hint line over the game", [image("IntroCanvas/Hint", [20, 80, 60, 10], canvas="I")], []),
    ("a hint line over a sliding panel",
     [image("C/Rules", [10, 50, 80, 40]), image("IntroCanvas/Hint", [20, 80, 60, 10], canvas="I")],
     ["the hint line lies over C/Rules"]),
    ("a panel over the hint line",
     [image("IntroCanvas/Hint", [20, 80, 60, 10], canvas="I"), image("C/Rules", [10, 50, 80, 40])], []),
    ("a hint line over the splash",
     [image("IntroCanvas/Title", [0, 0, 100, 100], canvas="I"), image("IntroCanvas/Hint", [20, 80, 60, 10], canvas="I")],
     ["the hint line shows over the splash"]),
]


def main():
    failures = 0
    for name, items, wanted, *rest in CASES:
        found = layout.problems(report(*items, **dict(zip(("canvases", "stage"), rest))))
        missing = [w for w in wanted if not any(w in f for f in found)]
        extra = [f for f in found if not any(w in f for w in wanted)]
        if missing or extra:
            failures += 1
            print(f"FAIL: {name}: missing {missing}, unexpected {extra}")
    # Contrast: measured from the colours, as the check computes it.
    for fg, bg, low, high in [((255, 255, 255), (245, 184, 46), 1.7, 1.9), ((0, 0, 0), (255, 255, 255), 20.9, 21.1)]:
        ratio = layout.contrast(fg, bg)
        if not low <= ratio <= high:
            failures += 1
            print(f"FAIL: contrast of {fg} on {bg} is {ratio:.2f}, expected {low}..{high}")
    if failures:
        raise SystemExit(f"{failures} case(s) failed")
    print("ok")


main()
