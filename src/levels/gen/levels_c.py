"""Levels 21 to 30: the hard end of the set. Infection arrives in level 22; from level 24 on a level
holds five to eight rats and few cores, so one shot has to take several rats: loads dropped on rows of
rats, infection spreading through a crowd, gas in a closed pit, knives and fire under breakable glass.

Every scene stands on a floor whose top is at y 410 unless a level says otherwise; a rat on a surface
of top T stands at y T - 15. The crossbow on the floor stands at (70, 380)."""

import hashlib
import lvl

FLOOR = 410


# -- small helpers ---------------------------------------------------------------------------------

def on(top, h):
    """The centre y of a body of height h resting on a surface whose top is at y top."""
    return top - h / 2



def pic_on(L, name, x, top, w=60, h=60):
    """A picture standing just above a surface (pictures hide the ground pieces they overlap)."""
    return L.pic(name, x, top - h / 2 - 1, w, h)


def shelf(L, left, top, right, thick=14):
    return L.ground_box(left, top, right, top + thick)


def hang(L, x, y, links, load=None, load_w=50, load_h=40, density=1, static_top=False, weld=True):
    """A chain hanging from (x, y) with an optional metal load at its end. A static first link needs
    no pin to the ceiling; the load is welded (or pinned) to the last link."""
    _, end = L.chain(x, y, links, static_links=1 if static_top else 0, pin_top=not static_top)
    if load:
        L.metal(load, end[0], end[1] + load_h / 2 - 4, load_w, load_h, density=density)
        if weld:
            L.weld(end[0], end[1])
        else:
            L.pin(end[0], end[1])
    return end


def floor(L, top=FLOOR, left=-1, right=691, bottom=470):
    return L.ground_box(left, top, right, bottom)


def walls(L, left=True, right=True, top=-40):
    """Side walls that keep a knocked rat on the field."""
    if left:
        L.ground_box(-5, top, 12, FLOOR)
    if right:
        L.ground_box(678, top, 695, FLOOR)


# -- scenery ---------------------------------------------------------------------------------------
# Decorations and pictures are set where the scene has room for them: on the walls, on the floor and
# the shelves, or up under the vault. The spots are picked in a fixed scattered order so that a level
# looks the same at every build.

WALL_SIZES = {0: (40, 60), 1: (50, 50), 2: (60, 30), 3: (20, 50), 4: (30, 30), 5: (60, 40), 6: (50, 26),
              7: (24, 40)}
PIC_SIZES = {0: (80, 50), 1: (80, 70), 2: (56, 52), 3: (48, 62), 4: (30, 50), 5: (36, 36)}
# where each look belongs: cracks, bricks, stains and the nail on the walls, cobwebs in the corners up
# high, mushrooms, stones and sprouts on a floor or a shelf
DECOR_PLACE = {0: "wall", 1: "top", 2: "wall", 3: "wall", 4: "surface", 5: "wall", 6: "surface", 7: "surface"}
PIC_PLACE = {0: "wall", 1: "wall", 2: "surface", 3: "surface", 4: "top", 5: "surface"}




def _order(n, salt, k):
    """0..k-1 in an order scattered by a hash: the same at every build."""
    return sorted(range(k), key=lambda i: hashlib.sha1(f"{n}/{salt}/{i}".encode()).hexdigest())


