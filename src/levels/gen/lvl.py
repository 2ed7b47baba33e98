"""A small vocabulary for authoring level documents in Python.

A design is a function that takes a Level and adds bodies to it in build order. Positions, sizes and
rotations are whole pixels and degrees (the document format keeps them whole). Physical values are
given only on bodies whose physics they matter to; build.py later gives the purely visual bodies
(decorations, pictures, hints, joints, crossbows) the editor's default values so the set's totals
come out as the game's documents have them.
"""

import math

# Kinds whose document values other than position, size and rotation change nothing in play.
VISUAL_PREFIXES = ("decor", "picStat", "pic_hint", "statH")
JOINT_NAMES = ("t_joint", "t_joint_fixed", "t_revolute")


def is_visual(name):
    return name.startswith(VISUAL_PREFIXES) or name in ("t_joint", "t_joint_fixed", "arb")


def whole(v):
    r = int(math.floor(v + 0.5))
    return r


class Body:
    __slots__ = ("name", "x", "y", "width", "height", "rotation", "attrs", "tag")

    def __init__(self, name, x, y, width, height, rotation=0, tag=None, **attrs):
        self.name = name
        self.x, self.y = whole(x), whole(y)
        self.width, self.height = whole(width), whole(height)
        self.rotation = whole(rotation)
        self.attrs = {k: v for k, v in attrs.items() if v is not None}
        self.tag = tag

    def bounds(self, grow=0):
        """The axis-aligned box (left, top, right, bottom) of the body turned about its origin, grown
        by grow pixels on every side."""
        a = math.radians(self.rotation)
        ex = abs(self.width / 2 * math.cos(a)) + abs(self.height / 2 * math.sin(a))
        ey = abs(self.width / 2 * math.sin(a)) + abs(self.height / 2 * math.cos(a))
        return (self.x - ex - grow, self.y - ey - grow, self.x + ex + grow, self.y + ey + grow)

    def copy(self):
        b = Body(self.name, self.x, self.y, self.width, self.height, self.rotation, self.tag)
        b.attrs = dict(self.attrs)
        return b


