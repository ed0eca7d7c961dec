"""Runs the real program on scripts and reads its dumps: helpers for the gate's end-to-end checks.
The game's path is the first argument of the command line, pngprobe's the second (for probe)."""
import atexit
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

GAME = sys.argv[1]
SEED = "7"
WORK = pathlib.Path(tempfile.mkdtemp(prefix="sg-gate-"))
atexit.register(shutil.rmtree, WORK, True)
INTRO = "wait 4"          # the intro clip is 3.5 s
AFTER_VERDICT = "wait 1.3"  # the pause between souls is 1 s
RULES = {"No Horns": lambda c: not c["horns"], "No Tails": lambda c: not c["tail"],
         "No Devil Eyes": lambda c: not c["devilEyes"], "No Crimes": lambda c: not c["crimes"],
         "Halos": lambda c: c["halo"]}
failures = []
LAST = {}  # the log (stderr) of the latest run


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def skip_without_display():
    """Ends a script that needs a window with the skip code, 77, when there is no display."""
    if not os.environ.get("DISPLAY"):
        print("no DISPLAY: skipped")
        raise SystemExit(77)


def finish():
    """Ends a script: failed when any check failed, else "ok"."""
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("ok")


def run(name, lines, prefs=None, fresh=True, headless=True, settings=None, start=None, seed=SEED, args=()):
    """Runs a script; returns (dumps, prefs after the run). `settings` is a dict written as --settings;
    `start`, a dict of store values the run begins with; `args`, more options for the game."""
    if start is not None:
        prefs, fresh = store(name, start), False
    prefs = prefs or WORK / (name + ".json")
    if fresh and prefs.exists():
        prefs.unlink()
    script = WORK / (name + ".txt")
    script.write_text("\n".join(lines) + "\n")
    mode = ["--headless"] if headless else ["--size", "540x960"]
    if settings is not None:
        settings_file = WORK / (name + ".settings.json")
        settings_file.write_text(json.dumps(settings))
        mode += ["--settings", str(settings_file)]
    out = subprocess.run([GAME] + mode + ["--script", str(script), "--prefs", str(prefs), "--seed", seed] + list(args),
                         capture_output=True, text=True, timeout=600)
    LAST["stderr"] = out.stderr
    if out.returncode != 0:
        print(out.stderr)
        raise SystemExit(f"{name}: exit {out.returncode}")
    dumps = json.loads("[" + out.stdout.replace("}\n{", "},\n{") + "]") if out.stdout.strip() else []
    return dumps, (json.loads(prefs.read_text()) if prefs.exists() else {})


def probe(shot, *checks):
    """Runs pngprobe on a screenshot; returns (whether it passed, what it said)."""
    out = subprocess.run([sys.argv[2], str(shot)] + [str(v) for v in checks], capture_output=True, text=True)
    return out.returncode == 0, out.stdout + out.stderr


def comp(dump, path, component):
    for c in dump["objects"][path]["components"]:
        if c["component"] == component:
            return c
    raise KeyError(f"{component} on {path}")


def answers(dump):
    """The right swipe for every soul of the queue in the dump, head first."""
    rules = [line[2:] for line in comp(dump, "UI/Canvas/Rules/List", "Text")["text"].splitlines() if line]
    souls = comp(dump, "Queue", "CharacterTurn")["passers"]
    cards = [comp(dump, s, "CharacterProperties")["idCard"] for s in souls]
    return ["right" if all(RULES[r](card) for r in rules) else "left" for card in cards]


def play(moves):
    lines = []
    for move in moves:
        lines += [f"swipe {move}", AFTER_VERDICT]
    return lines


def prefs_path(name):
    """The preference-store file of the run called `name`, for a later run that goes on from it."""
    return WORK / (name + ".json")


def store(name, values):
    """A preference-store file holding `values`, for a run that starts from it (fresh=False)."""
    path = WORK / (name + ".json")
    path.write_text(json.dumps(values))
    return path


def through_queue(prefix, name, prefs_values, settings=None):
    """`prefix` followed by the current queue played out (any verdicts will do) and a press of next.
    A headless run of `prefix` tells how many souls stand in the queue."""
    dumps, _ = run(name, prefix + ["dump"], start=prefs_values, settings=settings)
    souls = len(comp(dumps[-1], "Queue", "CharacterTurn")["passers"])
    return prefix + play(["right"] * souls) + ["click UI/Canvas/Result/Next", "frames 3"]


def wrong(move):
    return "left" if move == "right" else "right"
