"""Runs the real program on scripts and reads its dumps: helpers for the gate's end-to-end checks.
The game's path is the first argument of the command line, pngprobe's the second (for probe)."""
import atexit
import json
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from screens import run_game  # noqa: E402

GAME = sys.argv[1]
SEED = "7"
WORK = pathlib.Path(tempfile.mkdtemp(prefix="sg-gate-"))
atexit.register(shutil.rmtree, WORK, True)
INTRO = "wait 4"          # the intro clip is 3.5 s
AFTER_VERDICT = "wait 1.3"  # the pause between souls is 1 s
# What a player presses is pressed with a finger: a tap at the centre of the element's rectangle on screen.
NEXT = "tap UI/Canvas/Result/Next"  # the result popup's button
CLOSE_AD = "tap HouseAd/Close"      # an advertisement's close (or skip) button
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


def run(name, lines, prefs=None, fresh=True, headless=True, settings=None, start=None, seed=SEED, args=(), game=None,
        env=None, before=None):
    """Runs a script; returns (dumps, prefs after the run). `settings` is a dict written as --settings;
    `start`, a dict of store values the run begins with; `args`, more options for the game; `game`, another
    copy of the program to run (see keyed_copy); `env`, the program's environment when not ours; `before`,
    called before the program starts, and again before a retry, to set up files of the test's own."""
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
    # A retry starts from the store this run started from.
    saved = prefs.read_bytes() if prefs.exists() else None
    def put_back():
        if saved is not None:
            prefs.write_bytes(saved)
        elif prefs.exists():
            prefs.unlink()
        if before is not None:
            before()
    out = run_game([game or GAME] + mode + ["--script", str(script), "--prefs", str(prefs), "--seed", seed] + list(args),
                   600, put_back, env)
    LAST["stderr"] = out.stderr
    # A finger can only press what is shown: a tap at an element that is off the screen or inactive is a
    # script that has lost track of the screen.
    for line in out.stderr.splitlines():
        if "is not on screen; tapped where it would be" in line:
            check(False, f"{name}: {line}")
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


def keyed_copy(name, template_colours, sprites, scene_colours=(), scene_tints=None):
    """A copy of the game (its program and its assets) in which marks are painted key colours, so a
    screenshot shows exactly where they are. `template_colours` maps a path prefix in the soul template
    to the colour every mesh below it gets; `sprites` maps a sprite name to (R, G, B) or (R, G, B, A),
    painted over its every visible pixel (alpha 0 removes a picture); `scene_colours` lists gate scene
    paths whose image tint becomes opaque white; `scene_tints` maps a gate scene path to the opaque
    (R, G, B) from 0 to 1 its image tint becomes. Returns the copy's program."""
    source = pathlib.Path(GAME).resolve().parent
    root = WORK / name
    assets = root / "assets"
    (assets / "sprites").mkdir(parents=True)
    shutil.copy2(GAME, root / "soulgate")
    for entry in (source / "assets").iterdir():
        if entry.name not in ("templates", "sprites", "scenes"):
            os.symlink(entry, assets / entry.name)
    shutil.copytree(source / "assets" / "templates", assets / "templates")
    shutil.copytree(source / "assets" / "scenes", assets / "scenes")
    for entry in (source / "assets" / "sprites").iterdir():
        os.symlink(entry, assets / "sprites" / entry.name)
    index_file = source / "assets" / "sprites" / "atlas.json"
    atlas = json.loads(index_file.read_text()) if index_file.exists() else {"pages": [], "sprites": {}}
    for sprite, colour in sprites.items():
        # A sprite packed into an atlas page is painted there, in its rectangle and the padding around it.
        packed = atlas["sprites"].get(sprite)
        page = atlas["pages"][packed["page"]] if packed else None
        folder, _, base = (page["file"].removesuffix(".png") if page else sprite).partition("/")
        linked = assets / "sprites" / folder
        if linked.is_symlink():
            linked.unlink()
            shutil.copytree(source / "assets" / "sprites" / folder, linked)
        picture = linked / (base + ".png")
        within = []
        if packed:
            x, y, w, h = packed["rect"]
            pad = page.get("padding", 0)
            within = ["--within", str(max(0, x - pad)), str(max(0, y - pad)), str(w + 2 * pad), str(h + 2 * pad)]
        out = subprocess.run([sys.argv[2], str(picture), "--paint", str(picture)] + [str(v) for v in colour] + within,
                             capture_output=True, text=True)
        if out.returncode != 0:
            raise SystemExit(f"cannot paint {sprite}: {out.stderr}")

    def recolour(relative, change):
        """Runs change(path, component) over every component of a scene or template file of the copy."""
        def walk(o, path):
            path = path + "/" + o["name"] if path else o["name"]
            for c in o.get("components", []):
                change(path, c)
            for child in o.get("children", []):
                walk(child, path)
        file = assets / relative
        doc = json.loads(file.read_text())
        for o in doc["objects"]:
            walk(o, "")
        file.write_text(json.dumps(doc))

    def key(path, c):
        for prefix, colour in template_colours.items():
            if path.startswith(prefix) and c["component"] in ("MeshRenderer", "SkinnedMeshRenderer"):
                c.setdefault("material", {})["_Color"] = list(colour) + [1]

    def opaque(path, c):
        if path in scene_colours and c["component"] == "Image":
            c["color"] = [1, 1, 1, 1]
        if path in (scene_tints or {}) and c["component"] == "Image":
            c["color"] = list(scene_tints[path]) + [1]
    recolour("templates/soul.json", key)
    recolour("scenes/gate.json", opaque)
    return str(root / "soulgate")


