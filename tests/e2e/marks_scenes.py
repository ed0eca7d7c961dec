"""Check scenes for the marks: rows of horned souls whose hair takes every hue the painter can give, each
hair style in a scene of its own, seen from the gate camera's height and angle. Added to a copy of the
game (see gate_play.keyed_copy) under build indexes from FIRST, they let a window run shoot horns against
hair of a known colour, which the random queues cannot promise.

A soul's hair is HSV(hue, 0.73, 1), as the painter makes it; `keys` paints the horns' outline, the horns
and the hair in key colours instead, so that a second run of the same script shows where each lies."""
import colorsys
import json
import pathlib

from soul_art_scene import assemble, three_tone  # noqa: E402  (tools/ is on the path: see gate_play)

FIRST = 110
HUES = [h / 24 for h in range(24)]  # every 15 degrees
STYLES = [("male", 0), ("male", 1), ("male", 2), ("female", 0), ("female", 1), ("female", 2)]
PER_SCENE = 12
SKIN_BY_SOUL = ["euro", "asian", "afro"]
# The gate camera: where it stands over the head of the queue and how it looks down.
CAMERA = {"position": [0, 2.3, -4.6], "rotation": [15, 0, 0], "fieldOfView": 50}


def places():
    """Where the souls of a scene stand: three rows of four, each row half a place aside from the next so
    that no soul's feet hide the horns below them, all facing the camera."""
    for i in range(PER_SCENE):
        row, col = i // 4, i % 4
        yield (-0.825 + col * 0.55 + (0.1375 if row % 2 else -0.1375), 1.3 - row * 1.3, 0.0)


def hair_colour(hue):
    return [round(c, 4) for c in colorsys.hsv_to_rgb(hue, 0.73, 1.0)] + [1]


def scenes():
    """(build index, [(hue, style)]) of every scene: each style meets every hue once."""
    out = []
    for s, style in enumerate(STYLES):
        for half in range(len(HUES) // PER_SCENE):
            out.append((FIRST + len(out), [(hue, style) for hue in HUES[half * PER_SCENE:(half + 1) * PER_SCENE]]))
    return out


def soul_path(index):
    return f"Soul{index}"


def build(template, souls, keys=None):
    """The scene with `souls` [(hue, (gender, style))], keyed when `keys` maps outline/horns/hair to RGB."""
    objects = [{"name": "Main Camera", "tag": "MainCamera", "position": CAMERA["position"],
                "rotation": CAMERA["rotation"],
                "components": [{"component": "Camera", "fieldOfView": CAMERA["fieldOfView"],
                                "clearColor": [0.86, 0.88, 0.92, 1]}]}]
    for i, ((hue, (gender, style)), place) in enumerate(zip(souls, places())):
        soul = assemble(template, soul_path(i), gender, SKIN_BY_SOUL[i % 3], (style, 0, 0, 0, 0), False,
                        three_tone(hue, 0.6, 0.1, 0.3), "eyes_male_0" if gender == "male" else "eyes_female_0",
                        f"mouth_{gender}_smile", ("horns",), position=place, yaw=180)
        if keys:
            paint(soul, keys)
        objects.append(soul)
    return {"objects": objects}


def paint(soul, keys):
    """Paints the outline, the rest of the horns and the hair (without the eyebrows) their key colours."""
    def walk(o, path):
        path = path + "/" + o["name"]
        for c in o.get("components", []):
            if "material" not in c:
                continue
            if "/Horns/" in path:
                key = keys["outline"] if path.endswith("/Outline") else keys["horns"]
            elif "/Head/Hair_" in path:
                key = keys["hair"]
            else:
                continue
            c["material"]["_Color"] = list(key) + [1]
        for child in o.get("children", []):
            walk(child, path)
    walk(soul, "")


def add_to(copy_root, keys=None):
    """Writes the scenes into the copy of the game at `copy_root` and lists them in its dev build list."""
    assets = pathlib.Path(copy_root) / "assets"
    template = json.loads((assets / "templates" / "soul.json").read_text())["objects"][0]
    listing_file = assets / "scenes" / "dev" / "build.json"
    listing = json.loads(listing_file.read_text())
    for index, souls in scenes():
        name = f"marks_horns_{index}"
        (assets / "scenes" / "dev" / (name + ".json")).write_text(json.dumps(build(template, souls, keys)))
        listing["scenes"][str(index)] = "scenes/dev/" + name
    listing_file.write_text(json.dumps(listing))
