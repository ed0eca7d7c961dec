"""Writes the home scene (build index 0): python3 tools/scenes/home.py

God stands in his room as furnished so far, dressed as stored. The buttons lead into the gate, the
decoration shop and the wardrobe; the main tutorial and the rating prompt come up over it.
"""
from scenekit import (rect, img, text, obj, write, click, button, fill, dim, balance, note, refusal, refusal_sound,
                      click_sound, purchase_sparkle, DIM, BROWN, WHITE, NAVY)


# Where the home and the decoration scene look at the room from.
ROOM_CAMERA = dict(position=[0, 2.1, 8.6], rotation=[9, 180, 0])
ROOM_FOV = 48


def room_camera(extra=()):
    return obj("Main Camera", [{"component": "Camera", "fieldOfView": ROOM_FOV, "clearColor": [0.98, 0.9, 0.72, 1]}] + list(extra),
               tag="MainCamera", **ROOM_CAMERA)


def switch(name, type_, on, off, x):
    return obj(name, [rect((1,1),None,(1,1),(x,-40),(150,150)), img(on),
                      button(click("Canvas/" + name, "MusicButton", "ChangeState")),
                      {"component": "MusicButton", "type": type_, "disActive": off}])


DECORATE_POS = (30, 120)  # the decorate button's lower left corner
COST_INDENT = 96  # the cost starts this far right of the caption's left edge: after the money symbol


def judge_setting():
    """Beside the sound switches: the "Hell" and "Heaven" buttons at the gate, for those who cannot swipe."""
    path = "Canvas/JudgeSetting"
    return obj("JudgeSetting", [rect((1,1),None,(1,1),(-380,-40),(280,150)), img(None, (1,1,1,0.75)),
                                button(click(path, "SettingSwitch", "Toggle")),
                                {"component": "SettingSwitch", "key": "JudgeButtons", "label": path + "/Label",
                                 "onText": "Hell/Heaven\nbuttons: ON", "offText": "Hell/Heaven\nbuttons: OFF"}],
               [obj("Label", [fill((0,0),(-16,0)), text("Hell/Heaven\nbuttons: OFF", 38, BROWN)])])


def decorate_button():
    """Caption or the next item's cost with the money symbol, progress as a percentage and a bar, and a
    pointer that bobs over it while a purchase is possible."""
    path = "Canvas/Decorate"
    return obj("Decorate", [rect((0,0),None,(0,0),DECORATE_POS,(340,250)), img("ui/button_wide"),
                            button(click(path, "DecorateText", "OnClick")),
                            {"component": "DecorateText", "def": "DECORATE \n ROOM", "text": path + "/Caption",
                             "progress": path + "/Progress", "slider": path + "/Bar", "money": path + "/Coin",
                             "point": path + "/Pointer", "costIndent": COST_INDENT},
                            {"component": "HideIfLevelFirst"}, refusal(path + "/Note")], [
        # The caption is centred on the button; the cost is left-aligned just after the money symbol, which
        # stands clear of the button's shine (its top left corner).
        obj("Caption", [rect((0,1),(1,1),(0.5,1),(0,-30),(-40,110)), text("DECORATE \n ROOM", 40, BROWN)]),
        obj("Coin", [rect((0,1),None,(0,0.5),(38,-95),(70,70)), img("ui/coin", ray=False)]),
        obj("Progress", [rect((0.5,0),None,(0.5,0),(0,72),(280,46)), text("0%", 40, BROWN)]),
        obj("Bar", [rect((0.5,0),None,(0.5,0),(0,44),(270,24)),
                    {"component": "Slider", "backgroundColor": [1,1,1,0.5], "fillColor": [0.45,0.85,0.35,1]}]),
        # Said when a press cannot open the shop, in the middle of the screen above the level's plate (clear
        # of the Play button); DecorateText picks the line.
        note("Note", "Not enough cash yet", (540 - DECORATE_POS[0], 690 - DECORATE_POS[1]), (600, 96), (0, 0)),
        # Over the button, pointing down at it, bobbing up and down.
        obj("Pointer", [rect((0.5,1),None,(0.5,0),(0,0),(140,140)), img("ui/hand", ray=False),
                        {"component": "Animator", "clips": [{"when": "", "is": True, "loop": True, "tracks": [
                            {"property": "anchoredPosition", "keys": [[0,[0,30]],[0.45,[0,0]],[0.9,[0,30]]]}]}]}],
            rotation=[0, 0, -90]),
    ])


