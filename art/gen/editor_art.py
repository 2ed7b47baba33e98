#!/usr/bin/env python3
"""Writes the level editor's art into art/game.xml: the palette and property panel "konstructor"
(caption with its fold button, five tabs, a palette of body icons per tab, the property fields,
the background box and the core list), the rubber band's rectangle "contForCopyTels_1", the three
core icons of the settings tab, and the body kinds that only the editor offers (a plain picture, a
front picture, a picture under the front, a body shaped by its markers, a pivot with a motor).

The palettes hold one icon for every body name of the game library that the game's name tables
know, sorted by tab and by material so a designer finds each: the icons are instances of the bodies
themselves, scaled into 20 px cells. Their sizes are measured from the libraries' own text, so run
this script again after the body art changes.

Like framework_art.py it replaces only its own marked region of art/game.xml.
Run from anywhere: python3 art/gen/editor_art.py. The output is committed; edit the art here.
"""
import math
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import framework_art as fw  # noqa: E402  (the shared drawing helpers and the region writer)

OUT, f, clip, place, shape = fw.OUT, fw.f, fw.clip, fw.place, fw.shape
rect, circle, ellipse, poly, line, path = fw.rect, fw.circle, fw.ellipse, fw.poly, fw.line, fw.path

BEGIN = "<!-- begin: editor art (art/gen/editor_art.py) -->"
END = "<!-- end: editor art -->"

PAPER, FRAME, FRAME_DARK = "#f6ead2", "#d9b98a", "#7a4b2a"
FACE, HOVER, PRESSED = "#f2a03d", "#ffc46b", "#c9761f"
INK = "#4a2e1a"
INSET = "#fbf4e6"

# Panel layout (panel clip coordinates; the panel's top-left corner is its origin). The panel stays
# under 300 px tall with its shadow, so at y -300 (folded away) none of it shows.
PW, PH = 310, 290
CAPTION_H = 22
PALETTE_X, PALETTE_Y = 5, 46
CELL, COLUMNS, ROWS = 20, 15, 5
FIELDS_Y, FIELD_ROW = 152, 36
FIELD_X, FIELD_W = (8, 83, 158, 233), 70

# ---------------------------------------------------------------------------------------------
# Measuring the bodies: natural bounds at frame 1, read from the library texts
# ---------------------------------------------------------------------------------------------

NUM = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?"


def path_points(d):
    """Every point a path passes or pulls towards (end and control points), absolute."""
    tokens = re.findall(r"[MmLlHhVvCcSsQqTtAaZz]|" + NUM, d)
    pts, i, cmd = [], 0, None
    cx = cy = sx = sy = 0.0
    counts = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}
    while i < len(tokens):
        t = tokens[i]
        if re.match(r"[A-Za-z]", t):
            cmd = t
            i += 1
            if cmd in "Zz":
                cx, cy = sx, sy
                continue
        n = counts[cmd.upper()]
        args = [float(v) for v in tokens[i:i + n]]
        i += n
        rel = cmd.islower()
        up = cmd.upper()
        if up == "H":
            cx = cx + args[0] if rel else args[0]
            pts.append((cx, cy))
        elif up == "V":
            cy = cy + args[0] if rel else args[0]
            pts.append((cx, cy))
        elif up == "A":
            rx, ry = abs(args[0]), abs(args[1])
            ex, ey = (cx + args[5], cy + args[6]) if rel else (args[5], args[6])
            r = max(rx, ry)
            for px, py in ((cx, cy), (ex, ey)):
                pts += [(px - r, py - r), (px + r, py + r)]
            cx, cy = ex, ey
        else:
            for k in range(0, n, 2):
                px, py = (cx + args[k], cy + args[k + 1]) if rel else (args[k], args[k + 1])
                pts.append((px, py))
            cx, cy = pts[-1]
            if up == "M":
                sx, sy = cx, cy
                cmd = "l" if rel else "L"  # further pairs are lines
    return pts


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def transformed(box, el):
    """A box moved by an element's placement (scale, then rotation, then translation)."""
    if box is None:
        return None
    x, y = float(el.get("x", 0)), float(el.get("y", 0))
    sx, sy = float(el.get("scaleX", 1)), float(el.get("scaleY", 1))
    r = math.radians(float(el.get("rotation", 0)))
    c, s = math.cos(r), math.sin(r)
    out = None
    for px, py in ((box[0], box[1]), (box[2], box[1]), (box[0], box[3]), (box[2], box[3])):
        px, py = px * sx, py * sy
        q = (x + px * c - py * s, y + px * s + py * c)
        out = union(out, (q[0], q[1], q[0], q[1]))
    return out


