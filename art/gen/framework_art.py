#!/usr/bin/env python3
"""Writes the art of the level framework into art/playfield.xml, art/game.xml and art/background.xml:
ground pieces and earth with their textures, contour markers, the core pictures and the queue plate,
glass and metal bodies (intact, shard and cracked frames), static pictures, decorations, hints and
the five backgrounds.

Each library keeps the symbols of other authors: this script replaces only the region between its
own begin and end comments (added at the end of the library the first time).
Run from anywhere: python3 art/gen/framework_art.py. The output is committed; edit the art here.
"""
import math
import os
import random

OUT = "#2b1d14"  # outline
W = 2  # outline width

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BEGIN = "<!-- begin: level framework art (art/gen/framework_art.py) -->"
END = "<!-- end: level framework art -->"


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def rect(x, y, w, h, fill, stroke=OUT, sw=W, r=None, fa=None):
    extra = f' r="{f(r)}"' if r else ""
    alpha = f' fill-alpha="{f(fa)}"' if fa is not None else ""
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<rect x="{f(x)}" y="{f(y)}" w="{f(w)}" h="{f(h)}"{extra} fill="{fill}"{alpha}{st}/>'


def circle(cx, cy, r, fill, stroke=OUT, sw=W, fa=None):
    alpha = f' fill-alpha="{f(fa)}"' if fa is not None else ""
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{alpha}{st}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=W, fa=None):
    alpha = f' fill-alpha="{f(fa)}"' if fa is not None else ""
    st = f' stroke="{stroke}" stroke-width="{f(sw)}"' if stroke else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{alpha}{st}/>'


def poly(points, fill, stroke=OUT, sw=W, fa=None):
    alpha = f' fill-alpha="{f(fa)}"' if fa is not None else ""
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{pts(points)}" fill="{fill}"{alpha}{st}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=1.5, sa=None):
    alpha = f' stroke-alpha="{f(sa)}"' if sa is not None else ""
    return (f'<path d="M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}"'
            f' stroke-linecap="round"{alpha}/>')


def path(d, fill="none", stroke=OUT, sw=W, fa=None):
    alpha = f' fill-alpha="{f(fa)}"' if fa is not None else ""
    st = f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{alpha}{st}/>'


def shape(*prims):
    return "<shape>" + "".join(prims) + "</shape>"


def clip(name, body, frames=None):
    fr = f' frames="{frames}"' if frames else ""
    return f'<clip name="{name}"{fr}>{body}</clip>'


def place(use, name=None, x=0, y=0, **kw):
    attrs = f' use="{use}"'
    if name:
        attrs += f' name="{name}"'
    if x:
        attrs += f' x="{f(x)}"'
    if y:
        attrs += f' y="{f(y)}"'
    for k, v in kw.items():
        attrs += f' {k}="{f(v) if isinstance(v, (int, float)) else v}"'
    return f"<place{attrs}/>"


def markers(groups):
    """Vertex markers: one convex polygon per group, clockwise on the screen."""
    out = []
    for k, group in enumerate(groups, start=1):
        for i, (x, y) in enumerate(group, start=1):
            out.append(place("vmark", f"m{k}_{i}", x, y))
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Play-field library
# ---------------------------------------------------------------------------------------------

def breakable(name, w, h, look, pieces, piece_fill, frames=2):
    """A breakable body: frame 1 whole, frame 2 its pieces (the shards, in child order)."""
    defs, layers = [], ['<layer name="look"><key frame="1">' + shape(*look) + '</key><key frame="2"/></layer>']
    for i, (px, py, pw, ph) in enumerate(pieces, start=1):
        n = f"{name}_osk{i}"
        j = (i % 3) - 1
        defs.append(clip(n, shape(poly([(-pw / 2, -ph / 2), (pw / 2, -ph / 2 + j), (pw / 2 - 1, ph / 2), (-pw / 2, ph / 2 - j)],
                                       piece_fill, OUT, 1.2))))
        layers.append(f'<layer><key frame="2" use="{n}" name="p{i}" x="{f(px)}" y="{f(py)}"/></layer>')
    return defs + [clip(name, "".join(layers), frames)]


def board(name, w, h, fill="#c8894a"):
    look = [rect(-w / 2, -h / 2, w, h, fill, r=2), line(-w / 2 + 4, -h / 4, w / 2 - 4, -h / 4, "#a86a34", 1.2),
            line(-w / 2 + 6, h / 5, w / 2 - 10, h / 5, "#a86a34", 1.2)]
    n = 4
    pieces = [(-w / 2 + w / n * (i + 0.5), 0, w / n - 1, h) for i in range(n)]
    return breakable(name, w, h, look, pieces, fill)


