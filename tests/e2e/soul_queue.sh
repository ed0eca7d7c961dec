#!/usr/bin/env bash
# The queue preview scene, headless: ten souls of one random queue, each showing the marks its card gives.
GAME=$1
source "$(dirname "$0")/lib.bash"

run_game $'frames 3\ndump' --scene 102
[ "$STATUS" = 0 ] || fail "exit $STATUS: $(cat "$WORK/err")"
grep -q '\[error\]' "$WORK/err" && fail "errors logged: $(grep '\[error\]' "$WORK/err" | head -3)"

python3 - "$WORK/out" <<'PY' || exit 1
import json, sys

d = json.load(open(sys.argv[1]))
objects = d["objects"]

def comp(path, name):
    for c in objects[path]["components"]:
        if c["component"] == name:
            return c
    raise SystemExit(f"FAIL: no {name} on {path}")

def fail(message):
    raise SystemExit("FAIL: " + message)

preview = comp("Queue", "QueuePreview")
rules = preview["rules"]
souls = preview["souls"]
if len(rules) != 3 or len(set(rules)) != 3:
    fail(f"a random level plays three distinct rules, got {rules}")
if len(souls) != 10 or "" in souls:
    fail(f"ten souls expected, got {souls}")
tagged = [p for p, o in objects.items() if o["tag"] == "Player" and "/" not in p]
if sorted(tagged) != sorted(souls):
    fail(f"the souls tagged Player are {tagged}")
if not comp("Canvas/Rules", "Text")["text"].startswith("Level 4, stage 1: "):
    fail("the rule line is not written")

breaks = {"No Horns": "horns", "No Tails": "tail", "No Devil Eyes": "devilEyes", "No Crimes": "crimes"}
looks, bad = set(), 0
for i, soul in enumerate(souls):
    card = comp(soul, "CharacterProperties")["idCard"]
    if not card["name"]:
        fail(f"{soul} has no name")
    shown = {
        "halo": objects[soul + "/Halo"]["activeSelf"],
        "horns": objects[soul + "/Rig/Torso/Head/Horns"]["activeSelf"],
        "tail": objects[soul + "/Rig/Hips/Tail"]["activeSelf"],
        "devilEyes": comp(soul + "/Rig/Torso/Head/Face/Eyes", "PictureRenderer")["sprite"].startswith("souls/eyes_devil"),
    }
    for mark, visible in shown.items():
        if visible != card[mark]:
            fail(f"{soul}: card says {mark}={card[mark]}, the body shows {visible}")
    heaven = all(not card[breaks[r]] for r in rules if r in breaks) and ("Halos" not in rules or card["halo"])
    bad += 0 if heaven else 1
    label = comp(f"Canvas/Card{i}", "Text")["text"]
    if not label.startswith(card["name"].replace(" ", "\n", 1) + ("\nHEAVEN" if heaven else "\nHELL")):
        fail(f"card text {i} does not show {card['name']} and the verdict: {label!r}")
    # Assembly left one garment per slot and no preset.
    for gone in ("PresetMale", "PresetFemale"):
        if soul + "/" + gone in objects:
            fail(f"{soul} still has {gone}")
    props = comp(soul, "CharacterProperties")
    shirt = comp(props["shirt"], "SkinnedMeshRenderer")["material"]["_Color"]
    looks.add((props["gender"], props["race"], props["hair"].split("/")[-1], tuple(round(c, 3) for c in shirt)))
if bad != 4:
    fail(f"a random queue has four bad souls, this one {bad}")
xs = [objects[s]["position"][0] for s in souls]
if xs != sorted(xs, reverse=True):
    fail(f"the souls do not stand head first from the camera's left: {xs}")
if len(looks) != 10:
    fail("two souls look alike")
PY
echo ok
