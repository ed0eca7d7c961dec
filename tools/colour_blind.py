#!/usr/bin/env python3
"""Tells whether a mark reads without colour vision of every kind: a screenshot of the game and one of a
copy in which the mark alone is painted a key colour (the same frame) give the mark's pixels and the ring
of pixels around it; both are seen as people with protanopia, deuteranopia and tritanopia see them (the
matrices of Machado, Oliveira and Fernandes, 2009, at full severity, on linear RGB), and for each the
mark's mean colour must differ from the ring's by a WCAG contrast ratio of at least 3:1 or a CIEDE2000
difference of at least 20.

Usage: tools/colour_blind.py PLAIN KEYED --mark NAME R G B [--mark ...] [--box X0 Y0 X1 Y1] [--ring PX]
  PLAIN     the screenshot as the game draws it (PNG)
  KEYED     the same frame from the copy with the marks in key colours
  --mark    a mark's name and key colour (a lit mesh shows shades of it: the key times 0.3 to 1)
  --box     looks only in this box, pixels from the bottom left as the game's screen coordinates are
  --ring    the ring's width in pixels (default 6)
Prints a line per mark and vision; exits 0 when every mark passes under all four, 1 when one fails, 2 on
bad usage or a mark with no pixel at all. The functions are shared with the end-to-end checks."""
import argparse
import math
import struct
import sys
import zlib

RING = 6
LEAST_CONTRAST = 3.0
LEAST_DELTA_E = 20.0
# Machado, Oliveira and Fernandes (2009), severity 1.0, rows giving linear R, G, B.
SIMULATIONS = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}
VISIONS = ("normal",) + tuple(SIMULATIONS)


class Image:
    """An 8-bit RGB or RGBA PNG, rows from the top; pixel(x, y) counts y from the bottom row."""

    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path} is not a PNG")
        pos, chunks = 8, []
        while pos < len(data):
            size, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + size]
            pos += 12 + size
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                chunks.append(body)
        self.rows = self._unfilter(zlib.decompress(b"".join(chunks)))

    def _unfilter(self, raw):
        n, stride = self.channels, self.width * self.channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            if kind == 1:
                for i in range(n, stride):
                    line[i] = (line[i] + line[i - n]) & 255
            elif kind == 2:
                line = bytearray((a + b) & 255 for a, b in zip(line, prev))
            elif kind == 3:
                for i in range(stride):
                    line[i] = (line[i] + (((line[i - n] if i >= n else 0) + prev[i]) >> 1)) & 255
            elif kind == 4:
                for i in range(stride):
                    a = line[i - n] if i >= n else 0
                    b, c = prev[i], (prev[i - n] if i >= n else 0)
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            rows.append(line)
            prev = line
        return rows

    def pixel(self, x, y):
        row, i = self.rows[self.height - 1 - y], x * self.channels
        return row[i], row[i + 1], row[i + 2]


def is_shade(p, key, tol=16):
    """Whether p is the key colour times a factor from 0.3 to 1 (a lit mesh), within tol per channel."""
    f = sum(a * b for a, b in zip(p, key)) / sum(b * b for b in key)
    f = min(1.0, max(0.3, f))
    return all(abs(a - f * b) <= tol for a, b in zip(p, key))


def mask_of(image, key, box=None):
    """The pixels (x, y from the bottom) of the image that are shades of the key, inside box if given."""
    x0, y0, x1, y1 = box or (0, 0, image.width, image.height)
    x0, y0, x1, y1 = max(0, int(x0)), max(0, int(y0)), min(image.width, int(x1)), min(image.height, int(y1))
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1) if is_shade(image.pixel(x, y), key)}


def ring_of(mask, width, height, px=RING):
    """The pixels within px of the mask (a round pen), not in it and inside the picture."""
    pen = [(dx, dy) for dx in range(-px, px + 1) for dy in range(-px, px + 1) if 0 < dx * dx + dy * dy <= px * px]
    ring = set()
    for x, y in mask:
        for dx, dy in pen:
            q = (x + dx, y + dy)
            if q not in mask and 0 <= q[0] < width and 0 <= q[1] < height:
                ring.add(q)
    return ring


def linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encoded(c):
    c = min(1.0, max(0.0, c))
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def seen(rgb, vision):
    """A pixel's linear RGB as seen with that vision."""
    lin = [linear(c) for c in rgb]
    if vision == "normal":
        return lin
    return [min(1.0, max(0.0, sum(m * c for m, c in zip(row, lin)))) for row in SIMULATIONS[vision]]


def mean_seen(image, pixels, vision):
    """The mean linear RGB of the pixels as seen with that vision."""
    total = [0.0, 0.0, 0.0]
    for x, y in pixels:
        for k, c in enumerate(seen(image.pixel(x, y), vision)):
            total[k] += c
    return [t / len(pixels) for t in total]


def luminance(lin):
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]


def contrast(a, b):
    """WCAG's contrast ratio of two linear RGB colours."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def lab(lin):
    """CIE L*a*b* (D65) of a linear RGB colour."""
    x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883
    f = [t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e2000(lab1, lab2):
    """CIEDE2000 colour difference (Sharma, Wu and Dalal 2005), with kL = kC = kH = 1."""
    (l1, a1, b1), (l2, a2, b2) = lab1, lab2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dhh = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lm, cmp_ = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc = 1 + 0.045 * cmp_
    sh = 1 + 0.015 * cmp_ * t
    rt = (-2 * math.sqrt(cmp_ ** 7 / (cmp_ ** 7 + 25 ** 7))
          * math.sin(math.radians(60 * math.exp(-(((hm - 275) / 25) ** 2)))))
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def compare(plain, mark, ring):
    """{vision: (contrast, CIEDE2000, passes)} for the mark's and the ring's pixels of the plain picture."""
    out = {}
    for vision in VISIONS:
        a, b = mean_seen(plain, mark, vision), mean_seen(plain, ring, vision)
        ratio, de = contrast(a, b), delta_e2000(lab(a), lab(b))
        out[vision] = (ratio, de, ratio >= LEAST_CONTRAST or de >= LEAST_DELTA_E)
    return out


def check(plain, keyed, key, box=None, px=RING):
    """Compares the mark of key colour `key` in `keyed` with its ring, in the plain picture: returns
    (number of mark pixels, {vision: (contrast, CIEDE2000, passes)}), or (0, {}) when the mark is not there."""
    mark = mask_of(keyed, key, box)
    if not mark:
        return 0, {}
    return len(mark), compare(plain, mark, ring_of(mark, plain.width, plain.height, px))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("plain")
    parser.add_argument("keyed")
    parser.add_argument("--mark", nargs=4, action="append", required=True, metavar=("NAME", "R", "G", "B"))
    parser.add_argument("--box", nargs=4, type=float, metavar=("X0", "Y0", "X1", "Y1"))
    parser.add_argument("--ring", type=int, default=RING)
    args = parser.parse_args()
    try:
        plain, keyed = Image(args.plain), Image(args.keyed)
    except (OSError, ValueError) as e:
        print(f"colour_blind: {e}", file=sys.stderr)
        return 2
    if (plain.width, plain.height) != (keyed.width, keyed.height):
        print("colour_blind: the two pictures differ in size", file=sys.stderr)
        return 2
    failed = missing = False
    for name, *rgb in args.mark:
        n, result = check(plain, keyed, tuple(int(v) for v in rgb), args.box, args.ring)
        if not n:
            print(f"{name}: no pixel of its key colour")
            missing = True
            continue
        for vision, (ratio, de, ok) in result.items():
            print(f"{name} {vision}: {n} pixels, contrast {ratio:.2f}:1, CIEDE2000 {de:.1f}{'' if ok else '  FAIL'}")
            failed |= not ok
    return 2 if missing else 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