def furniture(name, w, h, kind):
    fill, dark = "#c8894a", "#a86a34"
    if kind == "chair":
        look = [rect(-w / 2, -h / 2, 6, h, fill), rect(-w / 2, 0, w, 6, fill), rect(w / 2 - 6, 0, 6, h / 2, fill)]
    elif kind == "stool":
        look = [rect(-w / 2, -h / 2, w, 6, fill), rect(-w / 2 + 3, -h / 2 + 6, 5, h - 6, dark), rect(w / 2 - 8, -h / 2 + 6, 5, h - 6, dark)]
    elif kind == "mirror":
        look = [rect(-w / 2, -h / 2, w, h, fill, r=4), rect(-w / 2 + 5, -h / 2 + 5, w - 10, h - 10, "#bfe6f0", "#6fb0c4", 1.5),
                line(-w / 4, -h / 4, 0, 0, "#ffffff", 2, 0.7)]
    else:  # cupboards
        look = [rect(-w / 2, -h / 2, w, h, fill, r=2), rect(-w / 2 + 4, -h / 2 + 4, w / 2 - 6, h - 8, "#cf9150", OUT, 1.2),
                rect(2, -h / 2 + 4, w / 2 - 6, h - 8, "#cf9150", OUT, 1.2), circle(-3, 0, 2, "#7a4b2a", None), circle(5, 0, 2, "#7a4b2a", None)]
    pieces = [(-w / 4, -h / 4, w / 2, h / 2), (w / 4, -h / 4, w / 2, h / 2), (-w / 4, h / 4, w / 2, h / 2), (w / 4, h / 4, w / 2, h / 2)]
    return breakable(name, w, h, look, pieces, fill)