def wardrobe_button():
    # Its label, wider than the button, keeps a margin from the screen's edge.
    return obj("Wardrobe", [rect((1,0),None,(1,0),(-70,160),(220,220)), img("ui/button_wardrobe"),
                            button(click("Opener", "SceneOpener", "Open", 2)), {"component": "HideIfLevelFirst"}],
               [obj("Label", [rect((0.5,0),None,(0.5,1),(0,-6),(280,66)), img(None, (1,1,1,0.75), ray=False)],
                    [obj("Text", [fill(), text("WARDROBE", 44, BROWN)])])])


def rating_prompt():
    """Shown once after the first item is bought; the star row removes the whole prompt (its parent) after
    a high rating, or thanks the player and closes it through the prompt's CloseButton."""
    path = "RatePrompt"
    stars = []
    for i in range(5):
        star_path = "%s/Stars/Star%d" % (path, i + 1)
        stars.append(obj("Star%d" % (i + 1), [rect((0.5,0.5),None,(0.5,0.5),(-300 + 150*i, 0),(140,140)), img("ui/star_off"),
                                              button(click(star_path, "Star", "OnClickStar")), {"component": "Star"},
                                              {"component": "Animator", "parameters": {"Active": False}, "clips": [
                                                  {"when": "Active", "is": True, "tracks": [
                                                      {"target": "Lit", "property": "active", "keys": [[0, 1]]},
                                                      {"property": "scale", "keys": [[0,[1,1,1]],[0.12,[1.25,1.25,1]],[0.25,[1,1,1]]]}]}]}],
                         [obj("Lit", [fill(), img("ui/star_on", ray=False)], active=False)]))
    thanks = obj("Thanks", [rect((0.5,0.5),None,(0.5,0.5),(0,35),(740,410)), img(None, (1,0.98,0.9,1), ray=False),
                            {"component": "Animator", "parameters": {"Active": False}, "clips": [
                                {"when": "Active", "is": False, "tracks": [{"property": "scale", "keys": [[0,[0,0,1]]]}]},
                                {"when": "Active", "is": True, "tracks": [
                                    {"property": "scale", "keys": [[0,[0,0,1]],[0.25,[1.1,1.1,1]],[0.4,[1,1,1]]]}]}]}], [
        obj("Heart", [rect((0.5,1),None,(0.5,1),(0,-20),(300,225)), img("ui/thanks", ray=False)]),
        obj("Text", [rect((0,0),(1,0),(0.5,0),(0,30),(0,110)), text("THANK YOU!", 64, BROWN)]),
    ])
    panel = obj("Panel", [rect((0.5,0.5),None,(0.5,0.5),(0,60),(900,620)), img("ui/popup_rate")], [
        obj("Title", [rect((0,1),(1,1),(0.5,1),(0,-120),(-80,100)), text("ENJOYING SOULGATE?", 54, BROWN)]),
        obj("Hint", [rect((0,1),(1,1),(0.5,1),(0,-200),(-80,70)), text("Tap a star to rate us", 40, (0.45,0.35,0.25,1))]),
        obj("Close", [rect((1,1),None,(0.5,0.5),(-40,-40),(110,110)), img("ui/button_round"),
                      button(click(path, "CloseButton", "Close"))],
            [obj("X", [fill(), text("\u00d7", 80, NAVY)])]),
    ])
    row = obj("Stars", [rect((0.5,0.5),None,(0.5,0.5),(0,-30),(780,160)),
                        {"component": "Stars", "delay": 0.2, "delayThanks": 1.6,
                         "starsHolding": ["%s/Stars/Star%d" % (path, i + 1) for i in range(5)],
                         "thankYou": [path + "/Thanks"]}], stars)
    # The star row finds the CloseButton on an ancestor, and a high rating destroys the row's parent:
    # so the row sits right under the prompt, which carries both.
    return obj(path, [{"component": "Canvas", "sortOrder": 20, "modal": True}, {"component": "CloseButton", "active": path}], [
        dim(), panel, row, thanks], active=False)