class Libraries:
    """The symbols of the game library and of the libraries it imports."""

    def __init__(self, files):
        self.symbols = {}
        for file in files:
            root = ET.parse(os.path.join(fw.ART, file)).getroot()
            for el in root:
                if el.tag in ("clip", "button", "bitmap"):
                    self.symbols.setdefault(el.get("name"), el)
        self.cache = {}

    def has(self, name):
        return name in self.symbols

    def bounds(self, name):
        if name not in self.cache:
            self.cache[name] = None  # a symbol that places itself measures as nothing
            self.cache[name] = self.symbol_bounds(self.symbols[name])
        return self.cache[name]

    def symbol_bounds(self, el):
        if el.tag == "bitmap":
            return (0, 0, float(el.get("w")), float(el.get("h")))
        if el.tag == "button":
            up = el.find("up")
            return self.content(list(up)) if up is not None else None
        return self.content(list(el))

    def content(self, children):
        box = None
        for c in children:
            if c.tag == "layer":
                keys = [k for k in c if k.tag == "key" and int(k.get("frame")) == 1]
                for k in keys:
                    inner = None
                    if k.get("use"):
                        inner = self.bounds(k.get("use"))
                    else:
                        for sub in k:
                            inner = union(inner, transformed(self.content([sub]), sub))
                    box = union(box, transformed(inner, k))
            elif c.tag == "place":
                box = union(box, transformed(self.bounds(c.get("use")), c))
            elif c.tag == "shape":
                box = union(box, transformed(self.shape_bounds(c), c))
            elif c.tag == "text":
                w, h = float(c.get("width", 100)), float(c.get("height", 20))
                box = union(box, transformed((0, 0, w, h), c))
        return box

    @staticmethod
    def shape_bounds(sh):
        box = None
        for p in sh:
            stroke = p.get("stroke", sh.get("stroke", "none"))
            half = float(p.get("stroke-width", sh.get("stroke-width", 1))) / 2 if stroke != "none" else 0
            if p.tag == "rect":
                x, y, w, h = (float(p.get(k)) for k in ("x", "y", "w", "h"))
                b = (x, y, x + w, y + h)
            elif p.tag == "circle":
                cx, cy, r = (float(p.get(k)) for k in ("cx", "cy", "r"))
                b = (cx - r, cy - r, cx + r, cy + r)
            elif p.tag == "ellipse":
                cx, cy, rx, ry = (float(p.get(k)) for k in ("cx", "cy", "rx", "ry"))
                b = (cx - rx, cy - ry, cx + rx, cy + ry)
            elif p.tag in ("polygon", "polyline"):
                nums = [float(v) for v in re.findall(NUM, p.get("points"))]
                xs, ys = nums[0::2], nums[1::2]
                b = (min(xs), min(ys), max(xs), max(ys))
            elif p.tag == "path":
                pts = path_points(p.get("d"))
                if not pts:
                    continue
                xs, ys = [q[0] for q in pts], [q[1] for q in pts]
                b = (min(xs), min(ys), max(xs), max(ys))
            else:
                continue
            box = union(box, (b[0] - half, b[1] - half, b[2] + half, b[3] + half))
        return box


# ---------------------------------------------------------------------------------------------
# The body kinds only the editor offers
# ---------------------------------------------------------------------------------------------

def picture():
    """A plain picture: a landscape in a wooden frame."""
    look = [rect(-30, -23, 60, 46, "#a86a34", r=3), rect(-25, -18, 50, 36, "linear(0 -18 0 18, #bfe6f0 0, #f6ead2 1)", OUT, 1.5),
            poly([(-25, 18), (-12, 2), (-2, 12), (8, -2), (25, 18)], "#4f8a3a", None),
            circle(14, -9, 4, "#ffd34d", None), rect(-30, -23, 60, 46, "none", OUT, 2, r=3)]
    return clip("picture1", shape(*look))


