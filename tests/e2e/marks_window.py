"""Every mark readable at the gate, in a real window: screenshots of whole queues from a copy of the game
in which each mark alone is painted a key colour no garment, skin or hair can take, counted with pngprobe.

For the head soul, with its card open: its tail, horns and halo each cover at least 150 pixels at
540x960 and its devil eyes at least 40, and as large a share of its head at the other sizes; a soul
without a mark shows none of that mark's colour where it stands, and a soul without a tail fewer than 20
tail pixels over its whole figure and 20 pixels around it (the souls behind are drawn dimmed, so no tail
of theirs reads as the head soul's). No halo but the head soul's own lies over its head or within 20
pixels above it. Each mark also reads without colour vision of every kind (tools/colour_blind.py, on a
plain copy's picture of the same frame, on the phone and the desktop window). The judged soul is still
seen 0.3 s after the swipe, and the heaven and hell shines never lie over the soul whose card is open (a
second copy paints them opaque in a key colour of their own).

The head soul keeps its eyes open all the while its card is open (the closed eyes are keyed, and the
souls behind, undimmed in that copy, are seen to blink meanwhile). Check scenes of horned souls with hair
of every hue the painter gives, every 15 degrees, in each hair style (marks_scenes.py), hold the horns'
outline, as drawn, at 3:1 or more against the hair's colour, and the horns readable against the hair and
skin around them without colour vision of every kind.

Usage: marks_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import json
import pathlib

import gate_play as play

import colour_blind as cvd  # noqa: E402  (tools/, put on the path by gate_play)
import marks_scenes

play.skip_without_display()

KEYS = {"tail": (255, 0, 255), "horns": (0, 255, 255), "halo": (0, 0, 255), "devilEyes": (0, 255, 0)}
CLOSED_EYES = (255, 0, 0)
SHINE = (255, 255, 0)
LEAST = {"tail": 150, "horns": 150, "halo": 150, "devilEyes": 40}  # pixels at 540x960
SHINES = ["UI/Canvas/HeavenShine", "UI/Canvas/HeavenShine/Rays", "UI/Canvas/HellShine", "UI/Canvas/HellShine/Rays"]
MARK_PATHS = {"Soul/Rig/Hips/Tail": KEYS["tail"], "Soul/Rig/Torso/Head/Horns": KEYS["horns"], "Soul/Halo": KEYS["halo"]}
DEVIL_EYES = {"souls/eyes_devil_0": KEYS["devilEyes"], "souls/eyes_devil_1": KEYS["devilEyes"]}
# The shines go, so that nothing lies over the judged soul as it leaves.
NO_SHINES = {s: (0, 0, 0, 0) for s in ("ui/shine_heaven", "ui/shine_hell", "ui/rays_heaven", "ui/rays_hell")}
marks = play.keyed_copy("marks", MARK_PATHS, {**DEVIL_EYES, **NO_SHINES})
# The same game with its own colours, for the colour-blind simulations of the same frames.
plain = play.keyed_copy("plain", {}, NO_SHINES)
shines = play.keyed_copy("shines", {}, {s: SHINE + (255,) for s in ("ui/shine_heaven", "ui/shine_hell",
                                                                    "ui/rays_heaven", "ui/rays_hell")}, SHINES)


def stage_projection(dump, width, height):
    """A function from a world point to its pixel in a window screenshot (x, y from the bottom left): the
    gate is drawn on the stage, which a window wider than 3:4 shows centred between side art."""
    stage = min(width, round(height * 3 / 4))
    project = play.camera_projection(dump, stage, height)
    left = (width - stage) // 2

    def to_window(point):
        x, y = project(point)
        return x + left, y
    return to_window


def head_radius(dump, project, soul):
    """The head's radius on screen, in pixels: the measure of how large a soul is drawn at this size."""
    o = dump["objects"]
    head = o[soul + "/Rig/Torso/Head"]["position"]
    r = 0.21 * o[soul + "/Rig/Torso/Head"]["scale"][1]
    (x0, y0), (x1, y1) = project(head), project((head[0] + r, head[1], head[2]))
    return ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5


