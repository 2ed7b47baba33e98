"""What the built-in set is made of: the facts every level of the game must carry, and the share of each
kind of body that each group of ten levels builds. build.py checks every figure here."""

# Background by level (1..30; 31 shares the last).
def fon(n):
    if n <= 8:
        return 1
    if n <= 16:
        return 3
    if n <= 22:
        return 2
    if n <= 25:
        return 4
    return 5


# Rats per level, rising from one or two to five to nine.
RATS = {1: 1, 2: 1, 3: 2, 4: 1, 5: 2, 6: 2, 7: 2, 8: 2, 9: 2, 10: 3,
        11: 2, 12: 3, 13: 3, 14: 3, 15: 3, 16: 3, 17: 4, 18: 3, 19: 4, 20: 4,
        21: 5, 22: 4, 23: 5, 24: 5, 25: 5, 26: 5, 27: 6, 28: 6, 29: 7, 30: 8}

# Levels with two crossbows; every other level has one.
TWO_CROSSBOWS = {10, 16, 19, 24, 26, 27, 28, 29, 30}

# The cores of each level in firing order. A letter's first level introduces it: gas 1, stone 3, sticky bomb 7,
# cheese 14, infection 22. Level 4's capital B is skipped by the game.
CORES = {1: "g", 2: "g", 3: "ss", 4: "sBs", 5: "gs", 6: "sgs", 7: "bs", 8: "bsb", 9: "sbs", 10: "gbs",
         11: "bbs", 12: "sgb", 13: "bss", 14: "cs", 15: "cbs", 16: "gsb", 17: "scb", 18: "bgs", 19: "sbcs", 20: "gbs",
         21: "sbgb", 22: "zs", 23: "zbs", 24: "sbzc", 25: "gzbs", 26: "sbczss", 27: "zbsgs", 28: "bzscsb",
         29: "szbgcs", 30: "zsbgbcz"}

# Tutorial hints, in document order, and the levels with the static hint picture.
HINTS = {1: ["pic_hint", "pic_hint4"], 2: ["pic_hint7"], 4: ["pic_hint8"], 5: ["pic_hint13"], 6: ["pic_hint12"],
         7: ["pic_hint9", "pic_hint10"], 9: ["pic_hint11"]}
STAT_HINT = {1, 3, 7, 14, 22}

# Levels with the 5 by 5 corner anchor (twice in level 13).
ANCHORS = {7: 1, 13: 2, 14: 1, 15: 1, 16: 1, 17: 1, 18: 1, 19: 1, 20: 1, 21: 1, 22: 1,
           24: 1, 25: 1, 26: 1, 27: 1, 29: 1}

DECOR = ([1] + list(range(4, 14)) + [15] + list(range(17, 28)) + list(range(29, 40)) + list(range(41, 48)) + [50]
         + list(range(52, 55)) + list(range(57, 64)) + list(range(67, 77)) + list(range(78, 82)) + [90])
DECOR_NAMES = [f"decor{i}" for i in DECOR]
PICSTAT_NAMES = [f"picStat{i}" for i in list(range(1, 15)) + list(range(21, 29)) + list(range(32, 35))]
METAL_NAMES = ["t_kastrul", "t_kastrul2", "t_kastrul3", "t_kastrul5", "t_kastrul7", "t_kastrul8", "t_kastrul10",
               "t_kastrul11", "t_kastrul12", "t_kastrul14", "t_kastrul15", "t_kasltul11", "t_kasltul12", "t_kasltul13",
               "t_kasltul14", "t_kasltul15", "t_kastul4", "emkost1", "emkost2", "t_emkost3", "t_metal", "t_metalC"]
STAK_NAMES = ["t_stak", "t_stak1", "t_stak2", "t_stak4", "t_stak5", "t_stak7", "t_stak8"]
BANK_NAMES = ["t_bankLemon", "t_bankOgur", "t_bankOrange"]
HINT_NAMES = [n for names in HINTS.values() for n in names]

