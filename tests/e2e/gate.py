"""Plays the gate headless through the real program and checks the dumps and the saved store.

Usage: gate.py SOULGATE   (the CTest wrapper gate_flow.sh passes the game's path)
"""
from gate_play import CLOSE_AD, INTRO, NEXT, answers, check, comp, finish, play, prefs_path, run, wrong


# A fresh install goes from the home scene straight into the gate, at level 1 stage 1.
dumps, prefs = run("fresh", ["frames 3", "dump"])
first = dumps[0]
check(first["scene"] == 1, "a fresh install opens the gate")
check(prefs.get("Level") == 1, "a fresh install saves level 1")
check(comp(first, "GameHandler", "GameHandler")["stage"] == 1, "the gate starts at stage 1")
stage1 = answers(first)
check(len(stage1) == 6, f"level 1 stage 1 has six souls, not {len(stage1)}")

# Swipes during the intro change nothing.
dumps, _ = run("intro", ["frames 5", "swipe left", "swipe right", "dump"])
d = dumps[0]
check(comp(d, "Queue", "CharacterTurn")["passers"] == comp(first, "Queue", "CharacterTurn")["passers"],
      "an intro swipe judged a soul")
check(comp(d, "GameHandler", "GameHandler")["mistakes"] == 0, "an intro swipe counted a mistake")

# A wrong swipe shows Satan and counts a mistake.
dumps, _ = run("wrong", [INTRO, f"swipe {wrong(stage1[0])}", "frames 2", "dump"])
d = dumps[0]
check(comp(d, "GameHandler", "GameHandler")["mistakes"] == 1, "a wrong swipe counts one mistake")
check(comp(d, "UI/Canvas/Satan", "Animator")["parameters"]["View"], "a wrong swipe brings Satan up")

# Stage 1 played right: 3 stars and 30 cash credited while the popup shows; next starts stage 2.
dumps, prefs = run("stage1", [INTRO] + play(stage1) + ["dump", NEXT, "frames 2", "dump"])
popup, stage2 = dumps
check(popup["objects"]["UI/Canvas/Result"]["scale"][0] > 0.5, "the result popup shows")
stars = [comp(popup, f"UI/Canvas/Result/Stars/Star{i}", "Image")["sprite"] for i in (1, 2, 3)]
check(stars == ["ui/star_on"] * 3, f"three stars: {stars}")
check(comp(popup, "UI/Canvas/Result/Money/Amount", "Text")["text"] == "30", "the popup shows 30 cash")
check(prefs.get("Cash") == 30 and prefs.get("Stars") == 3, f"the wallet holds 30 cash and 3 stars: {prefs}")
check(comp(stage2, "GameHandler", "GameHandler")["stage"] == 2, "the next button starts stage 2")
check(comp(stage2, "UI/Canvas/Header/Queue", "Text")["text"] == "QUEUE 2/3", "the header shows stage 2")
check(len(comp(stage2, "Queue", "CharacterTurn")["passers"]) > 0, "stage 2 has a queue")

# The third stage saves the next level before the popup closes; next then opens the home scene.
stage2_moves = answers(stage2)
# The second next-level press of a run brings an interstitial advertisement over the gate; it takes
# every press until it is closed.
prefix = [INTRO] + play(stage1) + [NEXT, "frames 2"] + play(stage2_moves) + [NEXT, "frames 2", "wait 3.2", CLOSE_AD,
                                                                          "frames 2"]
dumps, _ = run("stage3-peek", prefix + ["dump"])
stage3_moves = answers(dumps[0])
dumps, prefs = run("stage3", prefix + play(stage3_moves) + ["dump", "quit"])
check(comp(dumps[0], "GameHandler", "GameHandler")["gotoMenu"], "after stage 3 the next button leads home")
check(prefs.get("Level") == 2, f"level 2 is saved while the popup shows: {prefs}")
dumps, _ = run("stage3-next", prefix + play(stage3_moves) + [NEXT, "frames 2", "dump"])
check(dumps[0]["scene"] == 0, "the next button after stage 3 opens the home scene")

# A saved level of 2 stays in the home scene at start-up.
dumps, _ = run("home", ["frames 3", "dump"], start={"Level": 2})
check(dumps[0]["scene"] == 0, "level 2 stays home")
check(comp(dumps[0], "Canvas/Level/Text", "Text")["text"] == "LEVEL 2", "home shows the saved level")

# The music switch off silences the gate's volume calls. The first tap closes the tutorial over the room.
dumps, prefs = run("music-off", ["frames 2", "tap Tutorial/Dim", "tap Canvas/MusicSwitch", "tap Canvas/Play",
                                 "frames 3", "dump", INTRO, "dump"], start={"Level": 2})
check(prefs.get("Music") == 0, "the switch stores music off")
for d in dumps:
    check(d["scene"] == 1 and comp(d, "Main Camera", "AudioSource")["volume"] == 0.0,
          f"the gate's music plays at volume 0 at {d['time']:.1f} s")

# The rule button and the card take turns for as long as the player likes: after "?" a tap on the scene
# brings the card back, and so does "?" itself. The scene is tapped in the middle of the 540x960 screen,
# between the spread rules and the card.
SCENE, RULE_BUTTON = "tap 270 500", "tap UI/Canvas/RulesButton"
def panels(d):
    return (comp(d, "UI/Canvas/Card", "Animator")["parameters"]["Show"],
            comp(d, "UI/Canvas/Rules", "Animator")["parameters"]["Show"])