def playfield():
    s = []
    # Marker symbols: visible in the editor's art, hidden in play.
    s.append(clip("vmark", shape(line(-3, 0, 3, 0, "#e0401a", 1), line(0, -3, 0, 3, "#e0401a", 1))))
    s.append(clip("konturB", shape(rect(-10, -10, 20, 20, "#e0401a", "#e0401a", 1, fa=0.25))))
    s.append(clip("konturC", shape(circle(0, 0, 10, "#e0401a", "#e0401a", 1, fa=0.25))))
    s.append(clip("konturT", shape(poly([(0, -10), (10, 10), (-10, 10)], "#e0401a", "#e0401a", 1, fa=0.25))))
    s.append(clip("pic_mark", shape(circle(0, 0, 3, "#4f8a3a", "#4f8a3a", 1, fa=0.5))))

    # Ground pieces: the wood texture covers them in play; their own fill makes the mask.
    s.append(clip("t_pol", shape(rect(-50, -10, 100, 20, "#a86a34"))))
    s.append(clip("t_shap", shape(circle(0, 0, 25, "#a86a34"))))
    s.append(clip("t_circ", shape(circle(0, 0, 25, "#a86a34"))))
    s.append(clip("t_treugol", shape(poly([(0, -25), (30, 25), (-30, 25)], "#a86a34"))))
    s.append(clip("t_treug", shape(poly([(0, -25), (30, 25), (-30, 25)], "#a86a34"))))

    # Earth slab: its own art only gives the size; the texture "chees" frame 4 is what shows.
    s.append(clip("t_zemlya1", shape(rect(-50, -12, 100, 24, "#7a5232"))))

    # Wood texture: planks with grain, 700 by 470 so it covers the field from the corner anchor.
    rnd = random.Random(11)
    prims = []
    y = 0
    while y < 470:
        hgt = rnd.choice([26, 30, 34])
        prims.append(rect(0, y, 700, hgt, rnd.choice(["#c8894a", "#c08045", "#cf9150"]), None))
        prims.append(line(0, y, 700, y, "#7a4b2a", 1.5))
        x = rnd.randint(-200, 0)
        while x < 700:
            x += rnd.randint(120, 260)
            prims.append(line(x, y, x, y + hgt, "#7a4b2a", 1.2))
        for _ in range(5):
            gx = rnd.randint(0, 690)
            gy = y + rnd.randint(4, hgt - 4)
            prims.append(path(f"M{gx} {gy} q 20 -3 40 0 t 40 0", "none", "#a86a34", 1.2))
        prims.append(line(0, y + 3, 700, y + 3, "#e0a866", 1, 0.6))
        y += hgt
    s.append(f'<bitmap name="derevo_bmp" w="700" h="470" transparent="0" background="#c8894a" noise="0.05" seed="7">'
             f'{shape(*prims)}</bitmap>')
    s.append(clip("derevo", place("derevo_bmp")))

    # "chees": cheese on frames 1 to 3 (whole, bitten, crumbs), the earth texture on frame 4.
    prims = [rect(0, 0, 800, 240, "#7a5232", None)]
    for x in range(0, 800, 8):
        prims.append(path(f"M{x} 10 q 4 -10 8 0", "#4f8a3a", None))
    prims.append(rect(0, 6, 800, 8, "#4f8a3a", None))
    for _ in range(160):
        cx, cy = rnd.randint(0, 800), rnd.randint(20, 240)
        prims.append(ellipse(cx, cy, rnd.randint(3, 9), rnd.randint(2, 6), "#5c3c22", None))
    for _ in range(40):
        cx, cy = rnd.randint(0, 800), rnd.randint(30, 240)
        prims.append(circle(cx, cy, rnd.randint(2, 4), "#9a948c", None))
    s.append(f'<bitmap name="earth_bmp" w="800" h="240" transparent="1" noise="0.04" seed="5">{shape(*prims)}</bitmap>')
    cheese = shape(poly([(-14, 8), (14, 8), (14, -2), (-6, -10), (-14, -4)], "#ffd23f"),
                   circle(-4, 2, 2.5, "#e0a91f", None), circle(6, -1, 2, "#e0a91f", None), circle(8, 5, 1.5, "#e0a91f", None))
    bitten = shape(poly([(-14, 8), (6, 8), (4, 2), (8, -2), (-6, -10), (-14, -4)], "#ffd23f"),
                   circle(-4, 2, 2.5, "#e0a91f", None))
    crumbs = shape(circle(-6, 4, 3, "#ffd23f"), circle(3, 6, 2.5, "#ffd23f"), circle(7, 1, 2, "#ffd23f"))
    s.append(clip("chees", '<layer><key frame="1">' + cheese + '</key><key frame="2">' + bitten + '</key>'
                  '<key frame="3">' + crumbs + '</key><key frame="4" use="earth_bmp"/></layer>', 4))

    # Queue plate (hidden once the queue is laid out).
    s.append(clip("plashka", shape(rect(0, 0, 240, 40, "#f6ead2", "#d9b98a", 2, r=8))))

    # Core pictures: each with a circle contour for its body.
    cores = {
        "t_stone": shape(circle(0, 0, 9, "#9a948c"), path("M-4 -3 q 3 -3 6 -1", "none", "#c9c1b6", 1.5),
                         circle(3, 3, 1.5, "#77716a", None)),
        "t_bomb": shape(circle(0, 1, 9, "#525c66"), rect(-3, -11, 6, 4, "#7d8893", OUT, 1.5),
                        path("M0 -11 q 3 -5 7 -3", "none", OUT, 1.5), circle(7, -14, 2, "#ffd34d", "#ff8a1f", 1),
                        circle(-4, -2, 2, "#dfe6ec", None)),
        "t_gaz": shape(rect(-6, -10, 12, 20, "#9ccc65", r=3), rect(-3, -13, 6, 4, "#7d8893", OUT, 1.5),
                       line(-6, -2, 6, -2, OUT, 1.2), line(-6, 3, 6, 3, OUT, 1.2)),
        "t_chees": cheese,
        "zaraza": shape(rect(-5, -10, 10, 20, "#bfe6f0", "#6fb0c4", 1.5, r=4, fa=0.6), rect(-5, -2, 10, 12, "#b65cd6", None),
                        rect(-3, -13, 6, 4, "#7d2f99", OUT, 1.5)),
    }
    for name, art in cores.items():
        # The picture alone (for panels and hints), and the core with its body's contour.
        s.append(clip(name + "_pic", art))
        # The animated cores (fuse, pieces, inner clip) are drawn by play_art.py.
        if name in ("t_bomb", "zaraza", "t_chees"):
            continue
        s.append(clip(name, place(name + "_pic", "pic") + place("konturC", "kontur", 0, 0, scaleX=0.9, scaleY=0.9)))

    # Boards and wooden things, breaking into their pieces.
    s.extend(board("t_box_1", 80, 14))
    s.extend(board("t_doska", 120, 12))
    s.extend(board("t_doskaC", 60, 12, "#a86a34"))
    for n, w, h, kind in (("t_zerkalo", 40, 60, "mirror"), ("t_stul", 40, 60, "chair"), ("t_taburet", 40, 36, "stool"),
                          ("t_tumb", 50, 50, "cupboard"), ("t_tumb2", 60, 44, "cupboard"), ("t_shkaf", 70, 110, "cupboard")):
        s.extend(furniture(n, w, h, kind))
    # The smoke barrier: invisible in play, a dashed frame in the editor.
    s.append(clip("t_stopSmoke", shape(rect(-30, -30, 60, 60, "#9ccc65", "#4f8a3a", 1, fa=0.2))))

    # Crumbs of an earth cut: a pile, and on frame 2 six clods thrown as shards.
    s.append(clip("clod", shape(poly([(-4, -3), (3, -4), (5, 2), (-2, 4)], "#5c3c22", OUT, 1))))
    keys = "".join(f'<layer><key frame="2" use="clod" name="c{i}" x="{f(-15 + 6 * i)}" y="{f((-1) ** i * 3)}"/></layer>'
                   for i in range(6))
    s.append(clip("oskCh", '<layer><key frame="1">' + shape(ellipse(0, 0, 16, 6, "#5c3c22")) + '</key><key frame="2"/></layer>'
                  + keys, 2))
    return s


