"""Writes the decoration scene (build index 3): python3 tools/scenes/decoration.py

The room again, with the camera easing onto the next item, and one choice panel per item of which only
the next item's is shown. A variant button previews its variant in place; the buy control pays the
item's cost, or for variant 2 plays a rewarded advertisement. Until a style is chosen the buy control is
dimmed, and a press on it says so.
"""
from scenekit import (rect, img, text, obj, write, click, button, fill, balance, home_button, note, refusal, refusal_sound, click_sound,
                      BROWN, WHITE, DEEP_GREEN)

# The hint line at the top, between the balance and the way home, clear of the item the camera eases
# onto; the note of a press on the dimmed buy control covers it.
HINT_POS, HINT_SIZE = (0, -210), (760, 80)
# The buy control's place on every choice panel (they all fill the same area): bottom right.
BUY_POS, BUY_SIZE = (-50, 24), (360, 130)
from room import ITEMS
from home import room_camera



def variant_button(panel, item, v, colour):
    path = "%s/Variant%d" % (panel, v)
    return obj("Variant%d" % v, [rect((0.5,1),None,(0.5,1),(-270 + 270*v, -110),(220,220)), img("ui/slot"),
                                 button(click(path, "ClickAbleDecore", "OnClick")),
                                 {"component": "ClickAbleDecore", "type": item, "id": v, "isFree": v == 2,
                                  "ChoicedIcon": path + "/Chosen", "FreeIcon": path + "/Free", "buyControl": panel + "/Buy",
                                  "paidOnly": [panel + "/Price", panel + "/Buy/Label"],
                                  "adOnly": [panel + "/FreeNote", panel + "/Buy/AdLabel"]}], [
        obj("Icon", [fill((0,0),(-50,-50)), img(ITEMS[item].icon, colour, ray=False)]),
        obj("Chosen", [fill((0,0),(16,16)), img("ui/slot_selected", ray=False)], active=False),
        obj("Free", [rect((1,1),None,(0.5,0.5),(-30,-10),(150,90)), img("ui/badge_free", ray=False)], active=False),
    ])


def choice_panel(item):
    name, cost, colours = ITEMS[item].name, ITEMS[item].cost, ITEMS[item].colours
    path = "Canvas/Choices/%s" % name
    return obj(name, [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), {"component": "EnableStuffChoice", "id": item}], [
        obj("Back", [fill(), img("ui/panel_choice")]),
        obj("Title", [rect((0,1),(1,1),(0.5,1),(0,-30),(-80,80)), text("%s  %d/%d" % (name.upper(), item + 1, len(ITEMS)), 50, BROWN)]),
        ] + [variant_button(path, item, v, colours[v][0]) for v in range(3)] + [
        obj("Price", [rect((0,0),None,(0,0),(60,40),(300,110))], [
            obj("Coin", [rect((0,0.5),None,(0,0.5),(0,0),(90,90)), img("ui/coin", ray=False)]),
            obj("Amount", [fill((55,0),(-110,0)), text(str(cost), 60, BROWN, "left")])]),
        # The style had for an advertisement says so in place of the cost.
        obj("FreeNote", [rect((0,0),None,(0,0),(50,40),(540,110))], [
            obj("Play", [rect((0,0.5),None,(0,0.5),(0,0),(90,90)), img("ui/badge_ad", ray=False)]),
            obj("Text", [fill((55,0),(-110,0)), text("FREE: WATCH AN AD", 38, DEEP_GREEN, "left")])], active=False),
        obj("Buy", [rect((1,0),None,(1,0),BUY_POS,BUY_SIZE), img("ui/button_buy"),
                    {"component": "Button", "interactable": False, "onClick": [click(path + "/Variant0", "ClickAbleDecore", "Buy")]},
                    refusal("Canvas/PickNote")],
            [obj("Label", [fill(), text("BUY", 60, DEEP_GREEN)]),
             obj("AdLabel", [fill(), text("WATCH", 56, DEEP_GREEN)], active=False)]),
    ])


def main():
    camera = room_camera([{"component": "CameraDecor", "viewOfField": [item.fov for item in ITEMS],
                           "speedRotate": 2.5, "speedZoom": 18}])
    doc = {"objects": [
        camera,
        obj("Room", template="templates/room"),
        obj("Sides", [{"component": "StageSides", "sprite": "ui/sides_room", "rightSprite": "ui/sides_room_right", "color": [0.36, 0.43, 0.506, 1], "width": 1}]),
        obj("Opener", [{"component": "SceneOpener"}]),
        obj("Ads", [{"component": "InitAd"}, {"component": "BuyingAd", "loadingNote": "Canvas/Choices/Loading"}]),
        refusal_sound(),
        click_sound(),
        obj("Canvas", [{"component": "Canvas"}], [
            balance("Canvas", "Cash", "ui/coin", 0, -40),
            home_button(),
            obj("Hint", [rect((0.5,1),None,(0.5,1),HINT_POS,HINT_SIZE), img(None, (1,1,1,0.7), ray=False)],
                [obj("Text", [fill(), text("Pick a style, then buy it", 42, BROWN)])]),
            note("PickNote", "Pick a style first", (HINT_POS[0], HINT_POS[1] - HINT_SIZE[1] // 2), (800, 100), (0.5, 1), 1),
            obj("Choices", [rect((0.5,0),None,(0.5,0),(0,30),(1000,560))], [choice_panel(i) for i in range(len(ITEMS))] + [
                # On the buy control from a press on WATCH until the advertisement plays.
                note("Loading", "Loading\u2026", (BUY_POS[0] - BUY_SIZE[0] // 2, BUY_POS[1] + BUY_SIZE[1] // 2), (300, 96), (1, 0), 1)]),
        ]),
    ]}
    write("scenes/decoration.json", doc)


if __name__ == "__main__":
    main()