steps = [(SCENE, (True, True)), (RULE_BUTTON, (False, False)), (SCENE, (True, True)), (RULE_BUTTON, (False, False)),
         (RULE_BUTTON, (True, True))]
lines = [INTRO]
for tap, _ in steps:
    lines += [tap, "frames 30", "dump"]
dumps, _ = run("rule-button", lines)
for i, (d, (tap, (card, tucked))) in enumerate(zip(dumps, steps)):
    check(panels(d) == (card, tucked), f"step {i + 1} ({tap}): card open {card} and rules tucked {tucked} expected, "
                                       f"got {panels(d)}")

# Under the result popup the rule button does nothing: the rules stay tucked behind it, the music stays.
dumps, _ = run("popup-button", [INTRO] + play(stage1) + ["dump", RULE_BUTTON, "frames 30", "dump"])
before, after = dumps
check(panels(after)[1], "the rule button opened the rules under the result popup")
volume = lambda d: comp(d, "Main Camera", "AudioSource")["volume"]
check(volume(after) == volume(before), f"the music changed under the popup: {volume(before)} -> {volume(after)}")

# Satan shows up after a wrong verdict also when the player left the gate while he was up.
dumps, _ = run("satan-again", [INTRO, f"swipe {wrong(stage1[0])}", "frames 2", "scene 0", "frames 3", "scene 1",
                               "frames 3", "dump", INTRO, f"swipe {wrong(stage1[0])}", "frames 2", "dump"])
check(not comp(dumps[0], "UI/Canvas/Satan", "Satan")["anotherOneShowed"], "Satan's display outlived his scene")
check(comp(dumps[1], "UI/Canvas/Satan", "Animator")["parameters"]["View"],
      "Satan did not come up in the gate opened again")

# The hint line goes after the first three right verdicts, and stays away in later launches.
hint = lambda d: d["objects"]["IntroCanvas/Hint"]["activeSelf"]
lines = [INTRO, "dump"]
for move in stage1[:3]:
    lines += [f"swipe {move}", "frames 2", "dump", "wait 1.3"]
dumps, prefs = run("hint", lines + ["quit"])
check([hint(d) for d in dumps] == [True, True, True, False], f"the hint shows until the third right verdict: "
                                                           f"{[hint(d) for d in dumps]}")
check(prefs.get("Hint") == 3, f"three right verdicts stored: {prefs}")
dumps, _ = run("hint-later", ["frames 3", "dump", INTRO, "dump"], prefs=prefs_path("hint"), fresh=False)
check(not any(hint(d) for d in dumps), "the hint came back in a later launch")

# Two launches build different first queues: the first card of a level 2 queue tells different deeds.
texts = set()
for seed in ("1", "2", "3", "4"):
    dumps, _ = run("launch" + seed, ["frames 3", "dump"], start={"Level": 2}, seed=seed, args=["--scene", "1"])
    texts.add(comp(dumps[0], "UI/Canvas/Card/Text", "Text")["text"])
check(len(texts) > 1, f"four launches read the same first card: {texts}")

# A verdict played out: the judged soul walks to its side (heaven up to the right, hell down to the
# left), is still there 0.6 s later and fades out (its dissolve) well before the next verdict; the next
# card opens after the pause, when both shines leave. The souls behind the head wait a step back.
dumps, _ = run("walk-out", [INTRO, "dump", "swipe right", "wait 0.3", "dump", "wait 0.3", "dump", "wait 0.5", "dump",
                            "swipe left", "wait 0.6", "dump", "wait 1.0", "dump"])
start, early, later, next_card, hell, gone = dumps
places = [start["objects"][s]["position"] for s in comp(start, "Queue", "CharacterTurn")["passers"]]
check(places[0][2] == 0 and all(p[2] > 1.79 for p in places[1:]), f"the waiting souls stand a step back: {places}")
leaving = "Soul"
for d, when in ((early, 0.3), (later, 0.6)):
    o = d["objects"]
    check(leaving in o and o[leaving]["position"][0] > 0 and o[leaving]["position"][1] > 0,
          f"{when} s after a right swipe the soul is on its way up to the right: {o.get(leaving, {}).get('position')}")
check(any(c["component"] == "DissolveCharacter" for c in later["objects"][leaving]["components"]),
      "the leaving soul fades out with DissolveCharacter")
check(comp(next_card, "UI/Canvas/Card", "Animator")["parameters"]["Show"], "the next card opens after the pause")
check(not comp(next_card, "UI/Canvas/HeavenShine", "Shines")["anotherOneShowed"],
      "the heaven shine leaves when the next card opens")
hell_soul = hell["objects"]["Soul"]["position"]
check(hell_soul[0] < 0 and hell_soul[1] < 0, f"0.6 s after a left swipe the soul is sinking to the left: {hell_soul}")
check(len([p for p, o in gone["objects"].items() if o["tag"] == "Player" and "/" not in p]) == len(places) - 2,
      "both judged souls are gone 1.6 s after their verdicts")

finish()