def dress(L, decors, pics, floor_top=FLOOR):
    """Places the named decorations and pictures on free spots of the scene."""
    solid = [b for b in L.bodies if not b.name.startswith(("decor", "picStat", "statH", "pic_hint"))
             and b.name not in ("t_joint", "t_joint_fixed") and (b.width, b.height) != (5, 5)]
    ground = [b for b in solid if b.name in ("t_pol", "t_shap", "t_zemlya1")]
    taken = [b.bounds(6) for b in solid if b.name not in ("t_pol", "t_shap", "t_zemlya1")]
    taken += [b.bounds(0) for b in ground]
    seen = [b.bounds(0) for b in L.bodies if b.name.startswith(("decor", "picStat", "statH"))]
    surfaces = [b for b in ground
                if b.name == "t_pol" and b.width >= 50 and not b.rotation and b.y - b.height / 2 < 440]

    def spots(place, w, h):
        out = []
        if place == "surface":
            for g in surfaces:
                top = g.y - g.height / 2
                for x in range(int(g.x - g.width / 2 + w / 2 + 4), int(g.x + g.width / 2 - w / 2 - 4), 8):
                    out.append((x, top - h / 2 - 1))
        elif place == "top":
            for x in range(40, 660, 12):
                for y in (h / 2 + 4, h / 2 + 20):
                    out.append((x, y))
        else:
            for x in range(40, 660, 12):
                for y in range(40, int(floor_top - h / 2 - 20), 12):
                    out.append((x, y))
        return out

    def put(name, place, w, h, salt, is_pic):
        own = spots(place, w, h)
        wall = [c for c in spots("wall", w, h) if c not in own]
        # first a free spot of its own kind, then one of its kind in front of another picture, then a wall
        tries = [(own[i], True) for i in _order(L.number, salt, len(own))]
        if place == "surface":
            tries += [(own[i], False) for i in _order(L.number, salt + "/", len(own))]
        tries += [(c, True) for c in wall]
        for (x, y), alone in tries:
            r = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
            if 0 <= r[0] and r[2] <= 690 and 0 <= r[1] and not any(lvl.boxes_meet(r, t) for t in taken) \
                    and not (alone and any(lvl.boxes_meet(r, s) for s in seen)):
                seen.append((r[0] - 6, r[1] - 6, r[2] + 6, r[3] + 6))
                return (L.pic if is_pic else L.decor)(name, x, y, w, h)
        if w > 14:  # a crowded scene: try a smaller one
            return put(name, place, w * 0.8, h * 0.8, salt, is_pic)
        raise ValueError(f"level {L.number}: no room for {name}")

    for k, name in enumerate(pics):
        i = int(name[7:]) % 6
        w, h = PIC_SIZES[i]
        put(name, PIC_PLACE[i], w, h, "p" + name + str(k), True)
    for k, name in enumerate(decors):
        i = int(name[5:]) % 8
        w, h = WALL_SIZES[i]
        put(name, DECOR_PLACE[i], w, h, "d" + name + str(k), False)


def names(prefix, *numbers):
    return [f"{prefix}{i}" for i in numbers]


# -- level 21 --------------------------------------------------------------------------------------
# Cellar store room. Four cores for five rats: the stone pushes the gas tank off the high shelf onto
# the rat below it, a bomb for the rat on the top shelf, gas into the drain pit where two rats hide,
# a bomb for the rat on the ledge by the right wall.
def level_21(L):
    L.anchor()
    floor(L, top=FLOOR, right=530)
    L.ground_box(530, 455, 650, 470)          # bottom of the drain pit
    L.ground_box(650, FLOOR, 691, 470)
    walls(L)
    shelf(L, 300, 200, 470)                   # the high shelf with the tank
    shelf(L, 150, 110, 250)                   # top shelf, left
    shelf(L, 560, 250, 678)                   # ledge by the right wall
    L.shap(600, 290, 24)                      # the ledge's bracket
    L.metal("emkost1", 452, on(200, 80), 40, 80, density=0.6)
    L.arb(70, 380)
    L.rat_on(495, FLOOR)
    L.rat_on(200, 110)
    L.rat_on(565, 455)
    L.rat_on(612, 455)
    L.rat_on(630, 250)
    L.shap(255, -4, 20)                       # a hook in the vault
    hang(L, 255, -5, 2, "t_kastrul", 44, 32)  # a pot hung from the vault
    # scenery: bricks, cracks, cobwebs, barrels and a bottle shelf
    pic_on(L, "picStat27", 250, FLOOR, 50, 64)
    pic_on(L, "picStat24", 370, 200, 80, 50)
    pic_on(L, "picStat26", 160, FLOOR, 60, 56)
    L.decor("decor57", 30, 30, 50, 50)
    L.decor("decor58", 120, 250, 60, 30)
    L.decor("decor72", 520, 120, 40, 60)
    L.decor("decor62", 310, 392, 50, 30)
    L.decor("decor74", 610, 80, 60, 30)
    L.decor("decor60", 660, 230, 30, 30)
    L.decor("decor80", 230, 300, 40, 60)
    L.decor("decor1", 470, 40, 50, 50)