# ---------------------------------------------------------------------------------------------
# Game library
# ---------------------------------------------------------------------------------------------

def shard_piece(name, points, fill, fa=None, stroke="#6fb0c4"):
    return clip(name, shape(poly(points, fill, stroke, 1.2, fa=fa)))


def glass(name, w, h, tint, label=None):
    """A jar open at the top: walls and bottom as three marker polygons; frames 1 intact,
    2 shard pieces, 3 cracked."""
    hw, hh, t = w / 2, h / 2, 4
    body = [rect(-hw, -hh, w, h, "#bfe6f0", "#6fb0c4", 2, r=4, fa=0.45)]
    if tint:
        body.append(rect(-hw + 3, -hh * 0.2, w - 6, hh * 1.2 - 3, tint, None, fa=0.75))
    body.append(rect(-hw - 1, -hh - 2, w + 2, 4, "#6fb0c4", OUT, 1, r=2))
    body.append(line(-hw + 5, -hh + 6, -hw + 5, hh - 8, "#ffffff", 2, 0.7))
    if label:
        body.append(rect(-hw + 4, -4, w - 8, 10, label, OUT, 1, r=2))
    cracked = body + [path(f"M{f(-hw + 6)} {f(-hh + 8)} l 6 8 l -3 6 l 7 9", "none", "#2b1d14", 1),
                      path(f"M{f(hw - 5)} {f(-hh + 12)} l -5 6 l 3 5", "none", "#2b1d14", 1)]
    piece_names = []
    defs = []
    cols, rows = 2, 3
    pw, ph = w / cols, h / rows
    for r in range(rows):
        for c in range(cols):
            n = f"{name}_osk{r * cols + c + 1}"
            jit = ((r * 7 + c * 3) % 5) - 2
            pointsp = [(-pw / 2, -ph / 2 + jit), (pw / 2, -ph / 2), (pw / 2 - 2, ph / 2), (-pw / 2 + 2, ph / 2 - jit)]
            defs.append(shard_piece(n, pointsp, tint or "#bfe6f0", 0.7))
            piece_names.append((n, -hw + pw * (c + 0.5), -hh + ph * (r + 0.5)))
    layers = ['<layer name="look"><key frame="1">' + shape(*body) + '</key><key frame="2"/>'
              '<key frame="3">' + shape(*cracked) + '</key></layer>']
    for i, (n, x, y) in enumerate(piece_names, start=1):
        layers.append(f'<layer><key frame="2" use="{n}" name="p{i}" x="{f(x)}" y="{f(y)}"/><key frame="3"/></layer>')
    groups = [
        [(-hw, -hh), (-hw + t, -hh), (-hw + t, hh - t), (-hw, hh)],     # left wall
        [(-hw, hh - t), (hw, hh - t), (hw, hh), (-hw, hh)],             # bottom
        [(hw - t, -hh), (hw, -hh), (hw, hh), (hw - t, hh - t)],         # right wall
    ]
    return defs + [clip(name, "".join(layers) + markers(groups), 3)]


def pot(name, w, h, colour, handles=True, lid=False):
    hw, hh, t = w / 2, h / 2, 4
    light = {"#a9b4bf": "#dfe6ec", "#7d8893": "#a9b4bf", "#c9761f": "#f2a03d"}.get(colour, "#dfe6ec")
    prims = [rect(-hw, -hh, w, h, colour, r=5), rect(-hw - 2, -hh - 2, w + 4, 5, light, OUT, 1.5, r=2),
             line(-hw + 6, -hh + 8, -hw + 6, hh - 6, light, 3, 0.8), line(-hw, hh - 8, hw, hh - 8, "#525c66", 1.2)]
    if handles:
        prims.append(rect(-hw - 10, -hh + 4, 10, 5, "#525c66", OUT, 1.5, r=2))
        prims.append(rect(hw, -hh + 4, 10, 5, "#525c66", OUT, 1.5, r=2))
    if lid:
        prims.append(rect(-hw, -hh - 8, w, 6, colour, OUT, 1.5, r=3))
    groups = [
        [(-hw, -hh), (-hw + t, -hh), (-hw + t, hh - t), (-hw, hh)],
        [(-hw, hh - t), (hw, hh - t), (hw, hh), (-hw, hh)],
        [(hw - t, -hh), (hw, -hh), (hw, hh), (hw - t, hh - t)],
    ]
    return clip(name, shape(*prims) + markers(groups))


