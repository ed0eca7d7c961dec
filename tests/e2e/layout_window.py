"""Every screen a player meets (tools/screens.py), at every screen size we ship for, shot in a real
window: fails on text cut by an edge or spilling out of its box or panel, a word cut by the wrap, an
element off the screen or out of its panel, texts over each other and captions too faint to read.

Usage: layout_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import json
import pathlib
import sys

import gate_play as play
import layout

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import screens  # noqa: E402

play.skip_without_display()
shots = play.WORK / "screens"
screens.shoot(play.GAME, shots, jobs=4)
for size in screens.SIZES:
    for name in screens.SCREENS:
        report = shots / size / f"{name}.json"
        play.check(report.exists(), f"{size} {name}: no layout report")
        if report.exists():
            for problem in layout.problems(json.loads(report.read_text()), shots / size / f"{name}.png", sys.argv[2]):
                play.check(False, f"{size} {name}: {problem}")
play.finish()