def camera_projection(dump, width, height):
    """A function from a world point to its screen pixel (x, y from the bottom left) in this dump's gate
    camera picture, as the renderer draws it: the camera looks along its +z with +x to its right."""
    cam = dump["objects"]["Main Camera"]
    fov = math.radians(comp(dump, "Main Camera", "Camera")["fieldOfView"])
    px, py, pz = (math.radians(a) for a in cam["rotation"])

    def rx(v, a): return (v[0], v[1] * math.cos(a) - v[2] * math.sin(a), v[1] * math.sin(a) + v[2] * math.cos(a))
    def ry(v, a): return (v[0] * math.cos(a) + v[2] * math.sin(a), v[1], -v[0] * math.sin(a) + v[2] * math.cos(a))
    def rz(v, a): return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a), v[2])
    t = 1 / math.tan(fov / 2)

    def project(point):
        d = tuple(point[k] - cam["position"][k] for k in range(3))
        e = rx(ry(rz(d, -pz), -py), -px)  # into the camera's frame: the inverse of Rz Ry Rx
        depth = e[2]
        return ((e[0] * t * height / width / depth + 1) / 2 * width, (e[1] * t / depth + 1) / 2 * height)
    return project


def screen_box(project, centre, lows, highs):
    """The screen box (x0, y0, x1, y1) around the world box centre + [lows, highs]."""
    corners = [project((centre[0] + (lows[0], highs[0])[i & 1], centre[1] + (lows[1], highs[1])[(i >> 1) & 1],
                        centre[2] + (lows[2], highs[2])[i >> 2])) for i in range(8)]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return (math.floor(min(xs)), math.floor(min(ys)), math.ceil(max(xs)), math.ceil(max(ys)))


def count(shot, colour, box=None, tol=16):
    """How many pixels of the screenshot are a shade of `colour`, in the box when one is given."""
    args = [sys.argv[2], str(shot), "--count"] + [str(v) for v in colour] + [str(tol)]
    if box:  # (x0, y0, x1, y1) to pngprobe's lower left corner and size
        x0, y0 = max(0, int(box[0])), max(0, int(box[1]))
        args += [str(v) for v in (x0, y0, max(0, int(box[2]) - x0), max(0, int(box[3]) - y0))]
    out = subprocess.run(args, capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit(f"pngprobe failed on {shot}: {out.stderr}")
    return int(out.stdout)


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
    return prefix + play(["right"] * souls) + [NEXT, "frames 3"]


def wrong(move):
    return "left" if move == "right" else "right"
