#!/usr/bin/env python3
"""Writes assets/scenes/dev/soul_art.json, the scene for checking the soul art by eye.

The scene shows souls built from assets/templates/soul.json the way the game builds them (one
candidate per garment slot kept, the rest removed, body mesh and nose chosen by gender, the shirt
swapped for its jacket variant when a jacket is worn, colours painted within the game's bounds), a
grid of every soul picture, and three ID photos composed from their layers. It also holds one plain
copy of the template (inactive), so loading the scene proves the template loads.

Usage: tools/soul_art_scene.py [--walk] [--yaw DEGREES] [--camera X Y Z FOV] [--out FILE]
  --walk    every figure walks (the committed scene walks only the two side-on figures)
  --yaw     turns every figure by this many degrees about the vertical, to see it from the side
  --camera  moves the camera (it looks along -z) for a close look at one part of the scene
Run it again after editing the template; the output is deterministic.
"""
import argparse
import colorsys
import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = os.path.join(ROOT, "assets", "templates", "soul.json")
OUT = os.path.join(ROOT, "assets", "scenes", "dev", "soul_art.json")

SKINS = {"euro": [1.0, 0.84, 0.72, 1], "asian": [0.98, 0.86, 0.68, 1], "afro": [0.56, 0.37, 0.25, 1]}
TEMPLATE_SCENE_PATH = "templates/soul"
DEFAULT_CAMERA = (0.2, 2.55, 9.0, 43)


def hsv(h, s, v=1.0):
    return [round(c, 4) for c in colorsys.hsv_to_rgb(h, s, v)] + [1]


