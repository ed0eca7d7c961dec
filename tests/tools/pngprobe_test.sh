#!/usr/bin/env bash
# Checks pngprobe against baked 8x4 fixtures (see probe_fixture.svg and blend_fixture.svg): its output,
# its exit status, and that Y counts from the bottom row.
# usage: pngprobe_test.sh PNGPROBE FIXTURE.png BLEND_FIXTURE.png
set -uo pipefail
probe="$1"
png="$2"
blend="$3"
failed=0

# expect STATUS STDOUT ARGS...: runs pngprobe with ARGS; STDOUT "*" means any output.
expect() {
  local want_status="$1" want_out="$2" out status
  shift 2
  out="$("$probe" "$@" 2>/dev/null)"
  status=$?
  if [[ $status -ne $want_status || ( "$want_out" != "*" && "$out" != "$want_out" ) ]]; then
    echo "FAIL: pngprobe $*"
    echo "  status $status (want $want_status), output: '$out' (want '$want_out')"
    failed=1
  fi
}

# Reading pixels: corners and quadrants, Y from the bottom.
expect 0 "8 4"           "$png" --size
expect 0 "255 255 255 255" "$png" 0 0
expect 0 "0 0 255 255"   "$png" 1 0
expect 0 "0 0 255 255"   "$png" 3 1
expect 0 "255 0 0 255"   "$png" 0 3
expect 0 "255 0 0 255"   "$png" 3 2
expect 0 "0 255 0 255"   "$png" 7 3
expect 0 "0 0 0 0"       "$png" 7 0

# --expect: within tolerance passes, anything off fails and names the pixel.
expect 0 ""              "$png" --expect 0 3 255 0 0 0
expect 0 ""              "$png" --expect 0 3 250 5 5 5  7 3 0 250 0 5
expect 1 "*"             "$png" --expect 0 3 249 0 0 5
expect 1 "*"             "$png" --expect 0 3 255 6 0 5
expect 1 "pixel 7,3 is 0 255 0 255, expected 0 0 255 within 10" \
                         "$png" --expect 0 3 255 0 0 0  7 3 0 0 255 10
# --not: passes only when every listed pixel is away from the colour.
expect 0 ""              "$png" --not 0 0 0 0 255 10
expect 1 "*"             "$png" --not 1 0 0 0 255 10
expect 1 "*"             "$png" --not 0 0 0 0 255 10  1 0 0 0 255 10

# --median: the colour most of a rectangle shows, one line per rectangle; a lone white pixel among
# blue ones does not move it.
expect 0 "0 0 255"       "$png" --median 0 0 4 2
expect 0 "$(printf '0 0 255\n255 0 0\n0 255 0')" "$png" --median 0 0 2 2  0 2 4 2  4 2 4 2

# --count: pixels that are a shade of a key colour, over the image or a box (Y from the bottom).
expect 0 "8"             "$png" --count 255 0 0 0
expect 0 "7"             "$png" --count 0 0 255 0
expect 0 "4"             "$png" --count 255 0 0 0  0 2 2 2
expect 0 "0"             "$png" --count 255 0 0 0  4 0 99 99
# A mark beside the edge of two other colours counts whole, and a lone pixel of a dark shade too; the same
# shade where a blue and a green pixel meet is their edge blended, not the mark.
expect 0 "5"             "$blend" --count 0 255 255 16
expect 0 "4"             "$blend" --count 0 255 255 16  4 1 4 2
expect 0 "1"             "$blend" --count 0 255 255 16  0 1 4 3
expect 0 "0"             "$blend" --count 0 255 255 16  0 0 4 1
# --paint: every pixel that is not transparent takes the colour; half of a key counts as its shade.
painted="$(mktemp --suffix=.png)"
trap 'rm -f "$painted"' EXIT
expect 0 ""              "$png" --paint "$painted" 128 0 128
expect 0 "128 0 128 255" "$painted" 7 3
expect 0 "0 0 0 0"       "$painted" 7 0
# --within paints one rectangle, counted from the top left: here the top row's last pixel alone.
expect 0 ""              "$png" --paint "$painted" 10 20 30 --within 7 0 1 1
expect 0 "10 20 30 255"  "$painted" 7 3
expect 0 "0 255 0 255"   "$painted" 6 3
expect 0 "0 255 0 255"   "$painted" 7 2
expect 2 ""              "$png" --paint "$painted" 10 20 30 --within 7 0 1
expect 0 ""              "$png" --paint "$painted" 128 0 128
expect 0 "24"            "$painted" --count 255 0 255 2
expect 0 "0"             "$painted" --count 255 0 0 2
expect 0 ""              "$png" --paint "$painted" 10 20 30 255
expect 0 "10 20 30 255"  "$painted" 7 3
expect 0 "0 0 0 0"       "$painted" 7 0

# Errors: exit 2, for coordinates outside, bad numbers, bad usage and unreadable files.
expect 2 ""              "$png" 8 0
expect 2 ""              "$png" 0 4
expect 2 ""              "$png" --expect 0 0 0 0 0 0  0 9 0 0 0 0
expect 2 ""              "$png" -1 0
expect 2 ""              "$png" 1x 0
expect 2 ""              "$png" --expect 0 0 256 0 0 0
expect 2 ""              "$png" --expect 0 0 0 0 0
expect 2 ""              "$png" --median 6 0 4 2
expect 2 ""              "$png" --median 0 0 0 2
expect 2 ""              "$png" --median 0 0 4
expect 2 ""              "$png" --size 3
expect 2 ""              "$png" --count 255 0 0
expect 2 ""              "$png" --count 255 0 0 0  0 0 4
expect 2 ""              "$png" --paint "$painted" 300 0 0
expect 2 ""              "$png" --bogus
expect 2 ""              "$png"
expect 2 ""              "$png.missing" 0 0
expect 2 ""              "$0" 0 0

exit "$failed"
