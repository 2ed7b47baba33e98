#!/usr/bin/env python3
"""Writes the art of the hazards, materials and joints into art/playfield.xml and art/game.xml:
the fire with its flame clip, the mouse trap and its two jaws (spike zones, hinge pin, shape
markers), the infection cloud, the pickle splash, chain links, joint markers, pivots, link plates,
glass furniture, safes and metal roofs.

Like framework_art.py it replaces only its own marked region of each library and leaves the rest
alone; running it twice gives the same files. Run from anywhere: python3 art/gen/hazards_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import framework_art as fw  # noqa: E402  (the shared drawing helpers)

OUT, f, clip, place, shape, markers = fw.OUT, fw.f, fw.clip, fw.place, fw.shape, fw.markers
rect, circle, ellipse, poly, line, path = fw.rect, fw.circle, fw.ellipse, fw.poly, fw.line, fw.path

BEGIN = "<!-- begin: hazards art (art/gen/hazards_art.py) -->"
END = "<!-- end: hazards art -->"

FLAME = ["#ffd23f", "#ff9f1c", "#e85d04"]
METAL, METAL_D, METAL_L = "#a9b4bf", "#525c66", "#dfe6ec"
WOOD, WOOD_D = "#c8894a", "#a86a34"


def frames(name, looks, extra=""):
    """A clip with one drawn key per frame."""
    keys = "".join(f'<key frame="{i}">' + shape(*look) + "</key>" for i, look in enumerate(looks, start=1))
    return clip(name, f"<layer>{keys}</layer>{extra}", len(looks))


# ---------------------------------------------------------------------------------------------
# Play field
# ---------------------------------------------------------------------------------------------

def flame_look(i):
    """One frame of the flame: three tongues swaying in turn."""
    out = []
    for k, (cx, h) in enumerate([(-14, 34), (0, 46), (14, 30)]):
        sway = 4 * math.sin((i + k * 2) * math.pi / 3)
        hh = h * (0.85 + 0.15 * math.cos((i + k) * math.pi / 3))
        tip = (cx + sway, -hh)
        out.append(path(f"M{f(cx - 10)} 0 Q{f(cx - 10)} {f(-hh * 0.5)} {f(tip[0])} {f(tip[1])}"
                        f" Q{f(cx + 10)} {f(-hh * 0.5)} {f(cx + 10)} 0 Z", FLAME[2], "#8a2c02", 1.5))
        out.append(path(f"M{f(cx - 5)} 0 Q{f(cx - 5)} {f(-hh * 0.35)} {f(tip[0] * 0.9 + cx * 0.1)} {f(-hh * 0.7)}"
                        f" Q{f(cx + 5)} {f(-hh * 0.35)} {f(cx + 5)} 0 Z", FLAME[1], None))
        out.append(ellipse(cx + sway * 0.5, -hh * 0.2, 3, hh * 0.18, FLAME[0], None))
    return out


def fire():
    flame = frames("t_fire_f", [flame_look(i) for i in range(1, 7)])
    logs = shape(rect(-30, -2, 60, 9, "#7a4b2a", r=4), rect(-26, 3, 52, 8, "#8f5a32", r=4),
                 circle(-30, 2.5, 4.5, "#c8894a", OUT, 1.5), circle(30, 7, 4, "#c8894a", OUT, 1.5))
    body = logs + place("t_fire_f", "f", 0, 1)
    return [flame, clip("t_fire", body)]


def zone():
    """A spike trigger zone; the jaw hides it, the art shows it for the editor."""
    return clip("trap_zone", shape(rect(-6, -6, 12, 12, "#e0401a", None, fa=0.35)))


def pin():
    return clip("trap_pin", shape(circle(0, 0, 3, METAL_L, OUT, 1.2), circle(0, 0, 1, OUT, None)))


def jaw_down():
    """The trap's base: a wooden plate with a bait pedal; the hinge pin near its right end."""
    look = shape(rect(-45, -5, 90, 10, WOOD, r=2), line(-40, 0, 38, 0, WOOD_D, 1),
                 rect(-18, -8, 26, 4, METAL, OUT, 1.2, r=1), rect(34, -9, 10, 5, METAL_D, OUT, 1.2, r=1))
    zones = "".join(place("trap_zone", f"s{i}", -34 + 20 * (i - 1), -11) for i in range(1, 5))
    shapes = markers([[(-45, -5), (45, -5), (45, 5), (-45, 5)]])
    return clip("down", look + zones + place("trap_pin", "mm1", 40, -7) + shapes)


