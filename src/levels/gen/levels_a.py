"""Levels 1 to 10: the kitchen (1-8) and the living room at night (9-10). They teach the cores one by one:
gas, then stones, then glass, then the sticky bomb, and end by combining them."""

FLOOR = 420  # top of the floor in every level of this group


def floor(L):
    """The floor across the whole field (693 wide)."""
    L.floor(top=FLOOR, left=-1, right=692)


def box(L, left, top, right, bottom, **attrs):
    return L.ground_box(left, top, right, bottom, **attrs)


def on_floor(h, top=FLOOR):
    """Centre y of a picture of height h that stands just above a surface (pictures must not touch
    ground pieces, or they hide them)."""
    return top - 2 - h / 2



def arb(L, x=70, y=380):
    """A crossbow; by default standing on the floor at the left."""
    return L.arb(x, y)


# Level 1: one rat sits on the wall shelf at the right; press on the crossbow, pull back
# and release so that the gas canister lands on the shelf beside it.
def level_1(L):
    floor(L)
    box(L, 540, 300, 692, 316)            # the wall shelf the rat sits on
    box(L, 674, 140, 692, 300)            # the wall above it
    arb(L)
    L.rat_on(625, 300)
    L.hint("pic_hint", 150, 290)
    L.hint("pic_hint4", 300, 290)
    L.stat_hint(345, 100)
    L.pic("picStat1", 470, 150, 100, 90)   # window
    L.pic("picStat6", 120, 190, 110, 60)   # shelf with bottles
    L.pic("picStat5", 400, on_floor(36), 30, 36)  # jam pot on the floor
    L.decor("decor1", 30, 30, 50, 50)      # cobweb in the corner
    L.decor("decor9", 600, 60, 60, 60)     # cobweb
    L.decor("decor13", 160, 400, 40, 30)   # stain
    L.decor("decor11", 690 - 80, 190, 30, 50)  # nail with rope


# Level 2: the rat sits in a pot on a high shelf; the canister must be lobbed up into the pot.
def level_2(L):
    floor(L)
    box(L, 520, 240, 692, 256)            # the high shelf
    box(L, 600, 256, 616, FLOOR)          # its leg
    box(L, 674, 120, 692, 240)            # the wall above it, so nothing falls off the field
    arb(L)
    L.metal("t_kastrul2", 600, 212, 80, 54, static=True)  # the pot, fixed to the shelf
    L.rat_on(600, 234)
    L.hint("pic_hint7", 210, 260)
    L.pic("picStat7", 330, 140, 100, 90)   # window
    L.pic("picStat2", 450, on_floor(60), 60, 60)  # crate
    L.pic("picStat4", 200, 60, 40, 90)     # hanging lamp
    L.decor("decor4", 610, 40, 50, 40)
    L.decor("decor17", 40, 200, 40, 40)
    L.decor("decor12", 520, 380, 40, 30)
    L.decor("decor21", 300, 400, 40, 30)
    L.decor("decor25", 650, 300, 30, 50)
    L.shap(520, 232, 16)                    # a knob at the shelf's end


# Level 3: stones: two tall cans stand at the very ends of small brackets high on the wall; knock each
# one off its bracket so that it drops on the rat hiding below.
def level_3(L):
    floor(L)
    box(L, 380, 170, 440, 180)            # left bracket
    box(L, 500, 230, 560, FLOOR)          # the cupboard
    box(L, 580, 200, 625, 210)            # right bracket
    box(L, 674, 100, 692, FLOOR)          # the wall at the right
    box(L, 20, 230, 120, 242)             # a wall shelf
    arb(L)
    L.metal("t_emkost3", 429, 132, 28, 76, density=3)
    L.metal("emkost1", 621, 162, 28, 76, density=3)
    L.rat_on(435, FLOOR)
    L.rat_on(645, FLOOR)
    L.stat_hint(230, 100)
    L.pic("picStat3", 70, on_floor(60, 230), 50, 60)    # barrel on the shelf
    L.pic("picStat8", 330, on_floor(56), 56, 56)        # crate
    L.pic("picStat6", 617, 300, 100, 56)                # shelf with bottles
    L.decor("decor5", 40, 50, 50, 50)
    L.decor("decor6", 120, 300, 40, 40)
    L.decor("decor7", 140, 300, 40, 40)
    L.decor("decor8", 540, 80, 40, 40)
    L.decor("decor10", 260, 400, 40, 30)
    L.decor("decor15", 620, 250, 40, 40)
    L.decor("decor18", 330, 60, 40, 40)
    L.shap(250, 412, 16)


