#!/usr/bin/env bash
# Started for a window where there is no display and no video driver was asked for, the game stops with
# exit code 1 and says so, naming --headless; a run that asks for SDL's offscreen driver still gets it.
GAME=$1
source "$(dirname "$0")/lib.bash"
printf 'frames 2\nquit\n' >"$WORK/script.txt"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$GAME" --script "$WORK/script.txt" --prefs "$WORK/prefs.json" \
  >"$WORK/out" 2>"$WORK/err"
STATUS=$?
set -e
[ "$STATUS" = 1 ] || fail "no display: exit $STATUS: $(cat "$WORK/err")"
grep -q 'no display' "$WORK/err" || fail "no display: unclear message: $(cat "$WORK/err")"
grep -q -- '--headless' "$WORK/err" || fail "no display: --headless not named: $(cat "$WORK/err")"

set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$GAME" --script "$WORK/script.txt" \
  --prefs "$WORK/prefs.json" >"$WORK/out" 2>"$WORK/err"
STATUS=$?
set -e
[ "$STATUS" = 0 ] || fail "offscreen asked for: exit $STATUS: $(cat "$WORK/err")"
echo ok
