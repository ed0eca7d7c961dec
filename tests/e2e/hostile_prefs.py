"""Hostile saved files never lock the player out: each row starts the real program, headless, on a
saved-state file and checks what the game shows, what is stored after the run, and what is kept aside.
Then a level finished at the largest level stays there instead of wrapping round.

Usage: hostile_prefs.py SOULGATE   (the CTest wrapper hostile_prefs.sh passes the game's path)
"""
import json

from gate_play import CLOSE_AD, INTRO, LAST, WORK, check, comp, finish, play, run, through_queue

HOME_LEVEL, HOME_CASH, HOME_STARS = "Canvas/Level/Text", "Canvas/Cash/Amount", "Canvas/Stars/Amount"
GATE_LEVEL = "UI/Canvas/Header/Level"
DEEP = "[" * 60000 + "]" * 60000
MAX = 2147483647

# (name, file text, scene shown, {object path: text shown}, stored after (None: absent), kept aside)
ROWS = [
    ("too big for a double", '{"Level": 3, "Cash": 1e400, "Stars": 5}',
     0, {HOME_LEVEL: "LEVEL 3", HOME_CASH: "0", HOME_STARS: "5"}, {"Level": 3, "Cash": None, "Stars": 5}, True),
    ("whole number as a float", '{"Level": 3, "Cash": 150.0, "Stars": 2e0}',
     0, {HOME_CASH: "150", HOME_STARS: "2"}, {"Cash": 150, "Stars": 2}, False),
    ("below the floors", '{"Level": -5, "Cash": -100, "Stars": -1}',
     1, {GATE_LEVEL: "LEVEL 1"}, {"Level": 1, "Cash": 0, "Stars": 0}, True),
    ("level zero", '{"Level": 0, "Cash": 40}',
     1, {GATE_LEVEL: "LEVEL 1"}, {"Level": 1, "Cash": 40}, True),
    ("the largest values", f'{{"Level": {MAX}, "Cash": {MAX}, "Stars": {MAX}}}',
     0, {HOME_LEVEL: f"LEVEL {MAX}", HOME_CASH: str(MAX), HOME_STARS: str(MAX)},
     {"Level": MAX, "Cash": MAX, "Stars": MAX}, False),
    ("level beyond 32 bits", '{"Level": 3000000000, "Stars": 1}',
     1, {GATE_LEVEL: "LEVEL 1"}, {"Level": 1, "Stars": 1}, True),
    ("text and endless nesting", f'{{"Level": 4, "Cash": "lots", "Stars": {DEEP}}}',
     0, {HOME_LEVEL: "LEVEL 4", HOME_CASH: "0", HOME_STARS: "0"}, {"Level": 4, "Cash": None, "Stars": None}, True),
    ("not JSON at all", '{"Level": 4, "Cash": ',
     1, {GATE_LEVEL: "LEVEL 1"}, {"Level": 1, "Cash": None}, True),
]

for name, text, scene, shown, stored, kept in ROWS:
    slug = name.replace(" ", "-")
    prefs = WORK / (slug + ".json")
    prefs.write_text(text)
    dumps, after = run(slug, ["frames 3", "dump", "quit"], prefs=prefs, fresh=False)
    d = dumps[0]
    check(d["scene"] == scene, f"{name}: scene {d['scene']}, expected {scene}; log: {LAST['stderr']}")
    for path, expected in shown.items():
        got = comp(d, path, "Text")["text"] if path in d["objects"] else None
        check(got == expected, f"{name}: {path} shows {got!r}, expected {expected!r}")
    for key, expected in stored.items():
        check(after.get(key) == expected, f"{name}: stored {key} = {after.get(key)!r}, expected {expected!r}")
    copies = sorted(WORK.glob(slug + ".json.corrupt-*"))
    if kept:
        check(len(copies) == 1 and copies[0].read_text() == text,
              f"{name}: expected one copy of the file as it was, found {[c.name for c in copies]}")
        check(bool(copies) and str(copies[0]) in LAST["stderr"], f"{name}: the log names the copy: {LAST['stderr']}")
    else:
        check(not copies, f"{name}: nothing to keep aside, found {[c.name for c in copies]}")

# Finishing the largest level keeps it: no wrap to a negative level.
start = {"Level": MAX, "Cash": 0, "Stars": 0}
# The first tap closes the tutorial over the empty room.
prefix = through_queue(["frames 2", "tap Tutorial/Dim", "tap Canvas/Play", "frames 3", INTRO], "max-1", start)
# The second next-level press of a run brings an interstitial advertisement; it is closed.
prefix = through_queue(prefix, "max-2", start) + ["wait 3.2", CLOSE_AD, "frames 2"]
prefix = through_queue(prefix, "max-3", start)
dumps, after = run("max-level", prefix + ["dump", "quit"], start=start)
check(dumps[-1]["scene"] == 0, f"the finished level leads home: scene {dumps[-1]['scene']}")
check(after.get("Level") == MAX, f"the level stays at {MAX}: stored {after.get('Level')}")
texts = [comp(dumps[-1], p, "Text")["text"] for p in (HOME_LEVEL, GATE_LEVEL) if p in dumps[-1]["objects"]]
check(all(t == f"LEVEL {MAX}" for t in texts) and texts, f"shown after the level: {texts}")
finish()
