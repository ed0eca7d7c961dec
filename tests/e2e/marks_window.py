"""Every mark readable at the gate, in a real window: screenshots of whole queues from a copy of the game
in which each mark alone is painted a key colour no garment, skin or hair can take, counted with pngprobe.

For the head soul, with its card open: its tail, horns and halo each cover at least 150 pixels at
540x960 and its devil eyes at least 40, and a soul without a mark shows none of that mark's colour where
it stands. No halo but the head soul's own lies over its head or within 20 pixels above it. The judged
soul is still seen 0.3 s after the swipe, and the heaven and hell shines never lie over the soul whose
card is open (a second copy paints them opaque in a key colour of their own).

Usage: marks_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import gate_play as play

play.skip_without_display()

KEYS = {"tail": (255, 0, 255), "horns": (0, 255, 255), "halo": (0, 0, 255), "devilEyes": (0, 255, 0)}
SHINE = (255, 255, 0)
LEAST = {"tail": 150, "horns": 150, "halo": 150, "devilEyes": 40}  # pixels at 540x960
SHINES = ["UI/Canvas/HeavenShine", "UI/Canvas/HeavenShine/Rays", "UI/Canvas/HellShine", "UI/Canvas/HellShine/Rays"]
marks = play.keyed_copy("marks", {"Soul/Rig/Hips/Tail": KEYS["tail"], "Soul/Rig/Torso/Head/Horns": KEYS["horns"],
                                  "Soul/Halo": KEYS["halo"]},
                        {"souls/eyes_devil_0": KEYS["devilEyes"], "souls/eyes_devil_1": KEYS["devilEyes"],
                         # the shines go, so that nothing lies over the judged soul as it leaves
                         **{s: (0, 0, 0, 0) for s in ("ui/shine_heaven", "ui/shine_hell", "ui/rays_heaven", "ui/rays_hell")}})
shines = play.keyed_copy("shines", {}, {s: SHINE + (255,) for s in ("ui/shine_heaven", "ui/shine_hell",
                                                                    "ui/rays_heaven", "ui/rays_hell")}, SHINES)


def regions(dump, project, soul):
    """Where each mark of `soul` shows on screen when it faces the camera (its left is the screen's left):
    the tail beside its legs, the horns over its head, the devil eyes on its face, its halo over its head;
    the zone over its head (with its hair) and 20 pixels above, where no other halo may lie; and its whole
    figure."""
    o = dump["objects"]
    head = o[soul + "/Rig/Torso/Head"]["position"]
    r = 0.21 * o[soul + "/Rig/Torso/Head"]["scale"][1]
    root = o[soul]["position"]
    with_hair = play.screen_box(project, head, (-r, -r, 0), (r, 0.34, 0))  # the tallest hair style's top
    return {"tail": play.screen_box(project, root, (-0.7, 0.0, -0.15), (-0.08, 0.38, 0.15)),
            "horns": play.screen_box(project, head, (-0.3, 0.05, -0.05), (0.3, 0.45, 0.05)),
            "devilEyes": play.screen_box(project, o[soul + "/Rig/Torso/Head/Face/Eyes"]["position"], (-0.13, -0.07, 0),
                                         (0.13, 0.07, 0)),
            "halo": play.screen_box(project, o[soul + "/Halo"]["position"], (-0.22, -0.08, -0.05), (0.22, 0.08, 0.05)),
            "overHead": (with_hair[0], with_hair[1], with_hair[2], with_hair[3] + 20),
            "body": play.screen_box(project, root, (-0.6, -1.5, -0.4), (0.6, 1.5, 0.4))}


def play_queue(game, name, size, level, seed, souls=None):
    """Plays the first queue of `level` in a window of `size` (20 frames a second); for each soul two
    screenshots 0.25 s apart with its card open (a blink lasts 0.12 s) and a dump, and a screenshot and a
    dump 0.3 s after it is judged. Returns [(card dump, card shots, walk dump, walk shot)]."""
    w, h = (int(v) for v in size.split("x"))
    peek, _ = play.run(name + "-peek", ["frames 3", "dump"], start={"Level": level}, seed=seed,
                       args=["--scene", "1", "--size", size])
    moves = play.answers(peek[0])[:souls]
    lines, shots = [play.INTRO, f"tap {w // 2} {h // 2}", "wait 0.6"], []
    for i, move in enumerate(moves):
        cards = [play.WORK / f"{name}-{i}-card{k}.png" for k in (0, 1)]
        walk = play.WORK / f"{name}-{i}-walk.png"
        shots.append((cards, walk))
        # A drag that is a swipe in its first frame, so that the walk's screenshot comes 0.3 s after it.
        to = w // 2 + (200 if move == "right" else -200)
        lines += [f"shot {cards[0]}", "dump", "wait 0.25", f"shot {cards[1]}", f"drag {w // 2} {h // 2} {to} {h // 2} 2",
                  "wait 0.25", f"shot {walk}", "dump", "wait 1.25"]
    dumps, _ = play.run(name, lines + ["quit"], headless=False, start={"Level": level}, seed=seed,
                        args=["--size", size, "--scene", "1", "--dt", "0.05"], game=game)
    play.check(len(dumps) == 2 * len(moves), f"{name}: {len(dumps)} dumps for {len(moves)} souls")
    return [(dumps[2 * i], shots[i][0], dumps[2 * i + 1], shots[i][1]) for i in range(len(dumps) // 2)]


def head_of(dump):
    return play.comp(dump, "Queue", "CharacterTurn")["passers"][0]


seen = {mark: 0 for mark in KEYS}
least = {}
# Queues with each rule in play: level 2 has "No Tails", level 3 "Halos" and "No Devil Eyes", the random
# levels any three rules with every mark among their souls.
QUEUES = [("540x960", 2, "3", None), ("540x960", 3, "1", None), ("540x960", 6, "1", 6),
          ("1080x2400", 3, "3", 4), ("1080x2400", 5, "6", 4)]
for size, level, seed, souls in QUEUES:
    name = f"L{level}-{seed}-{size}"
    w, h = (int(v) for v in size.split("x"))
    scale = (w * h) / (540 * 960)
    for card_dump, card_shots, walk_dump, walk_shot in play_queue(marks, name, size, level, seed, souls):
        soul = head_of(card_dump)
        idcard = play.comp(card_dump, soul, "CharacterProperties")["idCard"]
        project = play.camera_projection(card_dump, w, h)
        where = regions(card_dump, project, soul)
        for mark, key in KEYS.items():
            n = max(play.count(shot, key, where[mark]) for shot in card_shots)
            if idcard[mark]:
                seen[mark] += 1
                least[mark] = min(least.get(mark, 1 << 30), round(n / scale))
                play.check(n >= LEAST[mark] * scale, f"{name} {soul}: its {mark} covers {n} pixels, "
                                                     f"under {LEAST[mark] * scale:.0f}")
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
            walking = play.camera_projection(walk_dump, w, h)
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
print("head souls with each mark:", seen, "; fewest pixels of each at 540x960:", least)

# The shines flash on every verdict and are gone from the soul whose card is open.
for size, level, seed in (("540x960", 3, "1"), ("1080x2400", 3, "2")):
    verdicts = 3
    name = f"shines-{size}"
    w, h = (int(v) for v in size.split("x"))
    flashed = 0
    for card_dump, card_shots, walk_dump, walk_shot in play_queue(shines, name, size, level, seed, souls=verdicts):
        soul = head_of(card_dump)
        body = regions(card_dump, play.camera_projection(card_dump, w, h), soul)["body"]
        n = play.count(card_shots[0], SHINE, body, tol=2)
        play.check(n == 0, f"{name}: {n} pixels of the shines lie over {soul} while its card is open")
        flashed += play.count(walk_shot, SHINE, tol=2) > w * h // 20
    play.check(flashed == verdicts, f"{name}: the verdict's shine showed after {flashed} of {verdicts} verdicts")
play.finish()
