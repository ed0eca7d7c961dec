"""Writes the gate scene (build index 1): python3 tools/scenes/gate.py"""
from scenekit import rect, img, text, slide, obj, write, click, button, fill, click_sound, DIM, NAVY, DEEP_GREEN, WHITE


def cue(clip, watch, parameter=None, coof=0.6):
    """An effect that plays when its object comes into view, following the effects switch. The verdicts'
    sounds and Satan stand at 0.6, so that two of them over the music stay clear of full scale; the
    reward jingle, which the music must not cover, at 0.8."""
    c = [{"component": "AudioSource", "clip": clip}, {"component": "MusicMaster", "type": "Sound", "coof": coof},
         {"component": "SoundCue", "watch": watch}]
    if parameter:
        c[2]["parameter"] = parameter
    return c


def pause_button():
    """The header's round pause button at its left end, two bars on it; Escape presses it too."""
    bar = lambda x: obj("Bar" + ("L" if x < 0 else "R"), [rect((0.5,0.5),None,(0.5,0.5),(x,0),(18,52)), img(None, NAVY, ray=False)])
    return obj("Pause", [rect((0,0.5),None,(0,0.5),(14,0),(112,112)), img("ui/button_round"),
                         dict(button(click("Pause", "PauseMenu", "Pause")), key="Escape")], [bar(-16), bar(16)])


def setting(parent, name, y, key, what):
    """A pill in the pause panel that turns one of the player's settings on and off, saying which it is."""
    path = parent + name
    return obj(name, [rect((0.5,1),None,(0.5,0.5),(0,y),(700,104)), img(None, (1,1,1,0.9)),
                      button(click(path, "SettingSwitch", "Toggle")),
                      {"component": "SettingSwitch", "key": key, "label": path + "/Label",
                       "onText": what + ": ON", "offText": what + ": OFF"}],
               [obj("Label", [fill(), text(what + ": OFF", 44, NAVY)])])


def judge_buttons():
    """"Hell" and "Heaven" under the card, shown while their setting is on; the card then stands higher."""
    def one(name, label, x, colour, ink, method):
        return obj(name, [rect((x,0),None,(x,0),(40 if x == 0 else -40,14),(476,150)), img(None, colour),
                          button(click("UI/Canvas/Judge", "JudgeButtons", method))],
                   [obj("Label", [fill(), text(label, 64, ink)])])
    return obj("Judge", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)),
                         {"component": "JudgeButtons", "row": "UI/Canvas/Judge/Row", "card": "UI/Canvas/Card", "lift": 172}], [
        obj("Row", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0))], [
            one("Hell", "Hell", 0, (0.55,0.1,0.08,0.95), (1,0.93,0.85,1), "Hell"),
            one("Heaven", "Heaven", 1, (1,0.87,0.45,0.97), (0.36,0.22,0.05,1), "Heaven")], active=False)])


