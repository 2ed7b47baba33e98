"""Levels 11 to 20: the living room and pantry at night (11-16) and the brick cellar (17-20).

They combine what levels 1 to 10 taught (stones that push, sticky bombs that stick and break glass,
gas that smokes out rats standing close together) with the cheese, which arrives in level 14, and
with the hazards of this part of the game: knives, the fire, the mouse trap and the stop-smoke zone.
Every design is a function level_N(L) that adds the level's bodies in build order.
"""

# Picture and decoration names by what they show, the ones first that these levels must use.
_DECOR = {
    "crack": [32, 24, 8, 72, 80], "web": [33, 41, 25, 17, 9, 1, 57, 73, 81],
    "bricks": [34, 42, 50, 26, 18, 10, 58, 74, 90], "nail": [27, 35, 43, 19, 11, 59, 67, 75],
    "mush": [36, 44, 52, 20, 12, 4, 60, 68, 76], "stains": [29, 37, 45, 53, 21, 13, 5, 61, 69],
    "stones": [30, 38, 46, 54, 22, 6, 62, 70, 78], "leaf": [31, 39, 47, 23, 15, 7, 63, 71, 79],
}
_PIC = {
    "shelf": [12, 24, 6], "window": [13, 25, 7, 1], "crate": [14, 26, 32, 8, 2],
    "barrel": [9, 21, 27, 33, 3], "lamp": [10, 22, 28, 34, 4], "jam": [11, 23, 5],
}
_turn = {}


def _next(table, kind, prefix):
    k = _turn.get((prefix, kind), 0)
    _turn[(prefix, kind)] = k + 1
    names = table[kind]
    return f"{prefix}{names[k % len(names)]}"


def deco(L, kind, x, y, w=40, h=40):
    """A decoration of a kind (crack, web, bricks, nail, mush, stains, stones, leaf)."""
    return L.decor(_next(_DECOR, kind, "decor"), x, y, w, h)


def pic(L, kind, x, y, w=60, h=60):
    """A static picture of a kind (shelf, window, crate, barrel, lamp, jam). Pictures other than
    picStat12, 13 and 21 hide the ground pieces they overlap, so they stand clear of shelves."""
    return L.pic(_next(_PIC, kind, "picStat"), x, y, w, h)


def on(top, h):
    """The centre y of a picture h high standing just above a surface at y = top."""
    return top - 1 - h / 2


def walls(L, floor_top=420):
    """The floor and the two side walls that keep a knocked rat inside the field; the walls stand
    mostly beyond the edges, so only a thin strip of each shows."""
    L.floor(top=floor_top, left=-2, right=691)
    L.ground(-55, 190, 120, 480)
    L.ground(818, 190, 260, 480)


def trapdoor(L, x, top, hole=36, span=70, glass="t_stak4", can="emkost1", strength=12):
    """A shelf at y = top with a hole at x, plugged by a glass tumbler with a small heavy can inside:
    broken glass lets the can drop through the hole onto what sits below."""
    L.ground_box(x - hole / 2 - span, top, x - hole / 2, top + 16)
    L.ground_box(x + hole / 2, top, x + hole / 2 + span, top + 16)
    L.glass(glass, x, top - 28, 56, 56, strength=strength)
    L.metal(can, x, top - 19, 26, 28, density=6)


def hook(L, x, top_y, links, jar="t_bankOgur", can="emkost2", strength=10, static_top=False, link_len=30,
         swing=False, inside=False, jar_size=(48, 56)):
    """A glass jar hanging on a chain with a heavy can welded under it: a stone or a bomb that breaks
    the jar drops the can. With static_top the chain starts with a fixed link, else a pin holds its top
    to what is at (x, top_y); with swing the jar hangs from a pin, else it is welded to the chain. With
    inside the can is welded inside a larger jar, so that whatever hits the load hits the glass.
    Returns the y of the load's bottom."""
    _, (ex, ey) = L.chain(x, top_y, links, link_len=link_len, link_thick=10,
                          static_links=1 if static_top else 0, pin_top=not static_top)
    if inside:
        w, h = jar_size
        L.glass(jar, ex, ey + h / 2, w, h, strength=strength)
        (L.pin if swing else L.weld)(ex, ey)
        L.metal(can, ex, ey + h - 19, 32, 30, density=8)
        L.weld(ex, ey + h - 19)
        return ey + h
    L.glass(jar, ex, ey + 21, 34, 44, strength=strength)
    (L.pin if swing else L.weld)(ex, ey)
    L.metal(can, ex, ey + 42 + 14, 36, 30, density=8)
    L.weld(ex, ey + 42)
    return ey + 42 + 29


