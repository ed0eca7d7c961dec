"""Small helpers for writing scene files: objects, components and UI rectangles as plain dicts."""
import json
import pathlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"


def write(relative, doc):
    path = ASSETS / relative
    path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n")
    print("wrote", path)


def rect(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), pos=(0,0), size=(100,100)):
    return {"component": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "anchoredPosition": list(pos), "size": list(size)}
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