def boxes_meet(a, b):
    """Whether two (left, top, right, bottom) boxes overlap (touching edges do not count)."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def boxes_touch(a, b):
    """Whether two boxes overlap or touch."""
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


class Level:
    def __init__(self, number, name=None):
        self.number = number
        self.name = name or f"Level {number}"
        self.fon = 1
        self.cores = ""
        self.bodies = []
        # Editor-only level attributes; build.py fills them.
        self.editor = {}

    # -- any body ------------------------------------------------------------------------------
    def add(self, name, x, y, w, h, rot=0, **attrs):
        b = Body(name, x, y, w, h, rot, **attrs)
        self.bodies.append(b)
        return b

    # -- ground (static) -----------------------------------------------------------------------
    def anchor(self):
        """The 5 by 5 ground piece in the top left corner that extends the ground layer's snapshot."""
        return self.add("t_pol", -5, -5, 5, 5, friction=0.5, strength=0.1)

    def ground(self, x, y, w, h, rot=0, friction=0.5, **attrs):
        """A ground piece centred on (x, y)."""
        return self.add("t_pol", x, y, w, h, rot, friction=friction, **attrs)

    def ground_box(self, left, top, right, bottom, **attrs):
        """A ground piece given by its edges."""
        return self.ground((left + right) / 2, (top + bottom) / 2, right - left, bottom - top, **attrs)

    def floor(self, top=420, left=-5, right=695, bottom=470, **attrs):
        return self.ground_box(left, top, right, bottom, **attrs)

    def shap(self, x, y, d, friction=0.5, **attrs):
        """A round ground piece of diameter d."""
        return self.add("t_shap", x, y, d, d, friction=friction, **attrs)

    def earth(self, x, y, w, h, rot=0, friction=0.5, **attrs):
        return self.add("t_zemlya1", x, y, w, h, rot, friction=friction, **attrs)

    def contour(self, x, y, w, h, rot=0, friction=0.5, **attrs):
        return self.add("contPol", x, y, w, h, rot, friction=friction, **attrs)

    # -- actors ---------------------------------------------------------------------------------
    def rat(self, x, y, w=40, h=30, density=1, friction=0.5, restitution=0.2, **attrs):
        """A rat standing with its feet on y + h/2."""
        return self.add("ratrat_run", x, y, w, h, density=density, friction=friction, restitution=restitution, **attrs)

    def rat_on(self, x, top, **attrs):
        """A rat standing on a surface whose top is at y = top."""
        return self.rat(x, top - 15, **attrs)

    def arb(self, x, y, w=70, h=60):
        return self.add("arb", x, y, w, h)

    # -- dynamic or static things ---------------------------------------------------------------
    def metal(self, name, x, y, w, h, rot=0, density=1, friction=0.5, restitution=0.2, static=False, **attrs):
        return self.add(name, x, y, w, h, rot, density=None if static else density, friction=friction,
                        restitution=restitution, **attrs)

    def glass(self, name, x, y, w, h, strength=10, rot=0, density=1, friction=0.5, restitution=0.2, static=False,
              **attrs):
        """A tumbler (t_stak*) or a jar (t_bank*); strength is the impact that breaks it."""
        return self.add(name, x, y, w, h, rot, density=None if static else density, friction=friction,
                        restitution=restitution, strength=strength, **attrs)

    def thing(self, name, x, y, w, h, rot=0, density=1, friction=0.5, restitution=0.2, **attrs):
        """Any other dynamic body (knives, lid, trap...)."""
        return self.add(name, x, y, w, h, rot, density=density, friction=friction, restitution=restitution, **attrs)

    def pin(self, x, y, size=10):
        """A pin joint: joins every body overlapping it, wherever they stand in the document."""
        return self.add("t_joint", x, y, size, size)

    def weld(self, x, y, size=10):
        """A fixed joint welding the bodies that overlap it."""
        return self.add("t_joint_fixed", x, y, size, size)

    def pivot(self, x, y, size=20):
        """A pivot: joins the bodies before it in the document that it overlaps."""
        return self.add("t_revolute", x, y, size, size, friction=0.1, restitution=0.1)

    def chain(self, x, y, links, link_len=30, link_thick=12, vertical=True, static_links=0, density=1,
              friction=0.5, restitution=0.2, pin_top=True):
        """A chain of links hanging down from (x, y) (or running right when vertical is False). The links
        are drawn unrotated (the link art is scaled to its size), so a chain costs no rotated bodies. A pin
        joins the first link to whatever is at (x, y) (a ground piece, usually) and one pin sits at each
        meeting of two links; the first static_links links are static (no density).
        Returns (links, end point) so a load can be hung at the end."""
        dx, dy = (0, 1) if vertical else (1, 0)
        step = link_len - link_thick / 2  # neighbouring links overlap by a fifth or so
        w, h = (link_thick, link_len) if vertical else (link_len, link_thick)
        made = []
        for i in range(links):
            c = link_thick / 4 + step * i + link_len / 2 - link_thick / 4
            b = self.add("zveno", x + dx * c, y + dy * c, w, h,
                         density=None if i < static_links else density, friction=friction, restitution=restitution)
            made.append(b)
        # The pins follow the links they join, as every joint follows its bodies.
        if pin_top:
            self.pin(x, y)
        for i in range(1, links):
            c = step * i + link_thick / 4
            self.pin(x + dx * c, y + dy * c)
        c = step * links + link_thick / 4
        return made, (x + dx * c, y + dy * c)

    # -- pictures ---------------------------------------------------------------------------------
    def decor(self, name, x, y, w=40, h=40, rot=0):
        return self.add(name, x, y, w, h, rot)

    def pic(self, name, x, y, w=60, h=60):
        return self.add(name, x, y, w, h)

    def hint(self, name, x, y, w=140, h=90):
        return self.add(name, x, y, w, h)

    def stat_hint(self, x=345, y=110, w=220, h=80):
        return self.add("statH", x, y, w, h)

    # -- queries ---------------------------------------------------------------------------------
    def count(self, prefix=None, names=None):
        return sum(1 for b in self.bodies if (names and b.name in names) or (prefix and b.name.startswith(prefix)))
