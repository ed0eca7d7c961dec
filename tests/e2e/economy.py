"""Spends cash and stars through the real program, headless: the decoration shop, the rewarded and the
interstitial advertisement, the rating prompt and the wardrobe, checked in the dumps, the log and the
saved store.

Usage: economy.py SOULGATE   (the CTest wrapper economy_flow.sh passes the game's path)
"""
import json
import pathlib

from gate_play import CLOSE_AD, INTRO, LAST, check, comp, finish, run, store, through_queue

# Quick advertisements, so the scripts stay short; the countdowns are still longer than a frame.
FAST_ADS = {"houseAds": {"initSeconds": 0.05, "loadSeconds": 0.3, "rewardedSeconds": 1.0, "interstitialSeconds": 1.0}}
STORE = json.loads((pathlib.Path(__file__).resolve().parents[2] / "assets/settings.json").read_text())["storePageUrl"]
ROOM_ITEMS = ["Rug", "Sofa", "Lamp", "Table", "Plant", "Painting", "Shelf", "Clock"]


def shown(dump, path):
    o = dump["objects"].get(path)
    return bool(o) and o["active"]


def variant_shown(dump, item):
    """Which variant of a room item is shown, or None."""
    on = [v for v in range(3) if shown(dump, f"Room/Items/{item}/Variant{v}")]
    check(len(on) <= 1, f"{item} shows at most one variant: {on}")
    return on[0] if on else None


def enabled(dump, path, component):
    return comp(dump, path, component)["enabled"]


# --- decorating with cash ------------------------------------------------------------------------
prefs = store("decorate", {"Level": 2, "Cash": 100})
dumps, saved = run("decorate", [
    "frames 2", "dump",
    # Two taps on the decorate button: the first only closes the tutorial over it.
    "tap Canvas/Decorate", "frames 2", "dump",
    "tap Canvas/Decorate", "frames 2", "dump",
    "tap Canvas/Choices/Rug/Variant1", "frames 1", "dump",
    "tap Canvas/Choices/Rug/Variant0", "frames 1", "dump",
    "tap Canvas/Choices/Rug/Buy", "frames 2", "dump",
    "wait 3", "dump", "quit"], prefs=prefs, fresh=False, settings=FAST_ADS)
home, tutorial_closed, shop, preview1, preview0, back, later = dumps
check(home["scene"] == 0, "level 2 starts at home")
check(shown(home, "Tutorial"), "the main tutorial comes up while no furniture is owned")
check(all(variant_shown(home, item) is None for item in ROOM_ITEMS), "a fresh room shows no item")
check(comp(home, "Canvas/Decorate/Caption", "Text")["text"] == "DECORATE \n ROOM", "100 cash covers the rug: the caption")
check(enabled(home, "Canvas/Decorate/Pointer", "Image") and not enabled(home, "Canvas/Decorate/Coin", "Image"),
      "the pointer shows, the money symbol does not")
check(comp(home, "Canvas/Decorate/Progress", "Text")["text"] == "0%", "nothing bought: 0%")
check(tutorial_closed["scene"] == 0 and "Tutorial" not in tutorial_closed["objects"],
      "a tap closes the tutorial, and the button under it does not take it")
check(shop["scene"] == 3, "the decorate button opens the decoration scene")
check([shown(shop, "Canvas/Choices/" + i) for i in ROOM_ITEMS] == [True] + [False] * 7, "only the rug's panel shows")
check(not comp(shop, "Canvas/Choices/Rug/Buy", "Button")["interactable"], "buying waits for a choice")
check(variant_shown(preview1, "Rug") == 1, "choosing variant 1 previews it in the room")
check(shown(preview1, "Canvas/Choices/Rug/Variant1/Chosen") and not shown(preview1, "Canvas/Choices/Rug/Variant0/Chosen"),
      "the chosen variant is highlighted")
check(comp(preview1, "Canvas/Choices/Rug/Buy", "Button")["interactable"], "a choice makes the buy control usable")
check(variant_shown(preview0, "Rug") == 0, "choosing variant 0 previews it instead")
check(shown(shop, "Canvas/Choices/Rug/Variant2/Free") and not shown(shop, "Canvas/Choices/Rug/Variant1/Free"),
      "only variant 2 carries the free badge")
check(back["scene"] == 0, "a purchase returns home")
check(variant_shown(back, "Rug") == 0, "home shows the rug bought")
check(comp(back, "Canvas/Decorate/Caption", "Text")["text"] == "100", "40 cash left: the sofa's cost shows")
check(enabled(back, "Canvas/Decorate/Coin", "Image") and not enabled(back, "Canvas/Decorate/Pointer", "Image"),
      "the money symbol shows beside the cost")
check(comp(back, "Canvas/Decorate/Progress", "Text")["text"] == "12%", "one of eight items bought: 12%")
check(shown(back, "RatePrompt"), "the first purchase brings the rating prompt")
check(not shown(back, "Tutorial"), "the tutorial stops once the rug is owned")
check(shown(later, "RatePrompt"), "the prompt waits for a tap")
check(saved.get("Stuff0") == 0 and saved.get("Cash") == 40, f"the rug and the cash are stored: {saved}")
check("FirstBuy" not in saved, "the prompt consumed the first-purchase marker")

