#!/usr/bin/env python3
"""Writes art/sounds.xml, the sound library: every sound as a synthesis recipe (see art/SOUND_FORMAT.md).

Run from anywhere: python3 art/gen/sounds.py. The output is committed; edit the recipes here.
"""
import os
from xml.sax.saxutils import escape, quoteattr


def layered(*parts):
    """Recipes that start together: each part after the first begins at t=0 of the sound."""
    return "\nat t=0\n".join(p.strip() for p in parts)


def glass_hit(f1, f2, f3, seed):
    return layered(
        f"noise dur=0.07 color=white vol=0.35 highpass=4000 decay=45 seed={seed}",
        f"tone freq={f1} dur=0.45 wave=sine vol=0.22 decay=11",
        f"tone freq={f2} dur=0.35 wave=sine vol=0.14 decay=14",
        f"tone freq={f3} dur=0.25 wave=sine vol=0.09 decay=20",
    )


def crack(density, dur, seed):
    return layered(
        f"noise dur={dur} color=white vol=0.7 highpass=2200 density={density} decay=4 seed={seed}",
        f"noise dur=0.05 color=pink vol=0.3 highpass=1500 decay=60 seed={seed + 1}",
    )


def cough(bursts, pitch, seed):
    """A rat's cough: short, breathy bursts with a little voiced growl under each."""
    lines = []
    t = 0.0
    for i in range(bursts):
        vol = 0.75 - 0.15 * i
        lines.append(f"at t={t:.2f}")
        lines.append(f"noise dur=0.13 color=pink vol={vol:.2f} lowpass=1900 highpass=350 attack=0.004 decay=18 seed={seed + i}")
        lines.append(f"at t={t:.2f}")
        lines.append(f"tone freq={pitch} to={int(pitch * 0.75)} dur=0.11 wave=square vol={vol * 0.12:.3f} decay=20")
        t += 0.21 + 0.03 * i
    return "\n".join(lines)


def music():
    """A cheerful looping tune of about 34 seconds: melody over a bouncing bass, two phrases."""
    melody_a = "C5 E5 G5 E5 F5 A5 C6 A5 G5 E5 C5 E5 D5*2 R*2"
    melody_b = "A4 C5 E5 C5 D5 F5 A5 F5 G5 B5 D6 B5 C6*2 R*2"
    bass_a = "C3 G3 C3 G3 F3 C4 F3 C4 C3 G3 C3 G3 G2 D3 G2 D3"
    bass_b = "A2 E3 A2 E3 D3 A3 D3 A3 G2 D3 G2 D3 C3 G3 C3 G3"
    hat = "C7/2 R/2 " * 16
    phrase = lambda mel, bass: layered(
        f"seq tempo=150 wave=square vol=0.16 attack=0.004 release=0.06 gate=0.8 : {mel}",
        f"seq tempo=150 wave=tri vol=0.32 attack=0.004 release=0.05 gate=0.7 : {bass}",
        f"seq tempo=150 wave=square vol=0.02 attack=0.001 release=0.01 gate=0.15 : {hat.strip()}",
    )
    return "gain 0.9\nrepeat 3\n" + phrase(melody_a, bass_a) + "\nend\nrepeat 3\n" + phrase(melody_b, bass_b) + "\nend\n" + \
        "repeat 1\n" + phrase(melody_a, bass_a) + "\nend"


