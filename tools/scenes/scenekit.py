"""Small helpers for writing scene files: objects, components and UI rectangles as plain dicts."""
import json
import pathlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
BROWN = (0.36, 0.22, 0.05, 1)  # the text colour on cream panels
WHITE = (1, 1, 1, 1)
NAVY = (0.1, 0.18, 0.36, 1)  # marks on the round sky-blue buttons
DEEP_GREEN = (0.08, 0.24, 0.06, 1)  # labels on the green buttons


def write(relative, doc):
    path = ASSETS / relative
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    print("wrote", path)


def rect(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), pos=(0,0), size=(100,100), window=False):
    """A UiRect; `window` lays it out on the whole window (over the side art of a wide one), not its parent."""
    r = {"component": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
         "anchoredPosition": list(pos), "size": list(size)}
    if window: r["onWindow"] = True
    return r
def img(sprite=None, color=(1,1,1,1), ray=True):
    c = {"component": "Image", "color": list(color)}
    if sprite: c["sprite"] = sprite
    if not ray: c["raycastTarget"] = False
    return c
def text(t, size=56, color=(0.15,0.12,0.1,1), align="center"):
    return {"component": "Text", "text": t, "fontSize": size, "color": list(color), "alignment": align}
def slide(param, shown_is, at_true, at_false, seconds=0.35):
    return {"component": "Animator", "parameters": {param: False}, "clips": [
        {"when": param, "is": True, "tracks": [{"property": "anchoredPosition", "keys": [[0, at_false], [seconds, at_true]]}]},
        {"when": param, "is": False, "tracks": [{"property": "anchoredPosition", "keys": [[0, at_true], [seconds, at_false]]}]}]}
def obj(name, comps=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if comps: o["components"] = list(comps)
    if children: o["children"] = list(children)
    return o

def click(target, component, method, argument=None):
    """One onClick binding of a Button."""
    b = {"target": target, "component": component, "method": method}
    if argument is not None: b["argument"] = argument
    return b
def button(*bindings):
    return {"component": "Button", "onClick": list(bindings)}
def fill(pos=(0,0), size=(0,0), window=False):
    """A rectangle stretched over its parent (or the whole window); a negative `size` insets it."""
    return rect((0,0),(1,1),(0.5,0.5),pos,size,window)


# What a popup dims the screen behind it with: the whole window, side art included.
DIM = (0.1, 0.06, 0.15, 0.55)


def dim(catches=True):
    return obj("Dim", [fill(window=True), img(None, DIM, ray=catches)])
def balance(path, name, icon, mode, y, width=340):
    """A balance plate at the top left: icon and amount, kept current by MoneyShower (0 cash, 1 stars)."""
    return obj(name, [rect((0,1),None,(0,1),(40,y),(width,110)), img(None, (1,1,1,0.65), ray=False)], [
        obj("Icon", [rect((0,0.5),None,(0,0.5),(10,0),(90,90)), img(icon, ray=False)]),
        obj("Amount", [fill((60,0),(-130,0)), text("0", 64, (0.35,0.22,0.05,1), "left"),
                       {"component": "MoneyShower", "showMode": mode, "text": "%s/%s/Amount" % (path, name)}])])
def home_button(y=-40):
    """The round way home at the top right, opening scene 0 through the scene's Opener."""
    return obj("Home", [rect((1,1),None,(1,1),(-40,y),(150,150)), img("ui/button_home"),
                        button(click("Opener", "SceneOpener", "Open", 0))])


def refusal_sound(name="Denied"):
    """The sound a press that can do nothing now makes, following the effects switch."""
    return obj(name, [{"component": "AudioSource", "clip": "denied"}, {"component": "MusicMaster", "type": "Sound", "coof": 0.9}])


def click_sound():
    """The click of every button, following the effects switch; it lives on across scenes, so every scene
    holds one for the case it is the first."""
    return obj("Click", [{"component": "AudioSource", "clip": "click"}, {"component": "MusicMaster", "type": "Sound", "coof": 0.9},
                         {"component": "ClickSound"}])


def purchase_sparkle(size=300):
    """What a purchase plays over the item bought: a flourish, following the effects switch, and a
    sparkle; the last element of its canvas, so it shows over the rest."""
    return obj("Sparkle", [rect((0,0),None,(0.5,0.5),(0,0),(size,size)), img("ui/sparkle", ray=False),
                           {"component": "AudioSource", "clip": "purchase"},
                           {"component": "MusicMaster", "type": "Sound", "coof": 0.9}, {"component": "PurchaseSparkle"}])


def note(name, line, pos, size=(620, 96), anchor=(0.5, 0.5), opacity=0.85):
    """A short line on a dark pill that a Refusal shows for a moment; hidden until then. An opaque one
    covers what it stands over."""
    return obj(name, [rect(anchor, None, (0.5, 0.5), pos, size), img(None, (0.16, 0.1, 0.2, opacity), ray=False)],
               [obj("Text", [fill((0, 0), (-24, 0)), text(line, 44, WHITE)])], active=False)


def refusal(note_path, sound_path="Denied"):
    return {"component": "Refusal", "note": note_path, "sound": sound_path}
