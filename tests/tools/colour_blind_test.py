"""tools/colour_blind.py: the colour difference against published values, and whole runs on small pictures
written here: a mark that differs from the ground by hue alone, red on green, reads with normal vision and
fails for a person with deuteranopia; a dark mark on a light ground reads for everyone; a mark missing
from the keyed picture is an error, not a pass."""
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools" / "colour_blind.py"
sys.path.insert(0, str(TOOL.parent))
import colour_blind as cb  # noqa: E402

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def write_png(path, rows, filter_kind):
    """An RGB PNG of rows (lists of (r, g, b), top row first), each row filtered with `filter_kind`, so
    that the reader's unfiltering is tried too (0 none, 1 sub, 2 up)."""
    raw, prev = bytearray(), bytes(len(rows[0]) * 3)
    for row in rows:
        line = bytes(c for p in row for c in p)
        if filter_kind == 1:
            out = bytes((line[i] - (line[i - 3] if i >= 3 else 0)) & 255 for i in range(len(line)))
        elif filter_kind == 2:
            out = bytes((a - b) & 255 for a, b in zip(line, prev))
        else:
            out = line
        raw += bytes([filter_kind]) + out
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
                     + chunk(b"IEND", b""))


# CIEDE2000 against pairs of Sharma, Wu and Dalal's table (2005).
for lab1, lab2, want in [((50, 2.6772, -79.7751), (50, 0, -82.7485), 2.0425),
                         ((50, 2.5, 0), (73, 25, -18), 27.1492),
                         ((2.0776, 0.0795, -1.135), (0.9033, -0.0636, -0.5514), 0.9082)]:
    got = cb.delta_e2000(lab1, lab2)
    check(abs(got - want) < 1e-3, f"CIEDE2000 of {lab1} and {lab2}: {got:.4f}, not {want}")
check(abs(cb.contrast([1, 1, 1], [0, 0, 0]) - 21) < 1e-9, "white against black is not 21:1")

work = pathlib.Path(tempfile.mkdtemp(prefix="sg-cvd-"))
SIZE, KEY = 24, (255, 0, 255)


def pictures(name, mark, ground, filter_kind):
    """A plain and a keyed picture: a 6 x 6 mark in the middle of a ground."""
    def rows(inside):
        return [[inside if 9 <= x < 15 and 9 <= y < 15 else ground for x in range(SIZE)] for y in range(SIZE)]
    plain, keyed = work / f"{name}.png", work / f"{name}-keyed.png"
    write_png(plain, rows(mark or ground), filter_kind)
    write_png(keyed, rows(KEY) if mark else rows(ground), filter_kind)
    return plain, keyed


def run(plain, keyed):
    out = subprocess.run([sys.executable, str(TOOL), str(plain), str(keyed), "--mark", "m", *map(str, KEY)],
                         capture_output=True, text=True)
    return out.returncode, out.stdout


plain, keyed = pictures("hue-only", (200, 60, 40), (60, 140, 40), 1)
n, result = cb.check(cb.Image(plain), cb.Image(keyed), KEY)
check(n == 36, f"the mark has {n} pixels, not 36")
check(result["normal"][2], f"red on green does not read with normal vision: {result['normal']}")
check(not result["deuteranopia"][2], f"red on green reads with deuteranopia: {result['deuteranopia']}")
code, said = run(plain, keyed)
check(code == 1 and "deuteranopia" in said and "FAIL" in said, f"red on green: exit {code}, said {said!r}")

code, said = run(*pictures("dark-on-light", (30, 20, 30), (230, 225, 210), 2))
check(code == 0 and said.count("\n") == 4, f"dark on light: exit {code}, said {said!r}")

plain, _ = pictures("no-mark", None, (230, 225, 210), 0)
code, said = run(plain, plain)
check(code == 2 and "no pixel" in said, f"no mark: exit {code}, said {said!r}")

if failures:
    raise SystemExit(f"{len(failures)} check(s) failed")
print("ok")
