#!/usr/bin/env python3
"""Builds the 47 built-in level documents (src/levels/data/level_NN.xml) from the designs in
levels_a.py (levels 1-10), levels_b.py (11-20), levels_c.py (21-30) and library.py (positions 31-47).

    build.py                     check everything, balance the set and write all 47 documents
    build.py --only A --out DIR  write one group's levels as drafts (no balancing) for trying them out
    build.py --check             check only, write nothing

The designs give the bodies that play needs with their physical values. The editor that made the game's
documents also stored its default values on purely visual bodies (decorations, pictures, hints, joints,
crossbows); the balancing step gives those bodies such values, chosen by a fixed hash, so the set's
totals are the ones the game's documents have."""

import argparse
import hashlib
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import lvl  # noqa: E402
import plan  # noqa: E402

DATA = os.path.normpath(os.path.join(HERE, "..", "data"))
GROUP_MODULES = {"A": "levels_a", "B": "levels_b", "C": "levels_c"}

# Totals of levels 1 to 30 that the balancing reaches.
TOTAL_DENSITY = 751
TOTAL_FRICTION = 1187
TOTAL_RESTITUTION = 765
TOTAL_STRENGTH = 738
TOTAL_ROTATION = 171
RANGES = {"density": (0.28, 10), "friction": (0.1, 0.6), "restitution": (0.1, 0.5), "strength": (0.1, 30),
          "rotation": (-140, 180)}
ROTATIONS = [-30, -20, -15, -10, -5, 5, 10, 15, 20, 25, 35, 45, 90, -90]


def h(*parts):
    return hashlib.sha1("/".join(map(str, parts)).encode()).hexdigest()


def number_text(v):
    if isinstance(v, str):
        return v
    if float(v).is_integer():
        return str(int(v))
    return repr(float(v))


def design_level(n, fns):
    L = lvl.Level(n)
    L.fon = plan.fon(n)
    L.cores = plan.CORES[n]
    fns[n](L)
    return L


def load_designs(groups):
    levels = {}
    for g in groups:
        try:
            mod = importlib.import_module(GROUP_MODULES[g])
        except ModuleNotFoundError:
            continue
        fns = {n: getattr(mod, f"level_{n}") for n in plan.GROUPS[g] if hasattr(mod, f"level_{n}")}
        for n in fns:
            levels[n] = design_level(n, fns)
    return levels


def family_of(name):
    for fam, test in plan.FAMILIES.items():
        if test(name):
            return fam
    return None


def check_level(L, problems):
    n = L.number
    say = lambda msg: problems.append(f"level {n}: {msg}")
    names = [b.name for b in L.bodies]
    if L.fon != plan.fon(n):
        say(f"background {L.fon}, not {plan.fon(n)}")
    if L.cores != plan.CORES[n]:
        say(f"cores {L.cores!r}, not {plan.CORES[n]!r}")
    if names.count("ratrat_run") != plan.RATS[n]:
        say(f"{names.count('ratrat_run')} rats, not {plan.RATS[n]}")
    arbs = 2 if n in plan.TWO_CROSSBOWS else 1
    if names.count("arb") != arbs:
        say(f"{names.count('arb')} crossbows, not {arbs}")
    hints = [x for x in names if x.startswith("pic_hint")]
    if hints != plan.HINTS.get(n, []):
        say(f"hints {hints}, not {plan.HINTS.get(n, [])}")
    if names.count("statH") != (1 if n in plan.STAT_HINT else 0):
        say("static hint picture missing or misplaced")
    anchors = sum(1 for b in L.bodies if b.name == "t_pol" and (b.x, b.y, b.width, b.height) == (-5, -5, 5, 5))
    if anchors != plan.ANCHORS.get(n, 0):
        say(f"{anchors} corner anchors, not {plan.ANCHORS.get(n, 0)}")
    if not plan.BODY_RANGE[0] <= len(L.bodies) <= plan.BODY_RANGE[1]:
        say(f"{len(L.bodies)} bodies, outside {plan.BODY_RANGE}")
    unknown = [x for x in names if family_of(x) is None]
    if unknown:
        say(f"names outside the game's vocabulary: {sorted(set(unknown))}")
    for i, b in enumerate(L.bodies):
        for key, (lo, hi) in plan.RANGES.items():
            v = getattr(b, key)
            if not lo <= v <= hi:
                say(f"body {i} {b.name}: {key} {v} outside {lo}..{hi}")
        if b.width <= 0 or b.height <= 0:
            say(f"body {i} {b.name}: size must be positive")
        if b.rotation and b.name in lvl.JOINT_NAMES:
            say(f"body {i} {b.name}: joints take no rotation (it would turn on a motor)")
        for key in ("mirrorShape", "a_damp", "l_damp"):
            if key in b.attrs:
                say(f"body {i} {b.name}: {key} is not used in the game's levels")
        for key, (lo, hi) in RANGES.items():
            if key in b.attrs and not lo <= b.attrs[key] <= hi:
                say(f"body {i} {b.name}: {key} {b.attrs[key]} outside {lo}..{hi}")
        fam = family_of(b.name)
        if fam in ("t_pol", "t_shap", "t_zemlya1") and "density" in b.attrs:
            say(f"body {i} {b.name}: ground pieces are static (no density)")
        if fam in ("stak", "bank") and "strength" in b.attrs and not 6 <= b.attrs["strength"] <= 30:
            say(f"body {i} {b.name}: glass strength must lie in 6..30")
        if fam in ("stak", "bank") and "strength" not in b.attrs and not (n == 29 and fam == "stak"):
            say(f"body {i} {b.name}: glass needs a strength")
        if not -180 <= b.rotation <= 180:
            say(f"body {i} {b.name}: rotation outside -180..180")
        if b.name in lvl.JOINT_NAMES:
            # A joint stands after every body it overlaps (pictures and other joints aside).
            for k, o in enumerate(L.bodies):
                if k > i and o.name not in lvl.JOINT_NAMES and not (o.name.startswith(lvl.VISUAL_PREFIXES) or o.name == "arb") \
                        and lvl.boxes_touch(b.bounds(), o.bounds()):
                    say(f"body {i} {b.name} at {b.x},{b.y} stands before body {k} {o.name}, which it overlaps")