# Level 4: glass breaks under a stone: a heavy can stands on a glass lid over the gap between two
# cupboards; break the glass and the can falls down the gap onto the rat.
def level_4(L):
    floor(L)
    box(L, 420, 245, 512, FLOOR)          # the left cupboard
    box(L, 568, 245, 692, FLOOR)          # the right cupboard
    box(L, 590, 170, 692, 245)            # its top shelf, a stop for the can
    box(L, 674, 60, 692, 170)             # the wall above it
    arb(L)
    L.glass("t_stak", 542, 238, 88, 14, strength=6)     # the glass lid
    L.metal("emkost1", 548, 211, 24, 40, density=6)      # a heavy can on it
    L.rat_on(540, FLOOR)
    L.glass("t_stak1", 640, 150, 24, 40, strength=12)
    L.hint("pic_hint8", 200, 250)
    L.pic("picStat1", 230, 120, 100, 90)
    L.pic("picStat2", 370, on_floor(50), 50, 50)
    L.pic("picStat4", 560, 50, 40, 90)
    L.pic("picStat5", 310, on_floor(36), 30, 36)
    L.decor("decor19", 640, 120, 30, 50)
    L.decor("decor20", 280, 400, 40, 30)
    L.decor("decor22", 250, 400, 40, 30)
    L.decor("decor23", 150, 400, 40, 30)
    L.decor("decor24", 462, 330, 40, 40)
    L.decor("decor26", 100, 250, 40, 40)
    L.decor("decor9", 40, 40, 50, 50)
    L.shap(280, 412, 16)


# Level 5: gas and stone together: lob the gas into the pocket on the high shelf, then break the
# pickle jar that bridges the gap between the shelf and the cupboard: the can in it drops on the rat
# in the corner below.
def level_5(L):
    floor(L)
    box(L, 300, 200, 400, 216)            # shelf, short of the cupboard
    box(L, 300, 216, 316, FLOOR)
    box(L, 436, 200, 470, FLOOR)          # the cupboard
    box(L, 560, 300, 692, 316)            # right shelf with the gas rat
    box(L, 674, 140, 692, 300)
    box(L, 600, 316, 616, FLOOR)
    arb(L)
    L.glass("t_bankLemon", 418, 175, 44, 50, strength=8)
    L.metal("emkost2", 418, 182, 26, 28, density=6)
    L.rat_on(414, FLOOR)
    L.rat_on(630, 300)
    L.metal("t_kastrul7", 340, 183, 50, 34)
    L.weld(340, 198)                      # the pot stays on its shelf
    L.hint("pic_hint13", 200, 250)
    L.pic("picStat7", 560, 120, 100, 90)
    L.pic("picStat3", 200, on_floor(60), 50, 60)
    L.pic("picStat6", 400, 90, 100, 50)
    L.decor("decor1", 40, 40, 50, 50)
    L.decor("decor4", 540, on_floor(30), 40, 30)
    L.decor("decor5", 520, 220, 40, 30)
    L.decor("decor6", 650, on_floor(30), 40, 30)
    L.decor("decor7", 360, 250, 40, 40)
    L.decor("decor8", 660, 60, 30, 40)
    L.decor("decor10", 130, 300, 40, 40)
    L.decor("decor11", 240, 170, 30, 50)
    L.shap(566, 292, 16)                  # a lip that keeps the canister in the pocket


# Level 6: an iron ball hangs by a chain from the ceiling beam, held in an upturned glass tumbler: break
# the glass and the ball drops down between the post and the shelf onto the rat; the second rat sits
# under an upturned tumbler that keeps out the gas.
def level_6(L):
    floor(L)
    box(L, 470, 20, 590, 36)              # the beam the chain hangs from
    box(L, 674, 100, 692, FLOOR)
    box(L, 560, 330, 674, 346)            # shelf for the second rat
    box(L, 560, 346, 576, FLOOR)
    box(L, 476, 250, 490, FLOOR)          # a post: the ball drops between it and the shelf
    box(L, 220, 140, 300, 156)            # shelf with a pot, in the way of high lobs
    arb(L)
    _, end = L.chain(525, 36, 10, link_len=20, link_thick=10, static_links=1, pin_top=False)
    # the glass link: an upturned tumbler with the ball welded inside it
    L.glass("t_stak2", 525, end[1] + 26, 56, 52, strength=6, rot=180)
    L.metal("t_metalC", 525, end[1] + 30, 34, 34, density=8)
    L.pin(525, end[1])
    L.weld(525, end[1] + 30)
    L.rat_on(525, FLOOR)
    L.rat_on(620, 330)
    L.glass("t_stak", 620, 294, 50, 64, strength=14, rot=180, static=True)
    L.metal("t_kastrul8", 260, 122, 50, 34)
    L.hint("pic_hint12", 200, 250)
    L.pic("picStat8", 620, on_floor(56), 56, 56)
    L.pic("picStat4", 150, 50, 40, 90)
    L.pic("picStat1", 370, 150, 100, 90)
    L.pic("picStat3", 420, on_floor(60), 44, 60)
    L.decor("decor12", 250, 50, 50, 50)
    L.decor("decor13", 300, 380, 40, 30)
    L.decor("decor15", 290, 60, 30, 40)
    L.decor("decor17", 350, 250, 40, 40)
    L.decor("decor18", 120, 300, 40, 40)
    L.decor("decor19", 600, 250, 40, 40)
    L.decor("decor20", 230, 400, 40, 30)
    L.decor("decor21", 640, 80, 40, 40)
    L.shap(483, 248, 14)


