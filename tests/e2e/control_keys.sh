#!/usr/bin/env bash
# Keys and a held press from a script, headless: Space opens the head soul's card, the right arrow judges
# it, Escape pauses (a press held meanwhile moves nothing) and Escape resumes.
GAME=$1
source "$(dirname "$0")/lib.bash"

run_game "$(printf '%s\n' 'wait 4' 'key space' 'frames 2' 'dump' 'key right' 'frames 2' 'dump' \
  'key escape' 'press 270 480' 'move 200 480 5' 'wait 3' 'release' 'dump' 'key escape' 'frames 2' 'dump' 'quit')" --scene 1
[ "$STATUS" -eq 0 ] || fail "the run failed ($STATUS): $(cat "$WORK/err")"
python3 - "$WORK/out" <<'PY' || fail "the keys did not play as they should"
import json, sys
text = open(sys.argv[1]).read()
decoder, dumps, at = json.JSONDecoder(), [], 0
while at < len(text):
    if text[at].isspace():
        at += 1
        continue
    d, at = decoder.raw_decode(text, at)
    dumps.append(d)
def comp(d, path, name):
    return next(c for c in d["objects"][path]["components"] if c["component"] == name)
def card_open(d):
    return comp(d, "UI/Canvas/Card", "Animator")["parameters"]["Show"]
def souls(d):
    return len(comp(d, "Queue", "CharacterTurn")["passers"])
opened, judged, paused, resumed = dumps
assert card_open(opened), "space opens the card"
assert souls(judged) == souls(opened) - 1, "the right arrow judges the head soul"
assert comp(paused, "Pause", "PauseMenu")["paused"], "escape pauses"
assert paused["time"] - judged["time"] < 0.5, "the clock stood still through the three seconds paused"
assert souls(paused) == souls(judged), "a finger dragged under the panel judges nothing"
assert comp(paused, "Swipe", "DragLean")["amount"] == 0, "nor leans the soul"
assert not comp(resumed, "Pause", "PauseMenu")["paused"], "escape resumes"
PY
echo ok
