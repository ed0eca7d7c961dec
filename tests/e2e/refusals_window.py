"""Presses that cannot do anything yet, in a real window, tapped with a finger: the shop's BUY is faded
until a style is chosen and a tap on it says "Pick a style first"; WATCH right after a skipped
advertisement says "Loading…" on the button until it has loaded, and the next tap plays it; the gate's "?" is faded
under the result popup and comes back when the popup goes. Checked in the screenshots, at the rectangles
the layout reports give (pixels from the bottom left of a 540 x 960 window).

Usage: refusals_window.py SOULGATE PNGPROBE   (skipped, exit 77, without a display)
"""
import json

import gate_play as play

FAST_ADS = {"houseAds": {"initSeconds": 0.05, "loadSeconds": 0.3, "rewardedSeconds": 1.0, "interstitialSeconds": 1.0}}
NOTE = (41, 26, 51)  # the notes' dark pill
WHITE = (255, 255, 255)


def item(report, path, kind="image"):
    found = [i for i in report["items"] if i["path"] == path and i["kind"] in (kind, "fill")]
    play.check(found, f"{path} is drawn")
    return found[0] if found else {"rect": [0, 0, 1, 1], "color": [1, 1, 1, 1]}


def median(shot, rect):
    """The colour most of the rectangle shows, a little inside its edges."""
    x, y, w, h = (round(v) for v in rect)
    ok, out = play.probe(shot, "--median", x + w // 4, y + h // 4, w // 2, h // 2)
    play.check(ok, f"{shot.name}: pngprobe --median failed: {out}")
    return tuple(int(v) for v in out.split()[:3]) if ok else (0, 0, 0)


def saturation(rgb):
    return (max(rgb) - min(rgb)) / max(max(rgb), 1)


def faded(shot_dim, shot_normal, rect, what, dimmed=False):
    """The same rectangle in two shots: paler and greyer where its button cannot be pressed; under a
    popup's dim (`dimmed`) it is greyer and darker."""
    dim, normal = median(shot_dim, rect), median(shot_normal, rect)
    print(f"{what}: faded {dim} (saturation {saturation(dim):.2f}), pressable {normal} "
          f"(saturation {saturation(normal):.2f})")
    play.check(saturation(dim) < 0.7 * saturation(normal), f"{what} is greyed: {dim} against {normal}")
    if dimmed:
        play.check(sum(dim) < sum(normal) - 40, f"{what} is darker under the dim: {dim} against {normal}")
    else:
        play.check(sum(dim) > sum(normal) + 40, f"{what} is paler: {dim} against {normal}")
    return dim, normal


def note_shown(shot, rect, what):
    """A note's dark pill fills its rectangle, and white writing stands on it."""
    colour = median(shot, rect)
    play.check(all(abs(a - b) <= 12 for a, b in zip(colour, NOTE)), f"{what}: the note's pill, got {colour}")
    x, y, w, h = (round(v) for v in rect)
    ink = play.count(shot, WHITE, (x, y, x + w, y + h), tol=40)
    play.check(ink > 80, f"{what}: white writing on the note ({ink} pixels)")


play.skip_without_display()
shots = {name: play.WORK / f"{name}.png" for name in
         ("shop", "pick", "chosen", "loading", "rules", "result", "next")}
reports = {name: play.WORK / f"{name}.layout.json" for name in shots}


def grab(name):
    return [f"layout {reports[name]}", f"shot {shots[name]}"]


# --- the shop: BUY before a style is chosen, and WATCH right after a skipped advertisement ------------------
dumps, saved = play.run("shop", ["frames 3", "wait 1"] + grab("shop")
                        + ["tap Canvas/Choices/Rug/Buy", "frames 3"] + grab("pick") + ["dump"]
                        + ["tap Canvas/Choices/Rug/Variant1", "wait 1.6"] + grab("chosen")
                        + ["tap Canvas/Choices/Rug/Variant2", "frames 2", "tap Canvas/Choices/Rug/Buy", "frames 2",
                           "wait 0.3", "tap HouseAd/Close", "frames 2", "wait 1",
                           # Twice, as an impatient finger does, while the fresh advertisement loads.
                           "tap Canvas/Choices/Rug/Buy", "frames 1", "tap Canvas/Choices/Rug/Buy", "frames 1"]
                        + grab("loading") + ["dump", "wait 0.5", "dump",
                                               # Loaded now: the next tap plays it.
                                               "tap Canvas/Choices/Rug/Buy", "frames 2", "dump", "wait 1.2", "dump",
                                               "tap HouseAd/Close", "frames 2", "wait 2", "dump", "quit"],
                        start={"Level": 2, "Cash": 60}, headless=False, settings=FAST_ADS, args=["--scene", "3"])
pick, waiting, loaded, playing, rewarded, later = dumps
play.check(play.comp(pick, "Canvas/Choices/Rug/Buy", "Refusal")["shaking"], "BUY shakes when tapped before a choice")
play.check(play.comp(pick, "Canvas/PickNote/Text", "Text")["text"] == "Pick a style first", "the note's line")
play.check(pick["objects"]["Canvas/PickNote"]["active"], "the note shows")
play.check(waiting["objects"]["Canvas/Choices/Loading"]["active"] and not waiting["objects"]["HouseAd"]["active"],
           "WATCH after a skipped advertisement says it is loading")
play.check(not loaded["objects"]["Canvas/Choices/Loading"]["active"] and not loaded["objects"]["HouseAd"]["active"],
           "the note goes once the advertisement has loaded; it waits for the player's next tap")
play.check(playing["objects"]["HouseAd"]["active"], "a tap on WATCH once the advertisement is ready plays it")
play.check(rewarded["scene"] == 0 and later["scene"] == 0, "the reward commits the purchase and goes home")
play.check(not later["objects"].get("HouseAd", {}).get("active"), "the advertisement is shown once")
play.check(saved.get("Stuff0") == 2 and saved.get("Cash") == 60, f"variant 2 is stored, for no cash: {saved}")

shop, pick_report, chosen, loading = (json.loads(reports[n].read_text()) for n in ("shop", "pick", "chosen", "loading"))
buy = item(shop, "Canvas/Choices/Rug/Buy")
play.check(buy["color"][3] < 1, f"BUY is drawn faded before a choice: {buy['color']}")
play.check(item(chosen, "Canvas/Choices/Rug/Buy")["color"] == [1, 1, 1, 1], "BUY is drawn as it is after a choice")
faded(shots["shop"], shots["chosen"], buy["rect"], "BUY before a style is chosen")
note_shown(shots["pick"], item(pick_report, "Canvas/PickNote")["rect"], '"Pick a style first" after a tap on BUY')
note_shown(shots["loading"], item(loading, "Canvas/Choices/Loading")["rect"], '"Loading…" on WATCH')
play.check(item(loading, "Canvas/Choices/Loading/Text", "text").get("text") == "Loading\u2026", "the loading line")

# --- the gate: "?" under the result popup ------------------------------------------------------------------
peek, _ = play.run("peek", ["frames 3", "dump"])
moves = play.answers(peek[0])
# The last verdict's shine covers the screen's right side for two seconds: the result is shot after it.
play.run("gate", [play.INTRO] + grab("rules") + play.play(moves) + ["wait 2.5"] + grab("result")
         + ["tap UI/Canvas/Result/Next", "frames 3", "wait 2.5"] + grab("next") + ["quit"], headless=False)
result = json.loads(reports["result"].read_text())
rules_button = item(result, "UI/Canvas/RulesButton")
play.check(rules_button["color"][3] < 1, f'"?" is drawn faded under the result popup: {rules_button["color"]}')
dim, normal = faded(shots["result"], shots["rules"], rules_button["rect"], '"?" under the result popup', dimmed=True)
back = median(shots["next"], rules_button["rect"])
play.check(all(abs(a - b) <= 12 for a, b in zip(back, normal)), f'"?" is itself again after NEXT: {back}, was {normal}')
play.finish()