def front_picture():
    """A front picture: a pot plant that stands before the bodies."""
    look = [path("M-6 8 Q-22 -6 -16 -26 Q-6 -14 -2 4 Z", "#4f8a3a", OUT, 1.5),
            path("M4 6 Q14 -20 24 -22 Q20 -4 6 8 Z", "#5f9e46", OUT, 1.5),
            path("M0 6 Q-2 -20 4 -32 Q10 -16 4 6 Z", "#4f8a3a", OUT, 1.5),
            poly([(-14, 6), (14, 6), (10, 30), (-10, 30)], "#c8894a"), rect(-16, 4, 32, 6, "#a86a34", r=2)]
    return clip("pic_per1", shape(*look))


def under_picture():
    """A picture under the front: a small window with a night sky."""
    look = [rect(-28, -28, 56, 56, "#f6ead2", "#a86a34", 3, r=2), rect(-23, -23, 46, 46, "linear(0 -23 0 23, #3b4a78 0, #6a7bb0 1)", None),
            circle(10, -10, 5, "#f6ead2", None), line(0, -23, 0, 23, "#a86a34", 3), line(-23, 0, 23, 0, "#a86a34", 3)]
    return clip("pic_underper1", shape(*look))


def marker_body():
    """A body shaped by its markers: an iron angle bracket made of two convex parts."""
    metal, dark = "#a9b4bf", "#7d8893"
    look = [path("M-30 -20 L-18 -20 L-18 8 L30 8 L30 20 L-30 20 Z", metal, OUT, 2),
            line(-26, -16, -26, 14, "#dfe6ec", 1.5, 0.9), line(-22, 14, 26, 14, dark, 1.5),
            circle(-24, -12, 2, dark, None), circle(22, 14, 2, dark, None)]
    pieces = [(-24, -6, 12, 28), (-12, 14, 24, 12), (12, 14, 24, 12)]
    defs, layers = [], ['<layer name="look"><key frame="1">' + shape(*look) + '</key><key frame="2"/></layer>']
    for i, (px, py, w, h) in enumerate(pieces, start=1):
        n = f"t_ppp1_osk{i}"
        defs.append(clip(n, shape(poly([(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2 - 1, h / 2), (-w / 2, h / 2 - 1)], metal, OUT, 1.2))))
        layers.append(f'<layer><key frame="2" use="{n}" name="p{i}" x="{f(px)}" y="{f(py)}"/></layer>')
    marks = fw.markers([[(-30, -20), (-18, -20), (-18, 20), (-30, 20)], [(-18, 8), (30, 8), (30, 20), (-18, 20)]])
    return defs + [clip("t_ppp1", "".join(layers) + marks, 2)]


def motor_pivot():
    """A pivot whose joints turn by themselves: the pivot with a turning arrow around it."""
    look = [circle(0, 0, 10, "#7d8893"), circle(0, 0, 5, "#dfe6ec", OUT, 1.5),
            path("M-13 -5 A 14 14 0 0 1 9 -11", "none", "#e0401a", 2), poly([(7, -15), (14, -10), (6, -7)], "#e0401a", None),
            line(-3, 0, 3, 0, OUT, 1.5), line(0, -3, 0, 3, OUT, 1.5)]
    return clip("t_revolute_motor", shape(*look))


# ---------------------------------------------------------------------------------------------
# The core icons of the settings tab
# ---------------------------------------------------------------------------------------------

def core_icons():
    stone = [circle(0, 0, 8, "#9a948c"), path("M-4 -3 q 3 -3 6 -1", "none", "#c9c1b6", 1.5), circle(3, 3, 1.5, "#77716a", None)]
    bomb = [circle(0, 1, 8, "#525c66"), rect(-3, -10, 6, 4, "#7d8893", OUT, 1.5), path("M0 -10 q 3 -4 6 -3", "none", OUT, 1.5),
            circle(6, -13, 2, "#ffd34d", "#ff8a1f", 1), circle(-3, -2, 2, "#dfe6ec", None)]
    fire = [path("M0 -11 Q9 -3 7 4 Q5 10 0 10 Q-5 10 -7 4 Q-9 -3 0 -11 Z", "#e0401a", "#8a2c02", 1.5),
            path("M0 -4 Q4 1 3 5 Q1 8 0 8 Q-2 8 -3 5 Q-4 1 0 -4 Z", "#ffd34d", None)]
    return [clip("t_coreLittle", shape(*stone)), clip("t_coreBlast", shape(*bomb)), clip("t_coreFire", shape(*fire))]


