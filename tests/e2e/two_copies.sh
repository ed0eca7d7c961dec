#!/usr/bin/env bash
# Two copies of the game on one saved file: while the first runs, a second refuses to start, with exit
# code 1 and a message naming the file and the first copy, and leaves the file alone, whichever path
# (a link included) it names the file by; once the first is gone, killed or not, the second plays.
GAME=$1
source "$(dirname "$0")/lib.bash"

# The first copy plays far longer than this test takes; it is ended below.
printf 'frames 100000000\n' >"$WORK/long.txt"
first=
start_first() {
  "$GAME" --headless --script "$WORK/long.txt" --prefs "$WORK/prefs.json" --seed 1 >/dev/null 2>"$WORK/first.err" &
  first=$!
  # It holds the file once its number is in the lock file.
  for _ in $(seq 600); do
    [[ "$(cat "$WORK/prefs.json.lock" 2>/dev/null)" == "$first" ]] && return
    kill -0 "$first" 2>/dev/null || fail "the first copy ended: $(cat "$WORK/first.err")"
    sleep 0.1
  done
  fail "the first copy never took the saved file"
}
stop_first() {
  kill "-$1" "$first"
  wait "$first" 2>/dev/null || true
  first=
}
trap '[[ -n $first ]] && kill -9 "$first" 2>/dev/null; rm -rf "$WORK"' EXIT
ln -s prefs.json "$WORK/link.json"

# A fresh store is written a key at a time over the first seconds (the gate's intro saves that it was
# seen as it ends), so the first copy could still be writing its own start-up state while the file is
# compared. A settled file is rewritten unchanged.
run_game $'wait 5\nquit'
[[ $STATUS == 0 && -s "$WORK/prefs.json" ]] || fail "the store was not made: $(cat "$WORK/err")"
before=$(cat "$WORK/prefs.json")

for signal in TERM KILL; do
  start_first
  for path in "$WORK/prefs.json" "$WORK/./prefs.json" "$WORK/link.json"; do
    set +e
    "$GAME" --headless --script "$WORK/long.txt" --prefs "$path" --seed 1 >"$WORK/out" 2>"$WORK/err"
    STATUS=$?
    set -e
    [[ $STATUS == 1 ]] || fail "a second copy on $path: exit $STATUS: $(cat "$WORK/err")"
    grep -qF "the saved game \"$path\"" "$WORK/err" || fail "the refusal does not name $path: $(cat "$WORK/err")"
    grep -qF "is in use by another copy of Soulgate (process $first)" "$WORK/err" ||
      fail "the refusal does not name the first copy: $(cat "$WORK/err")"
    [[ ! -s "$WORK/out" ]] || fail "a refused copy printed a dump"
  done
  [[ "$(cat "$WORK/prefs.json")" == "$before" ]] || fail "a refused copy changed the saved file"

  stop_first "$signal"
  run_game $'frames 3\nquit'
  [[ $STATUS == 0 ]] || fail "after the first copy ended ($signal): exit $STATUS: $(cat "$WORK/err")"
done
echo ok
