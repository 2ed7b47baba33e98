"""Positions 31 to 47 of the built-in set: the editor's level library. Play never reaches them; a level
author finds them in the editor as examples of what each kind of body does (a seesaw on a pivot, a chain
bridge, a glass tower, a trap...). They are small scenes that build and run; they need not be solved.

Every body carries its values explicitly: build.py balances only levels 1 to 30."""

import lvl
import plan

FLOOR_TOP = 420


def _start(number, name=None, fon=None, cores="sb", anchor=False, floor=True):
    L = lvl.Level(number, name=name)
    L.fon = fon or 1 + (number % 5)
    L.cores = cores
    if anchor:
        L.anchor()
    if floor:
        L.floor(top=FLOOR_TOP, restitution=0.2)
    return L


def _arb(L, x=70, y=380):
    L.arb(x, y)


def _decor(L, names, spots):
    for name, (x, y, w, h) in zip(names, spots):
        L.decor(name, x, y, w, h)


def _pics(L, names, spots):
    for name, (x, y, w, h) in zip(names, spots):
        L.pic(name, x, y, w, h)


def _on(top, h=30):
    """The centre y of a body of height h standing on a surface at y = top."""
    return top - h / 2


def level_31():
    L = _start(31, fon=5, cores="sbg", anchor=True)
    _decor(L, ["decor1", "decor4", "decor20"], [(130, 330, 110, 90), (600, 330, 80, 100), (345, 60, 140, 60)])
    _pics(L, ["picStat1", "picStat21"], [(240, 150, 70, 60), (470, 140, 60, 80)])
    L.ground(470, 300, 180, 24)
    L.ground(300, 220, 120, 20)
    L.earth(560, 180, 160, 28)
    L.shap(380, 395, 50)
    L.rat(470, _on(288))
    L.rat(300, _on(210))
    L.rat(600, _on(FLOOR_TOP))
    L.metal("t_kastrul", 420, _on(288, 34), 50, 34)
    L.glass("t_stak", 520, _on(288, 40), 30, 40, strength=10)
    L.metal("t_metal", 560, _on(166, 10), 100, 10)
    L.glass("t_stak1", 560, _on(161, 40), 30, 40, strength=12)
    L.ground(140, 250, 120, 20)
    L.rat(140, _on(240))
    L.glass("t_stak5", 180, _on(240, 40), 30, 40, strength=14)
    L.metal("t_kasltul12", 255, _on(210, 30), 40, 30)
    L.earth(620, 380, 100, 24)
    L.decor("decor41", 60, 60, 60, 60)
    L.decor("decor42", 660, 250, 50, 60)
    L.pic("picStat25", 40, 200, 40, 60)
    _arb(L)
    return L


def level_32():
    """A board on a triangular fulcrum, turning on a pivot."""
    L = _start(32, "Seesaw", cores="ss")
    _decor(L, ["decor5", "decor21"], [(600, 330, 90, 100), (120, 80, 120, 60)])
    L.add("t_treugol", 400, _on(FLOOR_TOP, 50), 60, 50, friction=0.5)
    L.add("t_doska", 400, 370, 240, 12, density=1, friction=0.5, restitution=0.2)
    L.pivot(400, 370)
    L.rat(345, _on(364))
    L.glass("t_stak3", 500, _on(364, 36), 26, 36, strength=8)
    L.metal("t_kastrul2", 500, _on(346, 30), 44, 30)
    L.pic("picStat2", 230, 200, 60, 60)
    L.metal("t_kastrul14", 295, _on(364, 30), 30, 30)
    L.metal("t_kastrul11", 455, _on(364, 30), 40, 30)
    L.decor("decor39", 620, 60, 60, 60)
    L.pic("picStat26", 120, 200, 60, 60)
    _arb(L)
    return L


def level_33():
    """Tumblers on the shelves of a ground tower, a rat at the top."""
    L = _start(33, "Glass tower", cores="sbs")
    _decor(L, ["decor6", "decor22"], [(130, 320, 100, 100), (600, 70, 110, 60)])
    L.ground_box(440, 180, 460, FLOOR_TOP)
    tops = [FLOOR_TOP, 330, 250, 170]
    for row, top in enumerate(tops):
        if row:
            L.ground_box(370, top, 530, top + 12)
        for x in (405, 495):
            L.glass("t_stak3" if row % 2 else "t_stak2", x, _on(top, 36), 26, 36, strength=14 + 2 * row)
    L.rat(450, _on(170))
    L.rat(600, _on(FLOOR_TOP))
    L.pic("picStat3", 600, 250, 60, 70)
    _arb(L)
    return L


