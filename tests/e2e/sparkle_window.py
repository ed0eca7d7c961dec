"""A purchase's sparkle in a real window, tapped with a finger, in a copy of the game whose sparkle is
painted a key colour: in the wardrobe it shows over the button bought, and after a purchase in the shop it
shows in the room over the new item, where the room's camera shows the item's foot. Counted in the
screenshots (pixels from the bottom left of a 540 x 960 window), before and after the purchase.

Usage: sparkle_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import json
import os
import shutil

import gate_play as play

KEY = (255, 0, 255)
SHOTS = os.environ.get("SOULGATE_SHOTS")  # a folder to keep the screenshots in, when given

play.skip_without_display()
game = play.keyed_copy("keyed", {}, {"ui/sparkle": KEY})


def rect_of(report, path):
    found = [i for i in report["items"] if i["path"] == path and i["kind"] == "image"]
    play.check(found, f"{path} is drawn")
    return found[0]["rect"] if found else [0, 0, 1, 1]


def key_pixels(shot, box=None):
    return play.count(shot, KEY, box, tol=40)


def box_of(rect, grow=0):
    x, y, w, h = rect
    return (x - grow, y - grow, x + w + grow, y + h + grow)


def keep(*names):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        for name in names:
            shutil.copy2(play.WORK / f"{name}.png", os.path.join(SHOTS, f"sparkle-{name}.png"))


def grab(name):
    return [f"layout {play.WORK / (name + '.layout.json')}", f"shot {play.WORK / (name + '.png')}"]


# --- the wardrobe: over the button bought ------------------------------------------------------------------
BUTTON = "Canvas/Shelf/Beards/Item2"
play.run("wardrobe", ["frames 3", "wait 0.5"] + grab("wardrobe") + [f"tap {BUTTON}", "wait 0.3"]
         + grab("wardrobe-bought") + ["quit"], start={"Level": 2, "Stars": 20}, headless=False,
         args=["--scene", "2"], game=game)
report = json.loads((play.WORK / "wardrobe-bought.layout.json").read_text())
button = box_of(rect_of(report, BUTTON))
before, after = play.WORK / "wardrobe.png", play.WORK / "wardrobe-bought.png"
on_button, everywhere = key_pixels(after, button), key_pixels(after)
print(f"wardrobe: {key_pixels(before)} key pixels before the purchase; after it {everywhere}, "
      f"{on_button} of them over the button")
play.check(key_pixels(before) == 0, "no sparkle before the purchase")
play.check(on_button > 400, f"the sparkle shows over the button bought ({on_button} pixels)")
play.check(on_button > 0.6 * everywhere, f"and mostly there ({on_button} of {everywhere})")
keep("wardrobe", "wardrobe-bought")

# --- the shop: over the new item in the room it returns to --------------------------------------------------
peek, _ = play.run("peek", ["frames 3", "dump"], start={"Level": 2, "Stuff0": 0, "Cash": 1000},
                   args=["--scene", "3"], game=game)
panels = [p for p, o in peek[0]["objects"].items()
          if p.startswith("Canvas/Choices/") and p.count("/") == 2 and o["active"] and "/Loading" not in p]
play.check(len(panels) == 1, f"one panel up: {panels}")
panel = panels[0] if panels else "Canvas/Choices/Sofa"
dumps, saved = play.run("shop", ["frames 3", "wait 0.5", f"tap {panel}/Variant1", "wait 0.5", f"tap {panel}/Buy",
                                 "frames 2", "dump", "wait 0.25"] + grab("room-bought") + ["quit"],
                        start={"Level": 2, "Stuff0": 0, "Cash": 1000}, headless=False, args=["--scene", "3"],
                        game=game)
room = dumps[0]
play.check(room["scene"] == 0 and saved.get("Stuff1") == 1, f"bought, and home: scene {room['scene']}, {saved}")
# Where the room's camera shows the new item's foot (its first variant's place).
holder = next(p for p, o in room["objects"].items()
              if any(c["component"] == "StuffHolder" for c in o.get("components", [])))
item = play.comp(room, holder, "StuffHolder")["stuffs"][1]
foot = play.comp(room, item, "Stuff")["variants"][0]
project = play.camera_projection(room, 540, 960)
x, y = project(room["objects"][foot]["position"])
shot = play.WORK / "room-bought.png"
near = key_pixels(shot, (x - 90, y - 40, x + 90, y + 200))
everywhere = key_pixels(shot)
print(f"room: the new item's foot shows at {x:.0f}, {y:.0f}; {near} key pixels just over it, {everywhere} in all")
play.check(near > 400, f"the sparkle shows over the new item ({near} pixels)")
play.check(near > 0.8 * everywhere, f"and only there ({near} of {everywhere})")
keep("room-bought")
play.finish()