# Level 11: a bomb breaks glass as surely as it kills. One rat sits in the open on a shelf below the
# night window; the other hides in a closed nook, under a tumbler that plugs a hole in its roof with
# a heavy can inside.
def level_11(L):
    walls(L)
    L.arb(70, 380)
    L.ground_box(560, 250, 695, 266)
    L.rat(620, 235)
    # the nook: two posts and a roof with a hole over the rat
    L.ground_box(330, 296, 346, 420)
    L.ground_box(454, 296, 470, 420)
    trapdoor(L, 400, 280)
    L.rat(400, 405)
    pic(L, "shelf", 190, 150, 110, 56)
    pic(L, "lamp", 300, 45, 40, 80)
    pic(L, "barrel", 230, on(420, 56), 48, 56)
    pic(L, "jam", 590, on(250, 30), 26, 30)
    pic(L, "crate", 520, on(420, 50), 50, 50)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "crack", 140, 250)
    deco(L, "nail", 400, 120, 30, 50)
    deco(L, "stains", 250, 300, 50, 40)
    deco(L, "leaf", 620, 395, 30, 40)
    deco(L, "stains", 640, 330, 40, 30)
    deco(L, "crack", 510, 300, 30, 30)
    deco(L, "web", 660, 300, 50, 50)


# Level 12: each core has its rat. A stone pushes the tall can off the end of the high shelf onto the
# rat on the shelf below; gas lobbed over the bump under the table smokes out the two rats that sit there.
def level_12(L):
    walls(L)
    L.arb(70, 380)
    L.ground_box(250, 110, 380, 126)
    L.shap(250, 118, 18)
    L.metal("emkost2", 368, 72, 28, 76, density=2)
    L.metal("t_kastrul14", 650, 283, 60, 34)      # a pot on the table
    L.ground_box(360, 330, 460, 346)
    L.rat(440, 315)
    # the table, fixed to the right wall, and a bump on the floor that stops a rolling canister
    L.ground_box(470, 300, 691, 316)
    L.shap(330, 414, 26)
    L.rat(560, 405)
    L.rat(596, 405)
    pic(L, "jam", 520, on(300, 34), 30, 34)
    pic(L, "jam", 560, on(300, 30), 26, 30)
    pic(L, "shelf", 150, 90, 110, 56)
    pic(L, "lamp", 420, 40, 40, 80)
    pic(L, "barrel", 200, on(420, 56), 48, 56)
    deco(L, "web", 660, 30, 60, 60)
    deco(L, "stains", 320, 260, 50, 40)
    deco(L, "nail", 120, 200, 30, 50)
    deco(L, "crack", 250, 330)
    deco(L, "leaf", 660, 280, 30, 36)
    deco(L, "stains", 600, 360, 40, 30)
    deco(L, "web", 490, 332, 36, 36)
    deco(L, "crack", 30, 120, 30, 30)
    deco(L, "stones", 420, 412, 40, 16)


# Level 13: glass hooks. Two cans hang under glass jars, one on a long chain from the ceiling beam,
# one on a short chain; a stone that breaks a jar drops its can on the rat below. The third rat hides
# behind a post and takes the bomb, lobbed over it.
def level_13(L):
    L.anchor()
    walls(L)
    L.anchor()
    L.arb(70, 380)
    L.ground(250, -212, 40, 28)
    hook(L, 250, -200, 9, jar="t_bankOgur", can="emkost2", link_len=40, swing=True)
    L.rat(250, 405)
    L.ground_box(211, 360, 225, 420)
    L.ground_box(275, 360, 289, 420)
    L.ground_box(370, 330, 490, 346)
    L.shap(402, 322, 16)
    L.shap(458, 322, 16)
    hook(L, 430, 0, 4, jar="t_bankOrange", can="t_emkost3", static_top=True)
    L.rat(430, 315)
    L.ground_box(560, 372, 576, 420)
    L.shap(568, 368, 20)
    L.rat(640, 405)
    pic(L, "lamp", 160, 45, 40, 80)
    pic(L, "window", 150, 200, 80, 90)
    pic(L, "crate", 440, on(420, 50), 50, 50)
    pic(L, "jam", 478, on(330, 28), 22, 28)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "crack", 400, 200)
    deco(L, "stains", 200, 330, 50, 40)
    deco(L, "nail", 340, 110, 30, 50)
    deco(L, "crack", 660, 200, 30, 30)
    deco(L, "leaf", 380, 400, 30, 36)
    deco(L, "stains", 640, 360, 40, 30)
    deco(L, "web", 250, 30, 50, 50)


