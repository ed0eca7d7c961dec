#!/usr/bin/env bash
# A broken install never starts into a game that cannot be played: the build refuses a shipped scene that
# names a missing asset (the build's assetlist step), and the game refuses to start, listing what is
# missing, when the font or a file of a shipped scene is gone, and in a window when the font is damaged.
# Development scenes are not part of it.
GAME=$1
source "$(dirname "$0")/lib.bash"
LISTER=$(dirname "$GAME")/tools/assetlist/assetlist
ASSETS=$(dirname "$GAME")/assets

# A copy of the game and its assets, to break.
mkdir -p "$WORK/game"
cp "$GAME" "$WORK/game/soulgate"
cp -r "$ASSETS" "$WORK/game/assets"
GAME=$WORK/game/soulgate

run_game 'quit'
[ "$STATUS" = 0 ] || fail "the whole copy: exit $STATUS: $(cat "$WORK/err")"

# Pictures only the development scenes use are not checked.
rm -r "$WORK/game/assets/sprites/dev"
run_game 'quit'
[ "$STATUS" = 0 ] || fail "without the development sprites: exit $STATUS: $(cat "$WORK/err")"

# A sprite packed into an atlas page ships only there, not as a file of its own too.
[ -e "$ASSETS/sprites/atlas/gate.png" ] || fail "no atlas page of the gate"
[ -e "$ASSETS/sprites/ui/panel_card.png" ] && fail "a packed sprite ships twice"

# A font that is there but cannot be loaded: a window run refuses to start, naming it; a headless run
# draws no text and goes on.
cp "$WORK/game/assets/fonts/DejaVuSans.ttf" "$WORK/font.ttf"
head -c 1000 "$WORK/font.ttf" >"$WORK/game/assets/fonts/DejaVuSans.ttf"
run_game 'quit'
[ "$STATUS" = 0 ] || fail "headless with a damaged font: exit $STATUS: $(cat "$WORK/err")"
set +e
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$GAME" --script "$WORK/script.txt" --prefs "$WORK/prefs.json" \
  >"$WORK/out" 2>"$WORK/err"
STATUS=$?
set -e
[ "$STATUS" = 1 ] || fail "window with a damaged font: exit $STATUS: $(cat "$WORK/err")"
grep -q "the font .*fonts/DejaVuSans.ttf cannot be used" "$WORK/err" || fail "the damaged font is not named: $(cat "$WORK/err")"
cp "$WORK/font.ttf" "$WORK/game/assets/fonts/DejaVuSans.ttf"

# The font, a picture and the atlas page that only the gate shows: refused at once, all named.
rm "$WORK/game/assets/fonts/DejaVuSans.ttf" "$WORK/game/assets/sprites/ui/satan.png" \
  "$WORK/game/assets/sprites/atlas/gate.png"
run_game 'quit'
[ "$STATUS" = 1 ] || fail "missing font and sprite: exit $STATUS"
grep -q "the game's files are incomplete" "$WORK/err" || fail "missing files: unclear message: $(cat "$WORK/err")"
grep -q 'fonts/DejaVuSans.ttf' "$WORK/err" || fail "the font is not named: $(cat "$WORK/err")"
grep -q 'sprites/ui/satan.png' "$WORK/err" || fail "the sprite is not named: $(cat "$WORK/err")"
grep -q 'sprites/atlas/gate.png' "$WORK/err" || fail "the atlas page is not named: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "a refused start printed a dump"

# Without the list the install cannot be checked, which is refused as well.
rm "$WORK/game/assets/needed-files.txt"
run_game 'quit'
[ "$STATUS" = 1 ] || fail "missing list: exit $STATUS"
grep -q 'needed-files.txt' "$WORK/err" || fail "missing list not named: $(cat "$WORK/err")"

# The build step: a shipped scene naming a missing sprite fails with its scene, object and field; the
# same in a development scene does not.
rm -rf "$WORK/game/assets"
cp -r "$ASSETS" "$WORK/game/assets"
python3 - "$WORK/game/assets/scenes/home.json" "$WORK/game/assets/scenes/dev/engine.json" <<'PY'
import json, sys
for path in sys.argv[1:]:
    scene = json.load(open(path))
    scene["objects"].append({"name": "Broken", "components": [{"component": "Image", "sprite": "ui/nothing_here"}]})
    json.dump(scene, open(path, "w"))
PY
set +e
"$LISTER" "$WORK/game/assets" "$WORK/list.txt" 2>"$WORK/err"
STATUS=$?
set -e
[ "$STATUS" = 1 ] || fail "lister on a broken shipped scene: exit $STATUS"
grep -q "home.json: object 'Broken': field 'Image.sprite': missing sprite .*ui/nothing_here.png" "$WORK/err" ||
  fail "lister: unclear message: $(cat "$WORK/err")"
[ -e "$WORK/list.txt" ] && fail "lister wrote a list for a broken scene"
cp "$ASSETS/scenes/home.json" "$WORK/game/assets/scenes/home.json"
"$LISTER" "$WORK/game/assets" "$WORK/list.txt" || fail "lister refused a broken development scene"
cmp -s "$WORK/list.txt" "$ASSETS/needed-files.txt" || fail "the list differs from the build's"
echo ok