# Level 7: the sticky bomb: it sticks to what it touches and blows up; stick one on the rat on the
# high shelf; the stone knocks the lidded pot against the cupboard, and it drops on the other rat.
def level_7(L):
    L.anchor()
    floor(L)
    box(L, 480, 180, 692, 196)            # high shelf
    box(L, 674, 60, 692, 180)
    box(L, 300, 230, 400, 246)            # middle shelf with the pot
    box(L, 300, 246, 316, FLOOR)
    box(L, 470, 196, 490, FLOOR)          # the cupboard side under the high shelf
    arb(L)
    L.rat_on(600, 180)
    L.metal("t_kastrul", 396, 202, 44, 56, density=10)
    L.thing("t_kryshka", 396, 170, 50, 8, density=2)
    L.weld(396, 173)                      # the lid stays on the pot
    L.rat_on(425, FLOOR)
    L.stat_hint(250, 100)
    L.hint("pic_hint9", 800, 200)
    L.hint("pic_hint10", 250, 200)
    L.pic("picStat2", 520, on_floor(60), 60, 60)
    L.pic("picStat5", 530, on_floor(36, 180), 30, 36)
    L.pic("picStat7", 150, 150, 100, 90)
    L.decor("decor22", 40, 40, 50, 50)
    L.decor("decor23", 460, 60, 40, 40)
    L.decor("decor24", 200, 400, 40, 30)
    L.decor("decor25", 640, 300, 30, 50)
    L.decor("decor26", 350, 350, 40, 40)
    L.decor("decor1", 600, 120, 40, 40)
    L.decor("decor4", 120, 300, 40, 40)
    L.shap(492, 174, 14)                  # a knob at the high shelf's end


# Level 8: earth gives way to a bomb: one rat is shut in behind an earth wall (bomb the wall, then the
# rat); the other sits on a tumbler over the knives (break it with the stone).
def level_8(L):
    floor(L)
    box(L, 280, 340, 300, FLOOR)          # the knives' pit walls
    box(L, 440, 340, 460, FLOOR)
    box(L, 300, 404, 440, FLOOR)          # pit floor
    box(L, 560, 254, 692, 270)            # the closet's roof
    box(L, 674, 60, 692, FLOOR)
    box(L, 150, 120, 250, 136)            # shelf
    arb(L)
    L.earth(570, 300, 24, 60)
    L.earth(570, 375, 24, 90)
    L.thing("t_knife", 370, 392, 130, 20)
    L.glass("t_stak1", 370, 350, 30, 64, strength=6)
    L.rat_on(370, 318)
    L.rat_on(625, FLOOR)
    L.metal("t_kastrul2", 200, 102, 50, 34)
    L.metal("t_kastrul3", 510, 402, 50, 34)
    L.pic("picStat6", 420, 130, 110, 60)
    L.pic("picStat3", 640, on_floor(50), 40, 50)
    L.pic("picStat4", 620, 40, 40, 90)
    L.pic("picStat8", 200, on_floor(50), 50, 50)
    L.decor("decor5", 40, 40, 50, 50)
    L.decor("decor6", 500, 250, 40, 40)
    L.decor("decor7", 520, 300, 40, 40)
    L.decor("decor8", 660, 200, 30, 40)
    L.decor("decor10", 200, 250, 40, 40)
    L.decor("decor11", 300, 60, 30, 50)
    L.decor("decor12", 560, 100, 40, 40)
    L.decor("decor13", 80, 300, 40, 40)
    L.shap(290, 332, 16)