# -- level 22 --------------------------------------------------------------------------------------
# Cellar: infection. Four rats huddle in a brick trench behind a wall; a vial lobbed over the wall onto
# one of them sickens the whole crowd. The stone is only a spare.
def level_22(L):
    L.anchor()
    floor(L, top=FLOOR, right=380)
    L.ground_box(380, 440, 660, 470)          # trench floor
    L.ground_box(660, -40, 695, 470)          # the right wall
    L.ground_box(360, 250, 390, FLOOR)        # the wall in front of the trench
    L.shap(375, 250, 30)
    shelf(L, 150, 220, 260)
    L.arb(70, 380)
    for x in (450, 495, 540, 585):
        L.rat_on(x, 440)
    L.stat_hint(345, 110)
    L.shap(520, -4, 20)
    hang(L, 520, -5, 3, "t_kastrul2", 46, 34)
    L.glass("t_bankLemon", 180, on(220, 40), 30, 40, strength=12)
    pic_on(L, "picStat33", 230, 220, 40, 50)
    pic_on(L, "picStat25", 600, 150, 80, 64)
    pic_on(L, "picStat27", 300, FLOOR, 50, 64)
    L.decor("decor59", 120, 150, 20, 50)
    L.decor("decor61", 480, 300, 60, 40)
    L.decor("decor73", 640, 40, 50, 50)
    L.decor("decor75", 40, 200, 20, 50)
    L.decor("decor90", 250, 330, 60, 30)
    L.decor("decor4", 600, 380, 50, 30)
    L.pic("picStat28", 440, 30, 30, 50)


# -- level 23 --------------------------------------------------------------------------------------
# Barn. A vial for the three rats on the hay loft, a bomb for the rat on the beam, and a stone to
# break the jar that holds the chain of the milk can over the last rat.
def level_23(L):
    floor(L, top=FLOOR)
    walls(L)
    shelf(L, 420, 250, 678, 16)               # hay loft
    L.ground_box(420, 266, 440, FLOOR)        # loft post
    shelf(L, 370, 110, 470, 12)               # beam
    L.shap(250, -2, 24)                       # hook in the roof beam
    L.arb(70, 380)
    for x in (500, 545, 590):
        L.rat_on(x, 250)
    L.rat_on(420, 110)
    L.rat_on(250, FLOOR)
    # a jar welded under the roof beam holds the chain; a stone breaks it and the can falls
    L.glass("t_stak7", 250, 19, 40, 36, strength=10)
    L.weld(250, 6)
    hang(L, 250, 32, 2, "t_kasltul15", 50, 50, density=3)
    L.shap(150, 395, 30)
    pic_on(L, "picStat26", 620, FLOOR, 60, 56)
    pic_on(L, "picStat27", 540, FLOOR, 50, 64)
    pic_on(L, "picStat28", 330, 150, 30, 50)
    L.decor("decor63", 180, 380, 30, 40)
    L.decor("decor67", 100, 200, 20, 50)
    L.decor("decor71", 640, 380, 30, 40)
    L.decor("decor76", 470, 395, 30, 30)
    L.decor("decor78", 360, 398, 50, 24)
    L.decor("decor79", 660, 235, 30, 30)
    L.decor("decor81", 40, 40, 50, 50)
    L.decor("decor70", 480, 397, 46, 24)