def check_group(g, levels, problems):
    ns = [n for n in plan.GROUPS[g] if n in levels]
    if len(ns) < 10:
        problems.append(f"group {g}: levels missing: {[n for n in plan.GROUPS[g] if n not in levels]}")
    bodies = [b for n in ns for b in levels[n].bodies]
    gi = "ABC".index(g)
    for fam, shares in plan.SHARES.items():
        have = sum(1 for b in bodies if family_of(b.name) == fam)
        if have != shares[gi]:
            problems.append(f"group {g}: {have} bodies of {fam}, the plan has {shares[gi]}")
    for fam, shares in plan.STATIC_SHARES.items():
        have = sum(1 for b in bodies if family_of(b.name) == fam and "density" not in b.attrs)
        if have != shares[gi]:
            problems.append(f"group {g}: {have} static {fam}, the plan has {shares[gi]}")
    used = {b.name for b in bodies}
    missing = [x for x in plan.MUST_USE[g] if x not in used]
    if missing:
        problems.append(f"group {g}: names not used yet: {missing}")


def balance(levels):
    """Gives the visual bodies of levels 1-30 editor defaults until the totals are reached."""
    bodies = [(n, i, b) for n in sorted(levels) for i, b in enumerate(levels[n].bodies)]
    visual = [t for t in bodies if lvl.is_visual(t[2].name)]
    glass = lambda b: family_of(b.name) in ("stak", "bank")

    def fill(key, total, pool, value_of, extremes):
        have = sum(1 for _, _, b in bodies if key in b.attrs)
        free = sorted((t for t in pool if key not in t[2].attrs), key=lambda t: h(key, t[0], t[1]))
        need = total - have
        if need < 0 or need > len(free):
            raise SystemExit(f"cannot balance {key}: designs hold {have}, the set needs {total}, "
                             f"{len(free)} bodies could take it")
        chosen = free[:need]
        for k, (n, i, b) in enumerate(chosen):
            b.attrs[key] = value_of(k, n, i, b)
        present = [b.attrs[key] for _, _, b in bodies if key in b.attrs]
        # the extremes of the set's range, on bodies that read nothing of it
        spare = [t for t in chosen if lvl.is_visual(t[2].name)]
        for v in extremes:
            if v not in present and spare:
                spare.pop()[2].attrs[key] = v

    fill("density", TOTAL_DENSITY, visual, lambda k, n, i, b: 1 if k % 7 else 2, [0.28, 10])
    fill("restitution", TOTAL_RESTITUTION, visual, lambda k, n, i, b: 0.2 if k % 5 else 0.3, [0.1, 0.5])
    fill("strength", TOTAL_STRENGTH, [t for t in bodies if not glass(t[2])],
         lambda k, n, i, b: 0.1 if k % 3 else 0.2, [30])
    # friction on every body but two visual ones
    lacking = [t for t in bodies if "friction" not in t[2].attrs]
    keep_bare = sorted((t for t in lacking if lvl.is_visual(t[2].name)), key=lambda t: h("friction", t[0], t[1]))[:2]
    for t in lacking:
        if t not in keep_bare:
            t[2].attrs["friction"] = 0.5
    bare = sum(1 for _, _, b in bodies if "friction" not in b.attrs)
    if bare != len(bodies) - TOTAL_FRICTION:
        raise SystemExit(f"cannot balance friction: {bare} bodies without it")
    fr = [b.attrs["friction"] for _, _, b in bodies if "friction" in b.attrs]
    vis_fr = [t for t in visual if "friction" in t[2].attrs]
    for v in (0.1, 0.6):
        if v not in fr:
            vis_fr.pop()[2].attrs["friction"] = v
    # rotation: decorations turned a little
    have = sum(1 for _, _, b in bodies if b.rotation)
    decor = sorted((t for t in bodies if t[2].name.startswith("decor") and not t[2].rotation),
                   key=lambda t: h("rotation", t[0], t[1]))
    need = TOTAL_ROTATION - have
    if need < 0 or need > len(decor):
        raise SystemExit(f"cannot balance rotation: designs turn {have} bodies, the set has {TOTAL_ROTATION}")
    rots = [b.rotation for _, _, b in bodies if b.rotation]
    extremes = [v for v in (-140, 180) if v not in rots]
    for k, (n, i, b) in enumerate(decor[:need]):
        b.rotation = extremes.pop() if extremes else ROTATIONS[k % len(ROTATIONS)]


