"""Plays the gate headless through the real program and checks the dumps and the saved store.

Usage: gate.py SOULGATE   (the CTest wrapper gate_flow.sh passes the game's path)
"""
from gate_play import INTRO, answers, check, comp, finish, play, run, wrong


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
dumps, prefs = run("stage1", [INTRO] + play(stage1) + ["dump", "click UI/Canvas/Result/Next", "frames 2", "dump"])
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
prefix = [INTRO] + play(stage1) + ["click UI/Canvas/Result/Next", "frames 2"] + play(stage2_moves) + [
    "click UI/Canvas/Result/Next", "frames 2", "wait 3.2", "click HouseAd/Close", "frames 2"]
dumps, _ = run("stage3-peek", prefix + ["dump"])
stage3_moves = answers(dumps[0])
dumps, prefs = run("stage3", prefix + play(stage3_moves) + ["dump", "quit"])
check(comp(dumps[0], "GameHandler", "GameHandler")["gotoMenu"], "after stage 3 the next button leads home")
check(prefs.get("Level") == 2, f"level 2 is saved while the popup shows: {prefs}")
dumps, _ = run("stage3-next", prefix + play(stage3_moves) + ["click UI/Canvas/Result/Next", "frames 2", "dump"])
check(dumps[0]["scene"] == 0, "the next button after stage 3 opens the home scene")

# A saved level of 2 stays in the home scene at start-up.
dumps, _ = run("home", ["frames 3", "dump"], start={"Level": 2})
check(dumps[0]["scene"] == 0, "level 2 stays home")
check(comp(dumps[0], "Canvas/Level/Text", "Text")["text"] == "LEVEL 2", "home shows the saved level")

# The music switch off silences the gate's volume calls.
dumps, prefs = run("music-off", ["frames 2", "click Canvas/MusicSwitch", "click Canvas/Play", "frames 3", "dump",
                                 INTRO, "dump"], start={"Level": 2})
check(prefs.get("Music") == 0, "the switch stores music off")
for d in dumps:
    check(d["scene"] == 1 and comp(d, "Main Camera", "AudioSource")["volume"] == 0.0,
          f"the gate's music plays at volume 0 at {d['time']:.1f} s")

finish()