def level_34():
    """A rolling rat that spins slowly: its angular damping keeps it from rolling far."""
    L = _start(34, "Slow roller", cores="sbg")
    _decor(L, ["decor7", "decor23"], [(620, 330, 90, 100), (345, 70, 130, 60)])
    L.ground(250, 250, 260, 20, rot=15)
    L.ground(560, 330, 140, 20)
    L.rat(200, 220, a_damp="2.1")
    L.rat(560, _on(320))
    L.ground_box(380, 250, 400, FLOOR_TOP)
    L.shap(480, 400, 40)
    L.glass("t_bankLemon", 610, _on(320, 56), 40, 56, strength=10)
    L.pic("picStat4", 560, 200, 60, 60)
    L.ground(160, 130, 120, 20)
    L.glass("t_stak7", 160, _on(120, 40), 30, 40, strength=12)
    L.decor("decor43", 480, 180, 60, 60)
    L.pic("picStat27", 470, 120, 50, 60)
    _arb(L, 70, 380)
    return L


def level_35():
    """A bridge of chain links pinned between two ledges."""
    L = _start(35, "Chain bridge", cores="bs", anchor=True)
    _decor(L, ["decor8", "decor24"], [(120, 330, 100, 90), (345, 60, 120, 60)])
    L.ground_box(180, 260, 300, 290)
    L.ground_box(530, 260, 690, 290)
    links, end = L.chain(295, 270, 10, link_len=30, link_thick=12, vertical=False)
    L.pin(end[0], 270)
    L.rat(380, 245)
    L.rat(460, 245)
    L.rat(600, _on(260))
    L.pic("picStat5", 600, 360, 70, 60)
    _arb(L)
    return L


def level_36():
    """Boards laid across ground posts, the way a shelf is built."""
    L = _start(36, "Wooden shelf", cores="sbb")
    _decor(L, ["decor9", "decor25", "decor26"], [(130, 320, 90, 100), (345, 60, 120, 60), (600, 60, 60, 60)])
    L.ground(400, 360, 20, 120)
    L.ground(600, 360, 20, 120)
    L.add("t_doska", 500, 294, 240, 12, density=1, friction=0.5, restitution=0.2)
    L.add("t_doskaC", 500, 190, 120, 12, density=1, friction=0.5, restitution=0.2)
    L.ground(500, 260, 20, 56)
    L.rat(440, _on(288))
    L.rat(560, _on(288))
    L.rat(500, _on(184))
    L.glass("t_stak3", 470, _on(184, 36), 26, 36, strength=8)
    L.pic("picStat6", 250, 200, 60, 60)
    L.glass("t_stak5", 600, _on(288, 40), 30, 40, strength=12)
    L.decor("decor44", 200, 80, 60, 60)
    L.pic("picStat28", 640, 200, 50, 60)
    _arb(L)
    return L


def level_37():
    """A weight on a chain, swinging into a rat when a shot pushes it."""
    L = _start(37, "Pendulum", cores="ss", anchor=True)
    _decor(L, ["decor10", "decor27"], [(120, 320, 100, 100), (600, 330, 80, 90)])
    L.ground(400, 40, 160, 20)
    links, end = L.chain(400, 48, 6, link_len=30, link_thick=12)
    L.metal("t_kastrul3", end[0], end[1] + 14, 46, 32, density=2)
    L.pin(end[0], end[1])
    L.ground(560, 360, 160, 20)
    L.rat(520, _on(350))
    L.rat(600, _on(350))
    L.pic("picStat7", 250, 200, 60, 60)
    _arb(L)
    return L


def level_38():
    """Pots, tanks and jars on a kitchen counter."""
    L = _start(38, "Kitchen counter", cores="gsb")
    _decor(L, ["decor11", "decor29", "decor30"], [(130, 320, 90, 100), (345, 60, 120, 60), (620, 150, 70, 80)])
    L.ground_box(320, 330, 690, 350)
    L.metal("t_kastrul5", 380, _on(330, 34), 50, 34)
    L.metal("emkost1", 450, _on(330, 70), 40, 70)
    L.metal("t_kastrul7", 520, _on(330, 34), 50, 34)
    L.glass("t_bankOgur", 590, _on(330, 56), 40, 56, strength=12)
    L.rat(420, _on(FLOOR_TOP))
    L.rat(520, _on(FLOOR_TOP))
    L.rat(640, _on(330))
    L.pic("picStat8", 240, 180, 60, 60)
    L.metal("t_kastrul11", 360, _on(FLOOR_TOP, 30), 44, 30)
    L.metal("t_kastrul12", 470, _on(FLOOR_TOP, 34), 50, 34)
    L.metal("t_kasltul13", 570, _on(FLOOR_TOP, 30), 44, 30)
    L.metal("t_emkost3", 337, _on(330, 50), 30, 50)
    L.decor("decor45", 470, 180, 60, 60)
    L.pic("picStat32", 345, 250, 50, 50)
    _arb(L)
    return L