def jaw_up():
    """The snapping bar, standing up from the hinge; its teeth face the plate it closes on."""
    teeth = [poly([(-4, y - 4), (-11, y), (-4, y + 4)], METAL_L, OUT, 1.2) for y in range(-24, 29, 10)]
    look = shape(rect(-4, -30, 8, 60, METAL, r=3), line(0, -26, 0, 26, METAL_D, 1), *teeth)
    zones = "".join(place("trap_zone", f"s{i}", -9, -22 + 14 * (i - 1)) for i in range(1, 5))
    shapes = markers([[(-4, -30), (4, -30), (4, 30), (-4, 30)]])
    return clip("up", look + zones + shapes)


def trap():
    """The trap as placed in a level: the two jaws at their markers (the play hides this clip)."""
    body = (place("down", "d", 0, 0) + place("up", "u", 40, -37) +
            place("trap_pin", "downM", 0, 0, alpha=0) + place("trap_pin", "upM", 40, -37, alpha=0))
    return clip("myshelovka", body)


def area():
    """The infection cloud around a sick rat: a ring of purple puffs with dark spores, in the
    infection's colours (the gas is green), so a sick rat is not taken for one in the gas."""
    puffs = []
    for k in range(8):
        a = k * math.pi / 4
        puffs.append(circle(28 * math.cos(a), 22 * math.sin(a), 13, "#b65cd6", "#7d2f99", 1, fa=0.35))
    spores = [circle(18 * math.cos(k * 2.1), 14 * math.sin(k * 2.1), 2.2, "#7d2f99", None, fa=0.85) for k in range(6)]
    return clip("area", shape(ellipse(0, 0, 38, 30, "#d9a6ea", None, fa=0.25), *puffs, *spores))


def lyap_look(i, n):
    """The pickle splash spreading out and fading."""
    t = i / n
    fade = max(0.05, 1 - t)
    out = [ellipse(0, 6, 10 + 26 * t, 3 + 4 * t, "#8fbf3a", "#4f7a1e", 1, fa=0.8 * fade)]
    for k in range(7):
        a = math.pi + k * math.pi / 6
        r = 6 + 30 * t
        x, y = r * math.cos(a), r * math.sin(a) * 0.9 + 18 * t * t
        out.append(ellipse(x, y, 4 - 2 * t, 3, "#b5d95a", "#4f7a1e", 1, fa=fade))
    if i <= 3:
        out.append(poly([(-3, -4), (0, -10 - 4 * i), (3, -4)], "#d9ec9a", None, fa=0.9))
    return out


def lyap():
    n = 12
    return frames("lyap", [lyap_look(i, n) for i in range(1, n + 1)])


def playfield():
    return [*fire(), zone(), pin(), jaw_down(), jaw_up(), trap(), area(), lyap()]


# ---------------------------------------------------------------------------------------------
# Game library
# ---------------------------------------------------------------------------------------------

def pane(name, w, h, look, tint="#bfe6f0"):
    """Glass furniture: frame 1 whole, 2 its pieces, 3 cracked (two crack lines)."""
    hw, hh = w / 2, h / 2
    cracked = look + [path(f"M{f(-hw * 0.6)} {f(-hh * 0.7)} l {f(w * 0.15)} {f(h * 0.2)} l {f(-w * 0.05)} {f(h * 0.2)}"
                           f" l {f(w * 0.2)} {f(h * 0.25)}", "none", OUT, 1),
                      path(f"M{f(hw * 0.7)} {f(-hh * 0.2)} l {f(-w * 0.12)} {f(h * 0.15)} l {f(w * 0.05)} {f(h * 0.15)}",
                           "none", OUT, 1)]
    defs, layers = [], ['<layer name="look"><key frame="1">' + shape(*look) + '</key><key frame="2"/>'
                        '<key frame="3">' + shape(*cracked) + "</key></layer>"]
    cols, rows = 2, 2
    pw, ph = w / cols, h / rows
    for r in range(rows):
        for c in range(cols):
            i = r * cols + c + 1
            n = f"{name}_osk{i}"
            j = (i % 3) - 1
            defs.append(fw.shard_piece(n, [(-pw / 2, -ph / 2 + j), (pw / 2, -ph / 2), (pw / 2 - 2, ph / 2),
                                           (-pw / 2 + 2, ph / 2 - j)], tint, 0.75))
            layers.append(f'<layer><key frame="2" use="{n}" name="p{i}" x="{f(-hw + pw * (c + 0.5))}"'
                          f' y="{f(-hh + ph * (r + 0.5))}"/><key frame="3"/></layer>')
    return defs + [clip(name, "".join(layers), 3)]


