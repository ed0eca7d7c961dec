"""The game runs of the screen shots and the end-to-end checks: a run is made again (three runs at most) only
when the leak checker crashed in its own tracer, with its files put back first; every other failure stands."""
import os
import pathlib
import stat
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from screens import run_game  # noqa: E402

TRACER = "Tracer caught signal 11: addr=0x18d0\n==1==LeakSanitizer has encountered a fatal error.\n"
LEAK = "==1==ERROR: LeakSanitizer: detected memory leaks\n" + TRACER

failures = []
with tempfile.TemporaryDirectory() as tmp:
    work = pathlib.Path(tmp)
    # A stand-in for the game: each run notes the store it found in `runs` and changes it, then fails with
    # the n-th line of `exits` (status and what it prints), or ends well once the lines run out.
    game = work / "game"
    game.write_text("#!/usr/bin/env bash\n"
                    "cat \"$1/store\" >> \"$1/runs\"; echo >> \"$1/runs\"; echo changed > \"$1/store\"\n"
                    "n=$(wc -l < \"$1/runs\")\n"
                    "line=$(sed -n \"${n}p\" \"$1/exits\")\n"
                    "[ -z \"$line\" ] && exit 0\n"
                    "printf '%b' \"${line#* }\" >&2\n"
                    "exit \"${line%% *}\"\n")
    game.chmod(game.stat().st_mode | stat.S_IEXEC)
    for name, exits, runs, status in [
        ("ends well", [], 1, 0),
        ("the checker crashed once", [TRACER], 2, 0),
        ("the checker crashed twice", [TRACER, TRACER], 3, 0),
        ("the checker crashed three times", [TRACER, TRACER, TRACER], 3, 1),
        ("a leak found", [LEAK], 1, 1),
        ("the game failed", ["soulgate: bad script\n"], 1, 1),
    ]:
        for f in ("runs", "exits"):
            (work / f).unlink(missing_ok=True)
        (work / "exits").write_text("".join(f"1 {e.encode('unicode_escape').decode()}\n" for e in exits))
        store = work / "store"
        store.write_text("start")
        def put_back():
            store.write_text("start")
        done = run_game([str(game), str(work)], 30, put_back)
        found = (work / "runs").read_text().splitlines()
        if (len(found), done.returncode) != (runs, status):
            failures.append(f"{name}: {len(found)} run(s), exit {done.returncode}; expected {runs}, exit {status}")
        if any(store_seen != "start" for store_seen in found):
            failures.append(f"{name}: a run began from the store an earlier run left: {found}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