# -- level 24 --------------------------------------------------------------------------------------
# Barn with two crossbows. A stone breaks the jar that holds the chain of the iron bar over two rats,
# a bomb for the rat up on the rafter, a vial for the pair by the door and cheese to lure the last rat
# off its ledge onto the knives.
def level_24(L):
    L.anchor()
    floor(L, top=FLOOR, left=-5, right=440)
    L.ground_box(440, 450, 560, 470)          # knife pit
    L.ground_box(560, FLOOR, 695, 470)
    walls(L)
    shelf(L, 12, 200, 130)                    # ledge of the upper crossbow
    shelf(L, 478, 300, 532)                   # ledge over the knives
    shelf(L, 300, 90, 420, 12)                # rafter
    L.shap(235, -2, 24)
    L.thing("t_knife", 500, 430, 110, 40, density=None)
    L.arb(70, 380)
    L.arb(60, 170)
    L.rat_on(215, FLOOR)
    L.rat_on(255, FLOOR)
    L.rat_on(360, 90)
    L.rat_on(620, FLOOR)
    L.rat_on(505, 300)
    L.glass("t_stak8", 235, 16, 30, 30, strength=10)
    L.weld(235, 6)
    hang(L, 235, 26, 4, "t_metal", 110, 16, density=4)
    L.metal("t_kastul4", 655, on(FLOOR, 40), 40, 40)
    dress(L, names("decor", 71, 63, 68, 76, 78, 79, 67, 75, 81), names("picStat", 26, 27, 28, 32, 33))


# -- level 25 --------------------------------------------------------------------------------------
# Barn: fire. Gas for the two rats down in the stall, a vial for the pair on the loft, and a stone
# through the glass pane under the last rat so that it drops into the fire. The bomb is a spare.
def level_25(L):
    L.anchor()
    floor(L, top=FLOOR, right=530)
    L.ground_box(530, 450, 691, 470)          # the stall, sunk in the floor
    walls(L)
    L.ground_box(520, 300, 540, 450)          # stall side
    L.ground_box(235, 297, 250, FLOOR)        # posts under the glass pane
    L.ground_box(350, 297, 365, FLOOR)
    shelf(L, 380, 190, 530, 14)               # hay loft
    L.ground_box(380, 204, 392, 300)
    L.add("t_fire", 300, 384, 90, 52, friction=0.5)
    L.glass("t_stak5", 300, 290, 130, 14, strength=8)
    L.arb(70, 380)
    L.rat_on(575, 450)
    L.rat_on(630, 450)
    L.rat_on(425, 190)
    L.rat_on(470, 190)
    L.rat_on(300, 283)
    L.shap(524, 184, 14)                      # the loft's lip
    hang(L, 600, 0, 4, "emkost2", 36, 46, static_top=True)
    L.metal("t_emkost3", 130, on(FLOOR, 50), 36, 50)
    dress(L, names("decor", 69, 70, 71, 63, 59, 57, 60, 62, 79), names("picStat", 26, 27, 34, 32, 3))


# -- level 26 --------------------------------------------------------------------------------------
# Stone basement with two crossbows: knives and the mouse trap. A bomb cuts the earth bridge under
# two rats and drops them onto the knives; a stone breaks the glass over the trap; a vial for the pair
# on the high shelf. Cheese and the last stones are spares.
def level_26(L):
    L.anchor()
    floor(L, top=FLOOR, right=300)
    L.ground_box(300, 450, 440, 470)          # knife pit
    floor(L, top=FLOOR, left=440)
    walls(L)
    shelf(L, 12, 190, 130)                    # ledge of the upper crossbow
    L.earth(370, 400, 160, 20)                # the earth bridge
    L.thing("t_knife", 370, 430, 130, 40, density=None)
    L.add("myshelovka", 580, 384.5, 64, 52, friction=0.5)   # clear of the posts on both sides
    L.ground_box(530, 300, 545, FLOOR)        # posts under the glass over the trap
    L.ground_box(615, 300, 630, FLOOR)
    L.glass("t_stak4", 580, 293, 100, 14, strength=8)
    shelf(L, 400, 150, 560, 14)               # high shelf
    L.arb(70, 380)
    L.arb(70, 160)
    L.rat_on(345, 390)
    L.rat_on(395, 390)
    L.rat_on(580, 286)
    L.rat_on(450, 150)
    L.rat_on(495, 150)
    L.shap(470, 402, 20)
    hang(L, 250, 0, 3, "t_kastrul3", 40, 30, static_top=True, weld=False)
    L.metal("t_kastrul5", 165, on(FLOOR, 30), 40, 30)
    L.metal("t_kastrul7", 660, on(FLOOR, 30), 36, 30)
    dress(L, names("decor", 72, 80, 57, 73, 61, 69, 62, 70, 60), names("picStat", 24, 25, 26, 27))