# Level 14: the cheese. The two rats on the right step hop toward its smell; land it on the far side
# of the knife pit and they hop straight in. A stone breaks the tumbler over the third rat's nook.
def level_14(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.stat_hint(500, 258)
    L.ground_box(200, 340, 380, 420)
    L.ground_box(500, 340, 691, 420)
    L.thing("t_knife", 440, 403, 110, 34)
    L.rat(560, 325)
    L.rat(615, 325)
    # the nook high on the left, closed by a shelf with a tumbler plug
    L.ground_box(150, 250, 310, 266)
    L.ground_box(150, 166, 164, 250)
    L.ground_box(296, 166, 310, 250)
    trapdoor(L, 230, 150, glass="t_stak5", can="t_emkost3", span=70)
    L.rat(230, 235)
    L.shap(380, 344, 16)
    L.shap(500, 344, 16)
    pic(L, "barrel", 660, on(340, 52), 44, 52)
    L.metal("t_kastrul3", 262, 322, 50, 34)
    pic(L, "crate", 332, on(340, 44), 44, 44)
    pic(L, "jam", 220, on(340, 30), 26, 30)
    pic(L, "lamp", 420, 40, 40, 80)
    pic(L, "shelf", 400, 215, 100, 50)
    deco(L, "web", 660, 30, 60, 60)
    deco(L, "nail", 40, 150, 30, 50)
    deco(L, "stains", 620, 260, 50, 40)
    deco(L, "crack", 470, 250)
    deco(L, "stones", 440, 380, 40, 16)
    deco(L, "leaf", 660, 318, 30, 36)
    deco(L, "crack", 150, 300, 30, 30)
    deco(L, "stains", 250, 380, 40, 30)
    deco(L, "web", 180, 190, 40, 40)


# Level 15: the mouse trap. Cheese landed on the left of the middle shelf draws the rat on its right
# over the gap, and it drops onto the trap below; the bomb must fall into the open tumbler where the
# second rat sits; a stone breaks the jar that holds a can over the third rat, down in its slot.
def level_15(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.add("myshelovka", 470, 414, 97, 79)
    L.ground_box(330, 300, 440, 316)
    L.ground_box(500, 300, 691, 316)
    L.shap(330, 308, 18)
    L.rat(590, 285)
    L.ground_box(211, 360, 225, 420)
    L.ground_box(275, 360, 289, 420)
    hook(L, 250, 0, 5, jar="t_bankOgur", can="emkost1", strength=6, static_top=True, link_len=24, inside=True)
    L.rat(250, 405)
    L.ground_box(510, 200, 691, 216)
    L.ground_box(510, 216, 522, 250)
    L.glass("t_stak5", 570, 165, 64, 70, strength=20)
    L.rat(570, 184)
    L.metal("t_kasltul13", 650, 183, 40, 32)
    pic(L, "lamp", 140, 40, 40, 80)
    pic(L, "barrel", 150, on(420, 56), 48, 56)
    pic(L, "shelf", 400, 200, 100, 50)
    pic(L, "jam", 660, on(300, 28), 24, 28)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "stains", 380, 360, 50, 40)
    deco(L, "crack", 560, 350)
    deco(L, "nail", 130, 220, 30, 50)
    deco(L, "leaf", 650, 395, 30, 36)
    deco(L, "stains", 630, 260, 40, 30)
    deco(L, "crack", 420, 120, 30, 30)
    deco(L, "web", 660, 240, 40, 40)
    deco(L, "stones", 330, 412, 40, 16)
    deco(L, "nail", 340, 60, 30, 50)


# Level 16: two crossbows. Gas smokes out the two rats in the cupboard (the draught at the open window
# clears any smoke that drifts beside it); the third rat sits on the far shelf in a tumbler that keeps
# the smoke out, until a stone from the high crossbow breaks it or a bomb drops in.
def level_16(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.ground_box(560, 160, 691, 176)
    L.arb(625, 130)
    L.ground_box(-2, 150, 160, 166)
    L.shap(160, 158, 18)
    L.glass("t_stak8", 80, 115, 64, 70, strength=20)
    L.rat(80, 134)
    # the cupboard, open to the left
    L.ground_box(300, 320, 470, 336)
    L.ground_box(458, 336, 470, 420)
    L.rat(380, 405)
    L.rat(416, 405)
    L.ground_box(300, 336, 312, 360)
    L.metal("t_kastrul15", 420, 299, 60, 40)
    # the draught below the window
    L.add("t_stopSmoke", 600, 370, 100, 90)
    L.metal("t_metal", 600, 330, 100, 8, static=True)
    L.weld(600, 330)
    pic(L, "window", 600, 250, 90, 100)
    pic(L, "lamp", 300, 40, 40, 80)
    pic(L, "shelf", 330, 200, 110, 56)
    pic(L, "jam", 138, on(150, 30), 26, 30)
    pic(L, "barrel", 200, on(420, 56), 48, 56)
    deco(L, "web", 30, 200, 50, 50)
    deco(L, "stains", 520, 300, 50, 40)
    deco(L, "crack", 220, 260)
    deco(L, "nail", 480, 90, 30, 50)
    deco(L, "leaf", 520, 400, 30, 36)
    deco(L, "crack", 660, 220, 30, 30)
    deco(L, "stains", 260, 380, 40, 30)
    deco(L, "web", 440, 350, 30, 30)
    deco(L, "stones", 340, 412, 40, 16)
    deco(L, "crack", 60, 260, 30, 30)


# Level 17: the cellar fire. A stone breaks the tumbler that holds a can over the rat of the right
# bank; cheese landed across the fire draws the rat of the left bank into it; a bomb stuck to the
# short earth bridge cuts it away under the last two rats.
def level_17(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.ground_box(180, 320, 330, 420)
    L.ground_box(470, 320, 691, 420)
    L.add("t_fire", 400, 402, 130, 80)
    L.earth(430, 328, 80, 16)
    L.rat(408, 305)
    L.rat(452, 305)
    L.rat(250, 305)
    hook(L, 590, 0, 4, jar="t_stak", can="emkost1", strength=6, static_top=True, swing=True, inside=True, jar_size=(60, 64))
    L.rat(590, 305)
    L.shap(180, 324, 16)
    L.metal("t_kasltul14", 645, 302, 50, 34)
    pic(L, "lamp", 400, 40, 40, 80)
    pic(L, "barrel", 130, on(420, 60), 50, 60)
    pic(L, "crate", 220, on(320, 40), 40, 40)
    pic(L, "barrel", 520, on(320, 50), 40, 50)
    pic(L, "shelf", 250, 150, 110, 56)
    deco(L, "bricks", 300, 220)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "mush", 330, 405, 26, 28)
    deco(L, "stones", 600, 412, 40, 16)
    deco(L, "crack", 470, 180)
    deco(L, "bricks", 120, 250)
    deco(L, "web", 660, 30, 60, 60)
    deco(L, "mush", 480, 305, 26, 28)
    deco(L, "stains", 560, 370, 50, 40)
    deco(L, "nail", 460, 70, 30, 50)
    deco(L, "stones", 280, 370, 40, 20)


# Level 18: glass keeps gas out. Two rats hide in a big tumbler on the earth shelf, safe from smoke
# until a bomb stuck to it breaks it; then the gas reaches them. A stone pushes the can off the
# upper shelf onto the rat on the floor.
def level_18(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.earth(480, 300, 200, 20)
    L.shap(380, 300, 22)
    L.shap(580, 300, 22)
    L.glass("t_stak", 480, 260, 130, 60, strength=14, static=True)
    L.rat(455, 268)
    L.rat(505, 268)
    L.earth(150, 200, 160, 18)
    L.metal("emkost1", 214, 170, 30, 40, density=5)
    L.metal("t_kasltul12", 120, 174, 50, 34)
    L.weld(120, 190)
    L.rat(250, 405)
    L.metal("t_kastrul2", 620, 398, 60, 42)
    pic(L, "lamp", 480, 40, 40, 80)
    pic(L, "barrel", 400, on(420, 60), 50, 60)
    pic(L, "barrel", 452, on(420, 50), 40, 50)
    pic(L, "crate", 560, on(420, 50), 50, 50)
    pic(L, "shelf", 300, 120, 100, 50)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "bricks", 620, 200)
    deco(L, "mush", 330, 406, 26, 28)
    deco(L, "stones", 150, 412, 40, 16)
    deco(L, "crack", 380, 200)
    deco(L, "bricks", 60, 300)
    deco(L, "web", 660, 30, 60, 60)
    deco(L, "mush", 90, 177, 20, 24)
    deco(L, "stains", 540, 360, 50, 40)
    deco(L, "nail", 240, 60, 30, 50)


# Level 19: the hinged tray. A stone breaks the tall tumbler that props the tray, and its two rats tumble
# off into the knives; cheese dropped among the knives draws the rat of the earth shelf after them;
# the high crossbow bombs the rat behind the wall.
def level_19(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.ground_box(300, 110, 380, 126)
    L.arb(340, 80)
    L.metal("t_kastrul5", 465, 200, 170, 30, density=2)
    L.pivot(390, 200)
    # the tray's free end rests on a tall tumbler that stands beyond its swing
    L.ground_box(510, 365, 691, 381)
    L.ground_box(200, 365, 362, 420)
    L.glass("t_stak2", 530, 290, 44, 150, strength=12)
    L.rat(430, 171)
    L.rat(495, 171)
    # the knife lies across the gap between the ledges, where the tray swinging down comes to rest
    L.thing("t_knife", 440, 348, 180, 34, density=None)
    L.earth(75, 216, 150, 18)
    L.rat(280, 350)
    L.shap(510, 373, 16)
    L.rat(620, 350)
    L.ground_box(250, -10, 290, 4)
    _, (ex, ey) = L.chain(270, 0, 7, link_thick=10)
    L.metal("t_metalC", ex, ey + 11, 30, 30, density=3)
    L.pin(ex, ey)
    L.metal("t_kastrul12", 662, 347, 40, 34)
    pic(L, "lamp", 160, 40, 40, 80)
    pic(L, "barrel", 160, on(420, 56), 48, 56)
    pic(L, "crate", 230, on(365, 40), 40, 40)
    pic(L, "shelf", 590, 150, 100, 50)
    pic(L, "jam", 40, on(207, 28), 24, 28)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "bricks", 360, 170)
    deco(L, "mush", 120, 406, 26, 28)
    deco(L, "crack", 520, 200)
    deco(L, "stones", 620, 412, 40, 16)
    deco(L, "bricks", 120, 300)
    deco(L, "web", 540, 170, 40, 40)
    deco(L, "stains", 260, 330, 50, 40)
    deco(L, "mush", 370, 97, 20, 24)
    deco(L, "nail", 340, 30, 30, 50)


# Level 20: smoke and a falling roof. Gas shot low under the earth roof smokes the two rats there; a
# bomb cuts the roof so the rat on top drops into the smoke too; a stone breaks the tumbler that
# holds a can over the last rat.
def level_20(L):
    L.anchor()
    walls(L)
    L.arb(70, 380)
    L.earth(340, 330, 200, 18)
    L.ground_box(236, 339, 252, 358)
    L.ground_box(428, 339, 444, 420)
    L.rat(318, 405)
    L.rat(362, 405)
    L.rat(340, 306)
    L.ground_box(520, 330, 691, 346)
    L.ground_box(675, 346, 687, 420)
    L.ground_box(570, -10, 610, 4)
    hook(L, 590, 0, 6, jar="t_stak1", can="emkost2", link_len=30)
    L.rat(590, 315)
    L.earth(140, 200, 140, 18)
    L.metal("t_kastrul11", 105, 174, 50, 34)
    L.metal("t_kasltul11", 170, 174, 50, 34)
    pic(L, "lamp", 430, 40, 40, 80)
    pic(L, "barrel", 560, on(420, 60), 50, 60)
    pic(L, "barrel", 630, on(420, 60), 50, 60)
    pic(L, "crate", 480, on(420, 44), 44, 44)
    pic(L, "shelf", 330, 180, 100, 50)
    deco(L, "web", 30, 30, 60, 60)
    deco(L, "bricks", 250, 120)
    deco(L, "mush", 200, 406, 26, 28)
    deco(L, "stones", 380, 412, 30, 14)
    deco(L, "crack", 470, 240)
    deco(L, "bricks", 660, 250)
    deco(L, "web", 660, 30, 60, 60)
    deco(L, "mush", 500, 317, 22, 26)
    deco(L, "stains", 150, 300, 50, 40)
    deco(L, "nail", 40, 150, 30, 50)