def pause_panel():
    """Over the dimmed gate while paused: Resume (Escape too), Home, and the home screen's switches."""
    def round_button(name, x, sprite, binding, extra=()):
        return obj(name, [rect((0.5,1),None,(0.5,0.5),(x,-560),(150,150)), img(sprite), button(binding)] + list(extra))
    def switch(name, x, type_, on, off):
        """The home screen's white switch pictures, on a round button of the panel's blue."""
        path = box + name + "/Icon"
        return obj(name, [rect((0.5,1),None,(0.5,0.5),(x,-560),(150,150)), img("ui/button_round", ray=False)],
                   [obj("Icon", [fill((0,0),(-24,-24)), img(on), button(click(path, "MusicButton", "ChangeState")),
                                 {"component": "MusicButton", "type": type_, "disActive": off}])])
    box = "Pause/Panel/Box/"
    return obj("Pause", [{"component": "PauseMenu", "panel": "Pause/Panel", "swipe": "Swipe"}], [
        obj("Panel", [{"component": "Canvas", "sortOrder": 14, "modal": True}], [
            obj("Dim", [fill(), img(None, (0.08,0.05,0.14,0.62))]),
            obj("Box", [rect((0.5,0.5),None,(0.5,0.5),(0,40),(900,1000)), img("ui/popup_result")], [
                obj("Title", [rect((0.5,1),None,(0.5,1),(0,-112),(700,90)), text("PAUSED", 68, NAVY)]),
                obj("Resume", [rect((0.5,1),None,(0.5,0.5),(0,-340),(560,180)), img("ui/button_next"),
                               dict(button(click("Pause", "PauseMenu", "Resume")), key="Escape")],
                    [obj("Label", [fill(), text("RESUME", 72, DEEP_GREEN)])]),
                round_button("Home", -220, "ui/button_home", click("Pause", "PauseMenu", "Home")),
                switch("MusicSwitch", 0, "Music", "ui/music_on", "ui/music_off"),
                switch("SoundSwitch", 220, "Sound", "ui/sound_on", "ui/sound_off"),
                setting(box, "JudgeSetting", -720, "JudgeButtons", "Hell/Heaven buttons"),
                setting(box, "MotionSetting", -850, "ReducedMotion", "Reduced motion"),
            ]),
        ], active=False),
    ])