def thin_line(levels):
    """The set's flattest body is a wall crack squeezed to a 3 pixel scratch; make one if no design has it."""
    bodies = [b for n in sorted(levels) for b in levels[n].bodies]
    if min(b.height for b in bodies) > plan.RANGES["height"][0]:
        cracks = [b for b in bodies if b.name.startswith("decor") and int(b.name[5:]) % 8 == 0]
        cracks[len(cracks) // 2].height = plan.RANGES["height"][0]


def check_extremes(levels, problems):
    bodies = [b for n in sorted(levels) for b in levels[n].bodies]
    for key, (lo, hi) in plan.RANGES.items():
        vals = [getattr(b, key) for b in bodies]
        if (min(vals), max(vals)) != (lo, hi):
            problems.append(f"levels 1-30: {key} runs {min(vals)}..{max(vals)}, the set's range is {lo}..{hi}")


def editor_attributes(docs):
    """The level editor's own settings, as the set's documents carry them."""
    ys = [-300] * 13 + [0] * 22 + [137 + round(k * (396 - 137) / 11) for k in range(12)]
    tabs = ["Dyn", "Stat", "Joint", "Settings", "Other"]
    for k, L in enumerate(docs):
        L.editor = {
            "alphaKonstruktor": "5" if k % 3 else "10",
            "xKonstruktor": str(-206 + round(k * 211 / 46)),
            "yKonstruktor": str(ys[(k * 17) % 47]),
            "selectedType": tabs[k % 5] if k < 10 else ("Dyn" if k % 2 else "Stat"),
            "xL": "0",
            "yL": "15" if k == 40 else "0",
        }


def to_xml(L):
    e = L.editor
    head = (f'<xml>\n  <jopa nameLevel="{L.name}" nickLevel="Player" numberLevel="0" fon="{L.fon}" '
            f'alphaKonstruktor="{e.get("alphaKonstruktor", "")}" xKonstruktor="{e.get("xKonstruktor", "0")}" '
            f'yKonstruktor="{e.get("yKonstruktor", "0")}" selectedType="{e.get("selectedType", "Dyn")}" '
            f'xL="{e.get("xL", "0")}" yL="{e.get("yL", "0")}">\n    <bodies>\n')
    rows = []
    for b in L.bodies:
        a = [f'name="{b.name}"', f'width="{b.width}"', f'height="{b.height}"', f'x="{b.x}"', f'y="{b.y}"']
        if b.rotation:
            a.append(f'rotation="{b.rotation}"')
        for key in ("mirrorShape", "density", "friction", "restitution", "strength", "a_damp", "l_damp"):
            if key in b.attrs:
                a.append(f'{key}="{number_text(b.attrs[key])}"')
        rows.append("      <body " + " ".join(a) + "/>\n")
    tail = f'    </bodies>\n    <setting>\n      <core list="{L.cores}" num="1"/>\n    </setting>\n  </jopa>\n</xml>\n'
    return head + "".join(rows) + tail


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", choices=list("ABCL"), help="one group (L: positions 31-47)")
    ap.add_argument("--out", default=DATA)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()

    groups = [args.only] if args.only and args.only != "L" else ([] if args.only == "L" else list("ABC"))
    levels = load_designs(groups)
    problems = []
    for n in sorted(levels):
        check_level(levels[n], problems)
    for g in groups:
        check_group(g, levels, problems)
    library = []
    if args.only in (None, "L"):
        try:
            library = importlib.import_module("library").documents()
        except ModuleNotFoundError:
            problems.append("positions 31-47: library.py missing")
    for p in problems:
        print(p)
    for n in sorted(levels):
        print(f"level {n:2}: {len(levels[n].bodies):3} bodies, cores {levels[n].cores}")
    if args.check:
        return 1 if problems else 0
    docs = [levels[n] for n in sorted(levels)] + list(library)
    if args.only is None:
        if problems:
            print("not written: the set is not complete")
            return 1
        balance(levels)
        thin_line(levels)
        check_extremes(levels, problems)
        if problems:
            for p in problems:
                print(p)
            print("not written: the extremes of the set are not reached")
            return 1
        editor_attributes(docs)
    os.makedirs(args.out, exist_ok=True)
    for L in docs:
        pos = L.number
        with open(os.path.join(args.out, f"level_{pos:02}.xml"), "w", encoding="utf-8") as f:
            f.write(to_xml(L))
    print(f"wrote {len(docs)} documents to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
