#!/usr/bin/env bash
# The build settings file: the shipped one loads, --settings replaces it, and a bad one stops the game
# with exit code 1 and a message naming the file and the setting.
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
echo ok
