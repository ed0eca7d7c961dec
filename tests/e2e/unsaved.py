"""Progress that cannot be saved is never reported as saved. On a full disk and on a read-only one the
game plays on, tells the player once in a banner over every scene (and logs it once, however many
saves fail), and a script run ends with exit code 3 and says why; a layout that cannot be written ends
the run at once, naming the line and the file. In a window the banner is seen at the top of the screen.

Root ignores file modes, so the full and the read-only disk are tiny tmpfs mounts in a mount namespace of
the run's own (unshare); where this machine allows no mounts, a file size limit stands in for the full
disk and the read-only disk is skipped.

Usage: unsaved.py SOULGATE PNGPROBE
"""
import json
import os
import resource
import subprocess

from gate_play import GAME, WORK, check, comp, finish, probe

NOTICE = "Notice/Banner/Text"


def can_mount():
    probe_dir = WORK / "probe"
    probe_dir.mkdir()
    done = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c",
                           f'mount -t tmpfs -o size=64k soulgate-probe "{probe_dir}"'], capture_output=True)
    return done.returncode == 0


MOUNTS = can_mount()
# Each disk: the shell that prepares it at $1 (the saved file there holds level 2), and what the player is
# told. The shell runs in the game's own mount namespace, so nothing mounted outlives the run.
DISKS = {
    "full": ('mount -t tmpfs -o size=64k soulgate-full "$1" && printf \'{"Level": 2}\' >"$1/prefs.json" && '
             '{ head -c 1048576 /dev/zero >"$1/filler" 2>/dev/null || true; }',
             "Progress cannot be saved: the disk is full"),
    "read-only": ('mount -t tmpfs -o size=256k soulgate-ro "$1" && printf \'{"Level": 2}\' >"$1/prefs.json" && '
                  'mount -o remount,ro "$1"',
                  "Progress cannot be saved: the disk is read-only"),
}


def run_on(disk, name, lines, window=False):
    """Runs a script with the saved file on `disk` ("full", "read-only" or None for a plain folder);
    returns (exit code, dumps, stderr), or None when this machine cannot make that disk."""
    folder = WORK / name
    folder.mkdir()
    script = WORK / f"{name}.txt"
    script.write_text("\n".join(line.replace("{dir}", str(folder)) for line in lines) + "\n")
    mode = ["--size", "540x960"] if window else ["--headless"]
    game = [GAME] + mode + ["--script", str(script), "--prefs", str(folder / "prefs.json"), "--seed", "3"]
    limit = None
    if disk is None:
        (folder / "prefs.json").write_text('{"Level": 2}')
        command = game
    elif MOUNTS:
        command = ["unshare", "-m", "--propagation", "private", "sh", "-c", DISKS[disk][0] + ' && shift && exec "$@"',
                   "sh", str(folder)] + game
    elif disk == "full":
        # No file may grow: every save fails as it would on a full disk, with its own words.
        (folder / "prefs.json").write_text('{"Level": 2}')
        command, limit = game, 0
    else:
        return None
    preexec = (lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))) if limit is not None else None
    done = subprocess.run(command, capture_output=True, text=True, timeout=600, preexec_fn=preexec)
    dumps = json.loads("[" + done.stdout.replace("}\n{", "},\n{") + "]") if done.stdout.strip() else []
    return done.returncode, dumps, done.stderr


def told(disk):
    return DISKS[disk][1] if MOUNTS or disk != "full" else "Progress cannot be saved: file too large"


# Home, the wardrobe and home again: God's clothes are saved in each, so a dozen saves fail.
for disk in DISKS:
    result = run_on(disk, f"{disk}-play", ["frames 3", "scene 2", "frames 3", "scene 0", "frames 3", "dump", "quit"])
    if result is None:
        print(f"{disk} disk: this machine allows no mounts; skipped")
        continue
    code, dumps, err = result
    check(code == 3, f"{disk} disk: exit {code}, expected 3; log: {err}")
    check(f"saves of progress failed; {told(disk)}" in err, f"{disk} disk: the run says why it failed: {err}")
    check(err.count("Could not save preferences") == 1, f"{disk} disk: one log line for the cause: {err}")
    shown = comp(dumps[-1], NOTICE, "Text")["text"] if dumps and NOTICE in dumps[-1]["objects"] else None
    check(shown == told(disk), f"{disk} disk: the banner says {shown!r}")
    check(bool(dumps) and dumps[-1]["objects"].get("Notice", {}).get("active"), f"{disk} disk: the banner is shown")
    check(bool(dumps) and dumps[-1]["scene"] == 0, f"{disk} disk: the game played on to the home scene")

# A layout that cannot be written ends the run, on a full disk and where a file stands for the folder.
(WORK / "blocker").write_text("")
for disk, target, why in (("full", "{dir}/layout.json", "No space left on device"),
                          (None, str(WORK / "blocker" / "layout.json"), "Not a directory")):
    result = run_on(disk, f"layout-{disk}", ["frames 3", f"layout {target}", "dump", "quit"])
    if result is None:
        continue
    code, dumps, err = result
    if disk == "full" and not MOUNTS:
        why = "File too large"
    check(code == 3, f"layout on {disk}: exit {code}, expected 3; log: {err}")
    check(".txt:2: the layout " in err and f"could not be written: {why}" in err,
          f"layout on {disk}: the message names the line, the file and why: {err}")
    check(not dumps, f"layout on {disk}: the run ended at the layout")

# In a window the banner is dark across the top of the screen, with the notice's white text in it.
if os.environ.get("DISPLAY"):
    shots = {}
    for disk in ("full", None):
        shot = WORK / f"banner-{disk}.png"
        result = run_on(disk, f"window-{disk}", ["frames 3", "wait 0.5", f"shot {shot}", "quit"], window=True)
        shots[disk] = shot
        check(result[0] == (3 if disk else 0), f"window on {disk}: exit {result[0]}; log: {result[2]}")
    # The banner's left end (no text there), and its middle row, where the text is.
    ok, why = probe(shots["full"], "--median", 16, 880, 24, 60)
    median = [int(v) for v in why.split()[:3]] if ok else []
    check(ok and max(median) < 100, f"the banner is dark at the top left: {why}")
    ok, why = probe(shots[None], "--median", 16, 880, 24, 60)
    clean = [int(v) for v in why.split()[:3]] if ok else []
    check(ok and max(clean) >= 100, f"without a failure nothing dark is there: {why}")
    ok, why = probe(shots["full"], "--count", 255, 255, 255, 40, 60, 885, 420, 50)
    check(ok and int(why.split()[0]) > 300, f"the banner's text is drawn: {why.strip()} white pixels")
else:
    print("no DISPLAY: the banner's picture is not checked")
finish()