def tank(name, w, h, colour):
    hw, hh = w / 2, h / 2
    prims = [rect(-hw, -hh, w, h, colour, r=min(w, h) / 4),
             line(-hw, -hh / 2, hw, -hh / 2, "#525c66", 1.2), line(-hw, hh / 2, hw, hh / 2, "#525c66", 1.2),
             line(-hw + 5, -hh + 6, -hw + 5, hh - 6, "#dfe6ec", 3, 0.8), circle(hw - 8, -hh + 8, 2.5, "#525c66", None)]
    return clip(name, shape(*prims))


def plate(name, w, h, colour, round_=False):
    if round_:
        return clip(name, shape(circle(0, 0, w / 2, colour), circle(0, 0, w / 2 - 5, "#dfe6ec", "#7d8893", 1),
                                circle(-w / 6, -w / 6, w / 10, "#ffffff", None, fa=0.6))
                    + place("konturC", "kontur", 0, 0, scaleX=w / 20, scaleY=w / 20))
    return clip(name, shape(rect(-w / 2, -h / 2, w, h, colour, r=2), line(-w / 2 + 3, -h / 2 + 2, w / 2 - 3, -h / 2 + 2,
                                                                        "#dfe6ec", 1.5, 0.8)))


def picture_motif(i, rnd):
    """Kitchen and cellar still lifes for the static level pictures, about 60 by 60 pixels."""
    kind = i % 6
    if kind == 0:  # shelf with bottles
        prims = [rect(-32, 14, 64, 6, "#a86a34"), rect(-26, -18, 10, 32, "#4f8a3a", r=3), rect(-23, -26, 4, 9, "#4f8a3a"),
                 rect(-8, -10, 12, 24, "#e0a91f", r=3), rect(10, -14, 12, 28, "#b65cd6", r=4, fa=0.8),
                 rect(13, -20, 6, 7, "#7d2f99")]
    elif kind == 1:  # window
        prims = [rect(-30, -30, 60, 60, "#f6ead2"), rect(-26, -26, 52, 52, "#bfe6f0"), line(0, -26, 0, 26, OUT, 2),
                 line(-26, 0, 26, 0, OUT, 2), path("M-20 -20 l 12 12", "none", "#ffffff", 2)]
    elif kind == 2:  # crate
        prims = [rect(-28, -22, 56, 44, "#c8894a"), line(-28, -22, 28, 22, "#a86a34", 3), line(-28, 22, 28, -22, "#a86a34", 3),
                 rect(-28, -22, 56, 44, "none")]
    elif kind == 3:  # barrel
        prims = [ellipse(0, 0, 24, 30, "#a86a34"), line(-24, -12, 24, -12, "#525c66", 3), line(-24, 12, 24, 12, "#525c66", 3),
                 line(-8, -29, -8, 29, "#7a4b2a", 1.2), line(8, -29, 8, 29, "#7a4b2a", 1.2)]
    elif kind == 4:  # hanging lamp
        prims = [line(0, -40, 0, -12, OUT, 2), poly([(-20, 8), (20, 8), (8, -12), (-8, -12)], "#f2a03d"),
                 circle(0, 12, 6, "#ffd34d", "#ff8a1f", 1.5), circle(0, 12, 14, "#ffd34d", None, fa=0.25)]
    else:  # pot of jam
        prims = [rect(-18, -14, 36, 30, "#e0401a", r=6), rect(-20, -20, 40, 8, "#f6ead2", r=3),
                 rect(-10, -2, 20, 10, "#f6ead2", OUT, 1, r=2)]
    # Colour variation so neighbouring numbers differ.
    shift = ["", "#ffffff", "#1a1a1a"][i % 3]
    if shift:
        prims.append(rect(-30, -30, 60, 60, shift, None, fa=0.06))
    return prims


