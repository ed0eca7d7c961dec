"""Writes God's room (templates/room.json), shared by the home and the decoration scenes:
python3 tools/scenes/room.py

The room is seen from +z looking towards -z, so a positive screen x is a negative world x. Every item
stands in the room in three variants at the same place; the room's StuffHolder lists them in buying
order. ITEMS also feeds the decoration scene's choice panels (icons, colours, fields of view).
"""
from collections import namedtuple

from scenekit import obj, write

PLUM = (0.23, 0.16, 0.25, 1)
WOOD = (0.62, 0.42, 0.26, 1)
DARK_WOOD = (0.45, 0.29, 0.18, 1)
BRASS = (0.86, 0.7, 0.32, 1)
CREAM = (0.99, 0.95, 0.86, 1)


def mesh(name, shapes, color, children=(), **kw):
    """One coloured part: a MeshRenderer with its primitive shapes."""
    return obj(name, [{"component": "MeshRenderer", "mesh": list(shapes), "material": {"_Color": list(color)}}],
               children, **kw)


def box(x, y, z, at=(0, 0, 0)):
    return {"primitive": "box", "size": [x, y, z], "offset": list(at)}


def cyl(r, h, at=(0, 0, 0), seg=20):
    return {"primitive": "cylinder", "radius": r, "height": h, "offset": list(at), "segments": seg}


def sphere(r, at=(0, 0, 0)):
    return {"primitive": "sphere", "radius": r, "offset": list(at)}


def cone(r, h, at=(0, 0, 0), seg=20):
    return {"primitive": "cone", "radius": r, "height": h, "offset": list(at), "segments": seg}


def torus(r, t, at=(0, 0, 0)):
    return {"primitive": "torus", "radius": r, "tube": t, "offset": list(at), "segments": 28}


# --- the eight items, one builder per item taking its variant's colours -----------------------------

def rug(v, c):
    parts = [mesh("Cloth", [cyl(0.97, 0.02, (0, 0.01, 0), 32)], c[0]),
             mesh("Border", [torus(0.92, 0.04, (0, 0.025, 0))], c[1])]
    if v == 2:  # the advertisement variant is the fanciest one: a second ring and a star in the middle
        parts.append(mesh("Inner", [torus(0.5, 0.035, (0, 0.025, 0))], c[1]))
        parts.append(mesh("Centre", [cyl(0.25, 0.03, (0, 0.02, 0), 5)], c[1]))
    return parts


def sofa(v, c):
    parts = [mesh("Seat", [box(2.2, 0.42, 0.8, (0, 0.33, 0))], c[0]),
             mesh("Back", [box(2.2, 0.75, 0.22, (0, 0.8, -0.33))], c[0]),
             mesh("Arms", [box(0.24, 0.62, 0.84, (1.12, 0.43, 0)), box(0.24, 0.62, 0.84, (-1.12, 0.43, 0))], c[1]),
             mesh("Legs", [box(0.1, 0.12, 0.1, (x, 0.06, z)) for x in (-1.0, 1.0) for z in (-0.3, 0.3)], DARK_WOOD)]
    if v >= 1:
        parts.append(mesh("Cushions", [box(0.5, 0.42, 0.14, (x, 0.75, -0.18)) for x in (-0.6, 0.6)], c[1]))
    if v == 2:
        parts.append(mesh("Tassels", [sphere(0.06, (x, 1.2, -0.33)) for x in (-1.1, -0.55, 0, 0.55, 1.1)], BRASS))
    return parts


def lamp(v, c):
    parts = [mesh("Foot", [cyl(0.22, 0.05, (0, 0.025, 0))], c[1]),
             mesh("Pole", [cyl(0.035, 1.7, (0, 0.85, 0), 10)], c[1]),
             mesh("Bulb", [sphere(0.1, (0, 1.72, 0))], (1, 0.97, 0.8, 1))]
    if v == 1:
        parts.append(mesh("Shade", [cyl(0.3, 0.38, (0, 1.78, 0))], c[0]))
    else:
        parts.append(mesh("Shade", [cone(0.36, 0.45, (0, 1.82, 0))], c[0]))
    if v == 2:
        parts.append(mesh("Fringe", [torus(0.33, 0.03, (0, 1.61, 0))], BRASS))
    return parts


