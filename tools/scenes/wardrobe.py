"""Writes the wardrobe scene (build index 2): python3 tools/scenes/wardrobe.py

God dances on a little stage while the player tries things on: one button per item, a row per category,
each with its price in stars until it is bought. Item 0 of every category is the plain one, always owned.
"""
from scenekit import rect, img, text, obj, write, click, button, fill, balance, home_button, note, refusal, refusal_sound, click_sound, purchase_sparkle, BROWN, WHITE


# Category index, row title, icon prefix and the star prices of items 0..3 (item 0 is owned from the start).
CATEGORIES = [
    (0, "GLASSES", "ui/wear_glasses_", [0, 3, 6, 10]),
    (1, "BEARDS", "ui/wear_beard_", [0, 5, 9, 14]),
    (2, "CLOTHES", "ui/wear_robe_", [0, 8, 16, 30]),
    (3, "HAIR", "ui/wear_hair_", [0, 4, 12, 20]),
]


# The shelf's framed middle (inside its gold line) holds a title column and four item columns, as
# fractions of its width, and one row per category; the columns spread with the shelf on wide screens.
TITLE_COLUMN = 0.2
# The framed middle of ui/panel_choice, x 32..968 of 1000 and y 32..378 of 420 from its top, as anchors
# (left, bottom, right, top), a little inside the gold line.
FRAME = (0.04, 0.11, 0.96, 0.915)
ITEM_SIZE = 168
SHELF_TOP = 1080 / 1920  # the shelf's top, as a share of the screen's height


def item_button(row_path, category, item, icon, price):
    path = "%s/Item%d" % (row_path, item)
    centre = TITLE_COLUMN + (1 - TITLE_COLUMN) * (item + 0.5) / 4
    # The button sits a little above the row's middle, so its price tag hangs inside the row.
    return obj("Item%d" % item, [rect((centre,0.5),None,(0.5,0.5),(0, 16),(ITEM_SIZE,ITEM_SIZE)), img("ui/slot"),
                                 button(click(path, "ClickAbleItem", "OnClick")),
                                 {"component": "ClickAbleItem", "type": category, "id": item, "price": price,
                                  "AlwaysBought": item == 0, "priceHandler": path + "/Tag/Price", "ChoicedIcon": path + "/Chosen"}]
                                + ([] if item == 0 else [refusal("Canvas/Note")]), [
        obj("Icon", [fill((0,0),(-30,-30)), img(icon + str(item), ray=False)]),
        obj("Chosen", [fill((0,0),(14,14)), img("ui/slot_selected", ray=False)], active=False),
        obj("Tag", [rect((0.5,0),None,(0.5,0.5),(0,4),(140,56)), img("ui/price_tag", ray=False)], [
            obj("Star", [rect((0,0.5),None,(0,0.5),(6,0),(44,44)), img("ui/star_small", ray=False)]),
            obj("Price", [fill((25,0),(-60,0)), text(str(price), 38, WHITE)])]),
    ])


def category_row(index, title, icon, prices):
    path = "Canvas/Shelf/%s" % title.capitalize()
    low, high = FRAME[1], FRAME[3]
    top, bottom = high - (high - low) * index / 4, high - (high - low) * (index + 1) / 4
    return obj(title.capitalize(), [rect((FRAME[0],bottom),(FRAME[2],top),(0.5,0.5),(0,0),(0,0))], [
        obj("Title", [rect((0,0),(TITLE_COLUMN,1),(0.5,0.5),(4,0),(-8,0)), text(title, 38, BROWN)]),
    ] + [item_button(path, index, i, icon, p) for i, p in enumerate(prices)])


def main():
    god = obj("God", [{"component": "GodSetAnimation", "list": 2}, {"component": "SwipeRotate", "rotationCoof": 160}],
              template="templates/god", position=[0, 0, 0])
    doc = {"objects": [
        obj("Main Camera", [{"component": "Camera", "fieldOfView": 40, "clearColor": [0.93, 0.86, 0.98, 1]}],
            tag="MainCamera", position=[0, 1.0, 7.5], rotation=[11.5, 180, 0]),
        obj("Stage", [{"component": "MeshRenderer", "mesh": [{"primitive": "cylinder", "radius": 1.1, "height": 0.12, "segments": 32}],
                       "material": {"_Color": [0.98, 0.82, 0.45, 1]}}], [
            obj("Rim", [{"component": "MeshRenderer", "mesh": [{"primitive": "torus", "radius": 1.1, "tube": 0.05, "segments": 32}],
                         "material": {"_Color": [0.85, 0.6, 0.3, 1]}}], position=[0, 0.04, 0])], position=[0, -0.06, 0]),
        # Folds a little wider than their spacing, so no light shows between two.
        obj("Curtain", [{"component": "MeshRenderer", "mesh": [{"primitive": "cylinder", "radius": 0.235, "height": 4.2, "segments": 12,
                                                                "offset": [x, 0, 0]} for x in (-2.4, -1.95, -1.5, 1.5, 1.95, 2.4)],
                         "material": {"_Color": [0.7, 0.35, 0.6, 1]}}], position=[0, 2.0, -1.8]),
        god,
        obj("Sides", [{"component": "StageSides", "sprite": "ui/sides_curtain", "color": [0.93, 0.86, 0.98, 1], "width": 1}]),
        obj("Opener", [{"component": "SceneOpener"}]),
        refusal_sound(),
        click_sound(),
        obj("Canvas", [{"component": "Canvas"}], [
            balance("Canvas", "Stars", "ui/star_small", 1, -40),
            home_button(),
            # Up to 1080 of 1920 reference units from the bottom, and as high a share of a taller screen, so
            # that the shelf meets God's stage on every screen.
            obj("Shelf", [rect((0,0),(1,SHELF_TOP),(0.5,0),(0,20),(-40,-20)), img("ui/panel_choice")],
                [category_row(*c) for c in CATEGORIES]),
            # Over God, above the shelf: what an item the stars do not cover says when pressed.
            note("Note", "Not enough stars", (0, 60), anchor=(0.5, SHELF_TOP)),
            purchase_sparkle(),
        ]),
    ]}
    write("scenes/wardrobe.json", doc)


if __name__ == "__main__":
    main()