SOUNDS = {
    # --- glass
    "steklo_2": glass_hit(3100, 4650, 6200, 11),
    "steklo_3": glass_hit(2750, 4300, 5900, 12),
    "steklo_4": glass_hit(3500, 5050, 7000, 13),
    "steklo_5": glass_hit(2400, 3900, 5600, 14),
    "treskaetsyaS": crack(0.03, 0.35, 21),
    "treskaetsyaS_1": crack(0.05, 0.45, 23),
    "treskaetsyaS_2": crack(0.02, 0.3, 25),
    "стекло": layered(
        "noise dur=0.6 color=white vol=0.6 highpass=3000 density=0.25 decay=6 seed=31",
        "noise dur=0.09 color=white vol=0.5 highpass=2500 decay=35 seed=32",
        "tone freq=2900 dur=0.5 wave=sine vol=0.15 decay=9",
        "at t=0.05\ntone freq=4400 dur=0.4 wave=sine vol=0.12 decay=10",
        "at t=0.11\ntone freq=3700 dur=0.35 wave=sine vol=0.1 decay=12",
    ),
    # --- verdicts and jingles
    "levelLose": "seq tempo=110 wave=tri vol=0.45 release=0.08 : G4 Gb4 F4 E4*3",
    "lose2": "\n".join([
        "tone freq=392 to=380 dur=0.38 wave=saw vol=0.22 release=0.05",
        "tone freq=370 to=358 dur=0.38 wave=saw vol=0.22 release=0.05",
        "tone freq=349 to=338 dur=0.38 wave=saw vol=0.22 release=0.05",
        "tone freq=330 to=320 dur=1.1 wave=saw vol=0.22 vibrato=6 depth=0.02 release=0.4",
    ]),
    "levelWin2": "seq tempo=190 wave=square vol=0.28 release=0.04 : C5 E5 G5 C6*3",
    "win3star": "seq tempo=210 wave=tri vol=0.5 release=0.05 : E5 G5 C6 E6*4",
    "win2star": "seq tempo=210 wave=tri vol=0.5 release=0.05 : E5 G5 C6*4",
    "winLevel": "seq tempo=230 wave=tri vol=0.45 release=0.05 : G5 A5 B5 D6 G6*3",
    "winGame": layered(
        "seq tempo=160 wave=square vol=0.2 release=0.05 : C5 C5 C5 E5*2 D5 F5 E5 G5*4 C6*4",
        "seq tempo=160 wave=tri vol=0.35 release=0.05 : C3*3 C3*2 G2*2 C3*2 G2*2 C3*4",
    ),
    "timeOverStop": layered(
        "tone freq=1568 dur=0.9 wave=sine vol=0.35 decay=5",
        "tone freq=3136 dur=0.5 wave=sine vol=0.1 decay=8",
    ),
    "end": layered(
        "tone freq=261.6 dur=1.3 wave=tri vol=0.22 attack=0.02 release=0.6",
        "tone freq=329.6 dur=1.3 wave=tri vol=0.2 attack=0.02 release=0.6",
        "tone freq=392 dur=1.3 wave=tri vol=0.2 attack=0.02 release=0.6",
    ),
    "aplod": layered(
        "noise dur=2.4 color=white vol=0.8 highpass=900 lowpass=6000 density=0.12 attack=0.25 release=0.9 seed=41",
        "noise dur=2.4 color=pink vol=0.25 highpass=600 attack=0.3 release=0.9 seed=42",
    ),
    "смех": "repeat 4\n" + layered(
        "tone freq=720 to=520 dur=0.11 wave=saw vol=0.28 vibrato=30 depth=0.03 release=0.03",
        "noise dur=0.1 color=pink vol=0.12 lowpass=2500 seed=45",
    ) + "\nsilence dur=0.07\nend",
    # --- cheese, fire, knives, traps
    "сыр": layered(
        "tone freq=420 to=140 dur=0.14 wave=sine vol=0.55 decay=10",
        "noise dur=0.08 color=brown vol=0.4 lowpass=900 decay=30 seed=51",
    ),
    "fire": layered(
        "noise dur=1.6 color=brown vol=0.45 lowpass=700 attack=0.1 release=0.4 seed=61",
        "noise dur=1.6 color=white vol=0.7 highpass=1500 density=0.012 release=0.4 seed=62",
    ),
    "огонь": layered(
        "noise dur=0.8 color=pink vol=0.55 lowpass=1600 attack=0.12 release=0.35 seed=63",
        "at t=0.1\ntone freq=1700 to=2500 dur=0.45 wave=saw vol=0.14 vibrato=20 depth=0.05 release=0.1",
    ),
    "колья": layered(
        "noise dur=0.1 color=white vol=0.5 highpass=2500 decay=30 seed=71",
        "tone freq=2380 dur=0.35 wave=sine vol=0.2 decay=12",
        "tone freq=3310 dur=0.3 wave=sine vol=0.12 decay=15",
        "at t=0.04\ntone freq=1400 to=2100 dur=0.3 wave=saw vol=0.12 vibrato=22 depth=0.04 release=0.08",
    ),
    "боль": "tone freq=1550 to=900 dur=0.38 wave=square vol=0.22 vibrato=26 depth=0.05 attack=0.01 release=0.08",
    "scream": "tone freq=1800 to=2700 dur=0.55 wave=saw vol=0.28 vibrato=18 depth=0.045 attack=0.02 release=0.15",
    # --- interface
    "mClick01": layered(
        "tone freq=1900 dur=0.025 wave=square vol=0.35 decay=150",
        "noise dur=0.012 color=white vol=0.25 highpass=3000 seed=81",
    ),
    "пип": "tone freq=1046 dur=0.12 wave=square vol=0.25 attack=0.003 release=0.02",
    # --- intro
    "b1": layered(
        "tone freq=110 to=50 dur=0.7 wave=sine vol=0.75 decay=4",
        "noise dur=0.12 color=brown vol=0.4 lowpass=400 decay=25 seed=91",
    ),
    "b3": layered(
        "tone freq=165 to=82 dur=0.9 wave=sine vol=0.7 decay=3",
        "tone freq=330 to=165 dur=0.5 wave=tri vol=0.2 decay=6",
        "noise dur=0.2 color=brown vol=0.4 lowpass=600 decay=15 seed=92",
    ),
    # --- crossbow and flight
    "aim2": layered(
        "noise dur=0.35 color=brown vol=0.45 lowpass=1500 density=0.35 attack=0.05 seed=101",
        "tone freq=210 to=330 dur=0.35 wave=saw vol=0.07 attack=0.05 release=0.05",
    ),
    "spring_1": "tone freq=170 to=520 dur=0.55 wave=sine vol=0.55 vibrato=11 depth=0.18 decay=4 attack=0.003",
    "прыжок": "tone freq=280 to=880 dur=0.2 wave=sine vol=0.5 attack=0.003 release=0.05",
    "летим": layered(
        "noise dur=0.65 color=pink vol=0.5 lowpass=1300 attack=0.28 release=0.3 seed=111",
        "tone freq=190 to=480 dur=0.65 wave=sine vol=0.06 attack=0.28 release=0.3",
    ),
    # --- materials
    "joint": layered(
        "noise dur=0.04 color=white vol=0.4 lowpass=2500 decay=60 seed=121",
        "tone freq=880 dur=0.06 wave=square vol=0.2 decay=70",
    ),
    "метал": layered(
        "noise dur=0.05 color=white vol=0.45 highpass=1200 decay=50 seed=131",
        "tone freq=523 dur=1.0 wave=sine vol=0.22 decay=4",
        "tone freq=1391 dur=0.8 wave=sine vol=0.16 decay=5",
        "tone freq=2213 dur=0.6 wave=sine vol=0.1 decay=7",
    ),
    "дерево2": layered(
        "tone freq=430 to=360 dur=0.16 wave=tri vol=0.55 decay=28",
        "noise dur=0.05 color=pink vol=0.35 lowpass=1200 decay=60 seed=141",
    ),
    # --- cores
    "взрыв": layered(
        "noise dur=1.3 color=brown vol=0.75 lowpass=450 attack=0.004 decay=3 seed=151",
        "noise dur=0.25 color=white vol=0.5 lowpass=3000 decay=14 seed=152",
        "tone freq=85 to=28 dur=0.7 wave=sine vol=0.6 decay=4",
    ),
    "отбомбы": layered(
        "noise dur=0.5 color=brown vol=0.8 lowpass=650 decay=8 seed=161",
        "tone freq=130 to=50 dur=0.4 wave=sine vol=0.5 decay=7",
        "noise dur=0.4 color=white vol=0.35 highpass=2000 density=0.08 decay=6 seed=162",
    ),
    "ship": "noise dur=0.9 color=white vol=0.35 highpass=3500 attack=0.06 release=0.35 seed=171",
    "chih": "\n".join([
        "tone freq=320 to=540 dur=0.32 wave=saw vol=0.12 attack=0.05 release=0.03",
        "noise dur=0.32 color=pink vol=0.15 highpass=800 attack=0.1 seed=181",
        "at t=0.34",
        "noise dur=0.25 color=white vol=0.75 highpass=2800 attack=0.004 decay=10 seed=182",
    ]),
    "каш3": cough(1, 190, 201),
    "каш4": cough(2, 170, 211),
    "каш5": cough(2, 215, 221),
    "каш6": cough(3, 180, 231),
    "каш7": cough(3, 235, 241),
    "каш8": cough(4, 160, 251),
    # --- music
    "musGame": music(),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "sounds.xml")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Generated by art/gen/sounds.py; edit the recipes there. -->",
             '<library name="sounds">']
    for name, recipe in SOUNDS.items():
        body = "\n".join("    " + l for l in recipe.strip().splitlines())
        lines.append(f"  <sound name={quoteattr(name)}>\n{escape(body)}\n  </sound>")
    lines.append("</library>")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