# Each group of ten levels builds exactly this many bodies of each kind (key: a name, or a family).
# "static_*" counts bodies of that family without density.
GROUPS = {
    "A": range(1, 11), "B": range(11, 21), "C": range(21, 31),
}
FAMILIES = {
    "decor": lambda n: n.startswith("decor"),
    "picStat": lambda n: n.startswith("picStat"),
    "t_pol": lambda n: n == "t_pol",
    "t_joint": lambda n: n == "t_joint",
    "t_joint_fixed": lambda n: n == "t_joint_fixed",
    "zveno": lambda n: n == "zveno",
    "metal": lambda n: n in METAL_NAMES,
    "t_shap": lambda n: n == "t_shap",
    "stak": lambda n: n in STAK_NAMES,
    "t_zemlya1": lambda n: n == "t_zemlya1",
    "bank": lambda n: n in BANK_NAMES,
    "t_knife": lambda n: n == "t_knife",
    "t_revolute": lambda n: n == "t_revolute",
    "t_fire": lambda n: n == "t_fire",
    "myshelovka": lambda n: n == "myshelovka",
    "t_stopSmoke": lambda n: n == "t_stopSmoke",
    "t_kryshka": lambda n: n == "t_kryshka",
    "contPol": lambda n: n == "contPol",
    "hint": lambda n: n.startswith("pic_hint"),
    "statH": lambda n: n == "statH",
    "ratrat_run": lambda n: n == "ratrat_run",
    "arb": lambda n: n == "arb",
}
SHARES = {
    #               A    B    C
    "decor":       (70, 95, 108),
    "picStat":     (35, 48, 57),
    "t_pol":       (61, 81, 81),   # corner anchors included
    "t_joint":     (20, 35, 45),
    "t_joint_fixed": (5, 10, 14),
    "zveno":       (20, 35, 45),
    "metal":       (15, 22, 26),
    "t_shap":      (10, 13, 15),
    "stak":        (8, 8, 7),
    "t_zemlya1":   (4, 6, 6),
    "bank":        (2, 3, 2),
    "t_knife":     (1, 2, 2),
    "t_revolute":  (1, 1, 2),
    "t_fire":      (0, 1, 2),
    "myshelovka":  (1, 1, 1),
    "t_stopSmoke": (0, 1, 0),
    "t_kryshka":   (1, 0, 0),
    "contPol":     (0, 0, 1),
    "hint":        (9, 0, 0),
    "statH":       (3, 1, 1),
    "ratrat_run":  (18, 32, 56),
    "arb":         (11, 12, 16),
}
STATIC_SHARES = {"zveno": (2, 3, 3), "metal": (1, 1, 1), "stak": (1, 1, 0)}
# Names each group must use at least once (together every name of levels 1 to 30 is used).
def split(names, parts=3):
    k = len(names)
    cuts = [round(k * i / parts) for i in range(parts + 1)]
    return [names[cuts[i]:cuts[i + 1]] for i in range(parts)]


MUST_USE = {}
for fam, names in (("decor", DECOR_NAMES), ("picStat", PICSTAT_NAMES), ("metal", METAL_NAMES)):
    for g, part in zip("ABC", split(names)):
        MUST_USE.setdefault(g, []).extend(part)
MUST_USE["A"] += ["t_stak", "t_stak1", "t_stak2", "t_bankLemon"]
MUST_USE["B"] += ["t_stak4", "t_stak5", "t_bankOgur", "t_bankOrange"]
MUST_USE["C"] += ["t_stak7", "t_stak8"]

# Extremes of the set's values that a group's designs must hold (the set's own ranges are checked overall).
RANGES = {"x": (-55, 818), "y": (-212, 540), "width": (5, 693), "height": (3, 516)}
EXTREMES = {
    "A": ["a level of exactly 15 bodies", "a body exactly 693 wide"],
    "B": ["a body at x = -55", "a body at x = 818", "a body at y = -212"],
    "C": ["level 30 of exactly 107 bodies", "a body exactly 516 high", "a body at y = 540"],
}
BODY_RANGE = (15, 107)