def main():
    labels = ["No Horns", "No Tails", "No Devil Eyes", "No Crimes", "Halos"]
    icon_sprites = ["ui/icon_no_horns", "ui/icon_no_tails", "ui/icon_no_devil_eyes", "ui/icon_no_crimes", "ui/icon_halos"]

    header = obj("Header", [rect((0,1),(1,1),(0.5,1),(0,-24),(-48,140)), img("ui/header_bar", ray=False)], [
        obj("Level", [rect((0,0),(0.5,1),(0.5,0.5),(20,0),(0,0)), text("LEVEL 1", 58, (0.36,0.22,0.05,1)), {"component": "LevelText"}]),
        obj("Queue", [rect((0.5,0),(1,1),(0.5,0.5),(-20,0),(0,0)), text("QUEUE 1/3", 58, (0.36,0.22,0.05,1)), {"component": "QueueText"}]),
        pause_button(),
    ])
    bar = obj("Bar", [rect((0.5,1),None,(0.5,1),(0,-176),(560,22)),
                      {"component": "Slider", "minValue": 0, "maxValue": 3, "value": 0,
                       "backgroundColor": [1,1,1,0.55], "fillColor": [0.98,0.78,0.25,1]}, {"component": "QueueBar"}])
    # The souls still to judge, beside the bar on its left: the rule button stands under its right end.
    souls_left = obj("SoulsLeft", [rect((0.5,1),None,(1,0.5),(-296,-187),(190,48)), text("", 40, (0.36,0.22,0.05,1), "right"),
                                   {"component": "SoulsLeft", "characterTurn": "Queue"}])
    rules_button = obj("RulesButton", [rect((1,1),None,(1,1),(-28,-210),(150,150)), img("ui/button_round"),
        {"component": "Button", "onClick": [{"target": "UI/Canvas/Rules", "component": "AcceptList", "method": "ButtonView"}]}],
        [obj("Mark", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), text("?", 90, NAVY)])])
    # The shown icons stand centred in one row inside the frame (AcceptIcons spaces them).
    # A rule new at this stage carries a tag over its icon's top edge (AcceptIcons.MarkNew).
    def new_tag():
        return obj("Tag", [rect((0.5,1),None,(0.5,0.5),(0,0),(110,44)), img(None, (0.72,0.1,0.12,1), ray=False)],
                   [obj("Text", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), text("NEW", 38, WHITE)])], active=False)
    icons = [obj(l, [rect((0.5,0.5),None,(0.5,0.5),(0,0),(100,100)), img(s, ray=False)], [new_tag()]) for l, s in zip(labels, icon_sprites)]
    # Everything stays inside the scroll's gold frame: y 90..510 of its 600 from the top, x 113..747 of 860.
    # Spread, its upper roller stays below the rules button, which the narrowest screens put over the scroll.
    rules = obj("Rules", [rect((0.5,1),None,(0.5,1),(0,700),(860,600)), img("ui/panel_rules"),
        {"component": "AcceptList", "bunded": "UI/Canvas/Card", "view": "UI/Canvas/Rules/List", "animator": "UI/Canvas/Rules",
         "ruleButton": "UI/Canvas/RulesButton"},
        slide("Show", True, [0,700], [0,-370])], [
        obj("Title", [rect((0,1),(1,1),(0.5,1),(0,-100),(-240,70)), text("RULES", 60, (0.45,0.28,0.05,1))]),
        obj("List", [rect((0,1),(1,1),(0.5,1),(20,-176),(-300,222)), text("", 52, (0.2,0.14,0.08,1), "topLeft")]),
        obj("Icons", [rect((0,0),None,(0,0.5),(113,150),(634,100)), {"component": "AcceptIcons", "spacing": 130,
                      "icons": ["UI/Canvas/Rules/Icons/" + l for l in labels]}], icons),
    ], tag="ListAccept")
    photo_layers = [("Siluet", "souls/photo_silhouette_male"), ("Nose", "souls/photo_nose_male"),
                    ("ShirtMale", "souls/photo_shirt_male"), ("ShirtFemale", "souls/photo_shirt_female"),
                    ("Hair", "souls/hair_m0"), ("Brows", "souls/photo_brows")]
    photo = obj("Photo", [rect((0,0.5),None,(0,0.5),(44,0),(256,320)), img(None, (0.93,0.93,0.95,1), ray=False),
        {"component": "CardPhoto", "siluets": ["souls/photo_silhouette_male", "souls/photo_silhouette_female"],
         "noses": ["souls/photo_nose_male", "souls/photo_nose_female"],
         "siluet": "UI/Canvas/Card/Photo/Siluet", "nose": "UI/Canvas/Card/Photo/Nose", "hair": "UI/Canvas/Card/Photo/Hair",
         "brows": "UI/Canvas/Card/Photo/Brows", "eyes": "UI/Canvas/Card/Photo/Eyes", "mounth": "UI/Canvas/Card/Photo/Mouth",
         "shirts": ["UI/Canvas/Card/Photo/ShirtMale", "UI/Canvas/Card/Photo/ShirtFemale"]}],
        [obj(n, [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), img(sp, ray=False)]) for n,sp in photo_layers] + [
         obj("Eyes", [rect((0.5,1),None,(0.5,0.5),(0,-154),(96,48)), img(None, ray=False)]),
         obj("Mouth", [rect((0.5,1),None,(0.5,0.5),(0,-197),(56,28)), img(None, ray=False)])])
    # The text stays in the card's plain part (x 330..920 of 960, under the band) with a margin all round;
    # a name too wide for one line makes the card's font smaller (lineWidth is the text's width).
    card = obj("Card", [rect((0.5,0),None,(0.5,0),(0,-620),(960,480)), img("ui/panel_card"),
        {"component": "IdCardViewer", "bunded": "UI/Canvas/Rules", "txt": "UI/Canvas/Card/Text", "animator": "UI/Canvas/Card",
         "cardPhoto": "UI/Canvas/Card/Photo", "lineWidth": 560},
        slide("Show", True, [0,36], [0,-620])], [
        photo,
        obj("Text", [rect((0,0),(1,1),(0.5,0.5),(146,-20),(-400,-120)), text("", 54, (0.15,0.12,0.1,1), "left")]),
    ], tag="IdCard")
    # The glows slide in from the window's edges, over the side art of a wide window too.
    def shine(name, heaven):
        side = 1 if heaven else 0
        return obj(name, [rect((side,0),(side,1),(side,0.5),(0,0),(560,0),window=True), img("ui/shine_heaven" if heaven else "ui/shine_hell", ray=False),
                          {"component": "Shines", "isHeaven": heaven, "speed": 2600, "hidden": [1100 if heaven else -1100, 0]}]
                     + cue("heaven" if heaven else "hell", 1),
                   [obj("Rays", [rect((0.5,0.5),None,(0.5,0.5),(-120 if heaven else 120, 0),(900,900)),
                                 img("ui/rays_heaven" if heaven else "ui/rays_hell", (1,1,1,0.7), ray=False),
                                 {"component": "ShineAnimation", "directSpeed": 0.08 if heaven else -0.08}])])
    # Satan rises from the screen's lower edge, where his shoulders run off; he never ends mid-screen.
    satan = obj("Satan", [rect((0.5,0),None,(0.5,0),(0,-800),(760,760),window=True), img("ui/satan", ray=False), {"component": "Satan"},
                          slide("View", True, [0,0], [0,-800], 0.25)] + cue("satan", 0, "View"))
    # While Satan is up, why the verdict was wrong: under the hint, over the gate, where no soul stands
    # and clear of the rule button; gone before the next card slides up.
    verdict = obj("Verdict", [rect((0.5,1),None,(0.5,0.5),(0,-365),(680,110)),
                              {"component": "VerdictLine", "text": "UI/Canvas/Verdict/Pill/Text"}],
                  [obj("Pill", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), img(None, (0.5,0.04,0.08,1), ray=False)],
                       [obj("Text", [rect((0,0),(1,1),(0.5,0.5),(0,0),(-40,0)), text("", 60, WHITE)])])])
    # A right verdict's tick, in the same place.
    right_sign = obj("RightSign", [rect((0.5,1),None,(0.5,0.5),(0,-370),(160,160)), {"component": "RightSign"}],
                     [obj("Tick", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), img("ui/tick", ray=False)])])
    hand = obj("Hand", [rect((0.5,0.5),None,(0.5,0.5),(0,-120),(230,230)),
        {"component": "Animator", "parameters": {"Left": False}, "clips": [
            {"when": "Left", "is": False, "loop": True, "tracks": [
                {"property": "anchoredPosition", "keys": [[0,[-140,-120]],[0.9,[140,-120]],[1.2,[140,-120]]]},
                {"target": "Right", "property": "active", "keys": [[0,1]]}, {"target": "LeftHand", "property": "active", "keys": [[0,0]]}]},
            {"when": "Left", "is": True, "loop": True, "tracks": [
                {"property": "anchoredPosition", "keys": [[0,[140,-120]],[0.9,[-140,-120]],[1.2,[-140,-120]]]},
                {"target": "Right", "property": "active", "keys": [[0,0]]}, {"target": "LeftHand", "property": "active", "keys": [[0,1]]}]}]},
        {"component": "TutorialHand"}],
        [obj("Right", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), img("ui/hand", ray=False)]),
         obj("LeftHand", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), img("ui/hand_left", ray=False)], active=False)], active=False)
    stars = [obj("Star%d" % (i+1), [rect((0.5,0.5),None,(0.5,0.5),(-230 + 230*i, 90 if i != 1 else 130),(200,200)), img("ui/star_off", ray=False)]) for i in range(3)]
    # Shown and hidden with the result popup, right under it: the game behind it dimmed.
    result_dim = obj("ResultDim", [fill(window=True), img(None, DIM)], active=False)
    result = obj("Result", [rect((0.5,0.5),None,(0.5,0.5),(0,60),(900,1000)), img("ui/popup_result"),
        {"component": "PopUpWon", "dim": "UI/Canvas/ResultDim", "queueText": "UI/Canvas/Result/Queue", "levelText": "UI/Canvas/Result/Level",
         "money": "UI/Canvas/Result/Money/Amount", "StarActive": "ui/star_on", "StarDisable": "ui/star_off",
         "stars": ["UI/Canvas/Result/Stars/Star1", "UI/Canvas/Result/Stars/Star2", "UI/Canvas/Result/Stars/Star3"],
         "mistakesText": "UI/Canvas/Result/Mistakes"}]
        + cue("reward", 2, coof=0.8), [
        obj("Level", [rect((0.5,1),None,(0.5,1),(0,-112),(700,90)), text("LEVEL 1", 68, NAVY), {"component": "LevelText"}]),
        obj("Queue", [rect((0.5,1),None,(0.5,1),(0,-250),(800,70)), text("QUEUE 1/3", 54, (0.4,0.3,0.2,1)), {"component": "QueueText"}]),
        obj("Stars", [rect((0.5,0.5),None,(0.5,0.5),(0,-50),(800,300))], stars),
        obj("Mistakes", [rect((0.5,0.5),None,(0.5,0.5),(0,-95),(700,50)), text("", 42, (0.4,0.3,0.2,1))]),
        obj("Money", [rect((0.5,0.5),None,(0.5,0.5),(0,-185),(400,110))], [
            obj("Coin", [rect((0,0.5),None,(0,0.5),(40,0),(96,96)), img("ui/coin", ray=False)]),
            obj("Amount", [rect((0,0),(1,1),(0.5,0.5),(80,0),(-160,0)), text("0", 76, (0.45,0.3,0.05,1), "left")])]),
        obj("Next", [rect((0.5,0),None,(0.5,0),(0,70),(560,180)), img("ui/button_next"),
                     {"component": "Button", "key": "Enter", "onClick": [{"target": "UI/Canvas/Result/Next", "component": "NextLevelButton", "method": "Nexts"}]},
                     {"component": "NextLevelButton"}],
            [obj("Label", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), text("NEXT", 72, DEEP_GREEN)])]),
    ])
    def glow(name, heaven):
        """The drag's side, lit as far as the drag has gone toward a swipe (DragLean sets its opacity)."""
        side = 1 if heaven else 0
        return obj(name, [rect((side,0),(side,1),(side,0.5),(0,0),(420,0),window=True),
                          img("ui/shine_heaven" if heaven else "ui/shine_hell", (1,1,1,0), ray=False)])
    ui = obj("UI", [], [obj("Canvas", [{"component": "Canvas"}], [glow("HellGlow", False), glow("HeavenGlow", True),
                                                                   shine("HellShine", False), shine("HeavenShine", True), header, bar,
                                                                   souls_left, rules, card, judge_buttons(), hand, satan, verdict,
                                                                   right_sign, rules_button, result_dim, result])])
    intro = obj("IntroCanvas", [{"component": "Canvas", "sortOrder": 10}], [
        # Opaque: the camera is off during the intro, so nothing else covers what the screen held before.
        # A tap on it skips the intro for a player who has seen it once (OpenPlay.Skip).
        obj("Title", [fill(window=True), img(None, (0.1,0.08,0.2,1)),
                      button(click("Intro", "OpenPlay", "Skip"))],
            [obj("Logo", [rect((0.5,0.5),None,(0.5,0.5),(0,220),(900,300)), img("ui/intro_title", ray=False)])]),
        obj("Hint", [rect((0.5,1),None,(0.5,1),(0,-212),(640,76)), img(None, (1,1,1,0.6), ray=False), {"component": "HintLine", "rules": "UI/Canvas/Rules",
                                                                                "covers": ["IntroCanvas/Title", "UI/Canvas/ResultDim"]}],
            [obj("Text", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), text("Tap: card    \u2190 hell    heaven \u2192", 40, (0.3,0.2,0.1,1))])]),
    ])
    painter = obj("Painter", [{"component": "Painter", "skins": [[1.0, 0.84, 0.72, 1], [0.98, 0.86, 0.68, 1], [0.56, 0.37, 0.25, 1]],
        "maleMounths": ["souls/mouth_male_smile", "souls/mouth_male_great", "souls/mouth_male_bad"],
        "femaleMounths": ["souls/mouth_female_smile", "souls/mouth_female_great", "souls/mouth_female_bad"],
        "maleEyes": ["souls/eyes_male_0", "souls/eyes_male_1"], "femaleEyes": ["souls/eyes_female_0", "souls/eyes_female_1"],
        "asianEyes": ["souls/eyes_asian_0", "souls/eyes_asian_1"], "devilEyes": ["souls/eyes_devil_0", "souls/eyes_devil_1"]}])
    camera = obj("Main Camera", [{"component": "Camera", "fieldOfView": 50, "clearColor": [0.62, 0.8, 0.97, 1]},
        {"component": "AudioSource", "clip": "gate_intro", "volume": 1},
        {"component": "VolumeMaster", "audioSource": "Main Camera"},
        {"component": "CameraController"},
        {"component": "CameraRatio", "ratios": [1.0, 1.6, 1.9], "viewOfField": [52, 50, 56]}],
        tag="MainCamera", position=[0, 2.3, -4.6], rotation=[15, 0, 0])
    # The still backdrop behind the queue: the renderer draws it once into a picture of the screen's size.
    world3d = [
        # A pale cloud ground; the floor picture's haze blends the cloud strip's front row into it, and its
        # path and puffs fill the ground that tall screens show. Its far edge ends at the strip.
        obj("Ground", [{"component": "MeshRenderer", "mesh": [{"primitive": "box", "size": [24, 0.2, 30]}],
                        "material": {"_Color": [0.933, 0.949, 0.984, 1]}, "backdrop": True}], position=[0, -0.1, 8]),
        obj("Floor", [{"component": "PictureRenderer", "sprite": "ui/cloud_floor", "size": [9, 14], "backdrop": True}],
            position=[0, 0.01, -2.0], rotation=[90, 0, 0]),
        obj("Gate", [{"component": "PictureRenderer", "sprite": "ui/gate", "size": [7, 7], "backdrop": True}],
            position=[0, 2.6, 6.5], rotation=[0, 180, 0]),
        obj("Clouds", [{"component": "PictureRenderer", "sprite": "ui/clouds", "size": [12, 3], "backdrop": True}],
            position=[0, 0.5, 5.0], rotation=[0, 180, 0]),
    ]
    doc = {"objects": [camera] + world3d + [
        painter,
        # Beside the stage on a wide window: the gate's sky.
        obj("Sides", [{"component": "StageSides", "sprite": "ui/sides_sky", "color": [0.84, 0.855, 0.88, 1], "width": 1}]),
        obj("Queue", [{"component": "CharacterBuilder", "body": "templates/soul"},
                      {"component": "CharacterTurn", "tutorialHand": "UI/Canvas/Hand", "delay": 1}]),
        # The head soul leans into a drag, and the drag's side glows, before the swipe fires.
        obj("Swipe", [{"component": "Swipe"},
                      {"component": "DragLean", "swipe": "Swipe", "queue": "Queue",
                       "heavenGlow": "UI/Canvas/HeavenGlow", "hellGlow": "UI/Canvas/HellGlow"}]),
        # Every second press of the next-level button brings an interstitial advertisement.
        obj("Ads", [{"component": "InitAd"}, {"component": "QueueAd"}]),
        # The home scene's music lives on across scenes; the gate plays its own.
        obj("HomeMusicStop", [{"component": "SoundManager", "destroy": True}]),
        click_sound(),
        ui, intro, pause_panel(),
        obj("GameHandler", [{"component": "GameHandler", "characterTurn": "Queue", "queueText": "UI/Canvas/Header/Queue",
                             "levelText": "UI/Canvas/Header/Level", "queueBar": "UI/Canvas/Bar"}]),
        obj("Intro", [{"component": "OpenPlay", "acceptList": "UI/Canvas/Rules", "swiperControle": "Swipe", "ToDelete": "IntroCanvas/Title",
                       "UiObject": "UI", "PopUp": "IntroCanvas/Hint", "audioSource": "Main Camera", "intro": "gate_intro", "loop": "gate_music"}]),
    ]}
    write("scenes/gate.json", doc)


if __name__ == "__main__":
    main()