def child(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(f"{o['name']} has no child {name}")


def find(o, path):
    for name in path.split("/"):
        o = child(o, name)
    return o


def remove(parent, names):
    parent["children"] = [c for c in parent.get("children", []) if c["name"] not in names]


# The copies keep only what draws and animates: game components on the template would point at
# objects the preview removes, and would run.
DRAWING = {"MeshRenderer", "SkinnedMeshRenderer", "PictureRenderer", "Animator"}


def drawing_only(o):
    o["components"] = [c for c in o.get("components", []) if c["component"] in DRAWING]
    if not o["components"]:
        del o["components"]
    for c in o.get("children", []):
        drawing_only(c)


def set_color(o, color):
    for comp in o.get("components", []):
        if "material" in comp:
            comp["material"]["_Color"] = color


def set_sprite(o, sprite):
    for comp in o.get("components", []):
        if comp["component"] == "PictureRenderer":
            comp["sprite"] = sprite


def assemble(template, name, gender, race, stuff, jacket, colors, eyes, mouth, misc=(), walk=False, speed=1.0,
             position=(0, 0, 0), yaw=0):
    """A copy of the soul template built like the game builds one: stuff = (hair, shirt, pants, boots, jacket)."""
    soul = copy.deepcopy(template)
    drawing_only(soul)
    g = "M" if gender == "male" else "F"
    soul["name"] = name
    soul["position"] = list(position)
    soul["rotation"] = [0, yaw, 0]
    remove(soul, {"PresetMale", "PresetFemale"})
    hips, torso = find(soul, "Rig/Hips"), find(soul, "Rig/Torso")
    head = child(torso, "Head")
    hair, shirt, pants, boots, outfit = (f"Hair_{g}{stuff[0]}", f"Shirt_{g}{stuff[1]}", f"Pants_{g}{stuff[2]}",
                                         f"Boots_{g}{stuff[3]}", f"Jacket_{g}{stuff[4]}")

    def keep_one(parent, prefix, keep):
        remove(parent, {c["name"] for c in parent["children"]
                        if c["name"].startswith(prefix) and c["name"] != keep and "UnderJacket" not in c["name"]})

    keep_one(head, "Hair_", hair)
    keep_one(torso, "Shirt_", shirt)
    keep_one(hips, "Pants_", pants)
    keep_one(hips, "Boots_", boots)
    keep_one(torso, "Jacket_", outfit)
    child(torso, outfit)["active"] = jacket
    remove(head, {"Nose_F" if g == "M" else "Nose_M"})
    remove(torso, {"BodyBroad" if (g == "F" or jacket) else "BodySlim"})
    remove(hips, {"Legs_F" if g == "M" else "Legs_M"})
    # Variants of shirts that were not picked stay hidden in a real soul; the preview drops them.
    variants = {c["name"] for c in torso["children"] if "UnderJacket" in c["name"]}
    if jacket:
        worn = shirt + "_UnderJacket"
        child(torso, worn)["active"] = True
        remove(torso, {shirt} | (variants - {worn}))
        shirt = worn
    else:
        remove(torso, variants)

    skin = SKINS[race]
    set_color(child(hips, "Legs_" + g), skin)
    for part in ("BodyBroad", "BodySlim", "ArmL", "ArmR"):
        if any(c["name"] == part for c in torso["children"]):
            set_color(child(torso, part), skin)
    set_color(head, skin)
    set_color(child(head, "Nose_" + g), skin)
    hair_color, shirt_color, pants_color, boots_color, jacket_color = colors
    for part in (hair, "BrowL", "BrowR"):
        set_color(child(head, part), hair_color)
    set_color(child(torso, shirt), shirt_color)
    set_color(child(hips, pants), pants_color)
    set_color(child(hips, boots), boots_color)
    set_color(child(torso, outfit), jacket_color)
    set_sprite(find(head, "Face/Eyes"), "souls/" + eyes)
    set_sprite(find(head, "Face/Mouth"), "souls/" + mouth)
    for part, obj in (("halo", child(soul, "Halo")), ("horns", child(head, "Horns")), ("tail", child(hips, "Tail"))):
        obj["active"] = part in misc
    animator = next(c for c in soul["components"] if c["component"] == "Animator")
    animator["parameters"] = {"Walk": walk}
    animator["speed"] = speed
    return soul


def two_tone(hair_hue, hue, jacket_hue):
    """The painter's two-colour scheme: trousers 0.8 of the shirt, jacket and boots alike."""
    shirt = hsv(hue, 0.7)
    return [hsv(hair_hue, 0.73), shirt, [round(c * 0.8, 4) for c in shirt[:3]] + [1], hsv(jacket_hue, 0.7),
            hsv(jacket_hue, 0.7)]


def three_tone(hair_hue, shirt_hue, pants_hue, jacket_hue):
    """The painter's three-colour scheme: shirt and boots alike, trousers and jacket each different."""
    return [hsv(hair_hue, 0.73), hsv(shirt_hue, 0.7), hsv(pants_hue, 0.7), hsv(shirt_hue, 0.7), hsv(jacket_hue, 0.7)]


def quad(name, position, size, sprite=None, tint=(1, 1, 1, 1), backing=None):
    """A picture standing in the scene, optionally on a flat coloured card behind it."""
    o = {"name": name, "position": [round(v, 4) for v in position], "components": []}
    if sprite:
        o["components"].append({"component": "PictureRenderer", "sprite": sprite, "size": list(size), "color": list(tint)})
    if backing:
        o["children"] = [{"name": "Card", "position": [0, 0, -0.01], "components": [
            {"component": "MeshRenderer", "mesh": [{"primitive": "quad", "size": [size[0] * 1.04, size[1] * 1.04, 1]}],
             "material": {"_Color": backing}}]}]
    return o


FACE = ["eyes_male_0", "eyes_male_1", "eyes_female_0", "eyes_female_1", "eyes_asian_0", "eyes_asian_1",
        "eyes_devil_0", "eyes_devil_1", "eyes_closed", "mouth_male_smile", "mouth_male_great", "mouth_male_bad",
        "mouth_female_smile", "mouth_female_great", "mouth_female_bad"]
TINTED = ["hair_m0", "hair_m1", "hair_m2", "hair_f0", "hair_f1", "hair_f2", "photo_silhouette_male",
          "photo_silhouette_female", "photo_nose_male", "photo_nose_female", "photo_shirt_male", "photo_shirt_female",
          "photo_brows"]


def picture_grid(origin):
    """Every soul picture: face pictures on skin cards, tinted pictures untinted on grey cards."""
    x0, y0 = origin
    items = []
    for i, name in enumerate(FACE):
        col, row = i % 5, i // 5
        size = (0.5, 0.25) if name.startswith("eyes") else (0.36, 0.18)
        skin = list(SKINS["afro"] if (col + row) % 2 else SKINS["euro"])
        items.append(quad(name, (x0 + col * 0.62, y0 - row * 0.36, 0), size, "souls/" + name, backing=skin))
    for i, name in enumerate(TINTED):
        col, row = i % 7, i // 7
        items.append(quad(name, (x0 - 0.06 + col * 0.445, y0 - 1.2 - row * 0.56, 0), (0.4, 0.5), "souls/" + name,
                          backing=[0.62, 0.64, 0.7, 1]))
    return {"name": "Pictures", "children": items}


def photo(name, position, gender, skin, hair, hair_color, shirt_color, eyes, mouth, width=0.72):
    """An ID photo from its layers, back to front, as the card composes it (frame 256 x 320)."""
    height = width * 320 / 256
    nose = [round(c * 0.85, 4) for c in skin[:3]] + [1]
    layers = [("Silhouette", f"photo_silhouette_{gender}", skin), ("Nose", f"photo_nose_{gender}", nose),
              ("Shirt", f"photo_shirt_{gender}", shirt_color), ("Hair", hair, hair_color),
              ("Brows", "photo_brows", hair_color)]
    children = [quad(n, (0, 0, 0.002 * k), (width, height), "souls/" + s, t) for k, (n, s, t) in enumerate(layers)]
    # Eyes 96 x 48 centred at (128, 154) and the mouth 56 x 28 at (128, 197), in frame pixels.
    px = width / 256
    children.append(quad("Eyes", (0, (160 - 154) * px, 0.012), (96 * px, 48 * px), "souls/" + eyes))
    children.append(quad("Mouth", (0, (160 - 197) * px, 0.014), (56 * px, 28 * px), "souls/" + mouth))
    card = quad(name, position, (width, height), backing=[0.9, 0.94, 0.98, 1])
    card["children"] += children
    return card


def build(walk_all, yaw, camera):
    template = json.load(open(TEMPLATE))["objects"][0]
    souls = [
        # gender, race, (hair, shirt, pants, boots, jacket), jacket shown, colours, eyes, mouth, misc
        ("Male tee", "male", "euro", (0, 0, 0, 0, 0), False, two_tone(0.08, 0.58, 0.0), "eyes_male_0",
         "mouth_male_smile", ()),
        ("Male blazer", "male", "afro", (1, 1, 1, 1, 0), True, three_tone(0.62, 0.14, 0.33, 0.95), "eyes_male_1",
         "mouth_male_great", ("halo",)),
        ("Male puffer devil", "male", "asian", (2, 0, 0, 1, 1), True, three_tone(0.8, 0.0, 0.6, 0.3),
         "eyes_devil_0", "mouth_male_bad", ("horns", "tail")),
        ("Female blouse", "female", "euro", (0, 0, 0, 0, 0), False, three_tone(0.14, 0.97, 0.55, 0.4),
         "eyes_female_0", "mouth_female_smile", ("halo",)),
        ("Female cardigan", "female", "afro", (1, 1, 1, 1, 0), True, two_tone(0.45, 0.75, 0.12), "eyes_female_1",
         "mouth_female_great", ()),
        ("Female bolero devil", "female", "asian", (2, 0, 1, 0, 1), True, three_tone(0.0, 0.5, 0.85, 0.66),
         "eyes_devil_1", "mouth_female_bad", ("horns", "tail", "halo")),
    ]
    x, y, z, fov = camera
    objects = [{"name": "Main Camera", "tag": "MainCamera", "position": [x, y, z], "rotation": [0, 180, 0],
                "components": [{"component": "Camera", "fieldOfView": fov, "clearColor": [0.72, 0.85, 0.96, 1]}]}]
    for i, (name, gender, race, stuff, jacket, colors, eyes, mouth, misc) in enumerate(souls):
        row, col = i // 3, i % 3
        position = (-1.2 + col * 0.95, 1.2 - row * 1.65, 0)
        objects.append(assemble(template, name, gender, race, stuff, jacket, colors, eyes, mouth, misc,
                                walk=walk_all, speed=0.7 + 0.1 * i, position=position, yaw=yaw))
    # Two souls side on, walking, to see the walk cycle.
    objects.append(assemble(template, "Male walking", "male", "euro", (1, 1, 0, 1, 1), False,
                            two_tone(0.33, 0.08, 0.6), "eyes_male_0", "mouth_male_smile", (), walk=True,
                            position=(1.65, 1.2, 0), yaw=90 if yaw == 0 else yaw))
    objects.append(assemble(template, "Female walking", "female", "euro", (2, 1, 1, 1, 1), False,
                            three_tone(0.9, 0.3, 0.62, 0.05), "eyes_asian_0", "mouth_female_smile", (), walk=True,
                            position=(1.65, -0.45, 0), yaw=90 if yaw == 0 else yaw))
    objects.append(picture_grid((-1.25, 5.8)))
    objects.append(photo("Photo male", (-0.75, 3.25, 0), "male", SKINS["afro"], "hair_m1", hsv(0.62, 0.73),
                         hsv(0.14, 0.7), "eyes_male_1", "mouth_male_great"))
    objects.append(photo("Photo female", (0.2, 3.25, 0), "female", SKINS["euro"], "hair_f2", hsv(0.9, 0.73),
                         hsv(0.3, 0.7), "eyes_female_0", "mouth_female_smile"))
    objects.append(photo("Photo asian", (1.15, 3.25, 0), "female", SKINS["asian"], "hair_f1", hsv(0.5, 0.73),
                         hsv(0.02, 0.7), "eyes_asian_1", "mouth_female_bad"))
    # The template exactly as the game loads it, kept inactive: all candidates of both genders overlap.
    objects.append({"name": "Template as loaded", "template": TEMPLATE_SCENE_PATH, "active": False,
                    "position": [0, -3, 0]})
    # The frame rate and a ring under the finger, as in every development scene.
    objects.append({"name": "DebugOverlay", "template": "templates/debug_overlay"})
    return {"objects": objects}


def is_flat(v):
    if isinstance(v, dict):
        return all(is_flat(x) and not isinstance(x, dict) for x in v.values())
    if isinstance(v, list):
        return all(not isinstance(x, dict) and is_flat(x) for x in v)
    return True


def dumps(v, indent=0):
    """JSON with one shape, track or flat object per line."""
    pad = "  " * indent
    if is_flat(v):
        return json.dumps(v)
    if isinstance(v, dict):
        items = [f'{pad}  {json.dumps(k)}: {dumps(x, indent + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    return "[\n" + ",\n".join(pad + "  " + dumps(x, indent + 1) for x in v) + "\n" + pad + "]"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--walk", action="store_true", help="every figure walks")
    parser.add_argument("--yaw", type=float, default=0, help="turn every figure by this many degrees")
    parser.add_argument("--camera", type=float, nargs=4, default=DEFAULT_CAMERA, metavar=("X", "Y", "Z", "FOV"),
                        help="camera position and vertical field of view in degrees")
    parser.add_argument("--out", default=OUT, help="the scene file to write")
    args = parser.parse_args()
    with open(args.out, "w") as f:
        f.write(dumps(build(args.walk, args.yaw, args.camera)) + "\n")


if __name__ == "__main__":
    main()