# ---------------------------------------------------------------------------------------------
# The palettes
# ---------------------------------------------------------------------------------------------

def numbered(lib, stem, numbers=range(1, 100)):
    return [f"{stem}{n}" for n in numbers if lib.has(f"{stem}{n}")]


def palettes(lib):
    """The body names of each tab, in the order they are laid out (rows of COLUMNS cells)."""
    dyn = (["ratrat_run", "ratrat", "ratrat2"] +
           ["t_steklo", "t_stekloC", "t_telek", "t_anten", "t_vann", "t_kond", "t_stir", "t_unit", "t_holod", "t_lamp"] +
           ["t_stak"] + numbered(lib, "t_stak") + ["t_bankLemon", "t_bankOgur", "t_bankOrange"] +
           ["t_doska", "t_doskaC", "t_box_1", "t_zerkalo", "t_stul", "t_taburet", "t_tumb", "t_tumb2", "t_shkaf", "t_box", "t_rect"] +
           ["t_metal", "t_metalC", "t_seif", "t_treugD", "t_kryshka", "t_kastrul"] + numbered(lib, "t_kastrul") +
           numbered(lib, "t_kasltul") + numbered(lib, "t_kastul") + numbered(lib, "emkost") + numbered(lib, "t_emkost") +
           ["t_stena", "t_ppp1", "roll"])
    stat = (["t_pol", "t_shap", "t_circ", "t_treugol", "t_treug", "t_zemlya1", "contPol"] +
            ["t_fire", "myshelovka", "t_knife", "t_stopSmoke"] + numbered(lib, "picStat") +
            ["pic_hint"] + numbered(lib, "pic_hint") + ["statH"])
    joint = ["t_joint", "t_joint_fixed", "t_revolute", "t_revolute_motor", "t_peremychka", "zveno"]
    other = ["arb", "baza", "picture1", "pic_per1", "pic_underper1"] + numbered(lib, "decor")
    tabs = {"Dyn": dyn, "Stat": stat, "Joint": joint, "Other": other}
    for tab, names in tabs.items():
        missing = [n for n in names if not lib.has(n)]
        if missing:
            raise SystemExit(f"palette {tab}: no art for {missing}")
        if len(names) > COLUMNS * ROWS:
            raise SystemExit(f"palette {tab}: {len(names)} icons do not fit {COLUMNS * ROWS} cells")
    return tabs


def icon(lib, name, cx, cy, cell=CELL):
    """An instance of the body, scaled into a cell and centred on (cx, cy)."""
    b = lib.bounds(name)
    w, h = b[2] - b[0], b[3] - b[1]
    s = min((cell - 2) / w, (cell - 2) / h, 1.0)
    x = cx - (b[0] + b[2]) / 2 * s
    y = cy - (b[1] + b[3]) / 2 * s
    return f'<place use="{name}" x="{f(x)}" y="{f(y)}" scaleX="{s:.4f}" scaleY="{s:.4f}"/>'


def palette(lib, tab, names):
    cells = []
    for k, name in enumerate(names):
        col, row = k % COLUMNS, k // COLUMNS
        cells.append(icon(lib, name, col * CELL + CELL / 2, row * CELL + CELL / 2))
    return clip("contFor" + tab, "".join(cells))


# ---------------------------------------------------------------------------------------------
# The panel
# ---------------------------------------------------------------------------------------------

def text(x, y, w, h, words, size=11, color=INK, bold=False, align="left", kind="static", name=None, extra=""):
    n = f' name="{name}"' if name else ""
    b = ' bold="1"' if bold else ""
    return (f'<text{n} x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" size="{f(size)}" color="{color}"{b} '
            f'align="{align}" kind="{kind}"{extra}>{escape(words)}</text>')


def control(use, name, x, y, **params):
    inner = "".join(f'<param name="{k}" value="{escape(str(v))}"/>' for k, v in params.items())
    return f'<place use="{use}" name="{name}" x="{f(x)}" y="{f(y)}">{inner}</place>'


