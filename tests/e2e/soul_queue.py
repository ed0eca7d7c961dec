"""The queue preview scene, headless: ten souls of one random queue, each showing the marks its card
gives, with the verdict its card deserves.

Usage: soul_queue.py SOULGATE   (the CTest wrapper soul_queue.sh passes the game's path)
"""
from gate_play import LAST, RULES, check, comp, finish, run

dumps, _ = run("queue", ["frames 3", "dump"], seed="1", args=["--scene", "102"])
errors = [line for line in LAST["stderr"].splitlines() if "[error]" in line]
check(not errors, f"errors logged: {errors[:3]}")
d = dumps[0]
objects = d["objects"]

preview = comp(d, "Queue", "QueuePreview")
rules = preview["rules"]
souls = preview["souls"]
check(len(rules) == 3 and len(set(rules)) == 3, f"a random level plays three distinct rules, got {rules}")
check(len(souls) == 10 and "" not in souls, f"ten souls expected, got {souls}")
tagged = [p for p, o in objects.items() if o["tag"] == "Player" and "/" not in p]
check(sorted(tagged) == sorted(souls), f"the souls tagged Player are {tagged}")
check(comp(d, "Canvas/Rules", "Text")["text"].startswith("Level 4, stage 1: "), "the rule line is not written")

looks, bad = set(), 0
for i, soul in enumerate(souls):
    props = comp(d, soul, "CharacterProperties")
    card = props["idCard"]
    check(card["name"], f"{soul} has no name")
    shown = {
        "halo": objects[soul + "/Halo"]["activeSelf"],
        "horns": objects[soul + "/Rig/Torso/Head/Horns"]["activeSelf"],
        "tail": objects[soul + "/Rig/Hips/Tail"]["activeSelf"],
        "devilEyes": comp(d, soul + "/Rig/Torso/Head/Face/Eyes", "PictureRenderer")["sprite"].startswith("souls/eyes_devil"),
    }
    for mark, visible in shown.items():
        check(visible == card[mark], f"{soul}: card says {mark}={card[mark]}, the body shows {visible}")
    heaven = all(RULES[r](card) for r in rules)
    bad += 0 if heaven else 1
    label = comp(d, f"Canvas/Card{i}", "Text")["text"]
    check(label.startswith(card["name"].replace(" ", "\n", 1) + ("\nHEAVEN" if heaven else "\nHELL")),
          f"card text {i} does not show {card['name']} and the verdict: {label!r}")
    # Assembly left one garment per slot and no preset.
    for gone in ("PresetMale", "PresetFemale"):
        check(soul + "/" + gone not in objects, f"{soul} still has {gone}")
    shirt = comp(d, props["shirt"], "SkinnedMeshRenderer")["material"]["_Color"]
    looks.add((props["gender"], props["race"], props["hair"].split("/")[-1], tuple(round(c, 3) for c in shirt)))
check(bad == 4, f"a random queue has four bad souls, this one {bad}")
xs = [objects[s]["position"][0] for s in souls]
check(xs == sorted(xs, reverse=True), f"the souls do not stand head first from the camera's left: {xs}")
check(len(looks) == 10, "two souls look alike")
finish()