# -- level 27 --------------------------------------------------------------------------------------
# Stone basement: a stone breaks the jar that holds up the iron beam; the beam swings down on its
# pivot onto two rats. A vial for the crowd of three, a bomb for the rat on the top shelf.
def level_27(L):
    L.anchor()
    floor(L, top=FLOOR)
    walls(L)
    shelf(L, 12, 190, 130)
    L.ground_box(270, 300, 380, 314)          # the bench under the beam
    L.metal("t_metal", 330, 150, 220, 16, density=3)
    L.pivot(228, 150)
    L.shap(430, -2, 24)
    L.glass("t_stak1", 430, 16, 30, 30, strength=10)
    L.weld(430, 6)
    hang(L, 430, 26, 5)
    L.pin(430, 146)
    L.earth(619, 127, 118, 14)                # top shelf, cut in the rock
    L.arb(70, 380)
    L.arb(70, 160)
    L.rat_on(300, 300)
    L.rat_on(350, 300)
    L.rat_on(540, FLOOR)
    L.rat_on(585, FLOOR)
    L.rat_on(630, FLOOR)
    L.rat_on(620, 120)
    L.metal("t_kastrul8", 580, on(120, 30), 36, 30)
    L.metal("t_kastrul10", 460, on(FLOOR, 34), 40, 34)
    dress(L, names("decor", 72, 80, 1, 9, 5, 13, 6, 78, 4), names("picStat", 33, 34, 26, 9))


# -- level 28 --------------------------------------------------------------------------------------
# Stone basement: fire again, and two bombs. A vial for the three rats on the shelf, a stone through
# the glass over the fire, bombs for the two lone rats.
def level_28(L):
    floor(L, top=FLOOR)
    walls(L)
    shelf(L, 12, 190, 130)
    L.ground_box(385, 297, 400, FLOOR)
    L.ground_box(500, 297, 515, FLOOR)
    L.add("t_fire", 450, 384, 90, 52, friction=0.5)
    L.glass("t_stak2", 450, 290, 130, 14, strength=8)
    shelf(L, 300, 200, 520)
    L.earth(639, 157, 78, 14)
    L.arb(70, 380)
    L.arb(70, 160)
    L.rat_on(450, 283)
    L.rat_on(350, 200)
    L.rat_on(395, 200)
    L.rat_on(440, 200)
    L.rat_on(640, 150)
    L.rat_on(620, FLOOR)
    L.shap(560, -2, 20)
    hang(L, 560, -2, 4, "t_kastrul11", 40, 30)
    hang(L, 250, 0, 3, "t_kastrul12", 40, 30, static_top=True)
    L.metal("t_kastrul14", 300, on(FLOOR, 30), 40, 30)
    dress(L, names("decor", 8, 72, 17, 61, 69, 70, 62, 76, 68, 60), names("picStat", 27, 28, 32, 11))


