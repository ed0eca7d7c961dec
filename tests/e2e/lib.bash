# Helpers for end-to-end scripts: sourced with the game's path in $GAME.
set -euo pipefail
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run_game SCRIPT_TEXT [ARGS...]: runs the game headless on a script; stdout in $WORK/out, stderr in
# $WORK/err, exit code in $STATUS.
run_game() {
  local script=$WORK/script.txt
  printf '%s\n' "$1" >"$script"
  shift
  set +e
  "$GAME" --headless --script "$script" --prefs "$WORK/prefs.json" --seed 1 "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  set -e
}

# json_get EXPRESSION: evaluates a Python expression over the dump in $WORK/out, bound to `d`.
json_get() {
  python3 -c "import json,sys; d=json.load(open('$WORK/out')); print($1)"
}
