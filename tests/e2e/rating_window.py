"""The rating prompt at home in a real window, rated with a finger on each of its five stars, one launch a
star: the tapped star and those before it light up, and four or five stars open the store page of the
settings exactly once, one to three nothing. On X11 SDL opens a page with the `xdg-open` it finds on
PATH: a stand-in first on PATH writes down what it is asked to open.

Usage: rating_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import concurrent.futures
import json
import os
import pathlib
import time

import gate_play as play

play.skip_without_display()

STORE = "https://example.org/store/soulgate"
SETTINGS = {"storePageUrl": STORE}
# The first purchase's marker brings the prompt; the rug bought keeps the tutorial away and level 2 home.
START = {"Level": 2, "Stuff0": 1, "FirstBuy": 1}
GOLD = (255, 212, 59)  # a lit star
LIT, DARK = 0.2, 0.05  # of a star's rectangle, gold covers at least this when it is lit, at most that when not
STARS = range(1, 6)


def stand_in(stars):
    """A folder holding an `xdg-open` that appends its arguments to a file; returns (folder, file)."""
    folder = play.WORK / f"opener{stars}"
    folder.mkdir()
    record = folder / "opened.txt"
    opener = folder / "xdg-open"
    opener.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$*\" >> '{record}'\n")
    opener.chmod(0o755)
    return folder, record


def rate(stars):
    """One launch: the prompt laid out and shot, a tap on star `stars`, a shot once the stars are lit (they
    light about 0.2 s apart; a high rating removes the prompt 0.5 s after the last) and a dump once a low
    rating has thanked the player and closed the prompt (3.5 s at most)."""
    folder, record = stand_in(stars)
    env = dict(os.environ, PATH=f"{folder}{os.pathsep}{os.environ.get('PATH', '')}")
    base = play.WORK / f"rate{stars}"
    lines = ["frames 3", f"layout {base}-prompt.json", f"shot {base}-prompt.png", f"tap RatePrompt/Stars/Star{stars}",
             "wait 1.2", f"shot {base}-lit.png", "wait 3", "dump", "quit"]
    dumps, _ = play.run(f"rate{stars}", lines, headless=False, start=START, settings=SETTINGS,
                        args=["--dt", "0.05"], env=env, before=lambda: record.unlink(missing_ok=True))
    return dumps, record


with concurrent.futures.ThreadPoolExecutor(len(STARS)) as pool:
    runs = dict(zip(STARS, pool.map(rate, STARS)))


def opened(record, wait):
    """What the stand-in was asked to open, once it has had `wait` seconds to be started: SDL starts it
    and does not wait for it, so it may still run after the game has ended."""
    deadline = time.monotonic() + wait
    while not record.exists() and time.monotonic() < deadline:
        time.sleep(0.1)
    time.sleep(0.5)  # a second call, were there one, has had its time too
    return record.read_text().splitlines() if record.exists() else []


for stars, (dumps, record) in runs.items():
    base = play.WORK / f"rate{stars}"
    report = json.loads(pathlib.Path(f"{base}-prompt.json").read_text())
    for k in STARS:
        x, y, w, h = next(i["rect"] for i in report["items"] if i["path"] == f"RatePrompt/Stars/Star{k}")
        box = (x, y, x + w, y + h)
        before = play.count(f"{base}-prompt.png", GOLD, box)
        after = play.count(f"{base}-lit.png", GOLD, box)
        play.check(before <= DARK * w * h, f"{stars} stars: star {k} is lit before the tap ({before} gold pixels)")
        if k <= stars:
            play.check(after >= LIT * w * h, f"{stars} stars: star {k} is not lit ({after} gold pixels)")
        else:
            play.check(after <= DARK * w * h, f"{stars} stars: star {k} is lit ({after} gold pixels)")
    d = dumps[-1]
    high = stars >= 4
    if high:
        play.check("RatePrompt" not in d["objects"], f"{stars} stars: a high rating removes the prompt")
    else:
        play.check("RatePrompt" in d["objects"] and not d["objects"]["RatePrompt"]["active"],
                   f"{stars} stars: a low rating closes the prompt")
    got = opened(record, 10 if high else 0)
    play.check(got == ([STORE] if high else []), f"{stars} stars: the store page opener was asked for {got}")
play.finish()