def level_39():
    """Triangular ground pieces make hills for the rats to roll over."""
    L = _start(39, "Triangle hills", cores="bsg")
    _decor(L, ["decor12", "decor31"], [(345, 60, 120, 60), (120, 320, 90, 100)])
    for x in (300, 420, 540):
        L.add("t_treugol", x, _on(FLOOR_TOP, 60), 100, 60, friction=0.5)
    L.rat(360, _on(FLOOR_TOP))
    L.rat(480, _on(FLOOR_TOP))
    L.rat(620, _on(FLOOR_TOP))
    L.glass("t_stak3", 420, _on(360, 36), 26, 36, strength=6)
    L.pic("picStat9", 600, 200, 60, 60)
    L.glass("t_stak8", 215, _on(FLOOR_TOP, 40), 30, 40, strength=10)
    L.decor("decor46", 200, 200, 60, 60)
    L.pic("picStat33", 470, 200, 50, 50)
    _arb(L)
    return L


def level_40():
    """Rats of fixed rotation: they stand up on every ledge instead of rolling off."""
    L = _start(40, "Standing rats", cores="ssb", anchor=True)
    _decor(L, ["decor13", "decor32"], [(130, 320, 90, 100), (345, 60, 120, 60)])
    for x, top in ((300, 330), (420, 270), (540, 210)):
        L.ground(x, top + 10, 100, 20)
        L.add("ratrat", x, _on(top), 40, 30, density=1, friction=0.5, restitution=0.2)
    L.add("ratrat", 620, _on(FLOOR_TOP), 40, 30, density=1, friction=0.5, restitution=0.2)
    L.pic("picStat10", 200, 180, 60, 60)
    L.glass("t_stak1", 455, _on(270, 40), 30, 40, strength=12)
    L.decor("decor47", 620, 80, 60, 60)
    L.pic("picStat34", 420, 120, 50, 50)
    _arb(L)
    return L


def level_41():
    """Knives on a ledge above two rats."""
    L = _start(41, "Knife drawer", cores="sb")
    _decor(L, ["decor15", "decor33"], [(120, 320, 90, 100), (620, 60, 70, 60)])
    L.ground(460, 200, 180, 20)
    L.thing("t_knife", 430, _on(190, 10), 76, 10, density=2)
    L.thing("t_knife", 500, _on(190, 10), 76, 10, density=2)
    L.rat(430, _on(FLOOR_TOP))
    L.rat(520, _on(FLOOR_TOP))
    L.glass("t_stak4", 580, _on(FLOOR_TOP, 40), 30, 40, strength=10)
    L.pic("picStat11", 260, 200, 60, 60)
    L.thing("t_knife", 470, _on(180, 10), 76, 10, density=2)
    L.decor("decor50", 345, 60, 80, 60)
    L.pic("picStat14", 620, 200, 50, 50)
    _arb(L)
    return L


def level_42():
    """A mouse trap under a board with a rat on it."""
    L = _start(42, "Mouse trap", cores="bs")
    _decor(L, ["decor17", "decor34"], [(120, 320, 90, 100), (345, 60, 120, 60)])
    L.thing("myshelovka", 450, _on(FLOOR_TOP, 40), 90, 40)
    L.ground(560, 320, 140, 20)
    L.add("t_doskaC", 560, _on(310, 12), 100, 12, density=1, friction=0.5, restitution=0.2)
    L.rat(560, _on(298))
    L.rat(620, _on(FLOOR_TOP))
    L.pic("picStat12", 250, 200, 60, 60)
    L.glass("t_stak4", 380, _on(FLOOR_TOP, 40), 30, 40, strength=12)
    L.decor("decor52", 620, 180, 60, 60)
    L.pic("picStat13", 380, 200, 50, 50)
    _arb(L)
    return L


def level_43():
    """A fire in a pit between two ledges."""
    L = _start(43, "Fire pit", cores="ssb", fon=3)
    _decor(L, ["decor18", "decor35"], [(120, 320, 90, 100), (345, 60, 120, 60)])
    L.ground_box(300, 360, 400, 420)
    L.ground_box(520, 360, 690, 420)
    L.thing("t_fire", 460, _on(FLOOR_TOP, 40), 110, 40, density=None)
    L.rat(360, _on(360))
    L.rat(580, _on(360))
    L.metal("t_kastrul8", 640, _on(360, 34), 50, 34)
    L.pic("picStat13", 600, 220, 60, 60)
    L.glass("t_bankLemon", 320, _on(360, 56), 40, 56, strength=12)
    L.decor("decor53", 460, 220, 60, 60)
    L.pic("picStat12", 240, 140, 50, 50)
    _arb(L)
    return L


