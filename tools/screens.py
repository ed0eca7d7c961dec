"""Every screen a player meets, at every screen size we ship for: shoots each one in a real window and
writes, per size, NAME.png (the picture) and NAME.json (the layout report: each image's and text's
rectangle and the ink each text covered). Used by tools/contact-sheet and by the layout check.

    python3 tools/screens.py SOULGATE OUTDIR [SIZE ...]     (needs a display)
"""
import concurrent.futures
import json
import pathlib
import subprocess
import sys
import tempfile

# Phones (small, common, tall), a tablet both ways round and a desktop window.
SIZES = ["540x960", "720x1280", "1080x1920", "1080x2400", "1536x2048", "2048x1536", "1280x720"]

# Short advertisements, so the rewarded card is up within a second.
FAST_ADS = {"houseAds": {"initSeconds": 0.05, "loadSeconds": 0.2, "rewardedSeconds": 5.0,
                         "interstitialSeconds": 5.0}}
SEED = "7"
# Three items of the room bought, not enough cash for the fourth, a few stars.
FURNISHED = {"Level": 2, "Cash": 50, "Stars": 5, "Stuff0": 0, "Stuff1": 1, "Stuff2": 0}


def run_game(args, timeout, before=None, env=None):
    """Runs the game with `args` (and the environment `env`, when given), capturing its output. When the
    leak checker of a sanitized build crashes in its own tracer at exit ("Tracer caught signal"), which it
    now and then does on a loaded machine after the game has ended well (twice in a row on a machine
    running several suites at once), the run is made again, up to three times in all, `before()` first
    (to put its files back as they were). A leak the checker found, or any other failure, is returned as
    it came."""
    attempts = 3
    for attempt in range(1, attempts + 1):
        if before is not None:
            before()
        done = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env)
        checker_crashed = "Tracer caught signal" in done.stderr and "detected memory leaks" not in done.stderr
        if done.returncode == 0 or not checker_crashed or attempt == attempts:
            return done
        print(f"the leak checker crashed at exit; running again: {' '.join(map(str, args))}", file=sys.stderr)


def _grab(name):
    return [f"layout {{out}}/{name}.json", f"shot {{out}}/{name}.png"]


# Each run: the scene it starts in, the store it starts from, and its script; `_grab` marks a screen.
RUNS = [
    ("shop", 0, FURNISHED, ["frames 3", "wait 1"] + _grab("home")
     + ["scene 2", "frames 3", "wait 1"] + _grab("wardrobe")
     + ["click Canvas/Shelf/Clothes/Item3", "frames 6"] + _grab("wardrobe-short")
     + ["scene 3", "frames 3", "click Canvas/Choices/Table/Variant1", "wait 2"] + _grab("decoration")
     + ["click Canvas/Choices/Table/Variant2", "frames 3"] + _grab("decoration-free")
     + ["click Canvas/Choices/Table/Buy", "wait 1.5"] + _grab("advertisement")),
    ("gate", 1, FURNISHED, ["frames 3", "wait 4.5"] + _grab("gate-rules")
     + ["tap 30 30", "wait 1"] + _grab("gate-card")
     + ["{queue}", "wait 1.5"] + _grab("gate-result")),
    ("rating", 0, dict(FURNISHED, FirstBuy=1, Cash=500), ["frames 3", "wait 1"] + _grab("rating")),
    ("tutorial", 0, {"Level": 2, "Cash": 0}, ["frames 3", "wait 1"] + _grab("tutorial")),
]
SCREENS = [line.split()[1].rsplit("/", 1)[1][:-5] for _, _, _, lines in RUNS for line in lines if line.startswith("layout")]


def queue_length(game, work):
    """How many souls the gate's first queue holds for the shots' store and seed: a headless run counts."""
    prefs = work / "count.prefs.json"
    prefs.write_text(json.dumps(FURNISHED))
    script = work / "count.txt"
    script.write_text("frames 3\nwait 4.5\ndump\nquit\n")
    done = subprocess.run([game, "--headless", "--scene", "1", "--script", str(script), "--prefs", str(prefs),
                           "--seed", SEED], capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        raise RuntimeError(f"counting the queue: exit {done.returncode}\n{done.stderr}")
    dump = json.loads(done.stdout)
    turn = next(c for c in dump["objects"]["Queue"]["components"] if c["component"] == "CharacterTurn")
    return len(turn["passers"])


def shoot_run(game, out, size, run, work, souls):
    name, scene, store, lines = run
    # Every soul of the queue judged (any verdict will do), a second apart, up to the result popup.
    queue = "\n".join(["swipe right\nwait 1.3"] * souls)
    prefs = work / f"{name}-{size}.prefs.json"
    settings = work / "settings.json"
    script = work / f"{name}-{size}.txt"
    script.write_text("\n".join(line.format(out=out, queue=queue) for line in lines) + "\nquit\n")
    done = run_game([game, "--size", size, "--scene", str(scene), "--script", str(script), "--prefs", str(prefs),
                     "--settings", str(settings), "--seed", SEED], 900, lambda: prefs.write_text(json.dumps(store)))
    if done.returncode != 0:
        raise RuntimeError(f"{name} at {size}: exit {done.returncode}\n{done.stderr}")
    return done.stderr


def shoot(game, outdir, sizes=SIZES, jobs=3):
    """Shoots every screen at every size into OUTDIR/SIZE/; returns the logs of the runs by (run, size)."""
    outdir = pathlib.Path(outdir)
    logs = {}
    with tempfile.TemporaryDirectory(prefix="sg-screens-") as tmp:
        work = pathlib.Path(tmp)
        (work / "settings.json").write_text(json.dumps(FAST_ADS))
        souls = queue_length(game, work)
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            futures = {}
            for size in sizes:
                (outdir / size).mkdir(parents=True, exist_ok=True)
                for run in RUNS:
                    futures[pool.submit(shoot_run, game, outdir / size, size, run, work, souls)] = (run[0], size)
            for future, key in futures.items():
                logs[key] = future.result()
    return logs


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    shoot(sys.argv[1], sys.argv[2], sys.argv[3:] or SIZES)
