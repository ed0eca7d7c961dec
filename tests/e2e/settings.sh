#!/usr/bin/env bash
# The build settings file: the shipped one loads, --settings replaces it, and a bad one stops the game
# with exit code 1 and a message naming the file and the setting, or saying what it is when it is no file.
GAME=$1
source "$(dirname "$0")/lib.bash"

run_game 'quit' --scene 100
[ "$STATUS" = 0 ] || fail "shipped settings: exit $STATUS: $(cat "$WORK/err")"

printf '{"storePageUrl": "https://example.org/soulgate", "houseAds": {"loadSeconds": 0}}' >"$WORK/good.json"
run_game 'quit' --scene 100 --settings "$WORK/good.json"
[ "$STATUS" = 0 ] || fail "good settings: exit $STATUS: $(cat "$WORK/err")"

printf '{"storePageUrl": "javascript:alert(1)"}' >"$WORK/bad.json"
run_game 'quit' --scene 100 --settings "$WORK/bad.json"
[ "$STATUS" = 1 ] || fail "bad store page: exit $STATUS"
grep -q 'bad settings: .*bad.json: "storePageUrl" must be an http:// or https:// address' "$WORK/err" ||
  fail "bad store page: unclear message: $(cat "$WORK/err")"

run_game 'quit' --scene 100 --settings "$WORK/missing.json"
[ "$STATUS" = 1 ] || fail "missing settings: exit $STATUS"
grep -q 'missing.json: cannot read the settings file' "$WORK/err" || fail "missing settings: unclear message"

# A folder, a FIFO nobody writes to and a device without end are refused at once, saying what they are.
mkdir "$WORK/folder"
mkfifo "$WORK/fifo"
for target in "$WORK/folder:it is a folder" "$WORK/fifo:it is a FIFO" "/dev/zero:it is a device"; do
  run_game 'quit' --scene 100 --settings "${target%%:*}"
  [ "$STATUS" = 1 ] || fail "--settings ${target%%:*}: exit $STATUS"
  grep -q "bad settings: ${target%%:*}: cannot read the settings file: ${target#*:}" "$WORK/err" ||
    fail "--settings ${target%%:*}: unclear message: $(cat "$WORK/err")"
done
echo ok
