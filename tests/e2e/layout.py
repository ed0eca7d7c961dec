"""Reads a layout report (see the game's `layout` script command) and its screenshot, and lists what a
player would see as broken: text cut by an edge or spilling out of its box or panel, a word cut in two by
the wrap, a character the font lacks, text too small to read, an element reaching off the screen or out of
its panel, texts drawn over each other, captions too faint against what is behind them, an overlay or a
popup's dim that leaves the side art of a wide window bright, and a hint line drawn over a panel or the
splash."""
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

# The smallest text a player can read, in window pixels.
MIN_TEXT_PIXELS = 14

# Popups over the game: each comes over a dim that covers the whole window, drawn before it.
POPUPS = ("UI/Canvas/Result", "RatePrompt/Panel", "Tutorial/Panel", "HouseAd/Card")

# The lines that teach a new player: never drawn over a panel, nor over the intro's splash.
HINTS = ("IntroCanvas/Hint",)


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
    # The game draws on its stage; on a wide window the sides beyond it hold only art, and only what is
    # laid out on the window reaches over them.
    window = [0, 0, width, height]
    screen = report.get("stage", window)
    found = []
    # Under a modal canvas (a dimmed overlay) the game waits: only the overlay and what is over it count.
    order = [c["path"] for c in report.get("canvases", [])]
    modal = [i for i, c in enumerate(report.get("canvases", [])) if c["modal"]]
    reachable = set(order[modal[-1]:]) if modal else None
    sprites = {i["path"]: i.get("sprite") for i in report["items"] if i["kind"] == "image"}
    drawn = [i for i in report["items"] if not off_screen(i["rect"], window if i.get("onWindow") else screen)]
    # Nor is what lies under a dim over the whole window (a popup's, or the splash).
    dimmed = max((n for n, i in enumerate(drawn) if covers_window(i, window)), default=0)
    shown = [i for i in drawn[dimmed:] if reachable is None or i.get("canvas") in reachable]
    texts = [i for i in shown if i["kind"] == "text" and i.get("ink") and i["ink"][2] > 0]
    found += overlays(drawn, report.get("canvases", []), screen, window)
    found += hints_covering(drawn, screen)
    for item in shown:
        path, rect = item["path"], item["rect"]
        box = item["ink"] if item in texts else rect
        if item["kind"] == "text" and item not in texts:
            continue
        bounds = window if item.get("onWindow") else screen
        if not inside(box, bounds) and not path.endswith(BLEEDS):
            found.append(f"{path}: {'text cut' if item in texts else 'reaches out'} by the screen's edge")
        if item in texts and item["fontPixels"] < MIN_TEXT_PIXELS - 0.01:
            found.append(f"{path}: \"{item['text']}\" is {item['fontPixels']:.2f} px high, under {MIN_TEXT_PIXELS}")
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


def covers_window(item, window):
    return item["kind"] != "text" and inside(window, item["rect"])


def overlays(drawn, canvases, screen, window):
    """A picture or a dim over the whole stage spans the whole window too, or the side art of a wide window
    stays bright beside it; a modal overlay and every popup come with one."""
    found = []
    covering = lambda i: covers_window(i, window)
    for item in drawn:
        if item["kind"] != "text" and inside(screen, item["rect"]) and not covering(item):
            found.append(f"{item['path']}: covers the stage but not the whole window")
    for c in canvases:
        if c["modal"] and any(i.get("canvas") == c["path"] for i in drawn) and \
                not any(i.get("canvas") == c["path"] and covering(i) for i in drawn):
            found.append(f"{c['path']}: a modal overlay that does not cover the whole window")
    for n, item in enumerate(drawn):
        if item["path"].endswith(POPUPS) and not any(covering(i) for i in drawn[:n]):
            found.append(f"{item['path']}: a popup with no dim over the whole window under it")
    return found


def hints_covering(drawn, screen):
    """A hint line is drawn over no panel (an image drawn before it, its own ancestors and light aside) and
    never over a splash (a picture or fill over the whole stage drawn before it)."""
    found = []
    for n, hint in enumerate(drawn):
        if not hint["path"].endswith(HINTS) or hint["kind"] == "text":
            continue
        own = {p[0] for p in hint["panels"]}
        for under in drawn[:n]:
            if under["kind"] == "text" or under["path"] in own or under["path"].endswith(BLEEDS) \
                    or under["path"].startswith(hint["path"] + "/") or under["color"][3] <= 0:
                continue
            if inside(screen, under["rect"]):
                found.append(f"{hint['path']}: the hint line shows over the splash {under['path']}")
            elif overlap(hint["rect"], under["rect"]) > 0:
                found.append(f"{hint['path']}: the hint line lies over {under['path']}")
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