def small_button(name, w, h, words):
    def look(fill, dy=0):
        return (f'<shape fill="{FRAME_DARK}"><rect x="0" y="2" w="{f(w)}" h="{f(h)}" r="4"/></shape>'
                f'<shape fill="{fill}" stroke="{OUT}" stroke-width="1.5"><rect x="0" y="{f(dy)}" w="{f(w)}" h="{f(h)}" r="4"/></shape>' +
                text(0, dy + (h - 16) / 2, w, 16, words, 11, "#ffffff", True, "center"))
    hit = f'<shape fill="#000000"><rect x="0" y="0" w="{f(w)}" h="{f(h + 2)}" r="4"/></shape>'
    return f'<button name="{name}"><up>{look(FACE)}</up><over>{look(HOVER)}</over><down>{look(PRESSED, 1)}</down><hit>{hit}</hit></button>'


def fold_button():
    """The caption's fold button: frame 1 folds the panel, frame 2 is the folded panel's mark."""
    def look(mark):
        return (f'<shape><rect x="0" y="0" w="18" h="18" r="4" fill="{FACE}" stroke="{OUT}" stroke-width="1.5"/>'
                f'<rect x="3" y="2" w="12" h="5" r="2" fill="#ffffff" fill-alpha="0.3"/>' + mark + '</shape>')
    minus = '<rect x="4" y="7.5" w="10" h="3" r="1" fill="#ffffff" stroke="#7a4b2a" stroke-width="0.75"/>'
    plus = (minus + '<rect x="7.5" y="4" w="3" h="10" r="1" fill="#ffffff" stroke="#7a4b2a" stroke-width="0.75"/>'
            '<rect x="5" y="8" w="8" h="2" fill="#ffffff"/>')
    body = (f'<layer><key frame="1">{look(minus)}</key><key frame="2">{look(plus)}</key></layer>'
            '<script frame="1">stop();</script>')
    return clip("hideWindow", body, 2)


def caption_window():
    strip = (f'<shape fill="{FRAME_DARK}" stroke="{OUT}" stroke-width="2" stroke-linejoin="round">'
             f'<path d="M0 {CAPTION_H} L0 8 Q0 0 8 0 L{PW - 8} 0 Q{PW} 0 {PW} 8 L{PW} {CAPTION_H} Z"/></shape>'
             f'<shape fill="#ffffff" fill-alpha="0.18"><rect x="6" y="3" w="{PW - 12}" h="7" r="3"/></shape>')
    grip = ('<shape fill="none" stroke="#d9b98a" stroke-width="1.5" stroke-linecap="round">' +
            "".join(f'<path d="M{x} 8 V16"/>' for x in (12, 16, 20)) + '</shape>')
    title = text(28, 3, 200, 18, "LEVEL EDITOR", 13, "#ffffff", True)
    return clip("captionWindow", strip + grip + title + place("hideWindow", "but_hideWindow", PW - 24, 3))


def settings_tab():
    body = ""
    icons = [("t_coreLittle", "stone"), ("t_coreBlast", "bomb"), ("t_coreFire", "fire")]
    for k, (name, words) in enumerate(icons):
        x = 16 + k * 62
        body += f'<place use="{name}" x="{x}" y="11" scaleX="0.85" scaleY="0.85"/>' + text(x + 12, 3, 46, 16, words, 11, INK)
    body += (f'<shape fill="#ffffff" stroke="{FRAME_DARK}" stroke-width="1.5"><rect x="4" y="24" w="292" h="22" r="4"/></shape>' +
             text(7, 26, 286, 18, "", 12, INK, kind="input", name="cores") +
             text(6, 54, 90, 18, "shots counter", 11, INK) +
             control("NumericStepper", "numBalloons", 96, 51, minimum=0, maximum=99, stepSize=1, value=1, width=60) +
             place("del_btn", "del", 228, 51) +
             text(4, 76, 292, 24, "Cores in firing order: s stone, b bomb, g gas, c cheese, z vial", 10, FRAME_DARK,
                  extra=' multiline="1" wordwrap="1"'))
    return clip("contForSettings", body)