def table(v, c):
    parts = [mesh("Top", [cyl(0.42, 0.06, (0, 0.62, 0), 28)], c[0]),
             mesh("Leg", [cyl(0.05, 0.6, (0, 0.3, 0), 10), cyl(0.22, 0.04, (0, 0.02, 0))], c[1])]
    if v == 0:
        parts.append(mesh("Cup", [cyl(0.07, 0.12, (0.1, 0.71, 0.05), 12)], CREAM))
    elif v == 1:
        parts.append(mesh("Books", [box(0.34, 0.07, 0.24, (0, 0.69, 0)), box(0.3, 0.06, 0.22, (0.02, 0.75, 0))], (0.3, 0.5, 0.75, 1)))
    else:
        parts.append(mesh("Bowl", [sphere(0.14, (0, 0.72, 0))], BRASS))
        parts.append(mesh("Fruit", [sphere(0.07, (x, 0.84, z)) for x, z in ((0.05, 0), (-0.05, 0.04), (0, -0.05))], (0.9, 0.3, 0.25, 1)))
    return parts


def plant(v, c):
    pot = mesh("Pot", [cyl(0.26, 0.45, (0, 0.225, 0)), torus(0.26, 0.04, (0, 0.45, 0))], c[1])
    if v == 0:  # a round bush
        leaves = mesh("Leaves", [sphere(0.42, (0, 0.85, 0)), sphere(0.3, (0.22, 1.05, 0.05)), sphere(0.28, (-0.2, 1.1, -0.05))], c[0])
    elif v == 1:  # a tall cactus
        leaves = mesh("Leaves", [{"primitive": "capsule", "radius": 0.16, "height": 1.1, "offset": [0, 0.95, 0]},
                                 {"primitive": "capsule", "radius": 0.09, "height": 0.45, "offset": [0.24, 1.05, 0]},
                                 {"primitive": "capsule", "radius": 0.09, "height": 0.4, "offset": [-0.22, 0.9, 0]}], c[0])
    else:  # a little palm of cones, with flowers
        leaves = mesh("Leaves", [cone(0.5, 0.5, (0, 1.0, 0)), cone(0.4, 0.45, (0, 1.35, 0)), cone(0.3, 0.4, (0, 1.65, 0))], c[0],
                      [mesh("Flowers", [sphere(0.07, (x, y, 0.3)) for x, y in ((0.2, 1.05), (-0.25, 1.2), (0.1, 1.45))], (1, 0.55, 0.75, 1))])
    return [pot, leaves]


def painting(v, c):
    frame = BRASS if v == 2 else c[1]
    parts = [mesh("Frame", [box(1.25, 0.95, 0.06, (0, 0, 0))], frame),
             mesh("Canvas", [box(1.05, 0.75, 0.02, (0, 0, 0.035))], c[0])]
    if v == 0:  # hills under a sun
        # Low hills that stay inside the canvas (its lower edge is 0.375 below the middle).
        parts.append(mesh("Hills", [sphere(0.16, (-0.22, -0.2, 0.03)), sphere(0.2, (0.2, -0.16, 0.03))], (0.45, 0.72, 0.4, 1)))
        parts.append(mesh("Sun", [cyl(0.12, 0.02, seg=16)], (1, 0.85, 0.3, 1), position=[0.28, 0.18, 0.05], rotation=[90, 0, 0]))
    elif v == 1:  # a sea with a sail
        parts.append(mesh("Sea", [box(1.05, 0.3, 0.02, (0, -0.22, 0.05))], (0.25, 0.5, 0.8, 1)))
        parts.append(mesh("Sail", [cone(0.14, 0.3, (0, 0.02, 0.06), 3)], CREAM))
    else:  # God's own portrait: a halo over a smiling face
        parts.append(mesh("Face", [sphere(0.2, (0, -0.05, 0.04))], (1, 0.86, 0.72, 1)))
        parts.append(mesh("Halo", [torus(0.2, 0.03, (0, 0.24, 0.05))], (1, 0.88, 0.3, 1)))
    return parts