def decor_motif(i, look):
    """Small background details with two looks (frames 1 and 2 of their first child)."""
    kind = i % 8
    dark = "#5c3c22" if look == 1 else "#77716a"
    if kind == 0:  # crack in the wall
        return [path("M-20 -15 l 8 10 l -3 8 l 10 9 l 4 10", "none", dark, 1.5)]
    if kind == 1:  # cobweb
        prims = [line(-20, -20, 20, 20, "#c9c1b6", 1), line(-20, 20, 20, -20, "#c9c1b6", 1), line(0, -24, 0, 24, "#c9c1b6", 1)]
        prims += [circle(0, 0, r, "none", "#c9c1b6", 1) for r in ((8, 16) if look == 1 else (6, 12, 18))]
        return prims
    if kind == 2:  # bricks
        c = "#b35a3c" if look == 1 else "#9a4a32"
        return [rect(-22, -10, 20, 9, c, OUT, 1), rect(1, -10, 20, 9, c, OUT, 1), rect(-12, 1, 20, 9, c, OUT, 1)]
    if kind == 3:  # nail and rope
        return [circle(0, -16, 3, "#7d8893", OUT, 1), path("M0 -14 q 6 14 -2 28" if look == 1 else "M0 -14 q -6 14 2 28",
                                                            "none", "#a86a34", 2)]
    if kind == 4:  # mushrooms
        c = "#e0401a" if look == 1 else "#c8894a"
        return [rect(-2, -2, 4, 12, "#f6ead2", OUT, 1), path("M-10 0 q 10 -16 20 0 z", c, OUT, 1.5)]
    if kind == 5:  # stains
        c = "#5c3c22" if look == 1 else "#4f8a3a"
        return [ellipse(-6, 2, 12, 6, c, None, fa=0.35), ellipse(8, -4, 6, 4, c, None, fa=0.35)]
    if kind == 6:  # stones
        return [ellipse(-8, 4, 8, 5, "#9a948c", OUT, 1), ellipse(6, 6, 6, 4, "#77716a" if look == 1 else "#c9c1b6", OUT, 1)]
    return [path("M-12 10 q -4 -16 6 -22 q 2 10 -6 22" if look == 1 else "M12 10 q 4 -16 -6 -22 q -2 10 6 22",
                 "#4f8a3a", OUT, 1.2)]


DECOR = ([1] + list(range(4, 14)) + [15] + list(range(17, 28)) + list(range(29, 40)) + list(range(41, 48)) + [50]
         + list(range(52, 55)) + list(range(57, 64)) + list(range(67, 77)) + list(range(78, 82)) + [90])
PICSTAT = list(range(1, 15)) + list(range(21, 29)) + list(range(32, 35))


def hint(name, idx):
    """A tutorial hint: a hand that presses and pulls back along an arrow, looping; a hidden "mark"."""
    labels = {0: "Press and pull back", 1: "Release to shoot", 2: "Lob it into the pot", 3: "Stones break glass",
              4: "Sticky bomb", 5: "Stick the bomb on a rat", 6: "Knock it into the trap",
              7: "Break the glass link", 8: "Gas first, then a stone"}
    text = labels.get(idx, "Tip")
    hand = "hint_hand"
    body = shape(rect(-70, -44, 140, 24, "#f6ead2", "#d9b98a", 2, r=8),
                 path("M-40 10 L 30 10", "none", "#f2a03d", 4), poly([(30, 3), (42, 10), (30, 17)], "#f2a03d", "#c9761f", 1.5))
    txt = (f'<text x="-66" y="-41" width="132" height="20" font="DejaVu Sans" size="11" color="#4a2e1a" '
           f'align="center" bold="1">{text}</text>')
    move = (f'<layer name="hand"><key frame="1" use="{hand}" name="hand" x="-40" y="14" tween="1" ease="0.5"/>'
            f'<key frame="30" use="{hand}" name="hand" x="30" y="14"/><key frame="40" use="{hand}" name="hand" x="30" y="14"/></layer>')
    return clip(name, body + txt + move + place("pic_mark", "mark", 0, 0), 40)