# Level 9 (the living room): a stone nudges the rat off the sideboard into the mousetrap; the bomb must
# be lobbed over the armchair's arm to the other rat.
def level_9(L):
    floor(L)
    box(L, 340, 290, 462, 306)            # sideboard top
    box(L, 340, 306, 356, FLOOR)
    box(L, 674, 80, 692, FLOOR)
    box(L, 560, 360, 674, 376)            # armchair seat
    box(L, 560, 376, 576, FLOOR)
    box(L, 560, 325, 576, 360)            # armchair arm
    box(L, 200, 150, 320, 166)            # wall shelf
    arb(L)
    L.rat_on(445, 290)
    L.add("myshelovka", 505, 414, 97, 79, friction=0.5)
    L.rat_on(625, 360)
    L.glass("t_stak2", 290, 400, 30, 40, strength=10)
    L.glass("t_bankOrange", 290, 124, 30, 44, strength=12)
    L.metal("t_kastrul5", 240, 132, 44, 30)
    L.hint("pic_hint11", 200, 250)
    L.pic("picStat2", 150, on_floor(50), 50, 50)
    L.pic("picStat3", 630, on_floor(40), 40, 40)
    L.pic("picStat4", 100, 50, 40, 90)
    L.pic("picStat5", 420, on_floor(36), 30, 36)
    L.decor("decor15", 290, 40, 50, 50)
    L.decor("decor17", 420, 40, 40, 40)
    L.decor("decor18", 300, 250, 40, 40)
    L.decor("decor19", 660, 250, 30, 40)
    L.decor("decor20", 250, on_floor(30), 40, 30)
    L.decor("decor21", 380, 200, 40, 40)
    L.decor("decor22", 600, on_floor(30, 360), 40, 30)
    L.decor("decor23", 200, 300, 40, 30)
    L.shap(200, 412, 16)


# Level 10: two crossbows and all that came before: one gas canister for the two rats in the corner
# (it must land between them), a bomb on the earth shelf drops the pot that hangs under it on the rat
# in the cubby below,
# and a stone can break the glass link that holds a pot over the corner.
def level_10(L):
    floor(L)
    box(L, 674, 40, 692, FLOOR)           # the right wall
    box(L, 530, 290, 550, FLOOR)          # the cupboard that closes the corner
    box(L, 560, 40, 674, 56)              # the beam the chain hangs from
    box(L, 30, 150, 110, 166)             # the upper crossbow's perch
    box(L, 160, 300, 240, 316)            # a low wall shelf
    box(L, 262, 300, 277, FLOOR)          # the cubby's side: only the earth above opens it
    arb(L)
    arb(L, 70, 120)
    L.earth(330, 200, 110, 20)
    L.earth(400, 200, 30, 20)
    L.metal("t_kastrul7", 325, 227, 50, 34, density=8)
    L.weld(325, 212)                      # the pot hangs under the earth shelf
    L.rat_on(325, FLOOR)
    _, end = L.chain(605, 56, 10, link_len=20, link_thick=10, static_links=1, pin_top=False)
    L.glass("t_stak1", 605, end[1] + 16, 30, 40, strength=12, rot=180)
    L.metal("t_kastrul10", 605, end[1] + 50, 50, 34, density=8)
    L.pin(605, end[1])
    L.weld(605, end[1] + 34)
    L.rat_on(590, FLOOR)
    L.rat_on(645, FLOOR)
    L.metal("t_metal", 410, 110, 80, 10)
    L.pivot(410, 110)
    L.glass("t_stak", 440, 398, 24, 40, strength=10)
    L.pic("picStat10", 240, 45, 40, 90)
    L.pic("picStat2", 160, on_floor(50), 50, 50)
    L.pic("picStat6", 200, on_floor(40, 300), 70, 40)
    L.pic("picStat8", 490, on_floor(40), 40, 40)
    L.decor("decor24", 40, 40, 50, 50)
    L.decor("decor25", 400, 60, 40, 40)
    L.decor("decor26", 300, 300, 40, 40)
    L.decor("decor5", 640, 300, 30, 40)
    L.decor("decor6", 270, 400, 40, 30)
    L.decor("decor7", 380, 400, 30, 30)
    L.decor("decor9", 520, 200, 40, 30)
    L.decor("decor12", 120, 400, 30, 30)
    L.shap(550, 284, 16)
    L.shap(530, 284, 16)


# -- finishing touches ------------------------------------------------------------------------------
GROWS_ON_GROUND = (4, 6, 7)  # decor i % 8: mushrooms, stones, sprouts stand on something


def settle(L):
    """Stands every mushroom, stone and sprout decoration on the first ground piece below it."""
    grounds = [b for b in L.bodies if b.name == "t_pol" and not b.rotation and b.width > 5]
    for b in L.bodies:
        if not b.name.startswith("decor") or int(b.name[5:]) % 8 not in GROWS_ON_GROUND:
            continue
        tops = [g.y - g.height / 2 for g in grounds
                if g.x - g.width / 2 <= b.x <= g.x + g.width / 2 and g.y - g.height / 2 >= b.y - 4]
        if tops:
            b.y = round(min(tops) - b.height / 2 + 3)


def _finished(design):
    def level(L):
        design(L)
        settle(L)
    level.__doc__ = design.__doc__
    return level


for _n in range(1, 11):
    globals()[f"level_{_n}"] = _finished(globals()[f"level_{_n}"])