def shelf(v, c):
    parts = [mesh("Case", [box(1.0, 1.9, 0.06, (0, 0.95, -0.17)), box(0.06, 1.9, 0.4, (0.47, 0.95, 0)),
                           box(0.06, 1.9, 0.4, (-0.47, 0.95, 0))] + [box(1.0, 0.05, 0.4, (0, y, 0)) for y in (0.03, 0.5, 1.0, 1.5, 1.9)], c[1])]
    books = []
    for row, y in enumerate((0.27, 0.77, 1.27)):
        for i in range(6 if v != 1 else 4):
            books.append(box(0.1, 0.36 - 0.03 * ((i + row) % 3), 0.26, (-0.33 + i * 0.13, y - 0.015 * ((i + row) % 3), 0.02)))
    parts.append(mesh("Books", books, c[0]))
    if v == 2:
        parts.append(mesh("Globe", [sphere(0.15, (0.2, 1.72, 0))], (0.3, 0.6, 0.9, 1)))
    if v == 1:
        parts.append(mesh("Vase", [cyl(0.09, 0.3, (0.3, 0.68, 0))], CREAM))
    return parts


def clock(v, c):
    parts = [mesh("Case", [box(0.55, 2.0, 0.35, (0, 1.0, 0)), box(0.65, 0.12, 0.4, (0, 2.02, 0))], c[1]),
             mesh("Face", [cyl(0.2, 0.03, seg=24)], CREAM, position=[0, 1.6, 0.19], rotation=[90, 0, 0]),
             mesh("Hands", [box(0.03, 0.15, 0.01, (0, 0.06, 0)), box(0.11, 0.03, 0.01, (0.05, 0, 0))], PLUM, position=[0, 1.6, 0.21]),
             mesh("Pendulum", [cyl(0.012, 0.5, (0, -0.25, 0), 8), cyl(0.09, 0.02, (0, -0.52, 0), 16)], c[0],
                  position=[0, 1.2, 0.18])]
    if v == 2:
        parts.append(mesh("Crown", [sphere(0.09, (0, 2.16, 0)), cone(0.1, 0.2, (0.22, 2.14, 0)), cone(0.1, 0.2, (-0.22, 2.14, 0))], BRASS))
    return parts


# One room item: its builder, cash cost, shop icon, where it stands (world) and its rotation, the height
# the decoration camera looks at and its field of view there, and per variant (main colour, trim colour).
Item = namedtuple("Item", "name build cost icon where rotation centre fov colours")
ITEMS = [Item(*fields) for fields in [
    ("Rug", rug, 60, "ui/item_rug", (0, 0, 0.7), (0, 0, 0), 0, 34,
     [((0.85, 0.3, 0.3, 1), (0.98, 0.85, 0.5, 1)), ((0.3, 0.55, 0.85, 1), (0.95, 0.95, 1, 1)), ((0.55, 0.25, 0.65, 1), (1, 0.82, 0.3, 1))]),
    ("Sofa", sofa, 100, "ui/item_sofa", (0, 0, -1.95), (0, 0, 0), 0.6, 30,
     [((0.3, 0.65, 0.65, 1), (0.22, 0.5, 0.5, 1)), ((0.95, 0.72, 0.25, 1), (0.85, 0.45, 0.2, 1)), ((0.95, 0.5, 0.65, 1), (0.8, 0.3, 0.5, 1))]),
    ("Lamp", lamp, 140, "ui/item_lamp", (-1.7, 0, -2.0), (0, 0, 0), 1.0, 26,
     [((0.98, 0.9, 0.6, 1), PLUM), ((0.5, 0.8, 0.6, 1), DARK_WOOD), ((0.95, 0.45, 0.5, 1), BRASS)]),
    ("Table", table, 180, "ui/item_table", (-1.3, 0, 0.35), (0, 0, 0), 0.5, 22,
     [(WOOD, DARK_WOOD), ((0.95, 0.95, 0.95, 1), (0.5, 0.5, 0.55, 1)), ((0.3, 0.25, 0.3, 1), BRASS)]),
    ("Plant", plant, 220, "ui/item_plant", (1.8, 0, 0.9), (0, 0, 0), 0.8, 24,
     [((0.35, 0.7, 0.35, 1), (0.85, 0.5, 0.35, 1)), ((0.45, 0.75, 0.5, 1), (0.95, 0.9, 0.8, 1)), ((0.3, 0.62, 0.4, 1), (0.4, 0.55, 0.85, 1))]),
    ("Painting", painting, 260, "ui/item_painting", (0, 2.35, -2.45), (0, 0, 0), 0, 22,
     [((0.7, 0.88, 0.98, 1), WOOD), ((0.85, 0.92, 0.98, 1), PLUM), ((0.98, 0.9, 0.75, 1), BRASS)]),
    ("Shelf", shelf, 300, "ui/item_shelf", (-1.95, 0, -0.85), (0, 90, 0), 1.0, 28,
     [((0.8, 0.35, 0.3, 1), WOOD), ((0.35, 0.45, 0.75, 1), (0.95, 0.95, 0.95, 1)), ((0.55, 0.3, 0.6, 1), DARK_WOOD)]),
    ("Clock", clock, 340, "ui/item_clock", (1.8, 0, -2.15), (0, -25, 0), 1.45, 20,
     [(BRASS, DARK_WOOD), ((0.75, 0.75, 0.8, 1), (0.95, 0.93, 0.88, 1)), (BRASS, (0.4, 0.2, 0.45, 1))]),
]]