# The prompt comes up once: the next visit home does not show it.
dumps, _ = run("decorate-again", ["frames 2", "dump"], prefs=prefs, fresh=False, settings=FAST_ADS)
check(not shown(dumps[0], "RatePrompt"), "the prompt does not come up again")
check(variant_shown(dumps[0], "Rug") == 0, "the bought rug stays")

# --- the rating prompt ---------------------------------------------------------------------------
dumps, _ = run("rate-high", ["frames 2", "tap RatePrompt/Stars/Star4", "frames 1", "tap RatePrompt/Stars/Star2",
                             "wait 0.6", "dump", "wait 1.5", "dump"], start={"Level": 2, "Stuff0": 1, "FirstBuy": 1})
lighting, after = dumps
check(comp(lighting, "RatePrompt/Stars/Star3", "Animator")["parameters"]["Active"], "the stars light one after another")
check(not comp(lighting, "RatePrompt/Stars/Star5", "Animator")["parameters"]["Active"], "the fifth star stays dark")
check("RatePrompt" not in after["objects"], "a high rating removes the prompt")
check(f"Would open {STORE}" in LAST["stderr"], "the fourth star opens the store page (logged headless)")

# Three stars light 0.2 s apart, then 0.5 s, then half of the 1.6 s thank-you delay: the thank-you
# plays at about 1.9 s after the tap and the prompt closes 1.6 s later.
dumps, _ = run("rate-low", ["frames 2", "tap RatePrompt/Stars/Star3", "wait 2.4", "dump", "wait 1.6", "dump"],
               start={"Level": 2, "Stuff0": 1, "FirstBuy": 1})
thanks, closed = dumps
check(comp(thanks, "RatePrompt/Thanks", "Animator")["parameters"]["Active"], "the third star shows the thank-you")
check(shown(thanks, "RatePrompt"), "the prompt stays while it thanks")
check("RatePrompt" in closed["objects"] and not shown(closed, "RatePrompt"), "then the prompt closes")
check("Would open" not in LAST["stderr"], "a low rating opens no store page")

# --- the advertisement variant -------------------------------------------------------------------
# Played to the end: the reward commits variant 2 once, for no cash, and returns home.
dumps, saved = run("ad-watched", [
    "frames 2", "tap Tutorial/Dim", "tap Canvas/Decorate", "frames 2", "wait 0.5",
    "tap Canvas/Choices/Rug/Variant2", "tap Canvas/Choices/Rug/Buy", "frames 2", "dump",
    "wait 1.2", "dump", CLOSE_AD, "frames 2", "dump", "quit"], start={"Level": 2, "Cash": 60}, settings=FAST_ADS)
playing, rewarded, closed = dumps
check(playing["scene"] == 3 and shown(playing, "HouseAd"), "the rewarded advertisement plays over the shop")
check(rewarded["scene"] == 0, "the earned reward commits the purchase and returns home")
check(variant_shown(rewarded, "Rug") == 2, "home shows the advertisement variant")
check(not shown(closed, "HouseAd") and closed["scene"] == 0, "closing it afterwards changes nothing")
check(saved.get("Stuff0") == 2 and saved.get("Cash") == 60, f"variant 2 is stored and no cash was charged: {saved}")

# Closed early: nothing is committed, and the next buy only loads a fresh advertisement.
dumps, saved = run("ad-early", [
    "frames 2", "tap Tutorial/Dim", "tap Canvas/Decorate", "frames 2", "wait 0.5",
    "tap Canvas/Choices/Rug/Variant2", "tap Canvas/Choices/Rug/Buy", "frames 2", "wait 0.3",
    CLOSE_AD, "frames 2", "wait 1.5", "dump",
    "tap Canvas/Choices/Rug/Buy", "frames 2", "dump", "quit"], start={"Level": 2, "Cash": 60}, settings=FAST_ADS)
skipped, again = dumps
check(skipped["scene"] == 3 and not shown(skipped, "HouseAd"), "skipping the advertisement stays in the shop")
check(variant_shown(skipped, "Rug") == 2, "the preview stays")
check(not shown(again, "HouseAd"), "the next buy only loads the fresh advertisement")
check("Stuff0" not in saved and saved.get("Cash") == 60, f"nothing is committed or charged: {saved}")

# --- not enough cash or stars changes nothing ----------------------------------------------------
dumps, saved = run("poor", ["frames 2", "tap Tutorial/Dim", "tap Canvas/Decorate", "frames 2", "dump",
                            # the shop, reached without the cash that opens it
                            "scene 3", "frames 2", "tap Canvas/Choices/Rug/Variant1", "tap Canvas/Choices/Rug/Buy",
                            "frames 2", "dump", "quit"], start={"Level": 2, "Cash": 59})