def game():
    s = []
    s.append(clip("hint_hand", shape(path("M0 0 l -4 -16 q 0 -4 4 -2 l 3 10 l 2 -4 q 3 -2 5 1 l 2 4 q 3 -1 4 2 l 1 6 "
                                         "q 0 8 -8 10 l -6 0 q -4 -2 -3 -11 z", "#ffffff"))))
    # Boxes (body names exactly "t_box" or "t_rect").
    for n in ("t_box", "t_rect"):
        s.append(clip(n, shape(rect(-15, -15, 30, 30, "#c8894a"), line(-15, -15, 15, 15, "#a86a34", 2),
                               rect(-15, -15, 30, 30, "none"))))
    # Wall: frame 1 whole, frame 2 its bricks (cracked, and the shards when it breaks).
    look = [rect(-40, -30, 80, 60, "#9a948c")] + [line(-40, y, 40, y, "#c9c1b6", 1.5) for y in (-15, 0, 15)]
    bricks = [(-20 + 40 * (i % 2) - (10 if (i // 2) % 2 else 0), -22.5 + 15 * (i // 2), 38, 14) for i in range(8)]
    s.extend(breakable("t_stena", 80, 60, look, bricks, "#9a948c"))
    # Invisible ground contour.
    s.append(clip("contPol", shape(rect(-50, -5, 100, 10, "#e0401a", "#e0401a", 1, fa=0.3))))

    # Glass tumblers and pickle jars.
    tints = {"t_stak": None, "t_stak1": None, "t_stak2": "#9ccc65", "t_stak3": None, "t_stak4": "#bfe6f0",
             "t_stak5": None, "t_stak7": "#e0a91f", "t_stak8": None}
    sizes = {"t_stak": (30, 40), "t_stak1": (36, 48), "t_stak2": (30, 52), "t_stak3": (26, 36), "t_stak4": (40, 44),
             "t_stak5": (34, 60), "t_stak7": (44, 50), "t_stak8": (28, 34)}
    for n, (w, h) in sizes.items():
        s.extend(glass(n, w, h, tints[n]))
    for n, tint, label in (("t_bankLemon", "#ffd34d", "#4f8a3a"), ("t_bankOgur", "#4f8a3a", "#e0401a"),
                           ("t_bankOrange", "#f2a03d", "#ffffff")):
        s.extend(glass(n, 40, 56, tint, label))

    # Metal: pots, tanks and plates.
    pots = ["t_kastrul", "t_kastrul2", "t_kastrul3", "t_kastrul5", "t_kastrul7", "t_kastrul8", "t_kastrul10",
            "t_kastrul11", "t_kastrul12", "t_kastrul14", "t_kastrul15", "t_kasltul11", "t_kasltul12", "t_kasltul13",
            "t_kasltul14", "t_kasltul15", "t_kastul4"]
    colours = ["#a9b4bf", "#7d8893", "#c9761f"]
    for i, n in enumerate(pots):
        w = 50 + (i % 4) * 10
        h = 34 + (i % 3) * 8
        s.append(pot(n, w, h, colours[i % 3], handles=i % 2 == 0, lid=i % 5 == 4))
    s.append(tank("emkost1", 40, 70, "#a9b4bf"))
    s.append(tank("emkost2", 60, 50, "#7d8893"))
    s.append(tank("t_emkost3", 50, 90, "#a9b4bf"))
    s.append(plate("t_metal", 100, 10, "#7d8893"))
    s.append(plate("t_metalC", 40, 40, "#a9b4bf", round_=True))
    s.append(clip("t_kryshka", shape(rect(-30, -4, 60, 8, "#a9b4bf", r=3), rect(-6, -10, 12, 6, "#525c66", OUT, 1.5, r=2))))
    s.append(clip("t_knife", shape(poly([(-30, -3), (20, -5), (30, 0), (20, 5), (-30, 3)], "#dfe6ec"),
                                   rect(-46, -4, 16, 8, "#a86a34", r=2))))

    # Static level pictures.
    rnd = random.Random(3)
    for i in PICSTAT:
        n = f"picStat{i}"
        inner = clip(n + "_art", shape(*picture_motif(i, rnd)), 1)
        s.append(inner)
        s.append(clip(n, place(n + "_art", "art")))

    # Decorations: the first child holds the two looks.
    for i in DECOR:
        n = f"decor{i}"
        looks = (f'<layer><key frame="1">{shape(*decor_motif(i, 1))}</key>'
                 f'<key frame="2">{shape(*decor_motif(i, 2))}</key></layer>')
        s.append(clip(n + "_looks", looks, 2))
        s.append(clip(n, place(n + "_looks", "looks")))

    # Tutorial hints.
    for idx, n in enumerate(["pic_hint", "pic_hint4", "pic_hint7", "pic_hint8", "pic_hint9", "pic_hint10",
                             "pic_hint11", "pic_hint12", "pic_hint13"]):
        s.append(hint(n, idx))

    # The static hint picture: one frame per tutorial level, each naming the new core.
    frames = [("t_gaz", "Gas canister"), ("t_stone", "Stone"), ("t_bomb", "Sticky bomb"), ("t_chees", "Cheese"),
              ("zaraza", "Infection vial")]
    keys_core = "".join(f'<key frame="{i + 1}" use="{c}_pic" name="core" x="-50" y="0" scaleX="1.6" scaleY="1.6"/>'
                        for i, (c, _) in enumerate(frames))
    keys_text = "".join(f'<key frame="{i + 1}"><text x="-32" y="-10" width="118" height="22" font="DejaVu Sans" size="13" '
                        f'color="#4a2e1a" bold="1">{t}</text></key>' for i, (_, t) in enumerate(frames))
    s.append(clip("statH", shape(rect(-80, -22, 170, 44, "#f6ead2", "#d9b98a", 2, r=10)) +
                  f'<layer name="core">{keys_core}</layer><layer name="text">{keys_text}</layer>', 5))
    return s


# ---------------------------------------------------------------------------------------------
# Backgrounds, 690 by 460
# ---------------------------------------------------------------------------------------------

def background():
    rnd = random.Random(21)
    out = []
    # 1: kitchen wall tiles over a wooden skirting.
    p = [rect(0, 0, 690, 460, "linear(0 0 0 460, #f3efe4 0, #e2dccb 1)", None)]
    for y in range(0, 330, 30):
        for x in range(0, 690, 30):
            p.append(rect(x + 1, y + 1, 28, 28, "#ece6d6", "#d3cab5", 1, r=3))
    p += [rect(0, 330, 690, 130, "#d9b98a", None), line(0, 330, 690, 330, "#a86a34", 2)]
    out.append(("fon_1", p))
    # 2: cellar bricks.
    p = [rect(0, 0, 690, 460, "linear(0 0 0 460, #b9a597 0, #8f7b6e 1)", None)]
    for row, y in enumerate(range(0, 460, 22)):
        off = 0 if row % 2 == 0 else -22
        for x in range(off, 690, 44):
            shade = rnd.choice(["#b08470", "#a8786a", "#b88e78"])
            left, right = max(x + 1, 1), min(x + 43, 689)  # bricks are cut at the field's edges
            p.append(rect(left, y + 1, right - left, min(20, 459 - y), shade, "#8a6a5c", 1, r=2))
    out.append(("fon_2", p))
    # 3: striped wallpaper with a window of night sky.
    p = [rect(0, 0, 690, 460, "#e8dcc2", None)]
    for x in range(0, 690, 40):
        p.append(rect(x, 0, 18, 460, "#dfd0b0", None))
    p += [rect(470, 40, 160, 180, "#f6ead2", "#a86a34", 2), rect(480, 50, 140, 160, "linear(0 50 0 210, #3b4a78 0, #6a7bb0 1)", None),
          circle(590, 80, 14, "#f6ead2", None), line(550, 50, 550, 210, "#a86a34", 4), line(480, 130, 620, 130, "#a86a34", 4)]
    out.append(("fon_3", p))
    # 4: wooden planks of a barn wall.
    p = [rect(0, 0, 690, 460, "#c9a27a", None)]
    for x in range(0, 690, 46):
        p.append(rect(x, 0, 46, 460, rnd.choice(["#c9a27a", "#c19a72", "#d0aa82"]), "#a8805a", 1))
        for _ in range(3):
            y = rnd.randint(20, 440)
            p.append(circle(x + rnd.randint(10, 36), y, 2, "#8a6a4a", None))
    out.append(("fon_4", p))
    # 5: stone basement with a lamp's glow.
    p = [rect(0, 0, 690, 460, "radial(345 120 480, #b8b2a8 0, #6f6a62 1)", None)]
    for _ in range(70):
        x, y = rnd.randint(40, 650), rnd.randint(26, 434)
        p.append(ellipse(x, y, rnd.randint(18, 36), rnd.randint(12, 22), rnd.choice(["#9a948c", "#8c867e", "#a39d94"]),
                         "#77716a", 1, fa=0.55))
    out.append(("fon_5", p))
    return [clip(name, shape(*prims)) for name, prims in out]


def write_region(file, symbols, begin=BEGIN, end=END):
    """Replaces the region between the begin and end markers of art/<file> with the symbols
    (appending the region before </library> the first time); the rest of the file is kept."""
    path_ = os.path.join(ART, file)
    with open(path_, encoding="utf-8") as fh:
        text = fh.read()
    region = begin + "\n" + "\n".join("  " + s for s in symbols) + "\n  " + end
    if begin in text and end in text:
        a = text.index(begin)
        b = text.index(end) + len(end)
        text = text[:a] + region + text[b:]
    else:
        k = text.rindex("</library>")
        text = text[:k] + "  " + region + "\n" + text[k:]
    with open(path_, "w", encoding="utf-8") as fh:
        fh.write(text)


if __name__ == "__main__":
    write_region("playfield.xml", playfield())
    write_region("game.xml", game())
    write_region("background.xml", background())
