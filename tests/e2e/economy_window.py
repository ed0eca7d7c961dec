"""Spending screens in a real window: the home scene with a furnished room and a dressed God, the
decoration shop's choice panel, the wardrobe, and an interstitial advertisement over the gate, checked
by colours at their places (pixels counted from the bottom left of a 540 x 960 window).

Usage: economy_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import gate_play as play

FAST_ADS = {"houseAds": {"initSeconds": 0.05, "loadSeconds": 0.3, "rewardedSeconds": 1.0, "interstitialSeconds": 1.0,
                         "picture": "ui/intro_title"}}
TOL = 40


def expect(shot, what, *points):
    """Checks that each (x, y, r, g, b) point of the screenshot holds its colour, give or take TOL."""
    ok, why = play.probe(shot, "--expect", *[v for point in points for v in (*point, TOL)])
    play.check(ok, f"{shot.name}: {what}: {why}")


play.skip_without_display()

shots = {name: play.WORK / f"{name}.png" for name in ("home", "wardrobe", "shop", "shop-paid", "ad")}

# Every item bought in some variant; God in the laurel, the braided beard, gold glasses and the red robe.
furnished = {"Level": 2, "Cash": 1000, "Stars": 5, "Prop0": 1, "Prop1": 3, "Prop2": 2, "Prop3": 2}
furnished.update({"Stuff%d" % i: v for i, v in enumerate([2, 1, 0, 2, 1, 0, 2, 1])})
play.run("home", ["frames 3", "wait 1", f"shot {shots['home']}", "tap Canvas/Wardrobe", "frames 3", "wait 1",
                  f"shot {shots['wardrobe']}", "quit"], start=furnished, headless=False)
play.run("shop", ["frames 3", "tap Canvas/Decorate", "frames 3", "tap Canvas/Choices/Sofa/Variant2", "wait 2",
                  f"shot {shots['shop']}", "tap Canvas/Choices/Sofa/Variant1", "frames 2", f"shot {shots['shop-paid']}",
                  "quit"], start={"Level": 2, "Cash": 500, "Stuff0": 0}, headless=False)
# Two next-level presses in one run bring the interstitial over the gate.
script = ["frames 2", "tap Canvas/Play", "frames 2", play.INTRO]
script = play.through_queue(script, "gate-1", {"Level": 2, "Stuff0": 0}, FAST_ADS)
script = play.through_queue(script, "gate-2", {"Level": 2, "Stuff0": 0}, FAST_ADS)
dumps, _ = play.run("gate", script + ["frames 10", f"shot {shots['ad']}", "dump", "quit"],
                    start={"Level": 2, "Stuff0": 0}, headless=False, settings=FAST_ADS)
play.check(dumps[-1]["scene"] == 1 and dumps[-1]["objects"]["HouseAd"]["active"], "the interstitial is up at the gate")
for name, path in shots.items():
    play.check(path.exists(), f"no {name} screenshot")

expect(shots["home"], "God wears the red robe", (195, 420, 151, 25, 34), (200, 470, 136, 23, 30))
expect(shots["home"], "the mustard sofa and the purple rug", (340, 480, 169, 128, 44), (330, 360, 121, 55, 143))
expect(shots["shop"], "the pink sofa is previewed", (300, 470, 208, 110, 142))
expect(shots["shop"], "the choice panel", (250, 115, 255, 246, 224), (470, 200, 255, 246, 224))
expect(shots["shop"], "the chosen variant's gold ring, the free badge and the buy control",
       (352, 185, 245, 184, 46), (440, 232, 124, 211, 86), (340, 60, 102, 201, 67))
# The style had for an advertisement says so: its green play sign stands where a paid style's coin is.
expect(shots["shop"], "the free style's play sign in place of the cost", (60, 62, 126, 217, 87))
expect(shots["shop-paid"], "a paid style shows its cost's coin again", (60, 62, 250, 198, 53))
expect(shots["wardrobe"], "God dances in the red robe", (270, 660, 150, 25, 33))
expect(shots["wardrobe"], "the worn robe's ring and a price tag", (326, 236, 245, 184, 46), (256, 310, 62, 45, 66))
expect(shots["ad"], "the game's card, cream under a sky band, over a dark backdrop", (60, 260, 255, 246, 224), (480, 700, 179, 219, 250),
       (270, 910, 23, 15, 41), (270, 60, 23, 15, 41))
expect(shots["ad"], "the game's title on the card", (200, 650, 255, 209, 58))
play.finish()
