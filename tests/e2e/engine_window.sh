#!/usr/bin/env bash
# The development scene in a real window (under Xvfb): the screenshot shows the mesh, the picture, the
# text and the button where the scene puts them. Skipped (77) without a display.
GAME=$1
PROBE=$2
source "$(dirname "$0")/lib.bash"
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }

printf 'frames 3\ntap Canvas/CountButton\nframes 2\nshot %s\nquit\n' "$WORK/shot.png" >"$WORK/script.txt"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$GAME" --script "$WORK/script.txt" --scene 100 --prefs "$WORK/prefs.json" --size 540x960 2>"$WORK/err" ||
  fail "window run failed: $(cat "$WORK/err")"
[ -f "$WORK/shot.png" ] || fail "no screenshot: $(cat "$WORK/err")"
[ "$("$PROBE" "$WORK/shot.png" --size)" = "540 960" ] || fail "screenshot size"

SKY="140 189 237 14"
"$PROBE" "$WORK/shot.png" --expect 10 950 $SKY 530 10 $SKY || fail "sky colour at the corners"
"$PROBE" "$WORK/shot.png" --expect 130 100 51 140 77 14 410 160 51 140 77 14 || fail "button colour"
"$PROBE" "$WORK/shot.png" --not 270 430 $SKY 200 450 $SKY || fail "no cube in the middle"
"$PROBE" "$WORK/shot.png" --not 200 720 $SKY || fail "no badge above the cube"

# Text: the title's row must hold dark pixels, the button's label white ones.
count() {  # count X0 X1 Y "test on R G B"
  local n=0 x
  for ((x = $1; x < $2; x += 3)); do
    read -r r g b _ < <("$PROBE" "$WORK/shot.png" "$x" "$3")
    if eval "$4"; then n=$((n + 1)); fi
  done
  echo "$n"
}
dark=$(count 110 430 890 '[ "$r" -lt 90 ] && [ "$b" -lt 120 ]')
[ "$dark" -ge 5 ] || fail "title text not drawn ($dark dark pixels)"
white=$(count 180 360 125 '[ "$r" -gt 220 ] && [ "$g" -gt 220 ] && [ "$b" -gt 220 ]')
[ "$white" -ge 3 ] || fail "button label not drawn ($white white pixels)"
echo ok
