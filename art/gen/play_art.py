#!/usr/bin/env python3
"""Writes the art of the shooting side of play into art/playfield.xml: the crossbow "arb" with its
aim and shot animations, the trajectory dot "sled", the gas and aroma puffs "smoke2" and "smoke3"
(seven looks in their child "sm"), the "blast" burst, the animated cores "t_bomb" (fuse from the
label "blast", beeps on frames labelled "пип", pieces on frame 2), "zaraza" (glass pieces on
frame 2) and "t_chees" (inner animation "c"), and the cannon and core panel art "dulo", "panelka"
and "btns".

Only the region between this script's own begin and end comments is replaced; the game library
imports the play field, so every body here is also found there.
Run from anywhere: python3 art/gen/play_art.py.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from framework_art import OUT, write_region, circle, clip, ellipse, f, line, path, place, poly, rect, shape  # noqa: E402

BEGIN = "<!-- begin: play art (art/gen/play_art.py) -->"
END = "<!-- end: play art -->"


def key(frame, body="", **kw):
    attrs = "".join(f' {k}="{f(v) if isinstance(v, (int, float)) else v}"' for k, v in kw.items())
    if body:
        return f'<key frame="{frame}"{attrs}>{body}</key>'
    return f'<key frame="{frame}"{attrs}/>'


def layer(*keys):
    return "<layer>" + "".join(keys) + "</layer>"


def label(frame, name):
    return f'<label frame="{frame}" name="{name}"/>'


def script(frame, text):
    return f'<script frame="{frame}">{text}</script>'


def crossbow():
    s = []
    # The stock and the bow, pointing right; the origin is the pivot.
    s.append(clip("arb_stock", shape(
        rect(-26, -5, 44, 10, "#c8894a", r=3),
        rect(-26, -5, 10, 10, "#a86a34", r=3),
        line(-14, -2, 14, -2, "#e0a866", 1.5),
        rect(8, -3, 8, 6, "#7d8893", OUT, 1.5),
        circle(0, 0, 3.5, "#7d8893", OUT, 1.5))))
    s.append(clip("arb_bow", shape(
        path("M14 -24 Q 26 -12 22 0 Q 26 12 14 24", "none", "#a86a34", 6),
        path("M14 -24 Q 26 -12 22 0 Q 26 12 14 24", "none", OUT, 1.5),
        circle(14, -24, 2.5, "#7d8893", OUT, 1.2), circle(14, 24, 2.5, "#7d8893", OUT, 1.2))))
    # The string, drawn from the tips to a pull point px (x offset of the nock).
    def string(px):
        return shape(path(f"M14 -24 L{f(px)} 0 L14 24", "none", "#f6ead2", 1.8), circle(px, 0, 1.5, OUT, None))
    s.append(clip("arb_mark", shape(circle(0, 0, 2, "#e0401a", "#e0401a", 1, fa=0.5))))
    s.append(clip("arb_slot", shape(circle(0, 0, 3, "#4f8a3a", "#4f8a3a", 1, fa=0.4))))
    # mm: the holder of the aimed core's picture, with the marker m where it goes.
    s.append(clip("arb_mm", place("arb_slot", "m")))
    # Frames: 1 idle; 2-9 "aim" (the string pulls back and holds); 10-15 "shot" (it snaps), back to 1.
    pulls = {1: 12, 2: 8, 3: 4, 4: 0, 5: -4, 6: -8, 7: -10, 8: -11, 9: -11, 10: 18, 11: 14, 12: 10, 13: 13, 14: 12, 15: 12}
    string_keys = "".join(key(fr, string(px)) for fr, px in pulls.items())
    mm_keys = (key(1, use="arb_mm", name="mm", x=6) + key(4, use="arb_mm", name="mm", x=-2)
               + key(7, use="arb_mm", name="mm", x=-9) + key(10, use="arb_mm", name="mm", x=6))
    bow_keys = key(1, use="arb_bow", name="bow") + key(10, use="arb_bow", name="bow", scaleX=1.08) + \
        key(12, use="arb_bow", name="bow", scaleX=1)
    body = (layer(key(1, use="arb_stock", name="stock")) + layer(bow_keys) + layer(string_keys) + layer(mm_keys)
            + place("arb_mark", "mark", 34, 0)
            + label(2, "aim") + label(10, "shot") + script(9, "stop()") + script(15, "gotoAndStop(1)"))
    s.append(clip("arb", body, 15))
    return s


def cloud(rnd_offsets, fill, fa, stroke):
    prims = []
    for (cx, cy, r) in rnd_offsets:
        prims.append(circle(cx, cy, r, fill, stroke, 1.5, fa=fa))
    return shape(*prims)


def puffs():
    s = []
    looks = []
    for k in range(7):
        blobs = []
        n = 5 + k % 3
        for i in range(n):
            a = 2 * math.pi * i / n + k * 0.7
            rr = 14 + 4 * ((i * 7 + k * 3) % 4)
            blobs.append((math.cos(a) * 16, math.sin(a) * 12, rr))
        blobs.append((0, 0, 20))
        looks.append(blobs)
    gas = "".join(key(i + 1, cloud(b, "#9ccc65", 0.5, "#4f8a3a")) for i, b in enumerate(looks))
    s.append(clip("smoke2_sm", layer(gas), 7))
    s.append(clip("smoke2", place("smoke2_sm", "sm")))
    # Aroma: warm yellow wisps.
    aroma = []
    for k in range(7):
        d = f"M-20 {8 - k % 3} q 10 -{12 + k} 20 0 t 20 0"
        aroma.append(key(k + 1, shape(ellipse(0, 0, 26, 16, "#ffd23f", None, fa=0.35),
                                       path(d, "none", "#e0a91f", 3),
                                       path(f"M-14 {-6 + k % 2 * 2} q 8 -8 14 0 t 14 0", "none", "#e0a91f", 2))))
    s.append(clip("smoke3_sm", layer("".join(aroma)), 7))
    s.append(clip("smoke3", place("smoke3_sm", "sm")))
    # Trajectory dot.
    s.append(clip("sled", shape(circle(0, 0, 3.5, "#ffffff", OUT, 1.5))))
    return s


def burst(r, spikes, col_in, col_out):
    p = []
    for i in range(spikes * 2):
        a = math.pi * i / spikes
        rr = r if i % 2 == 0 else r * 0.55
        p.append((math.cos(a) * rr, math.sin(a) * rr))
    return shape(poly(p, col_out, "#e0401a", 2), circle(0, 0, r * 0.4, col_in, None))


def blast():
    keys = []
    sizes = [6, 12, 20, 28, 34, 38, 40, 40, 36, 30, 22, 12]
    for i, r in enumerate(sizes):
        fill = "#ffd34d" if i < 8 else "#b0b0b0"
        keys.append(key(i + 1, burst(r, 9, "#ffffff" if i < 4 else "#ffd34d", fill)))
    keys.append(key(13))
    return [clip("blast", layer("".join(keys)) + script(13, "stop()"), 13)]


def cores():
    s = []
    # Sticky bomb: frame 1 whole; frame 2 its pieces (taken as shards); from "blast" on the fuse burns.
    s.append(clip("t_bomb_piece1", shape(poly([(-6, -5), (4, -6), (6, 3), (-3, 5)], "#525c66", OUT, 1.5))))
    s.append(clip("t_bomb_piece2", shape(poly([(-5, -4), (5, -3), (3, 5), (-4, 4)], "#7d8893", OUT, 1.5))))
    s.append(clip("t_bomb_spark", shape(circle(0, 0, 3, "#ffd34d", "#ff8a1f", 1.2))))
    pic = layer(key(1, use="t_bomb_pic", name="pic"), key(2), key(3, use="t_bomb_pic", name="pic"))
    pieces = "".join(layer(key(2, use=f"t_bomb_piece{1 + i % 2}", name=f"p{i}", x=(-5 if i % 2 == 0 else 5), y=(-4 if i < 2 else 4)), key(3))
                     for i in range(4))
    sparks = []
    for fr in range(3, 23):
        grow = 1 + 0.5 * ((fr - 3) % 6 == 0)
        sparks.append(key(fr, use="t_bomb_spark", name="spark", x=7, y=-14, scaleX=grow, scaleY=grow))
    labels = label(3, "blast") + "".join(label(fr, "пип") for fr in (6, 12, 18))
    body = (pic + pieces + layer("".join(sparks))
            + place("konturC", "kontur", 0, 0, scaleX=0.9, scaleY=0.9) + labels
            + script(1, "stop()") + script(22, 'gotoAndPlay("blast")'))
    s.append(clip("t_bomb", body, 22))
    # Infection vial: frame 2 its glass pieces.
    s.append(clip("zaraza_piece", shape(poly([(-4, -5), (4, -3), (2, 5), (-3, 3)], "#bfe6f0", "#6fb0c4", 1.2, fa=0.6))))
    pieces = "".join(layer(key(2, use="zaraza_piece", name=f"p{i}", x=(-3 if i % 2 == 0 else 3), y=-6 + 6 * i, rotation=60 * i))
                     for i in range(3))
    s.append(clip("zaraza", layer(key(1, use="zaraza_pic", name="pic"), key(2)) + pieces
                  + place("konturC", "kontur", 0, 0, scaleX=0.9, scaleY=0.9), 2))
    # Cheese: the inner animation c makes the smell lines rise once it plays.
    wisps = []
    for fr in range(1, 13):
        dy = -10 - fr
        wisps.append(key(fr, shape(path(f"M-6 {dy} q 3 -4 0 -8", "none", "#e0a91f", 1.5, ),
                                   path(f"M4 {dy + 2} q 3 -4 0 -8", "none", "#e0a91f", 1.5)), alpha=max(0.0, 1 - fr / 12)))
    s.append(clip("t_chees_c", layer(key(1, use="t_chees_pic", name="pic")) + layer("".join(wisps)), 12))
    s.append(clip("t_chees", place("t_chees_c", "c") + place("konturC", "kontur", 0, 0, scaleX=0.9, scaleY=0.9)))
    # The older projectiles: a heavy iron ball (also under the body name "roll") and a round bomb.
    ball = shape(circle(0, 0, 11, "#525c66"), path("M-6 -4 q 4 -5 9 -3", "none", "#a9b4bf", 2), circle(4, 4, 2, "#7d8893", None))
    kontur = place("konturC", "kontur", 0, 0, scaleX=1.1, scaleY=1.1)
    for name in ("coreStrike", "roll"):
        s.append(clip(name, ball + kontur))
    s.append(clip("coreBomb", shape(circle(0, 1, 10, "#7d2f99"), rect(-3, -12, 6, 4, "#7d8893", OUT, 1.5),
                                    circle(-4, -3, 2, "#dfe6ec", None)) + kontur + place("blast", "blast", visible=0)))
    return s


def cannon():
    s = []
    barrel = shape(rect(-10, -9, 50, 18, "#525c66", r=4), rect(34, -11, 8, 22, "#7d8893", r=2),
                   line(-4, -4, 30, -4, "#dfe6ec", 1.5))
    s.append(clip("dulo_barrel", barrel))
    # Frame 1 at rest; from "shot" the barrel recoils and comes back.
    recoil = {1: 0, 2: -8, 3: -5, 4: -2, 5: 0}
    keys = "".join(key(fr, use="dulo_barrel", name="barrel", x=dx) for fr, dx in recoil.items())
    s.append(clip("dulo", layer(keys) + place("arb_mark", "mark", 46, 0) + label(2, "shot")
                  + script(1, "stop()") + script(5, "gotoAndStop(1)"), 5))
    # The cannon's carriage: wheels and a hub; the barrel is added on top by the code.
    s.append(clip("baza", shape(rect(-22, 0, 44, 12, "#a86a34", r=3), circle(-14, 14, 8, "#7d8893"),
                               circle(14, 14, 8, "#7d8893"), circle(-14, 14, 2.5, OUT, None), circle(14, 14, 2.5, OUT, None),
                               circle(0, 0, 12, "#7d8893"), circle(0, 0, 4, "#525c66", None))))
    # The plate behind the five buttons (placed at x 270 to 422, y 440 on the panel).
    s.append(clip("panelka", shape(rect(246, 420, 200, 40, "#f6ead2", "#d9b98a", 2, r=8))))
    faces = {"g": "t_gaz_pic", "s": "t_stone_pic", "b": "t_bomb_pic", "c": "t_chees_pic", "z": "zaraza_pic"}
    plate = shape(rect(-16, -16, 32, 32, "#f2a03d", "#7a4b2a", 2, r=6))
    looks = "".join(key(i + 1, use=pic, name=f"{letter}1") for i, (letter, pic) in enumerate(faces.items()))
    count = ('<text name="count" x="2" y="4" width="14" height="14" size="11" bold="1" color="#ffffff">0</text>')
    labels = "".join(label(i + 1, n) for i, n in enumerate(faces))
    s.append(clip("btns", shape(rect(-16, -16, 32, 32, "#f2a03d", "#7a4b2a", 2, r=6)) + layer(looks) + count + labels
                  + script(1, "stop()"), 5))
    return s


def playfield():
    return crossbow() + puffs() + blast() + cores() + cannon()


if __name__ == "__main__":
    write_region("playfield.xml", playfield(), BEGIN, END)