def level_44():
    """A pot with its lid, a rat waiting on top."""
    L = _start(44, "Pot and lid", cores="bbs", anchor=True)
    _decor(L, ["decor19", "decor36"], [(120, 320, 90, 100), (345, 60, 120, 60)])
    L.ground(500, 330, 200, 20)
    L.metal("t_kastrul10", 500, _on(320, 50), 70, 50)
    L.thing("t_kryshka", 500, _on(270, 12), 76, 12)
    L.rat(500, _on(264))
    L.rat(620, _on(FLOOR_TOP))
    L.metal("emkost2", 420, _on(320, 70), 40, 70)
    L.pic("picStat14", 250, 200, 60, 60)
    L.glass("t_stak2", 580, _on(320, 40), 30, 40, strength=12)
    L.decor("decor54", 620, 60, 60, 60)
    L.pic("picStat11", 420, 200, 50, 50)
    _arb(L)
    return L


def level_45():
    """A stop-smoke zone shelters one rat from the gas."""
    L = _start(45, "Smoke shelter", cores="gg")
    _decor(L, ["decor37", "decor38"], [(120, 320, 90, 100), (345, 60, 120, 60)])
    L.ground(560, 300, 200, 20)
    L.add("t_stopSmoke", 600, 250, 100, 80)
    L.rat(600, _on(290))
    L.rat(480, _on(FLOOR_TOP))
    L.rat(400, _on(FLOOR_TOP))
    L.glass("t_bankOrange", 510, _on(290, 56), 40, 56, strength=10)
    L.pic("picStat22", 250, 200, 60, 60)
    L.ground(400, 240, 100, 20)
    L.decor("decor57", 620, 80, 60, 60)
    L.pic("picStat10", 400, 330, 50, 50)
    _arb(L)
    return L


def level_46():
    """Every kind of picture on the wall, a rat on a shelf under them."""
    L = _start(46, "Picture gallery", cores="s", anchor=True)
    decor = [n for n in plan.DECOR_NAMES if n not in ("decor1",)][20:44]
    spots = [(60 + (i % 8) * 82, 60 + (i // 8) * 80, 60, 60) for i in range(len(decor))]
    _decor(L, decor, spots)
    pics = ["picStat23", "picStat24", "picStat25", "picStat26", "picStat27", "picStat28", "picStat32", "picStat33",
            "picStat34"]
    _pics(L, pics, [(120 + i * 60, 300, 50, 50) for i in range(len(pics))])
    L.ground(500, 370, 200, 20)
    L.rat(500, _on(360))
    L.earth(300, 380, 120, 24)
    _arb(L)
    return L


def level_47():
    """Boards laid over glass: a prototype for a level of breaking things."""
    L = _start(47, "Board pile", cores="sbcz", anchor=True)
    _decor(L, ["decor70", "decor71", "decor72"], [(120, 320, 90, 100), (345, 60, 120, 60), (620, 60, 70, 60)])
    L.add("t_doska", 480, _on(FLOOR_TOP, 12), 220, 12, density=1, friction=0.5, restitution=0.2)
    for i, x in enumerate((390, 480, 570)):
        L.glass("t_stak3", x, _on(FLOOR_TOP - 12, 36), 26, 36, strength=20 + i)
    L.add("t_doskaC", 480, _on(FLOOR_TOP - 48, 12), 230, 12, density=1, friction=0.5, restitution=0.2)
    L.add("ratrat", 430, _on(FLOOR_TOP - 60), 40, 30, density=1, friction=0.5, restitution=0.2)
    L.add("ratrat", 530, _on(FLOOR_TOP - 60), 40, 30, density=1, friction=0.5, restitution=0.2)
    L.rat(640, _on(FLOOR_TOP))
    L.pic("picStat21", 250, 200, 60, 60)
    L.decor("decor73", 300, 330, 60, 60)
    L.pic("picStat9", 620, 220, 50, 50)
    _arb(L)
    return L


def documents():
    return [globals()[f"level_{n}"]() for n in range(31, 48)]




def problems(docs):
    """Scene faults the game would show: a static picture over a ground piece hides that piece."""
    out = []
    for L in docs:
        ground = [b for b in L.bodies if b.name in ("t_pol", "t_shap", "t_treugol")]
        for p in (b for b in L.bodies if b.name.startswith("picStat")):
            for g in ground:
                if lvl.boxes_meet(p.bounds(), g.bounds()):
                    out.append(f"position {L.number}: {p.name} hides the ground piece at {g.x},{g.y}")
    return out


if __name__ == "__main__":
    docs = documents()
    for p in problems(docs):
        print(p)
    for L in docs:
        print(f"{L.number} {L.name!r:22} fon {L.fon} cores {L.cores:6} {len(L.bodies):3} bodies")
    print("total", sum(len(L.bodies) for L in docs))