def regions(dump, project, soul):
    """Where each mark of `soul` shows on screen when it faces the camera (its left is the screen's left):
    the tail beside its legs, the horns over its head, the devil eyes on its face, its halo over its head;
    the zone over its head (with its hair) and 20 pixels above, where no other halo may lie; its whole
    figure, and the figure with 20 pixels around it, where no tail but its own may show."""
    o = dump["objects"]
    head = o[soul + "/Rig/Torso/Head"]["position"]
    r = 0.21 * o[soul + "/Rig/Torso/Head"]["scale"][1]
    root = o[soul]["position"]
    with_hair = play.screen_box(project, head, (-r, -r, 0), (r, 0.34, 0))  # the tallest hair style's top
    body = play.screen_box(project, root, (-0.6, -1.5, -0.4), (0.6, 1.5, 0.4))
    return {"tail": play.screen_box(project, root, (-0.7, 0.0, -0.15), (-0.08, 0.38, 0.15)),
            "horns": play.screen_box(project, head, (-0.3, 0.05, -0.05), (0.3, 0.45, 0.05)),
            "devilEyes": play.screen_box(project, o[soul + "/Rig/Torso/Head/Face/Eyes"]["position"], (-0.13, -0.07, 0),
                                         (0.13, 0.07, 0)),
            "halo": play.screen_box(project, o[soul + "/Halo"]["position"], (-0.22, -0.08, -0.05), (0.22, 0.08, 0.05)),
            "overHead": (with_hair[0], with_hair[1], with_hair[2], with_hair[3] + 20),
            "body": body,
            "around": (body[0] - 20, body[1] - 20, body[2] + 20, body[3] + 20)}


def queue_script(name, size, moves, card_shots=2, between=0.25):
    """The lines that play `moves` in a window of `size`: for each soul `card_shots` screenshots `between`
    seconds apart with its card open (a blink lasts 0.12 s) and a dump, and a screenshot and a dump 0.3 s
    after it is judged. Returns (lines, [(card shots, walk shot)])."""
    w, h = (int(v) for v in size.split("x"))
    lines, shots = [play.INTRO, f"tap {w // 2} {h // 2}", "wait 0.6"], []
    for i, move in enumerate(moves):
        cards = [play.WORK / f"{name}-{i}-card{k}.png" for k in range(card_shots)]
        walk = play.WORK / f"{name}-{i}-walk.png"
        shots.append((cards, walk))
        lines += [f"shot {cards[0]}", "dump"]
        for shot in cards[1:]:
            lines += [f"wait {between}", f"shot {shot}"]
        # A drag that is a swipe in its first frame, so that the walk's screenshot comes 0.3 s after it.
        to = w // 2 + (200 if move == "right" else -200)
        lines += [f"drag {w // 2} {h // 2} {to} {h // 2} 2", "wait 0.25", f"shot {walk}", "dump", "wait 1.25"]
    return lines, shots


