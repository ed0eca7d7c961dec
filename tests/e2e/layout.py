"""Reads a layout report (see the game's `layout` script command) and its screenshot, and lists what a
player would see as broken: text cut by an edge or spilling out of its box or panel, a word cut in two by
the wrap, a character the font lacks, an element reaching off the screen or out of its panel, texts drawn over each other, and
captions too faint against what is behind them."""
import subprocess

TOL = 2  # pixels of rounding allowed at every edge

# Elements that hang over the edge of the panel right under them by design; they must still stay inside
# the panel above that one.
OVERHANGS = (
    "/Chosen",     # the ring around a chosen slot
    "/Tag",        # a price tag hangs over its slot's lower edge
    "/Free",       # the free badge sits on a slot's corner
    "/Close",      # a close button sits on its panel's corner
    "/Pointer",    # the pointing hand bobs over the decorate button
    "/Label",      # the wardrobe button's name stands under it
)

# The framed middle of panel pictures, where their children belong: (left, top, right, bottom) in the
# picture's own units, from its top left, and its width and height.
FRAMES = {
    "ui/panel_choice": ((32, 32, 968, 378), (1000, 420)),
    "ui/panel_rules": ((118, 84, 782, 476), (900, 560)),
    "ui/popup_rate": ((40, 90, 860, 580), (900, 620)),
}


def frame_of(panel, sprites):
    """The rectangle inside a panel's frame, in window pixels (lower left corner, size)."""
    path, (x, y, w, h) = panel
    if sprites.get(path) not in FRAMES:
        return [x, y, w, h]
    (left, top, right, bottom), (pw, ph) = FRAMES[sprites[path]]
    return [x + w * left / pw, y + h * (ph - bottom) / ph, w * (right - left) / pw, h * (bottom - top) / ph]


# Light that slides in from a side or shines past it: it may run off the screen's edge and its panel's.
BLEEDS = ("Shine", "/Rays")


def inside(inner, outer, tol=TOL):
    x, y, w, h = inner
    X, Y, W, H = outer
    return x >= X - tol and y >= Y - tol and x + w <= X + W + tol and y + h <= Y + H + tol


def overlap(a, b, tol=TOL):
    """How far two rectangles overlap, as the smaller of the two overlapping spans; 0 when they do not."""
    dx = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])
    dy = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])
    return max(0, min(dx, dy) - tol)


def off_screen(rect, screen):
    x, y, w, h = rect
    X, Y, W, H = screen
    return w <= 0 or h <= 0 or x >= X + W or y >= Y + H or x + w <= X or y + h <= Y


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def reference_units(item, screen):
    """A text's font size in the canvas's reference units (1080 x 1920 portrait)."""
    return item["fontPixels"] / min(screen[2] / 1080, screen[3] / 1920)


def problems(report, shot=None, pngprobe=None):
    """What is wrong with one screen; each entry names the element and the fault."""
    width, height = report["width"], report["height"]
    # The game draws on its stage; on a wide window the sides beyond it hold only art.
    screen = report.get("stage", [0, 0, width, height])
    found = []
    # Under a modal canvas (a dimmed overlay) the game waits: only the overlay and what is over it count.
    order = [c["path"] for c in report.get("canvases", [])]
    modal = [i for i, c in enumerate(report.get("canvases", [])) if c["modal"]]
    reachable = set(order[modal[-1]:]) if modal else None
    sprites = {i["path"]: i.get("sprite") for i in report["items"] if i["kind"] == "image"}
    shown = [i for i in report["items"] if not off_screen(i["rect"], screen)
             and (reachable is None or i.get("canvas") in reachable)]
    texts = [i for i in shown if i["kind"] == "text" and i.get("ink") and i["ink"][2] > 0]
    for item in shown:
        path, rect = item["path"], item["rect"]
        box = item["ink"] if item in texts else rect
        if item["kind"] == "text" and item not in texts:
            continue
        if not inside(box, screen) and not path.endswith(BLEEDS):
            found.append(f"{path}: {'text cut' if item in texts else 'reaches out'} by the screen's edge")
        panels = item["panels"][1:] if path.endswith(OVERHANGS + BLEEDS) else item["panels"]
        if panels and not inside(box, frame_of(panels[0], sprites)):
            found.append(f"{path}: sticks out of its panel {panels[0][0]}")
        if item in texts:
            if not inside(box, rect):
                found.append(f"{path}: text \"{item['text']}\" spills out of its box")
            if item.get("splitWord"):
                found.append(f"{path}: a word of \"{item['text']}\" is cut in two")
            if item.get("missingGlyph"):
                found.append(f"{path}: the font lacks a character of \"{item['text']}\"")
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            if a.get("canvas") == b.get("canvas") and overlap(a["ink"], b["ink"]) > 0:
                found.append(f"{a['path']} and {b['path']}: texts drawn over each other")
    if shot and pngprobe:
        found += faint_texts(texts, shot, pngprobe, width, height, screen)
    return found


def faint_texts(texts, shot, pngprobe, width, height, screen):
    """Texts whose colour stands out less than 3:1 (large text) or 4.5:1 (small) from the colour most of
    a thin ring around their ink shows: the background the player reads them on."""
    boxes, ring = [], 4
    for t in texts:
        x, y, w, h = (round(v) for v in t["ink"])
        x0, y0 = max(0, x - ring), max(0, y - ring)
        x1, y1 = min(width, x + w + ring), min(height, y + h + ring)
        strips = [(x0, y0, x1 - x0, min(ring, y - y0)), (x0, y + h, x1 - x0, y1 - y - h),
                  (x0, y0, min(ring, x - x0), y1 - y0), (x + w, y0, x1 - x - w, y1 - y0)]
        boxes.append([s for s in strips if s[2] > 0 and s[3] > 0])
    flat = [v for strips in boxes for s in strips for v in s]
    if not flat:
        return []
    out = subprocess.run([pngprobe, str(shot), "--median"] + [str(v) for v in flat], capture_output=True, text=True)
    if out.returncode != 0:
        return [f"{shot}: pngprobe failed: {out.stderr.strip()}"]
    medians = iter([tuple(int(v) for v in line.split()) for line in out.stdout.splitlines()])
    found = []
    for t, strips in zip(texts, boxes):
        around = sorted((next(medians) for _ in strips), key=luminance)
        if not around:
            continue
        background = around[len(around) // 2]
        colour = tuple(round(c * 255) for c in t["color"][:3])
        need = 3.0 if reference_units(t, screen) >= 48 else 4.5
        ratio = contrast(colour, background)
        if ratio < need:
            found.append(f"{t['path']}: \"{t['text']}\" has a contrast of {ratio:.1f}:1 on {background}, needs {need}:1")
    return found