def main_tutorial():
    """Explains the game to a player who owns no furniture yet; one tap anywhere closes it."""
    return obj("Tutorial", [{"component": "Canvas", "sortOrder": 15, "modal": True},
                            {"component": "PopUpMainTutorial", "clickCount": 1}], [
        obj("Dim", [fill(window=True), img(None, DIM), button(click("Tutorial", "PopUpMainTutorial", "OnClick"))]),
        obj("Panel", [rect((0.5,0.5),None,(0.5,0.5),(0,40),(900,1100)), img("ui/tutorial_main", ray=False)], [
            # Both inside the card's plain lower part (y 720..1020 of its 1100), clear of its gold frame.
            obj("Text", [rect((0,0),(1,0),(0.5,0),(0,148),(-120,230)),
                         text("Swipe right: heaven.\nSwipe left: hell.\nFollow the rules, earn cash\nand decorate God's room!", 46, BROWN)]),
            obj("Hint", [rect((0,0),(1,0),(0.5,0),(0,88),(-120,56)), text("tap to start", 40, (0.42,0.32,0.22,1))]),
        ]),
    ])


def main():
    god = obj("God", [{"component": "GodSetAnimation", "list": 0}, {"component": "SwipeRotate", "rotationCoof": 120},
                      {"component": "GodPositioner", "newPose": "GodSpots/Throne"}],
              template="templates/god", position=[0, 0, 0.55])
    doc = {"objects": [
        room_camera([{"component": "CameraRatio", "ratios": [1.0, 1.6, 1.9], "viewOfField": [42, 48, 52]}]),
        obj("Room", template="templates/room"),
        obj("Sides", [{"component": "StageSides", "sprite": "ui/sides_room", "rightSprite": "ui/sides_room_right", "color": [0.36, 0.43, 0.506, 1], "width": 1}]),
        obj("GodSpots", [], [obj("Throne", position=[0.55, 0, 0.95])]),
        god,
        obj("Opener", [{"component": "SceneOpener"}]),
        refusal_sound(),
        click_sound(),
        obj("Ads", [{"component": "InitAd"}]),
        obj("Rating", [{"component": "RatePopUpShower", "popUp": "RatePrompt"}]),
        obj("Music", [{"component": "AudioSource", "clip": "home_music", "loop": True, "playOnEnable": True, "volume": 0.8},
                      {"component": "MusicMaster", "type": "Music", "coof": 0.8},
                      {"component": "SoundManager", "save": True}]),
        obj("Canvas", [{"component": "Canvas"}], [
            balance("Canvas", "Cash", "ui/coin", 0, -40),
            balance("Canvas", "Stars", "ui/star_small", 1, -170),
            switch("MusicSwitch", "Music", "ui/music_on", "ui/music_off", -40),
            switch("SoundSwitch", "Sound", "ui/sound_on", "ui/sound_off", -210),
            judge_setting(),
            obj("Level", [rect((0.5,0),None,(0.5,0),(0,520),(520,96)), img(None, (1,1,1,0.7), ray=False)], [
                obj("Text", [fill(), text("LEVEL 1", 64, BROWN), {"component": "LevelText", "autoSet": True}])]),
            obj("Play", [rect((0.5,0),None,(0.5,0),(0,150),(310,310)), img("ui/button_play"),
                         dict(button(click("Opener", "SceneOpener", "Open", 1)), key="Enter")]),
            decorate_button(),
            wardrobe_button(),
            purchase_sparkle(),
        ]),
        main_tutorial(),
        rating_prompt(),
    ]}
    write("scenes/home.json", doc)


if __name__ == "__main__":
    main()