def room():
    """The room's template root: the fixed shell, then the items."""
    # The floor and the walls run on past the camera, so a tall screen never sees where they end.
    shell = obj("Shell", [], [
        mesh("Floor", [box(4.6, 0.1, 12.0)], (0.86, 0.7, 0.52, 1), position=[0, -0.05, 3.5]),
        mesh("Boards", [box(0.02, 0.005, 12.0, (x, 0.001, 0)) for x in (-1.5, -0.75, 0.75, 1.5)], (0.75, 0.58, 0.42, 1),
             position=[0, 0, 3.5]),
        mesh("BackWall", [box(4.6, 3.8, 0.1)], (0.72, 0.84, 0.96, 1), position=[0, 1.9, -2.55]),
        mesh("LeftWall", [box(0.1, 3.8, 12.0)], (0.66, 0.79, 0.93, 1), position=[2.3, 1.9, 3.5]),
        mesh("RightWall", [box(0.1, 3.8, 12.0)], (0.66, 0.79, 0.93, 1), position=[-2.3, 1.9, 3.5]),
        mesh("Skirting", [box(4.6, 0.14, 0.04, (0, 0.07, -2.49)), box(0.04, 0.14, 12.0, (2.24, 0.07, 3.5)),
                          box(0.04, 0.14, 12.0, (-2.24, 0.07, 3.5))], (0.98, 0.97, 0.94, 1)),
        mesh("Window", [box(1.0, 1.1, 0.04)], (0.98, 0.97, 0.94, 1), [
            mesh("Sky", [box(0.86, 0.96, 0.02, (0, 0, 0.02))], (0.55, 0.8, 1, 1)),
            mesh("Cloud", [sphere(0.12, (-0.12, -0.15, 0.03)), sphere(0.16, (0.05, -0.12, 0.03)), sphere(0.11, (0.2, -0.16, 0.03))],
                 (1, 1, 1, 1)),
            mesh("Bars", [box(0.04, 0.96, 0.03, (0, 0, 0.04)), box(0.86, 0.04, 0.03, (0, 0, 0.04))], (0.98, 0.97, 0.94, 1)),
        ], position=[-1.45, 2.2, -2.48]),
    ])
    items, stuffs = [], []
    for item in ITEMS:
        # A variant object stands at the item's middle, since the decoration camera turns to look at
        # variant 0; its model hangs below it, back at the floor.
        variants = [obj("Variant%d" % v, [], [obj("Model", [], item.build(v, item.colours[v]), position=[0, -item.centre, 0])],
                        active=False, position=[0, item.centre, 0]) for v in range(3)]
        path = "Room/Items/" + item.name
        items.append(obj(item.name, [{"component": "Stuff", "cost": item.cost,
                                      "variants": ["%s/Variant%d" % (path, v) for v in range(3)]}],
                         variants, position=list(item.where), rotation=list(item.rotation)))
        stuffs.append(path)
    return obj("Room", [{"component": "StuffHolder", "stuffs": stuffs}], [shell, obj("Items", [], items)])


if __name__ == "__main__":
    write("templates/room.json", {"objects": [room()]})