def konstructor(tabs):
    body = (f'<shape fill="{FRAME_DARK}"><rect x="4" y="6" w="{PW}" h="{PH}" r="10"/></shape>'
            f'<shape fill="{FRAME}" stroke="{OUT}" stroke-width="2"><rect x="0" y="0" w="{PW}" h="{PH}" r="10"/></shape>'
            f'<shape fill="{PAPER}"><rect x="5" y="{CAPTION_H + 2}" w="{PW - 10}" h="{PH - CAPTION_H - 7}" r="6"/></shape>'
            f'<shape fill="{INSET}" stroke="{FRAME}" stroke-width="1.5"><rect x="{PALETTE_X - 1}" y="{PALETTE_Y - 2}" '
            f'w="{COLUMNS * CELL + 2}" h="{ROWS * CELL + 4}" r="4"/></shape>')
    body += place("captionWindow", "caption")
    for name, x in (("Dyn", 8), ("Stat", 58), ("Joint", 110), ("Settings", 168), ("Other", 246)):
        body += control("RadioButton", name, x, CAPTION_H + 3, label=name, groupName="tabs", value=name)
    body += place("contForDyn", "dynCont", PALETTE_X, PALETTE_Y)
    body += place("contForStat", "statCont", PALETTE_X, PALETTE_Y)
    body += place("contForJoint", None, PALETTE_X, PALETTE_Y)
    body += place("contForOther", None, PALETTE_X, PALETTE_Y)
    body += place("contForSettings", "sett", PALETTE_X, PALETTE_Y)

    # The property fields: a small label over each stepper, four to a row.
    steppers = [[("widthShape", "width", 0, 2000, 1), ("heightShape", "height", 0, 2000, 1),
                 ("rotationShape", None, -180, 180, 1), ("xShape", "x", -2000, 3000, 1)],
                [("yShape", "y", -2000, 3000, 1), ("density", "density", 0, 100, 0.1),
                 ("friction", "friction", 0, 10, 0.1), ("restitution", None, 0, 10, 0.1)],
                [("l_damp", "lin. damping", -0.1, 100, 0.1), ("a_damp", "ang. damping", -0.1, 100, 0.1)]]
    for r, row in enumerate(steppers):
        y = FIELDS_Y + r * FIELD_ROW
        for c, (name, words, lo, hi, step) in enumerate(row):
            x = FIELD_X[c]
            if words:
                body += text(x + 1, y, FIELD_W + 4, 13, words, 10)
            body += control("NumericStepper", name, x, y + 13, minimum=lo, maximum=hi, stepSize=step, value=0, width=FIELD_W)
    y = FIELDS_Y
    body += text(FIELD_X[2] + 1, y, FIELD_W + 4, 13, "rotation", 10, kind="dynamic", name="rotSpeed")
    y = FIELDS_Y + FIELD_ROW
    body += control("NumericStepper", "strength", FIELD_X[3], y + 13, minimum=0, maximum=100, stepSize=0.1, value=0, width=FIELD_W)
    body += text(FIELD_X[3] + 1, y, FIELD_W + 4, 13, "restitution", 10, kind="dynamic", name="rest")
    y = FIELDS_Y + 2 * FIELD_ROW + 13
    body += control("CheckBox", "mirrorShape", FIELD_X[2], y + 2, label="mirror")
    body += control("CheckBox", "unvisibleShape", FIELD_X[3], y + 2, label="invisible")
    y = FIELDS_Y + 3 * FIELD_ROW + 2
    body += control("CheckBox", "moveL", FIELD_X[0], y + 2, label="move level")
    body += control("ComboBox", "bg", FIELD_X[1] + 22, y, width=96)
    body += control("RadioButton", "fon_1", FIELD_X[2] + 58, y + 2, label="pic 1", groupName="fons", value="1")
    body += place("conteyner", "tela", PW - 14, PH - 14)
    return clip("konstructor", body)


def band():
    """The rubber band's rectangle: 100 px square from its origin, filled (without an outline, which would
    grow and shrink with the band) so a press inside it hits it."""
    return clip("contForCopyTels_1", f'<shape><rect x="0" y="0" w="100" h="100" fill="{PRESSED}" fill-alpha="0.22"/></shape>')


def game(lib):
    s = ['<import library="controls" names="NumericStepper CheckBox RadioButton ComboBox"/>']
    s += [picture(), front_picture(), under_picture()] + marker_body() + [motor_pivot()] + core_icons()
    # The new bodies are measured like the others.
    for sym in s[1:]:
        el = ET.fromstring(sym)
        lib.symbols[el.get("name")] = el
    tabs = palettes(lib)
    for tab, names in tabs.items():
        s.append(palette(lib, tab, names))
    s += [settings_tab(), small_button("del_btn", 64, 20, "clear"), fold_button(), caption_window(),
          clip("conteyner", ""), konstructor(tabs), band()]
    return s


if __name__ == "__main__":
    libraries = Libraries(["game.xml", "playfield.xml"])
    fw.write_region("game.xml", game(libraries), BEGIN, END)