def play_queue(game, name, size, level, seed, souls=None, card_shots=2, between=0.25, also=None):
    """Plays the first queue of `level` in a window of `size` (20 frames a second) with queue_script, and
    the same lines again with the program `also` when given (its screenshots named "<shot>-also.png").
    Returns [(card dump, card shots, walk dump, walk shot)]."""
    peek, _ = play.run(name + "-peek", ["frames 3", "dump"], start={"Level": level}, seed=seed,
                       args=["--scene", "1", "--size", size])
    moves = play.answers(peek[0])[:souls]
    lines, shots = queue_script(name, size, moves, card_shots, between)
    args = ["--size", size, "--scene", "1", "--dt", "0.05"]
    dumps, _ = play.run(name, lines + ["quit"], headless=False, start={"Level": level}, seed=seed, args=args, game=game)
    if also:
        plain_lines = [line.replace(".png", "-also.png") if line.startswith("shot ") else line for line in lines]
        play.run(name + "-also", plain_lines + ["quit"], headless=False, start={"Level": level}, seed=seed, args=args,
                 game=also)
    play.check(len(dumps) == 2 * len(moves), f"{name}: {len(dumps)} dumps for {len(moves)} souls")
    return [(dumps[2 * i], shots[i][0], dumps[2 * i + 1], shots[i][1]) for i in range(len(dumps) // 2)]


def head_of(dump):
    return play.comp(dump, "Queue", "CharacterTurn")["passers"][0]


def also(shot):
    return pathlib.Path(str(shot).replace(".png", "-also.png"))


def picture(shot, kept):
    """The screenshot's pixels, read once into `kept`: a soul with several marks is looked at several
    times, and only the latest picture is looked at again."""
    if shot not in kept:
        kept.clear()
        kept[shot] = cvd.Image(shot)
    return kept[shot]


def read_colours(plain_shot, keyed_shot, key, box, what):
    """The colour-blind simulations of one mark (tools/colour_blind.py): fails unless it reads under all."""
    n, result = cvd.check(picture(plain_shot, plains), picture(keyed_shot, keyeds), key, box)
    for vision, (ratio, de, ok) in result.items():
        play.check(ok, f"{what} under {vision}: contrast {ratio:.2f}:1 and CIEDE2000 {de:.1f} against the 6 pixels "
                       f"around it")
    return {v: (r, d) for v, (r, d, _) in result.items()}


def weaker(a, b):
    """The weaker of two (contrast, CIEDE2000) readings: the one nearer to failing both bars."""
    return min(a, b, key=lambda m: max(m[0] / cvd.LEAST_CONTRAST, m[1] / cvd.LEAST_DELTA_E))


plains, keyeds = {}, {}
seen = {mark: 0 for mark in KEYS}
least = {}
reference_radius = None  # the head soul's head at 540x960, to which every other size is compared
weakest = {}  # (contrast, CIEDE2000) of the weakest mark of each kind under each vision
# Queues with each rule in play: level 2 has "No Tails", level 3 "Halos" and "No Devil Eyes", the random
# levels any three rules with every mark among their souls; a phone, a desktop window and a tall phone.
QUEUES = [("540x960", 2, "3", None), ("540x960", 3, "1", None), ("540x960", 6, "1", 6),
          ("1280x720", 3, "4", 5), ("1280x720", 6, "2", 5),
          ("1080x2400", 3, "3", 4), ("1080x2400", 5, "6", 4)]
for size, level, seed, souls in QUEUES:
    name = f"L{level}-{seed}-{size}"
    w, h = (int(v) for v in size.split("x"))
    # The colour-blind simulations on the phone and the desktop window: the tall phone draws the same scene
    # larger, in five times the pixels of a phone's picture to read again.
    simulate = size != "1080x2400"
    for card_dump, card_shots, walk_dump, walk_shot in play_queue(marks, name, size, level, seed, souls,
                                                                  also=plain if simulate else None):
        soul = head_of(card_dump)
        idcard = play.comp(card_dump, soul, "CharacterProperties")["idCard"]
        project = stage_projection(card_dump, w, h)
        radius = head_radius(card_dump, project, soul)
        if reference_radius is None and size == "540x960":
            reference_radius = radius
        # The share of the head a mark covers at 540x960 is the share it must cover at every size.
        scale = (radius / reference_radius) ** 2
        where = regions(card_dump, project, soul)
        for mark, key in KEYS.items():
            n = max(play.count(shot, key, where[mark]) for shot in card_shots)
            if idcard[mark]:
                seen[mark] += 1
                least[mark] = min(least.get(mark, 1 << 30), round(n / scale))
                play.check(n >= LEAST[mark] * scale, f"{name} {soul}: its {mark} covers {n} pixels, "
                                                     f"under {LEAST[mark] * scale:.0f}")
                if simulate:
                    box = where["around"] if mark == "tail" else where[mark]
                    for vision, result in read_colours(also(card_shots[0]), card_shots[0], key, box,
                                                       f"{name} {soul}'s {mark}").items():
                        weakest[(mark, vision)] = weaker(weakest.get((mark, vision), result), result)
            elif mark == "tail":
                # The tail of a soul behind never shows beside the head soul in its key colour: dimmed,
                # it is not the head soul's.
                n = max(play.count(shot, key, where["around"]) for shot in card_shots)
                play.check(n < 20, f"{name} {soul} has no tail, yet {n} tail pixels show over it or beside it")
            elif mark != "halo":  # the halos of the souls behind are held to the rule just below
                play.check(n == 0, f"{name} {soul} has no {mark}, yet {n} pixels of its colour show where it stands")
        if not idcard["halo"]:
            n = max(play.count(shot, KEYS["halo"], where["overHead"]) for shot in card_shots)
            play.check(n == 0, f"{name} {soul} has no halo, yet {n} halo pixels lie over its head")
        # The judged soul, 0.3 s after the swipe: still there, its head on screen, the marks that show from
        # behind in view (a soul bound for hell is sinking, so only its halo).
        o = walk_dump["objects"]
        play.check(soul in o, f"{name}: {soul} is gone 0.3 s after its verdict")
        if soul in o:
            walking = stage_projection(walk_dump, w, h)
            x, y = walking(o[soul + "/Rig/Torso/Head"]["position"])
            play.check(0 <= x <= w and 0 <= y <= h, f"{name}: {soul} is off screen 0.3 s after its verdict")
            body = regions(walk_dump, walking, soul)["body"]
            heaven = o[soul]["position"][1] > 0
            for mark in ("tail", "halo") if heaven else ("halo",):
                if idcard[mark]:
                    n = play.count(walk_shot, KEYS[mark], body)
                    play.check(n >= 50 * scale, f"{name}: the leaving {soul}'s {mark} shows {n} pixels")
for mark, n in seen.items():
    play.check(n > 0, f"no head soul with {mark} came up: the queues do not cover every mark")
print("head souls with each mark:", seen, "; fewest pixels of each, as at 540x960:", least)
print("weakest mark of each kind against the 6 pixels around it (contrast, CIEDE2000):",
      {f"{m} {v}": (round(r, 2), round(d, 1)) for (m, v), (r, d) in sorted(weakest.items())})

# The head soul does not blink while its card is open. The closed eyes are keyed, and in this copy the
# souls behind are drawn in full colour, so their blinks, which go on meanwhile, show that the screenshots
# would catch one. A shot every 0.1 s catches every blink (its eyes stay closed 0.12 s), and 7.5 s with the
# card open outlast the first wait (1 to 7 s) and a whole cycle after it.
blinks = play.keyed_copy("blinks", MARK_PATHS, {**DEVIL_EYES, **NO_SHINES, "souls/eyes_closed": CLOSED_EYES})
template = pathlib.Path(blinks).parent / "assets" / "templates" / "soul.json"
doc = json.loads(template.read_text())
for c in doc["objects"][0]["components"]:
    if c["component"] == "SoulShade":
        c["brightness"], c["saturation"], c["lift"] = 1, 1, 0
template.write_text(json.dumps(doc))
behind_blinked = 0
for card_dump, card_shots, _, _ in play_queue(blinks, "blinks-540x960", "540x960", 3, "5", souls=2,
                                              card_shots=76, between=0.1):
    soul = head_of(card_dump)
    eyes = regions(card_dump, stage_projection(card_dump, 540, 960), soul)["devilEyes"]
    closed = [k for k, shot in enumerate(card_shots) if play.count(shot, CLOSED_EYES, eyes) > 0]
    play.check(not closed, f"blinks: {soul} closed its eyes with its card open, at {[k / 10 for k in closed]} s")
    behind_blinked += sum(play.count(shot, CLOSED_EYES) > 0 for shot in card_shots)
play.check(behind_blinked > 0, "blinks: no soul behind the head blinked in 15 s: the shots would not see a blink")
print("screenshots in which a soul behind the head had its eyes closed:", behind_blinked)

# Horns against hair of every hue the painter gives (HSV(h, 0.73, 1), h every 15 degrees), in each hair
# style: the outline as drawn against the hair's colour at 3:1 or more, and the whole horn readable against
# the 6 pixels around it (hair, skin, background) without colour vision of every kind.
HORN_KEYS = {"outline": (255, 0, 255), "horns": (0, 255, 255), "hair": (0, 0, 255)}
horns_plain = play.keyed_copy("horns-plain", {}, {})
horns_keyed = play.keyed_copy("horns-keyed", {}, {})
marks_scenes.add_to(pathlib.Path(horns_plain).parent)
marks_scenes.add_to(pathlib.Path(horns_keyed).parent, HORN_KEYS)
for game, tag in ((horns_plain, "plain"), (horns_keyed, "keyed")):
    lines = []
    for index, _ in marks_scenes.scenes():
        lines += [f"scene {index}", "frames 3", f"shot {play.WORK / f'horns-{tag}-{index}.png'}"]
    horn_dumps, _ = play.run("horns-" + tag, lines + ["dump", "quit"], headless=False,
                             args=["--size", "540x960", "--dt", "0.05"], game=game)
project = play.camera_projection(horn_dumps[-1], 540, 960)
outline_worst, drawn_worst, horn_weakest = None, None, {}
for index, souls in marks_scenes.scenes():
    picture = cvd.Image(play.WORK / f"horns-plain-{index}.png")
    keyed = cvd.Image(play.WORK / f"horns-keyed-{index}.png")
    for (hue, style), place in zip(souls, marks_scenes.places()):
        what = f"horns in {style[0]} hair {style[1]} of hue {round(hue * 360)}"
        head = (place[0], place[1] + 0.99, place[2])
        box = play.screen_box(project, head, (-0.34, -0.12, -0.3), (0.34, 0.5, 0.3))
        outline = cvd.mask_of(keyed, HORN_KEYS["outline"], box)
        hair = cvd.mask_of(keyed, HORN_KEYS["hair"], box)
        ring = cvd.ring_of(outline, picture.width, picture.height) & hair
        play.check(len(outline) >= 30 and len(ring) >= 30, f"{what}: {len(outline)} outline pixels beside "
                                                           f"{len(ring)} of hair")
        if not outline or not ring:
            continue
        drawn = cvd.mean_seen(picture, outline, "normal")
        painted = [cvd.linear(255 * c) for c in marks_scenes.hair_colour(hue)[:3]]
        ratio = cvd.contrast(drawn, painted)
        play.check(ratio >= 3, f"{what}: the outline stands {ratio:.2f}:1 against the hair's colour")
        outline_worst = min(outline_worst or (ratio, what), (ratio, what))
        lit = cvd.contrast(drawn, cvd.mean_seen(picture, ring, "normal"))
        drawn_worst = min(drawn_worst or (lit, what), (lit, what))
        horn = cvd.mask_of(keyed, HORN_KEYS["horns"], box) | outline
        for vision, (r, d, ok) in cvd.compare(picture, horn, cvd.ring_of(horn, picture.width, picture.height)).items():
            play.check(ok, f"{what} under {vision}: contrast {r:.2f}:1 and CIEDE2000 {d:.1f} against the 6 pixels "
                           f"around them")
            horn_weakest[vision] = weaker(horn_weakest.get(vision, (r, d)), (r, d))
print("horns: the outline against the hair's colour at least", outline_worst, "; against the hair as lit",
      drawn_worst, "; the horns against the 6 pixels around them (contrast, CIEDE2000):",
      {v: (round(r, 2), round(d, 1)) for v, (r, d) in horn_weakest.items()})

# The shines flash on every verdict and are gone from the soul whose card is open.
for size, level, seed in (("540x960", 3, "1"), ("1080x2400", 3, "2")):
    verdicts = 3
    name = f"shines-{size}"
    w, h = (int(v) for v in size.split("x"))
    flashed = 0
    for card_dump, card_shots, walk_dump, walk_shot in play_queue(shines, name, size, level, seed, souls=verdicts):
        soul = head_of(card_dump)
        body = regions(card_dump, stage_projection(card_dump, w, h), soul)["body"]
        n = play.count(card_shots[0], SHINE, body, tol=2)
        play.check(n == 0, f"{name}: {n} pixels of the shines lie over {soul} while its card is open")
        flashed += play.count(walk_shot, SHINE, tol=2) > w * h // 20
    play.check(flashed == verdicts, f"{name}: the verdict's shine showed after {flashed} of {verdicts} verdicts")
play.finish()