home, shop = dumps
check(home["scene"] == 0, "59 cash does not open the shop")
check(comp(home, "Canvas/Decorate/Caption", "Text")["text"] == "60", "the caption shows the rug's cost")
check(enabled(home, "Canvas/Decorate/Coin", "Image") and not enabled(home, "Canvas/Decorate/Pointer", "Image"),
      "money symbol, no pointer")
check(shop["scene"] == 3 and "Not enough money!" in LAST["stderr"], "buying without the cash is refused")
check("Stuff0" not in saved and saved.get("Cash") == 59, f"nothing is charged or stored: {saved}")

# --- the wardrobe --------------------------------------------------------------------------------
dumps, saved = run("wardrobe", [
    "frames 2", "tap Tutorial/Dim", "tap Canvas/Wardrobe", "frames 2", "dump",
    "tap Canvas/Shelf/Beards/Item2", "frames 1", "dump",
    "tap Canvas/Shelf/Clothes/Item3", "frames 1", "dump",
    "tap Canvas/Home", "frames 2", "dump",
    "scene 103", "frames 2", "dump", "quit"], start={"Level": 2, "Stars": 12})
wardrobe, bought, refused, home, dev = dumps
beard = "God/Body/Head/Beards/Beard%d"
check(wardrobe["scene"] == 2, "the wardrobe button opens the wardrobe")
check(all(shown(wardrobe, f"Canvas/Shelf/{row}/Item0/Chosen") for row in ("Glasses", "Beards", "Clothes", "Hair")),
      "item 0 of every category is worn at first")
check(not shown(wardrobe, "Canvas/Shelf/Beards/Item0/Tag") and shown(wardrobe, "Canvas/Shelf/Beards/Item2/Tag"),
      "price tags show on items not owned")
check(shown(bought, beard % 2) and not shown(bought, beard % 0), "the bought beard is worn")
check(shown(bought, "Canvas/Shelf/Beards/Item2/Chosen") and not shown(bought, "Canvas/Shelf/Beards/Item0/Chosen"),
      "the highlight moves to the bought beard")
check(not shown(bought, "Canvas/Shelf/Beards/Item2/Tag"), "a bought item loses its price tag")
check(shown(refused, "God/Body/Cloths/Robe0") and not shown(refused, "God/Body/Cloths/Robe3"),
      "30 stars short: the robe is not worn")
check(shown(refused, "Canvas/Shelf/Clothes/Item3/Tag"), "its price tag stays")
for d, where in ((home, "home"), (dev, "the dev scene with God")):
    check(shown(d, beard % 2) and not shown(d, beard % 0), f"the beard is worn in {where}")
check(saved.get("Stars") == 3 and saved.get("Prop12") == 1 and saved.get("Prop1") == 2, f"stars, marker and choice: {saved}")
check("Prop23" not in saved, "the refused robe is not marked bought")

# The violet robe brings a golden glow at God's feet, and it goes with the robe.
dumps, saved = run("glow", ["frames 2", "tap Tutorial/Dim", "tap Canvas/Wardrobe", "frames 2",
                            "tap Canvas/Shelf/Clothes/Item3", "frames 1", "dump",
                            "tap Canvas/Shelf/Clothes/Item0", "frames 1", "dump", "quit"],
                   start={"Level": 2, "Stars": 30})
robed, plain = dumps
check(shown(robed, "God/Body/Cloths/Robe3") and shown(robed, "God/Glow"), "30 stars buy the violet robe, with its glow")
check(not shown(plain, "God/Glow"), "the glow goes when the plain robe is put on")
check(saved.get("Stars") == 0 and saved.get("Prop23") == 1 and saved.get("Prop2") == 0, f"bought, then changed: {saved}")

# --- the interstitial after every second next-level press ----------------------------------------
script = ["frames 2", "tap Tutorial/Dim", "tap Canvas/Play", "frames 2", INTRO]
script = through_queue(script, "ads-1", {"Level": 2}, FAST_ADS) + ["dump"]
script = through_queue(script, "ads-2", {"Level": 2}, FAST_ADS) + ["dump", "wait 1.1", CLOSE_AD, "frames 2", "dump"]
# Home again after the level, still without furniture: the tutorial is up once more.
script = through_queue(script, "ads-3", {"Level": 2}, FAST_ADS) + ["dump", "tap Tutorial/Dim", "tap Canvas/Play",
                                                                   "frames 2", INTRO]
script = through_queue(script, "ads-4", {"Level": 2}, FAST_ADS) + ["dump"]
dumps, _ = run("ads", script, start={"Level": 2}, settings=FAST_ADS)
first, second, second_closed, third, fourth = dumps
check(not shown(first, "HouseAd"), "the first next press shows no advertisement")
check(shown(second, "HouseAd") and not comp(second, "HouseAd", "HouseAdOverlay").get("isRewarded", False),
      "the second next press shows the interstitial")
check(not shown(second_closed, "HouseAd"), "the interstitial closes")
check(third["scene"] == 0 and not shown(third, "HouseAd"), "the third press (level done) goes home without one")
check(fourth["scene"] == 1 and shown(fourth, "HouseAd"), "the fourth press shows the interstitial again")

finish()