# -- level 29 --------------------------------------------------------------------------------------
# Stone basement: two rats shelter in a big glass jar that no blow but a stone's can break; break it,
# then gas them. A vial for the crowd of three, a bomb for the lone rat, and the last stone breaks the
# pickle jar that holds up a pivoted beam over the seventh rat.
def level_29(L):
    L.anchor()
    floor(L, top=FLOOR)
    walls(L)
    shelf(L, 12, 190, 130)
    L.glass("t_stak", 600, 370, 130, 80, strength=None)
    L.ground_box(270, 290, 330, 304)          # the bench under the beam
    L.metal("t_metal", 300, 150, 160, 16, density=3)
    L.pivot(228, 150)
    L.shap(370, -2, 24)
    L.glass("t_bankOgur", 370, 20, 36, 40, strength=12)
    L.weld(370, 6)
    hang(L, 370, 30, 5)
    L.pin(370, 148)
    shelf(L, 420, 200, 560)
    L.earth(619, 127, 118, 14)
    L.arb(70, 380)
    L.arb(70, 160)
    L.rat_on(575, FLOOR)
    L.rat_on(625, FLOOR)
    L.rat_on(450, 200)
    L.rat_on(495, 200)
    L.rat_on(540, 200)
    L.rat_on(640, 120)
    L.rat_on(300, 290)
    L.metal("t_kastrul15", 420, on(FLOOR, 30), 40, 30)
    L.metal("t_kasltul11", 250, on(FLOOR, 26), 30, 26)
    dress(L, names("decor", 24, 80, 25, 73, 21, 29, 30, 38, 20, 36), names("picStat", 3, 2, 4, 6))


# -- level 30 --------------------------------------------------------------------------------------
# The deepest basement, the last level: eight rats and seven cores. A vial for each crowd of three (one
# on the rock shelf, one on the floor among the crates), bombs for the rat behind the low wall and the
# one on the iron shelf up by the vault. The pots hung in the way ask for careful lobs.
def level_30(L):
    top = 420
    L.ground(345, 540, 692, 240)              # the floor, reaching far below the field
    L.contour(345, 450, 240, 10)              # a hidden plate in the floor
    L.ground_box(-5, -96, 12, top)
    shelf(L, 610, 250, 678, 10)               # a wall shelf for the jam
    L.ground(685, 162, 14, 516)               # the right wall, up into the vault
    shelf(L, 12, 190, 130)                    # ledge of the upper crossbow
    L.earth(335, 237, 170, 14)                # rock shelf
    L.earth(250, 100, 90, 12)
    L.metal("t_metal", 619, 127, 118, 14, static=True)   # the iron shelf
    L.ground_box(235, 360, 250, top)          # the low wall
    # crates and barrels: pictures over ground pieces, so the rats can stand on them
    L.ground_box(420, 372, 470, top)
    L.pic("picStat8", 445, 396, 50, 48)
    L.ground_box(630, 374, 678, top)
    L.pic("picStat26", 654, 397, 48, 46)
    L.ground_box(632, 330, 676, 374)
    L.pic("picStat2", 654, 352, 44, 44)
    L.ground_box(140, 366, 176, top)
    L.pic("picStat9", 158, 393, 36, 54)
    L.ground_box(300, 386, 330, top)
    L.pic("picStat3", 315, 403, 30, 34)
    L.arb(70, 390)
    L.arb(70, 160)
    for x in (290, 335, 380):
        L.rat_on(x, 230)
    for x in (500, 545, 590):
        L.rat_on(x, top)
    L.rat_on(640, 120)
    L.rat_on(200, top)
    L.shap(450, -2, 20)
    hang(L, 450, -2, 4, "t_kasltul12", 36, 28)
    L.shap(160, -2, 20)
    hang(L, 160, -2, 3, "t_kasltul13", 36, 28)
    L.shap(545, -2, 20)
    hang(L, 545, -2, 3, "t_kasltul14", 36, 28)
    L.metal("t_kastrul2", 240, on(100, 28), 40, 28)
    L.metal("t_metalC", 560, on(top, 30), 34, 30)
    dress(L, names("decor", 72, 80, 8, 24, 32, 41, 57, 73, 81, 35, 43, 58, 74, 61, 69, 5, 13, 21, 29,
                   62, 70, 78, 11, 19, 27, 10, 18, 26, 34, 42),
          names("picStat", 24, 25, 28, 34, 22, 4, 10, 6, 12, 28, 11, 5, 34, 8, 23, 21),
          floor_top=top)
