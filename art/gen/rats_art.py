#!/usr/bin/env python3
"""Writes the rats into art/playfield.xml: "ratrat_run" (the rolling rat of the played levels),
"ratrat" and "ratrat2" (standing rats), their part clips (class ClassPart, two looks each), eyes,
legs, mouths and effects, and the labelled 420-frame timeline with its frame scripts.

The game library imports the whole play field, so every rat is reachable there by the same name.
This script replaces only the region between its own begin and end comments.
Run from anywhere: python3 art/gen/rats_art.py. The output is committed; edit the art here.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from framework_art import OUT, write_region, circle, clip, ellipse, f, line, path, place, poly, rect, shape  # noqa: E402

BEGIN = "<!-- begin: rats art (art/gen/rats_art.py) -->"
END = "<!-- end: rats art -->"

SKIN, NOSE = "#e8a0a8", "#d0707c"
# Two looks per kind (ClassPart frames 1 and 2): fur, belly, shading.
LOOKS = {
    "rat": [("#8c8a94", "#b3b1ba", "#5e5c66"), ("#8f7a6a", "#b8a596", "#65544a")],
    "rat2": [("#c9c6cf", "#eeedf1", "#99969f"), ("#a39a8f", "#cfc7bc", "#7a7268")],
}

# Where the head's pivot and the eyes sit, in rat coordinates and head coordinates.
HEAD = (10, -3)
EYES = {"z1": (8, -2.5), "z2": (3.8, -2.2)}


def part(name, frames_art):
    """A ClassPart clip: frame 1 and frame 2 are its two looks; it never plays."""
    keys = "".join(f'<key frame="{i}">{shape(*prims)}</key>' for i, prims in enumerate(frames_art, start=1))
    return (f'<clip name="{name}" frames="{len(frames_art)}" base="ClassPart"><layer name="look">{keys}</layer>'
            f'<script frame="1">stop()</script></clip>')


def body_art(fur, belly, dark):
    return [ellipse(0, 2, 15, 11, fur), path("M-10 9 Q0 14 11 8", "none", dark, 1.5),
            ellipse(3, 6, 9, 4.5, belly, None), ellipse(-5, -3, 5, 3, belly, None, fa=0.5)]


def head_art(fur, belly, dark):
    return [
        ellipse(-1, -8, 5, 5.5, fur), ellipse(-1, -8, 3, 3.5, SKIN, None),          # back ear
        path("M-4 -3 Q2 -9 10 -4 L18 2 Q15 6 8 6 Q-2 7 -4 -3 Z", fur),               # head and snout
        path("M4 4 Q10 7 16 4", "none", dark, 1.2),                                   # jaw shade
        ellipse(3.5, -9, 4.5, 5, fur), ellipse(3.5, -9, 2.6, 3.2, SKIN, None),        # front ear
        circle(18, 2, 2, NOSE, OUT, 1.2),
        line(15, 3, 23, 0, OUT, 0.8), line(15, 4, 23, 5, OUT, 0.8), line(14, 4, 21, 8, OUT, 0.8),
    ]


def tail_art(fur, belly, dark):
    d = "M0 0 C-6 3 -10 -5 -18 -3 S-24 2 -26 -1"
    return [path(d, "none", OUT, 4), path(d, "none", SKIN, 2.4)]


def leg_art(fur, belly, dark):
    return [rect(-2.5, -1, 5, 7, fur, OUT, 1.5, r=2), ellipse(0.8, 6.5, 3.2, 1.8, SKIN, OUT, 1.2)]


def parts(prefix):
    looks = LOOKS[prefix]
    return [part(f"{prefix}_{n}", [art(*look) for look in looks])
            for n, art in (("body", body_art), ("head", head_art), ("tail", tail_art), ("leg", leg_art))]


def common():
    s = []
    # An eye: the pupil looks along +x, so turning the clip turns the gaze.
    s.append(clip("rat_eye", shape(circle(0, 0, 2.7, "#ffffff", OUT, 1.2), circle(1.1, 0, 1.4, "#1a1a1a", None),
                                   circle(0.5, -0.6, 0.45, "#ffffff", None))))
    # Overlays drawn in head coordinates.
    lid = "#8c8a94"
    s.append(clip("rat_lids", shape(*[ellipse(x, y, 3.2, 3.2, lid, OUT, 1) for x, y in EYES.values()],
                                    *[line(x - 2.5, y + 0.5, x + 2.5, y + 0.5, OUT, 1) for x, y in EYES.values()])))
    s.append(clip("rat_squint", shape(*[path(f"M{f(x - 3)} {f(y - 2.8)} L{f(x + 3)} {f(y - 2.8)} L{f(x + 3)} {f(y)} "
                                             f"Q{f(x)} {f(y + 1)} {f(x - 3)} {f(y)} Z", lid, OUT, 1)
                                        for x, y in EYES.values()])))
    s.append(clip("rat_xeyes", shape(*[ellipse(x, y, 3.3, 3.3, lid, None) for x, y in EYES.values()],
                                     *[line(x - 2, y - 2, x + 2, y + 2, OUT, 1.3) for x, y in EYES.values()],
                                     *[line(x - 2, y + 2, x + 2, y - 2, OUT, 1.3) for x, y in EYES.values()],
                                     path("M12 5 Q14 10 16 6", "#e8707c", OUT, 1))))
    s.append(clip("rat_grin", shape(path("M9 4 Q13 7 17 4", "none", OUT, 1.2), rect(12, 4.6, 2, 2, "#ffffff", OUT, 0.8))))
    s.append(clip("rat_mouth_open", shape(ellipse(13.5, 5, 3, 2.4, "#5a1c22", OUT, 1), ellipse(13.5, 6, 1.8, 1, "#e8707c", None),
                                          rect(13.5, 2.8, 1.6, 1.6, "#ffffff", None))))
    s.append(clip("rat_chew", shape(ellipse(14, 5, 2, 1.4, "#5a1c22", OUT, 1),
                                    poly([(15, 4), (20, 3), (19, 8)], "#ffd23f", OUT, 1), circle(18, 5, 0.8, "#e0a91f", None))))
    # Effects, in rat coordinates.
    # The alarm over the head: a red "!" in a white bubble with a tail towards the rat, large
    # enough to read on a rat 40 px long.
    s.append(clip("rat_alert", shape(poly([(9, -24), (14, -22), (8, -17)], "#ffffff", "#e0401a", 1.4),
                                     circle(14, -29, 7.5, "#ffffff", "#e0401a", 1.8),
                                     rect(12.5, -34.5, 3, 6.5, "#e0401a", None, r=1.4),
                                     circle(14, -25.2, 1.7, "#e0401a", None))))
    s.append(clip("rat_smell", shape(*[path(f"M{24 + 3 * i} {-2 - 4 * i} q2 -2 0 -4 q-2 -2 0 -4", "none", "#e0a91f", 1.4)
                                       for i in range(3)])))
    s.append(clip("rat_cough", shape(circle(27, 1, 3, "#b0b0b0", OUT, 1, fa=0.8), circle(31, -2, 2.2, "#b0b0b0", OUT, 1, fa=0.7),
                                     circle(33, 2, 1.6, "#b0b0b0", OUT, 1, fa=0.6))))
    s.append(clip("rat_sneeze", shape(*[circle(26 + 3 * math.cos(a), 2 + 3 * math.sin(a), 1, "#b65cd6", "#7d2f99", 0.8)
                                        for a in (-0.8, -0.2, 0.4, 1.0)])))
    s.append(clip("rat_sweat", shape(path("M-2 -16 q-2 3 0 4 q2 -1 0 -4 Z", "#9fd8f0", OUT, 1),
                                     path("M-8 -12 q-2 3 0 4 q2 -1 0 -4 Z", "#9fd8f0", OUT, 1))))
    s.append(clip("rat_crumbs", shape(rect(18, 10, 2, 2, "#ffd23f", OUT, 0.6), rect(22, 12, 1.6, 1.6, "#ffd23f", OUT, 0.6))))
    s.append(clip("rat_arrow", shape(poly([(-3, -22), (3, -22), (3, -17), (6, -17), (0, -11), (-6, -17), (-3, -17)],
                                          "#e0401a", OUT, 1.2))))
    # A small looping clip: it rests on frame 1; once played it circles from frame 2 to 22.
    def stars_frame(i):
        return shape(*[poly(star(6 * math.cos(2 * math.pi * (i / 21 + k / 3)),
                                 -20 + 2 * math.sin(2 * math.pi * (i / 21 + k / 3)), 2.2), "#ffd34d", OUT, 0.8)
                       for k in range(3)])
    keys = "".join(f'<key frame="{i}">{stars_frame(i)}</key>' for i in range(1, 23))
    s.append(f'<clip name="rat_stars" frames="22"><layer name="stars">{keys}</layer>'
             '<script frame="1">stop()</script><script frame="22">gotoAndPlay(2)</script></clip>')
    return s


def star(cx, cy, r):
    out = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


# ---------------------------------------------------------------------------------------------
# The timeline: stretches (first, last, label), pose keyframes, overlays, inner labels, scripts.
# ---------------------------------------------------------------------------------------------

P0 = dict(hx=0, hy=0, hr=0, by=1, bx=1, tr=0)


def P(**kw):
    d = dict(P0)
    d.update(kw)
    return d


STRETCHES = [(1, 1), (2, 20), (21, 39), (40, 88), (89, 111), (112, 138), (139, 143), (144, 187), (188, 208),
             (209, 222), (223, 226), (227, 236), (237, 255), (256, 361), (362, 401), (402, 420)]

LABELS = {1: None, 2: "статика", 21: "настороженность", 26: "n1", 33: "n2", 40: "ухмылка", 41: "u1", 89: "нюх",
          112: "запах сыра", 116: "a1", 136: "a2", 139: "моргание", 144: "кашель от дыма", 148: "k1",
          150: "startKash", 180: "k2", 209: "визг", 212: "v1", 237: "смерть", 240: "s1", 256: "ест", 262: "ch1",
          362: "чихание", 372: "startChih", 402: "смерть2", 405: "s1_2"}

SCRIPTS = {1: 'gotoAndPlay("ухмылка")', 32: 'gotoAndPlay("n1")', 40: "counter = 0",
           79: 'if (counter++ &lt; 3) gotoAndPlay("u1")', 222: 'gotoAndPlay("v1")', 255: 'gotoAndPlay("s1")',
           361: 'gotoAndPlay("ch1")', 420: 'gotoAndPlay("s1_2")'}
for fr in (20, 39, 88, 111, 138, 143, 187, 208, 226, 236, 401):
    SCRIPTS[fr] = "stop()"

KEYS = {1: P0, 2: P0, 11: P(by=1.04, hy=-1), 20: P0,
        21: P0, 25: P(hy=-4, hr=-8, tr=-10), 26: P(hy=-4, hr=-8, tr=-10), 29: P(hy=-5, hr=-4, tr=-14),
        32: P(hy=-4, hr=-8, tr=-10), 33: P(hy=-4, hr=-8, tr=-10), 39: P0,
        40: P0, 41: P0, 50: P(hr=7, hy=-1, tr=12), 60: P(hr=-4, tr=-8), 70: P(hr=7, hy=-1, tr=12), 79: P0, 88: P0,
        89: P0, 111: P0, 112: P0, 116: P(hx=3, hy=-3, hr=-12, tr=15), 121: P(hx=4, hy=-4, hr=-16, tr=-10),
        126: P(hx=3, hy=-3, hr=-12, tr=15), 131: P(hx=4, hy=-4, hr=-16, tr=-10), 136: P(hx=3, hy=-3, hr=-12), 138: P0,
        139: P0, 143: P0, 144: P0, 148: P0, 187: P0, 188: P0, 193: P(hx=-1, hy=1, hr=10), 198: P(hx=-2, hy=1, hr=14),
        203: P(hx=-1, hy=1, hr=10), 208: P0,
        209: P0, 212: P(hy=-5, hr=-15, by=1.05, tr=-35), 215: P(hy=-6, hr=-19, by=1.06, tr=-40),
        218: P(hy=-5, hr=-12, by=1.05, tr=-32), 222: P(hy=-6, hr=-19, by=1.06, tr=-40),
        223: P0, 226: P0, 227: P0, 236: P0,
        237: P(hr=14, hy=2, by=0.92, tr=30), 240: P(hr=18, hy=3, by=0.9, tr=35), 248: P(hr=22, hy=3, by=0.9, tr=40),
        255: P(hr=18, hy=3, by=0.9, tr=35),
        256: P0, 262: P(hx=2, hy=2, hr=9), 361: P(hx=2, hy=2, hr=9),
        362: P0, 370: P(hy=-4, hr=-14, by=1.04), 372: P(hy=-4, hr=-15, by=1.05), 374: P(hx=3, hy=3, hr=14, by=0.94),
        380: P0, 401: P0,
        402: P(hy=5, hr=6, by=0.7, bx=1.15, tr=40), 405: P(hy=5, hr=8, by=0.68, bx=1.16, tr=45),
        412: P(hy=5, hr=4, by=0.7, bx=1.15, tr=42), 420: P(hy=5, hr=8, by=0.68, bx=1.16, tr=45)}
# The cough: four jerks; the chew: a bite every six frames.
for k, fr in enumerate((150, 156, 162, 168)):
    KEYS[fr] = P(hx=2, hy=3, hr=12, by=0.94, tr=-20)
    KEYS[fr + 3] = P(hy=-1, hr=-2)
KEYS[171] = P0
KEYS[180] = P0
for fr in range(265, 361, 6):
    KEYS[fr] = P(hx=2, hy=1, hr=4)
    KEYS[fr + 3] = P(hx=2, hy=2, hr=9)


def stretch_of(fr):
    for i, (a, b) in enumerate(STRETCHES):
        if a <= fr <= b:
            return i
    raise ValueError(fr)


def pose_at(fr):
    keys = sorted(k for k in KEYS if stretch_of(k) == stretch_of(fr))
    before = max(k for k in keys if k <= fr)
    after = [k for k in keys if k > fr]
    if not after:
        return KEYS[before]
    nxt = after[0]
    t = (fr - before) / (nxt - before)
    return {k: KEYS[before][k] + (KEYS[nxt][k] - KEYS[before][k]) * t for k in P0}


def head_xy(pose, local=(0, 0)):
    a = math.radians(pose["hr"])
    lx, ly = local
    return (HEAD[0] + pose["hx"] + lx * math.cos(a) - ly * math.sin(a),
            HEAD[1] + pose["hy"] + lx * math.sin(a) + ly * math.cos(a))


def in_ranges(fr, ranges):
    return any(a <= fr <= b for a, b in ranges)


# Overlays following the head: layer -> list of (first, last, symbol).
HEAD_OVERLAYS = {
    "lids": [(140, 142, "rat_lids"), (402, 420, None)],
    "squint": [(150, 175, "rat_squint"), (370, 380, "rat_squint"), (212, 222, "rat_squint")],
    "jaw": [(40, 88, "rat_grin"), (150, 152, "rat_mouth_open"), (156, 158, "rat_mouth_open"),
              (162, 164, "rat_mouth_open"), (168, 170, "rat_mouth_open"), (209, 222, "rat_mouth_open"),
              (256, 361, "rat_chew"), (372, 378, "rat_mouth_open")],
    "dead": [(237, 255, "rat_xeyes"), (402, 420, "rat_xeyes")],
}
# Effects in rat coordinates.
EFFECTS = {
    "fx": [(21, 32, "rat_alert"), (116, 136, "rat_smell"), (150, 154, "rat_cough"), (156, 160, "rat_cough"),
           (162, 166, "rat_cough"), (168, 172, "rat_cough"), (209, 222, "rat_sweat"), (262, 361, "rat_crumbs"),
           (374, 380, "rat_sneeze")],
    "stars": [(237, 255, "rat_stars"), (402, 420, "rat_stars")],
}


def content(ranges, fr):
    for a, b, sym in ranges:
        if a <= fr <= b and sym:
            return sym
    return None


def key_frames(extra_ranges):
    frames = set(KEYS) | {a for a, _ in STRETCHES}
    for a, b, _ in extra_ranges:
        frames |= {a, b + 1}
    return sorted(fr for fr in frames if 1 <= fr <= 420)


def tweened(frames, i, same):
    return i + 1 < len(frames) and stretch_of(frames[i]) == stretch_of(frames[i + 1]) and same(frames[i], frames[i + 1])


def layer(name, frames, key_of):
    """key_of(frame) -> (symbol or None, attributes dict); tweens join keys of one stretch and symbol."""
    out = []
    for i, fr in enumerate(frames):
        sym, attrs = key_of(fr)
        if sym is None:
            out.append(f'<key frame="{fr}"/>')
            continue
        nxt = frames[i + 1] if i + 1 < len(frames) else None
        tw = nxt is not None and stretch_of(fr) == stretch_of(nxt) and key_of(nxt)[0] == sym
        a = "".join(f' {k}="{f(v)}"' for k, v in attrs.items())
        out.append(f'<key frame="{fr}" use="{sym}" name="{name}"{a}' + (' tween="1"' if tw else "") + "/>")
    return f'<layer name="{name}">' + "".join(out) + "</layer>"


def rat(name, prefix):
    frames = key_frames([])
    body = []
    body.append(place("konturC", "kontur", 0, 0, scaleX=1.5, scaleY=1.5))
    body.append(layer("tail", frames, lambda fr: (f"{prefix}_tail", dict(x=-13, y=6, rotation=pose_at(fr)["tr"]))))
    body.append(place(f"{prefix}_leg", "n2", -8, 8))
    body.append(layer("body", frames, lambda fr: (f"{prefix}_body", dict(scaleX=pose_at(fr)["bx"], scaleY=pose_at(fr)["by"]))))
    body.append(place(f"{prefix}_leg", "n1", 7, 8))
    body.append(layer("head", frames, lambda fr: (f"{prefix}_head", dict(zip(("x", "y"), head_xy(pose_at(fr))),
                                                                          rotation=pose_at(fr)["hr"]))))
    for eye, local in EYES.items():
        sc = 0.85 if eye == "z2" else 1

        def eye_key(fr, local=local, sc=sc):
            x, y = head_xy(pose_at(fr), local)
            return "rat_eye", dict(x=x, y=y, scaleX=sc, scaleY=sc)
        body.append(layer(eye, frames, eye_key))
    for lname, ranges in HEAD_OVERLAYS.items():
        fr_list = key_frames(ranges)

        def ov(fr, ranges=ranges):
            sym = content(ranges, fr)
            x, y = head_xy(pose_at(fr))
            return sym, dict(x=x, y=y, rotation=pose_at(fr)["hr"])
        body.append(layer(lname, fr_list, ov))
    for lname, ranges in EFFECTS.items():
        fr_list = sorted({1} | {a for a, _, _ in ranges} | {b + 1 for _, b, _ in ranges if b < 420})
        body.append(layer(lname, fr_list, lambda fr, ranges=ranges: (content(ranges, fr), {})))
    body.append(place("rat_arrow", "arrow"))
    labels = "".join(f'<label frame="{fr}" name="{n}"/>' for fr, n in sorted(LABELS.items()) if n)
    scripts = "".join(f'<script frame="{fr}">{s}</script>' for fr, s in sorted(SCRIPTS.items()))
    return f'<clip name="{name}" frames="420">' + "".join(body) + labels + scripts + "</clip>"


def playfield():
    s = common() + parts("rat") + parts("rat2")
    s.append(rat("ratrat_run", "rat"))
    s.append(rat("ratrat", "rat"))
    s.append(rat("ratrat2", "rat2"))
    return s


if __name__ == "__main__":
    write_region("playfield.xml", playfield(), BEGIN, END)
