"""Writes the home scene (build index 0): python3 tools/scenes/home.py"""
from scenekit import rect, img, text, obj, write


def switch(name, type_, on, off, x):
    return obj(name, [rect((1,1),None,(1,1),(x,-40),(150,150)), img(on),
                      {"component": "Button", "onClick": [{"target": "Canvas/" + name, "component": "MusicButton", "method": "ChangeState"}]},
                      {"component": "MusicButton", "type": type_, "disActive": off}])
def balance(name, icon, mode, y):
    return obj(name, [rect((0,1),None,(0,1),(40,y),(340,110)), img(None, (1,1,1,0.65), ray=False)], [
        obj("Icon", [rect((0,0.5),None,(0,0.5),(10,0),(90,90)), img(icon, ray=False)]),
        obj("Amount", [rect((0,0),(1,1),(0.5,0.5),(60,0),(-130,0)), text("0", 64, (0.35,0.22,0.05,1), "left"),
                       {"component": "MoneyShower", "showMode": mode, "text": "Canvas/%s/Amount" % name}])])
doc = {"objects": [
    obj("Main Camera", [{"component": "Camera", "fieldOfView": 50, "clearColor": [0.98, 0.9, 0.72, 1]}], tag="MainCamera",
        position=[0, 1.5, -8]),
    obj("Opener", [{"component": "SceneOpener"}]),
    obj("Music", [{"component": "AudioSource", "clip": "home_music", "loop": True, "playOnEnable": True, "volume": 0.8},
                  {"component": "MusicMaster", "type": "Music", "coof": 0.8},
                  {"component": "SoundManager", "save": True}]),
    obj("Canvas", [{"component": "Canvas"}], [
        obj("Room", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), img("ui/home_room", ray=False)]),
        balance("Cash", "ui/coin", 0, -40),
        balance("Stars", "ui/star_small", 1, -170),
        switch("MusicSwitch", "Music", "ui/music_on", "ui/music_off", -40),
        switch("SoundSwitch", "Sound", "ui/sound_on", "ui/sound_off", -210),
        obj("Title", [rect((0.5,1),None,(0.5,1),(0,-330),(900,300)), img("ui/intro_title", ray=False)]),
        obj("Level", [rect((0.5,0),None,(0.5,0),(0,620),(700,110)), img(None, (1,1,1,0.7), ray=False)], [
            obj("Text", [rect((0,0),(1,1),(0.5,0.5),(0,0),(0,0)), text("LEVEL 1", 72, (0.36,0.22,0.05,1)),
                         {"component": "LevelText", "autoSet": True}])]),
        obj("Play", [rect((0.5,0),None,(0.5,0),(0,200),(360,360)), img("ui/button_play"),
                     {"component": "Button", "onClick": [{"target": "Opener", "component": "SceneOpener", "method": "Open", "argument": 1}]}]),
    ]),
]}
write("scenes/home.json", doc)
