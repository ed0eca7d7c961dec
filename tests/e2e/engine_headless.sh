#!/usr/bin/env bash
# The development scene, driven headless: button clicks, the dump, and the runner's errors.
GAME=$1
source "$(dirname "$0")/lib.bash"

# The counting button pressed three ways (the script's click, a tap at a point on it and a tap at its
# rectangle's centre) shows 3, in the counter and on the label. A click takes no frame, a tap two.
run_game $'frames 2\nclick Canvas/CountButton\ntap 270 125\ntap Canvas/CountButton\nframes 1\ndump' --scene 100
[ "$STATUS" = 0 ] || fail "exit $STATUS: $(cat "$WORK/err")"
[ "$(json_get "d['objects']['Counter']['components'][0]['clicks']")" = 3 ] || fail "clicks not 3"
[ "$(json_get "[c for c in d['objects']['Canvas/CountButton/Label']['components'] if c['component']=='Text'][0]['text']")" = "Clicks: 3" ] ||
  fail "label not updated"
[ "$(json_get "d['scene']")" = 100 ] || fail "wrong scene"
[ "$(json_get "d['frame']")" = 7 ] || fail "frame count: $(json_get "d['frame']")"
grep -q '^\[' "$WORK/out" && fail "logs leaked into stdout"

# A script error stops with exit code 2 and names the line.
run_game $'frames 1\nfrobnicate' --scene 100
[ "$STATUS" = 2 ] || fail "unknown command: exit $STATUS"
grep -q 'script.txt:2' "$WORK/err" || fail "unknown command: line not named"
run_game $'click Canvas/NoSuchButton' --scene 100
[ "$STATUS" = 2 ] || fail "unknown path: exit $STATUS"
grep -q "script.txt:1: no object at 'Canvas/NoSuchButton'" "$WORK/err" || fail "unknown path: not named"

# What is no script is refused at once with exit code 2, naming it: a folder, a FIFO nobody writes to, a
# device without end.
mkdir "$WORK/folder"
mkfifo "$WORK/fifo"
for target in "$WORK/folder:it is a folder" "$WORK/fifo:it is a FIFO" "/dev/zero:it is a device"; do
  set +e
  timeout 60 "$GAME" --headless --script "${target%%:*}" --prefs "$WORK/prefs.json" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  set -e
  [ "$STATUS" = 2 ] || fail "--script ${target%%:*}: exit $STATUS"
  grep -q "${target%%:*}: cannot be read: ${target#*:}" "$WORK/err" || fail "--script ${target%%:*}: $(cat "$WORK/err")"
done

# A missing scene stops with exit code 1 and says which.
run_game 'dump' --scene 77
[ "$STATUS" = 1 ] || fail "missing start scene: exit $STATUS"
grep -q 'no scene with build index 77' "$WORK/err" || fail "missing scene: unclear message"
run_game $'scene 55'
[ "$STATUS" = 1 ] || fail "missing scene command: exit $STATUS"

# The store is written on a normal quit; a corrupt one is set aside, never overwritten.
echo '{"Cash": 12' >"$WORK/prefs.json"
run_game 'quit'
[ "$STATUS" = 0 ] || fail "corrupt prefs: exit $STATUS"
ls "$WORK"/prefs.json.corrupt-* >/dev/null 2>&1 || fail "corrupt prefs not set aside"
grep -q '"Cash": 12' "$WORK"/prefs.json.corrupt-* || fail "corrupt prefs content lost"
[ -f "$WORK/prefs.json" ] || fail "no store saved on quit"

# Usage errors exit with 2; --help lists the commands.
set +e
"$GAME" --bogus >/dev/null 2>&1
[ $? = 2 ] || fail "bad option not exit 2"
set -e
"$GAME" --help | grep -q 'swipe left|right|up|down' || fail "--help lacks the commands"
echo ok