def glass_things():
    g, gs = "#bfe6f0", "#6fb0c4"
    frame_ = lambda w, h: rect(-w / 2, -h / 2, w, h, g, gs, 2, r=3, fa=0.55)
    shine = lambda w, h: line(-w / 2 + 5, -h / 2 + 5, -w / 2 + 12, -h / 2 + 18, "#ffffff", 2, 0.8)
    s = []
    s += pane("t_steklo", 20, 100, [frame_(20, 100), shine(20, 100)])
    s += pane("t_stekloC", 100, 20, [frame_(100, 20), shine(100, 20)])
    s += pane("t_telek", 70, 56, [rect(-35, -28, 70, 56, "#525c66", r=6), rect(-28, -22, 56, 40, g, gs, 2, r=4, fa=0.8),
                                  line(-22, -16, -12, -4, "#ffffff", 2, 0.8), circle(28, 22, 2, "#e0401a", None)])
    s += pane("t_anten", 40, 40, [line(0, 18, -16, -18, METAL_D, 2), line(0, 18, 16, -18, METAL_D, 2),
                                  ellipse(0, 16, 12, 5, g, gs, 2, fa=0.8)])
    s += pane("t_vann", 120, 50, [path("M-60 -25 L60 -25 L54 15 Q50 25 40 25 L-40 25 Q-50 25 -54 15 Z", "#f4f8fa", gs, 2),
                                  rect(-62, -28, 124, 6, "#dfe6ec", gs, 1.5, r=3)])
    s += pane("t_kond", 80, 30, [rect(-40, -15, 80, 30, "#f4f8fa", gs, 2, r=5),
                                 *[line(-32, y, 32, y, "#a9b4bf", 1) for y in (4, 8, 12)]])
    s += pane("t_stir", 60, 70, [rect(-30, -35, 60, 70, "#f4f8fa", gs, 2, r=6), circle(0, 4, 20, g, gs, 3, fa=0.8),
                                 rect(-24, -30, 20, 6, "#a9b4bf", None, r=2)])
    s += pane("t_unit", 40, 60, [rect(-20, -30, 40, 60, "#dfe6ec", gs, 2, r=3),
                                 *[rect(-14, y, 28, 8, g, gs, 1, fa=0.8) for y in (-24, -12, 0, 12)]])
    s += pane("t_holod", 60, 120, [rect(-30, -60, 60, 120, "#f4f8fa", gs, 2, r=6), line(-30, -20, 30, -20, gs, 2),
                                   rect(20, -50, 4, 20, "#a9b4bf", None, r=2), rect(20, -10, 4, 30, "#a9b4bf", None, r=2)])
    s += pane("t_lamp", 30, 40, [path("M-15 10 Q-15 -20 0 -20 Q15 -20 15 10 Z", "#fff3a8", gs, 2, fa=0.85),
                                 rect(-6, 10, 12, 8, "#a9b4bf", OUT, 1.5, r=1), line(-6, 0, 6, 0, "#e8b400", 1)])
    return s


def joints():
    s = []
    s.append(clip("t_joint", shape(circle(0, 0, 6, METAL, OUT, 1.5), circle(0, 0, 2.5, METAL_D, None),
                                   line(-3, 0, 3, 0, METAL_L, 1))))
    s.append(clip("t_joint_fixed", shape(rect(-6, -6, 12, 12, METAL, OUT, 1.5, r=2), line(-3, -3, 3, 3, METAL_D, 1.5),
                                         line(-3, 3, 3, -3, METAL_D, 1.5))))
    s.append(clip("t_revolute", shape(circle(0, 0, 10, "#7d8893", OUT, 2), circle(0, 0, 5, METAL_L, OUT, 1.5),
                                      line(-3, 0, 3, 0, OUT, 1.5), line(0, -3, 0, 3, OUT, 1.5))))
    s.append(clip("t_peremychka", shape(rect(-15, -5, 30, 10, METAL, OUT, 1.5, r=3), circle(-9, 0, 2, METAL_D, None),
                                        circle(9, 0, 2, METAL_D, None))))
    # A chain link: an oval ring; its one box comes from the document's size.
    s.append(clip("zveno", shape(ellipse(0, 0, 15, 6, "none", OUT, 5), ellipse(0, 0, 15, 6, "none", METAL, 2.5),
                                 line(-8, -3, 2, -4, METAL_L, 1))))
    return s


def metal():
    s = []
    s.append(clip("t_seif", shape(rect(-30, -30, 60, 60, "#5f6b75", r=4), rect(-24, -24, 48, 48, "#7d8893", OUT, 1.5, r=3),
                                  circle(0, 0, 9, METAL_L, OUT, 1.5), line(0, 0, 6, -4, OUT, 2),
                                  rect(20, -8, 4, 16, METAL_D, None, r=1))))
    s.append(clip("t_treugD", shape(poly([(-50, 20), (0, -20), (50, 20)], "#b8432f"),
                                    *[line(-50 + 12 * k, 20, -25 + 6 * k, 0, "#8a2c22", 1) for k in range(1, 4)])
                  + markers([[(-50, 20), (0, -20), (50, 20)]])))
    return s


def game():
    return glass_things() + joints() + metal()


if __name__ == "__main__":
    fw.write_region("playfield.xml", playfield(), BEGIN, END)
    fw.write_region("game.xml", game(), BEGIN, END)
