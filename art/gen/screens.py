#!/usr/bin/env python3
"""Writes art/structure.xml (the screens) and art/interface.xml (the play screen's interface).

Run from anywhere: python3 art/gen/screens.py. The output is committed; edit the art here.
Buttons, panels and texts come from the helpers below so every screen shares one look
(art/STYLE.md): paper panels with a wooden frame, orange buttons with a lighter hover and a
darker pressed look, white bold captions with a brown shadow.
"""
import math
import os
from xml.sax.saxutils import escape

OUT = "#2b1d14"
PAPER, FRAME, FRAME_DARK = "#f6ead2", "#d9b98a", "#7a4b2a"
FACE, HOVER, PRESSED = "#f2a03d", "#ffc46b", "#c9761f"
INK = "#4a2e1a"
W, H = 690, 460


def text(x, y, w, h, words, size=14, color=INK, bold=True, align="center", kind="static", name=None, extra=""):
    n = f' name="{name}"' if name else ""
    b = ' bold="1"' if bold else ""
    return (f'<text{n} x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" size="{size:g}" color="{color}"{b} '
            f'align="{align}" kind="{kind}"{extra}>{escape(words)}</text>')


def caption(w, h, words, size):
    """A button caption centred on the origin: white on a brown shadow."""
    top = -size * 0.62
    return (text(-w / 2 + 1, top + 1.5, w, size * 1.5, words, size, FRAME_DARK) +
            text(-w / 2, top, w, size * 1.5, words, size, "#ffffff"))


def face(w, h, fill, r=None, shadow=True):
    r = min(h / 2, 12) if r is None else r
    s = ""
    if shadow:
        s += f'<shape fill="{FRAME_DARK}"><rect x="{-w/2:g}" y="{-h/2 + 3:g}" w="{w:g}" h="{h:g}" r="{r:g}"/></shape>'
    s += (f'<shape fill="{fill}" stroke="{OUT}" stroke-width="2" stroke-linejoin="round">'
          f'<rect x="{-w/2:g}" y="{-h/2:g}" w="{w:g}" h="{h:g}" r="{r:g}"/></shape>')
    s += (f'<shape fill="#ffffff" fill-alpha="0.25"><rect x="{-w/2 + 5:g}" y="{-h/2 + 3:g}" w="{w - 10:g}" '
          f'h="{h * 0.36:g}" r="{max(r - 4, 2):g}"/></shape>')
    return s


def button(name, w, h, words, size=16, icon=""):
    """A button centred on its origin, with hover and pressed looks."""
    up = face(w, h, FACE) + icon + caption(w, h, words, size)
    over = face(w, h, HOVER) + icon + caption(w, h, words, size)
    down = (f'<shape fill="{PRESSED}" stroke="{OUT}" stroke-width="2"><rect x="{-w/2:g}" y="{-h/2 + 2:g}" '
            f'w="{w:g}" h="{h:g}" r="{min(h / 2, 12):g}"/></shape>' + icon +
            caption(w, h, words, size))
    hit = f'<shape fill="#000000"><rect x="{-w/2:g}" y="{-h/2:g}" w="{w:g}" h="{h + 3:g}" r="4"/></shape>'
    return f'<button name="{name}"><up>{up}</up><over>{over}</over><down>{down}</down><hit>{hit}</hit></button>'


def round_button(name, r, icon, fill=FACE, hover=HOVER):
    def look(f):
        return (f'<shape fill="{FRAME_DARK}"><circle cx="0" cy="3" r="{r}"/></shape>'
                f'<shape fill="{f}" stroke="{OUT}" stroke-width="2"><circle cx="0" cy="0" r="{r}"/></shape>' + icon)
    hit = f'<shape fill="#000"><circle cx="0" cy="0" r="{r + 1}"/></shape>'
    return f'<button name="{name}"><up>{look(fill)}</up><over>{look(hover)}</over><down>{look(PRESSED)}</down><hit>{hit}</hit></button>'


def panel(x, y, w, h, r=16):
    return (f'<shape fill="{FRAME_DARK}"><rect x="{x + 4:g}" y="{y + 6:g}" w="{w:g}" h="{h:g}" r="{r:g}"/></shape>'
            f'<shape fill="{FRAME}" stroke="{OUT}" stroke-width="2"><rect x="{x:g}" y="{y:g}" w="{w:g}" h="{h:g}" r="{r:g}"/></shape>'
            f'<shape fill="{PAPER}"><rect x="{x + 9:g}" y="{y + 9:g}" w="{w - 18:g}" h="{h - 18:g}" r="{max(r - 6, 3):g}"/></shape>')


def place(use, name, x, y, extra=""):
    return f'<place use="{use}" name="{name}" x="{x:g}" y="{y:g}"{extra}/>'


def clip(name, body, frames=None, comment=None):
    c = f"  <!-- {comment} -->\n" if comment else ""
    fr = f' frames="{frames}"' if frames else ""
    return f'{c}  <clip name="{name}"{fr}>\n    {body}\n  </clip>\n'


# --- shared pictures -------------------------------------------------------------------------

def kitchen_wall():
    """The screens' backdrop: a warm wall with tiles, a baseboard and a wooden floor."""
    s = f'<shape fill="linear(0 0 0 360, #f3dfb8 0, #e2c38f 1)"><rect x="0" y="0" w="{W}" h="372"/></shape>'
    tiles = "".join(f'<path d="M 0 {y} H {W}"/>' for y in range(60, 372, 60))
    tiles += "".join(f'<path d="M {x} 0 V 372"/>' for x in range(0, W + 1, 69))
    s += f'<shape fill="none" stroke="#d9b98a" stroke-width="1.5" stroke-alpha="0.6">{tiles}</shape>'
    s += f'<shape fill="#a86a34"><rect x="0" y="358" w="{W}" h="16"/></shape>'
    s += f'<shape fill="linear(0 372 0 460, #c8894a 0, #a86a34 1)"><rect x="0" y="372" w="{W}" h="88"/></shape>'
    planks = "".join(f'<path d="M 0 {y} H {W}"/>' for y in (398, 428))
    planks += "".join(f'<path d="M {x} 372 V 398 M {x + 60} 398 V 428 M {x + 30} 428 V 460"/>' for x in range(40, W, 120))
    s += f'<shape fill="none" stroke="#8a5428" stroke-width="1.5">{planks}</shape>'
    return s


def rat_head(scale=1.0):
    """A friendly rat's head, about 80 px wide at scale 1, chin at the origin."""
    def p(v):
        return f"{v * scale:g}"
    return (
        f'<shape fill="#8c8a94" stroke="{OUT}" stroke-width="2" stroke-linejoin="round">'
        f'<circle cx="{p(-26)}" cy="{p(-52)}" r="{p(16)}"/><circle cx="{p(26)}" cy="{p(-52)}" r="{p(16)}"/></shape>'
        f'<shape fill="#e8a0a8"><circle cx="{p(-26)}" cy="{p(-52)}" r="{p(9)}"/><circle cx="{p(26)}" cy="{p(-52)}" r="{p(9)}"/></shape>'
        f'<shape fill="#8c8a94" stroke="{OUT}" stroke-width="2"><ellipse cx="0" cy="{p(-28)}" rx="{p(32)}" ry="{p(28)}"/></shape>'
        f'<shape fill="#b3b1ba"><ellipse cx="0" cy="{p(-14)}" rx="{p(18)}" ry="{p(13)}"/></shape>'
        f'<shape fill="#ffffff" stroke="{OUT}" stroke-width="1.5"><circle cx="{p(-12)}" cy="{p(-34)}" r="{p(7)}"/><circle cx="{p(12)}" cy="{p(-34)}" r="{p(7)}"/></shape>'
        f'<shape fill="#1a1a1a"><circle cx="{p(-11)}" cy="{p(-33)}" r="{p(3.5)}"/><circle cx="{p(13)}" cy="{p(-33)}" r="{p(3.5)}"/></shape>'
        f'<shape fill="#ffffff"><circle cx="{p(-10)}" cy="{p(-35)}" r="{p(1.2)}"/><circle cx="{p(14)}" cy="{p(-35)}" r="{p(1.2)}"/></shape>'
        f'<shape fill="#d0707c" stroke="{OUT}" stroke-width="1.5"><ellipse cx="0" cy="{p(-19)}" rx="{p(5)}" ry="{p(4)}"/></shape>'
        f'<shape fill="none" stroke="{OUT}" stroke-width="1.2" stroke-linecap="round">'
        f'<path d="M {p(-8)} {p(-16)} L {p(-30)} {p(-20)} M {p(-8)} {p(-13)} L {p(-30)} {p(-10)} '
        f'M {p(8)} {p(-16)} L {p(30)} {p(-20)} M {p(8)} {p(-13)} L {p(30)} {p(-10)}"/></shape>'
    )


def cheese(x, y, s=1.0):
    return (f'<shape fill="#ffd23f" stroke="{OUT}" stroke-width="2" stroke-linejoin="round">'
            f'<polygon points="{x:g},{y:g} {x + 70 * s:g},{y - 30 * s:g} {x + 80 * s:g},{y:g}"/>'
            f'<rect x="{x:g}" y="{y:g}" w="{80 * s:g}" h="{34 * s:g}"/></shape>'
            f'<shape fill="#e0a91f"><circle cx="{x + 20 * s:g}" cy="{y + 14 * s:g}" r="{6 * s:g}"/>'
            f'<circle cx="{x + 52 * s:g}" cy="{y + 22 * s:g}" r="{4 * s:g}"/><circle cx="{x + 62 * s:g}" cy="{y + 8 * s:g}" r="{3 * s:g}"/></shape>')


def star(fill, stroke=OUT, r=9):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.45
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{rr * math.cos(a):.2f},{rr * math.sin(a):.2f}")
    return f'<shape fill="{fill}" stroke="{stroke}" stroke-width="1.5" stroke-linejoin="round"><polygon points="{" ".join(pts)}"/></shape>'


def title(x, y, w, words, size=30):
    return (text(x + 2, y + 3, w, size * 1.4, words, size, FRAME_DARK) +
            text(x, y, w, size * 1.4, words, size, "#ffffff"))


def sponsor_logo(name, top=-16, h=32, size=13):
    """The sponsor's logo: a small plate with the studio's worm mark, centred on its origin unless
    its top and height say otherwise."""
    look = (f'<shape fill="#3b2a1e" stroke="{OUT}" stroke-width="2"><rect x="-44" y="{top:g}" w="88" h="{h:g}" r="8"/></shape>'
            + text(-40, top + (h - size * 1.5) / 2, 80, size * 1.5, "LUMBRIX", size, "#f6ead2"))
    over = look.replace("#3b2a1e", "#5a4030")
    return f'<button name="{name}"><up>{look}</up><over>{over}</over></button>'


def idle_ticker(name, threshold, first_lo, first_span):
    """Drives an idle clip's wait: counts frames on its parent and, once the wait is over, starts the
    rise or the fall by chance (a small generator of its own stands in for a random number)."""
    # The figure arms its ticker on its frame 1, so a ticker standing alone touches no parent.
    script = (
        "if (armed == 1) {"
        "if (seed == 0) seed = 1 + parent.x * 131 + parent.y * 17;"
        "seed = (seed * 16807) % 2147483647;"
        f"if (parent.pauseW == 0) parent.pauseW = {first_lo} + seed % {first_span};"
        "parent.timeWait += 1;"
        f"if (parent.timeWait > parent.pauseW &amp;&amp; seed / 2147483647 > {threshold}) {{"
        "  if (parent.up == 0) { parent.gotoAndPlay(\"start\"); parent.pauseW = 10 + seed % 50; }"
        "  else { parent.gotoAndPlay(\"down\"); parent.pauseW = 200 + seed % 150; }"
        "  parent.up = 1 - parent.up; parent.timeWait = 0;"
        "}}")
    return (f'  <clip name="{name}" frames="2">\n'
            f'    <script frame="1">{script}</script>\n    <script frame="2">{script}</script>\n  </clip>\n')


def idle_figure(name, ticker, body_use, first_pause=0):
    """An idle figure: still on frame 1, rises on "start" (2-6), sinks on "down" (7-11). Its ticker
    draws the first wait when it is left at 0."""
    return f'''  <clip name="{name}" frames="11">
    <shape fill="#2b1d14"><path d="M -30 0 C -30 -40 30 -40 30 0 Z"/></shape>
    <layer name="figure">
      <key frame="1" use="{body_use}" name="figure" x="0" y="2" scaleX="0.2" scaleY="0.05" alpha="0"/>
      <key frame="2" use="{body_use}" name="figure" y="2" scaleX="0.2" scaleY="0.05" alpha="0" tween="1" ease="1"/>
      <key frame="6" use="{body_use}" name="figure" y="2" scaleX="0.55" scaleY="0.55" alpha="1"/>
      <key frame="7" use="{body_use}" name="figure" y="2" scaleX="0.55" scaleY="0.55" alpha="1" tween="1" ease="-1"/>
      <key frame="11" use="{body_use}" name="figure" y="2" scaleX="0.2" scaleY="0.05" alpha="0"/>
    </layer>
    <shape fill="#a86a34"><rect x="-34" y="0" w="68" h="4"/></shape>
    <place use="{ticker}" name="ticker"/>
    <label frame="2" name="start"/>
    <label frame="7" name="down"/>
    <script frame="1">stop(); timeWait = 0; pauseW = {first_pause}; up = 0; ticker.armed = 1;</script>
    <script frame="6">stop();</script>
    <script frame="11">stop();</script>
  </clip>
'''


# --- structure library -----------------------------------------------------------------------

BACKDROP = '<place use="screen_backdrop" name="backdrop"/>'


def structure():
    out = ['<library name="structure">\n']
    a = out.append
    a(clip("dumping", f'<shape fill="#1f150e"><rect x="0" y="0" w="{W}" h="{H}"/></shape>',
           comment="The fade cover, scaled to the faded screen."))
    a(clip("rat_face", rat_head(1.0)))
    a(clip("screen_backdrop", kitchen_wall(), comment="The wall and floor behind every screen."))
    a(idle_ticker("idle_tick_13", 0.98, 100, 100))
    a(idle_ticker("idle_tick_26", 0.985, 200, 200))
    a(idle_figure("Timeline_13", "idle_tick_13", "rat_face"))
    a(idle_figure("Timeline_26", "idle_tick_26", "rat_face"))

    # Buttons of the screens.
    for name, w, h, words, size in [
        ("btn_play", 210, 58, "PLAY", 28), ("btn_credits", 170, 40, "CREDITS", 17),
        ("btn_badges", 170, 40, "BADGES", 17), ("btn_editor", 120, 32, "EDITOR", 14),
        ("btn_more", 150, 34, "MORE GAMES", 14), ("btn_site", 150, 34, "ADD TO SITE", 14),
        ("btn_highscore", 150, 34, "HIGH SCORES", 14), ("btn_back", 130, 38, "MENU", 16),
        ("btn_mail", 190, 36, "WRITE TO US", 15), ("button_submit", 140, 32, "SUBMIT SCORE", 13),
        ("btn_clear", 170, 32, "CLEAR PROGRESS", 13), ("btn_yes", 110, 40, "YES", 18),
        ("btn_no", 110, 40, "NO", 18), ("btn_ok", 110, 36, "OK", 16),
    ]:
        a("  " + button(name, w, h, words, size) + "\n")
    a("  " + sponsor_logo("btn_sponsor") + "\n")
    a(clip("hot_spot", '<shape fill="#000000"><rect x="0" y="0" w="40" h="40"/></shape>',
           comment="An invisible developer hot spot (shown at alpha 0)."))

    # Main menu.
    body = BACKDROP
    body += cheese(520, 395, 1.1)
    body += '<place use="Timeline_13" name="idle1" x="215" y="372"/>'
    body += '<place use="Timeline_26" name="idle2" x="470" y="372"/>'
    body += panel(185, 22, 320, 110, 22)
    body += text(187, 31, 320, 80, "RATS", 64, FRAME_DARK)
    body += text(185, 28, 320, 80, "RATS", 64, "#f2a03d")
    body += text(185, 100, 320, 24, "a physics puzzle in the cellar", 14, INK, bold=False)
    body += '<place use="rat_face" name="mascot" x="95" y="372" scaleX="1.3" scaleY="1.3"/>'
    body += place("btn_play", "but_play", 345, 200)
    body += place("btn_credits", "but_credits", 345, 262)
    body += place("btn_badges", "but_badges", 345, 312)
    body += place("btn_editor", "but_create", 345, 352)
    body += place("btn_highscore", "but_highscore", 585, 200)
    body += place("btn_more", "but_more", 585, 244)
    body += place("btn_site", "but_site", 585, 288)
    body += place("btn_sponsor", "quoxel_menu", 60, 436)
    body += place("hot_spot", "button_showGameLevels", 0, 0, ' alpha="0"')
    body += text(460, 430, 140, 18, "v0", 12, INK, bold=False, align="right", kind="dynamic", name="version")
    a(clip("main_menu", body, comment="The main menu: the title, play, credits, badges, links, the idle rats."))

    # Credits.
    body = BACKDROP + panel(145, 40, 400, 330, 20)
    body += title(145, 58, 400, "CREDITS", 30)
    lines = ["Game design and code", "the rats team", "", "Art and sounds", "made for this game", "",
             "Thanks for playing!"]
    for k, line in enumerate(lines):
        body += text(165, 112 + k * 24, 360, 22, line, 16 if k % 3 == 0 else 14, INK, bold=(k % 3 == 0))
    body += place("btn_mail", "myNelmo", 345, 320)
    body += place("btn_back", "button_menu", 345, 405)
    body += place("btn_sponsor", "but_quoxel", 60, 436)
    body += '<place use="rat_face" name="mascot" x="600" y="372"/>'
    a(clip("credits", body, comment="The credits page."))

    # Level select.
    a(clip("star_icon", f'<layer name="look"><key frame="1">{star("#ffd34d")}</key>'
           f'<key frame="2">{star("#e2c38f", "#a86a34")}</key></layer>'
           '<script frame="1">if (shown == 0) { shown = 1; gotoAndStop(2); } else stop();</script>', frames=2,
           comment="A star: frame 1 taken, frame 2 not; it starts on the untaken look."))
    a(clip("score_mark", '<shape fill="#4f8a3a" stroke="#2b1d14" stroke-width="1.5"><circle cx="0" cy="0" r="6"/></shape>'
           '<shape fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"><path d="M -3 0 L -1 3 L 3 -3"/></shape>'))
    a(clip("frame_mark", '<shape fill="none" stroke="#e0401a" stroke-width="3"><rect x="-29" y="-29" w="58" h="58" r="10"/></shape>'))
    a("  " + f'<button name="icon_face"><up><shape fill="#000" fill-alpha="0.01"><rect x="-26" y="-26" w="52" h="52" r="8"/></shape></up>'
      f'<hit><shape fill="#000"><rect x="-26" y="-26" w="52" h="52" r="8"/></shape></hit></button>\n')
    def tile(fill):
        return (f'<shape><rect x="-25" y="-22" w="50" h="50" r="9" fill="{FRAME_DARK}"/>'
                f'<rect x="-25" y="-25" w="50" h="50" r="9" fill="{fill}" stroke="{OUT}" stroke-width="2"/></shape>')
    lock = (f'<shape fill="none" stroke="{OUT}" stroke-width="3"><path d="M -6 -2 V -8 C -6 -15 6 -15 6 -8 V -2"/></shape>'
            f'<shape fill="#a9b4bf" stroke="{OUT}" stroke-width="2"><rect x="-10" y="-3" w="20" h="15" r="3"/></shape>')
    icon = (f'<layer name="tile"><key frame="1">{tile(FACE)}</key><key frame="2">{tile(HOVER)}</key>'
            f'<key frame="3">{tile("#c9c1b6")}</key></layer>'
            '<layer name="lock"><key frame="1"/><key frame="3" use="lock_mark" name="lock"/></layer>')
    # The icons are shown at 0.85: the best score, 14 px here, reads at about 12 px on the stage.
    icon += text(-25, -27, 50, 22, "1", 16, "#ffffff", kind="dynamic", name="num_level")
    icon += text(-27, -9, 54, 20, "0", 14, INK, kind="dynamic", name="scores")
    icon += place("score_mark", "galgal", 20, -20)
    icon += place("frame_mark", "ramka", 0, 0)
    icon += place("star_icon", "s1", -15, 17, ' scaleX="0.8" scaleY="0.8"')
    icon += place("star_icon", "s2", 0, 18, ' scaleX="0.8" scaleY="0.8"')
    icon += place("star_icon", "s3", 15, 17, ' scaleX="0.8" scaleY="0.8"')
    icon += place("icon_face", "but", 0, 0)
    icon += '<label frame="1" name="open"/><label frame="2" name="select"/><label frame="3" name="close"/>'
    icon += '<script frame="1">stop();</script>'
    a(clip("lock_mark", lock))
    a(clip("icon_level", icon, frames=3, comment="A level icon: open, select (hover) and close looks."))
    a(clip("box_marker", '<shape fill="none"><rect x="0" y="0" w="1" h="1"/></shape>',
           comment="Marks where a developer check box goes."))
    body = BACKDROP + panel(70, 62, 550, 308, 18)
    body += title(70, 12, 550, "CHOOSE A LEVEL", 30)
    body += text(96, 378, 90, 22, "TOTAL", 16, "#ffffff")
    body += (f'<shape fill="{PAPER}" stroke="{OUT}" stroke-width="2"><rect x="180" y="376" w="110" h="26" r="6"/></shape>')
    body += text(182, 379, 106, 22, "0", 16, INK, kind="dynamic", name="inputhigh")
    body += place("button_submit", "btnsubmit", 368, 389)
    body += place("btn_back", "but_menu", 90, 430)
    body += place("btn_more", "but_more", 590, 430)
    body += place("btn_sponsor", "but_quoxel", 470, 430)
    body += place("btn_clear", "but_clearScores", 560, 389)
    body += place("box_marker", "lc", 8, 6)
    body += place("box_marker", "ss", 8, 24)
    body += place("box_marker", "gg", 8, 42)
    body += ('<layer name="sent"><key frame="1"/><key frame="2">' +
             text(285, 402, 150, 16, "score sent", 12, INK, bold=False) + '</key></layer>')
    body += '<script frame="1">stop(); score = 0;</script>'
    a(clip("selector", body, frames=2, comment="The level select; frame 2 follows a submitted total."))

    body = (f'<shape fill="#1f150e" fill-alpha="0.55"><rect x="0" y="0" w="{W}" h="{H}"/></shape>' +
            panel(185, 140, 320, 170, 18) + title(185, 158, 320, "CLEAR PROGRESS?", 24) +
            text(205, 200, 280, 40, "Every score and star will be lost.", 14, INK, bold=False) +
            place("btn_yes", "but_ok", 275, 268) + place("btn_no", "but_no", 415, 268))
    a(clip("QuationYesNo", body, comment="The yes/no dialog of the level select."))

    body = BACKDROP + cheese(60, 300, 1.6) + cheese(540, 310, 1.3) + panel(150, 40, 390, 320, 22)
    body += title(150, 58, 390, "CONGRATULATIONS!", 27)
    body += text(170, 110, 350, 44, "Every rat in the cellar has met its match.", 15, INK, bold=False)
    body += '<place use="rat_face" name="hero" x="345" y="230" scaleX="1.1" scaleY="1.1"/>'
    body += text(170, 250, 150, 24, "TOTAL SCORE", 15, INK)
    body += (f'<shape fill="#ffffff" stroke="{OUT}" stroke-width="2"><rect x="320" y="246" w="130" h="30" r="6"/></shape>')
    body += text(322, 250, 126, 24, "0", 18, INK, kind="dynamic", name="inputhigh")
    body += place("button_submit", "btnsubmit5", 345, 310)
    body += place("btn_back", "but_menu", 250, 405)
    body += place("btn_more", "but_more", 450, 405)
    body += place("btn_sponsor", "sponsor", 60, 436)
    a(clip("pozdravlenie", body, comment="The congratulation screen."))

    pics = "".join(
        f'<key frame="{n}"><shape>'
        f'<circle cx="0" cy="0" r="17" fill="{["#ffd34d", "#a9b4bf", "#e0a866"][n % 3]}" stroke="{OUT}" stroke-width="2"/>'
        f'</shape></key>' for n in range(1, 16))
    numbers = "".join(f'<key frame="{n}">' + text(-17, -9, 34, 18, str(n), 13, INK, kind="static") + '</key>'
                      for n in range(1, 16))
    a(clip("badge_pic", f'<layer name="medal">{pics}</layer><layer name="number">{numbers}</layer>'
           '<script frame="1">stop();</script>', frames=15, comment="Badge pictures: frame n is badge n."))
    a(clip("locked_caption", text(-40, -8, 80, 16, "LOCKED", 11, "#ffffff") + '<script frame="1">stop();</script>'))
    plate = (f'<layer name="look"><key frame="1"><shape fill="{PAPER}" stroke="{OUT}" stroke-width="2">'
             f'<rect x="0" y="0" w="200" h="60" r="12"/></shape></key>'
             f'<key frame="2"><shape fill="#c9c1b6" stroke="{OUT}" stroke-width="2"><rect x="0" y="0" w="200" h="60" r="12"/></shape></key></layer>')
    plate += '<layer name="picture"><key frame="1" use="badge_pic" name="pic" x="32" y="30"/><key frame="2" use="lock_mark" name="lockpic" x="32" y="30"/></layer>'
    plate += text(58, 20, 136, 20, "", 13, INK, kind="dynamic", name="textAch")
    plate += place("locked_caption", "textLocked", 126, 48)
    plate += '<script frame="1">stop();</script>'
    a(clip("fon_badge", plate, frames=2, comment="A badge plate: frame 1 open, frame 2 closed."))
    body = (BACKDROP + title(0, 14, W, "BADGES", 32) + place("btn_back", "butMenu", 610, 430))
    a(clip("bagdes_show", body, comment="The badges screen; plates go in above the backdrop."))
    out.append("</library>\n")
    return "".join(out)


# --- interface library -----------------------------------------------------------------------

PAUSED = '''  <!-- The pause overlay: the whole field dimmed, a paper plate in the middle; a click closes it. -->
  <clip name="game_paused">
    <shape fill="#1f150e" fill-alpha="0.55"><rect x="0" y="0" w="690" h="460"/></shape>
    <shape fill="#d9b98a" stroke="#2b1d14" stroke-width="2"><rect x="215" y="170" w="260" h="120" r="16"/></shape>
    <shape fill="#f6ead2"><rect x="225" y="180" w="240" h="100" r="12"/></shape>
    <text x="225" y="196" width="240" height="40" size="30" color="#4a2e1a" bold="1" align="center" kind="static">PAUSED</text>
    <text x="225" y="244" width="240" height="22" size="14" color="#7a4b2a" align="center" kind="static">click to continue</text>
  </clip>
'''


def speaker(crossed):
    s = (f'<shape fill="#ffffff" stroke="{OUT}" stroke-width="1.5" stroke-linejoin="round">'
         '<polygon points="-8,-4 -3,-4 3,-9 3,9 -3,4 -8,4"/></shape>')
    if not crossed:
        s += '<shape fill="none" stroke="#ffffff" stroke-width="2" stroke-linecap="round"><path d="M 6 -5 C 9 -2 9 2 6 5"/></shape>'
    return s


def note(crossed):
    return ('<shape fill="#ffffff" stroke="#2b1d14" stroke-width="1.5">'
            '<circle cx="-4" cy="6" r="4"/><rect x="-1" y="-9" w="3" h="15"/><polygon points="2,-9 9,-6 9,-3 2,-5"/></shape>')


def cross():
    return '<shape fill="none" stroke="#e0401a" stroke-width="3" stroke-linecap="round"><path d="M -10 -10 L 10 10"/></shape>'


def toggle(name, icon):
    def look(fill, crossed):
        return (f'<shape fill="{FRAME_DARK}"><circle cx="0" cy="2" r="15"/></shape>'
                f'<shape fill="{fill}" stroke="{OUT}" stroke-width="2"><circle cx="0" cy="0" r="15"/></shape>'
                + icon(crossed) + (cross() if crossed else ""))
    states = [(1, FACE, False), (2, "#c9c1b6", True), (3, HOVER, False), (4, "#e2d8c8", True)]
    looks = "".join(clip(f"{name}_look{f}", look(fill, crossed)) for f, fill, crossed in states)
    keys = "".join(f'<key frame="{f}" use="{name}_look{f}" name="look"/>' for f, _, _ in states)
    return looks + (f'  <clip name="{name}" frames="4">\n    <layer name="look">{keys}</layer>\n'
            '    <label frame="1" name="on"/><label frame="2" name="off"/><label frame="3" name="mouseOn_1"/>'
            '<label frame="4" name="mouseOn_2"/>\n    <script frame="1">stop();</script>\n  </clip>\n')


def interface():
    out = ['<library name="interface">\n',
           '  <!-- The level editor\'s bar and share dialog (art/gen/editor_dialogs_art.py). -->\n'
           '  <import library="editor" names="konstruktor_menu shareLevel"/>\n', PAUSED]
    a = out.append
    for name, w, h, words, size in [
        ("ib_reset", 36, 30, "", 12), ("ib_selector", 36, 30, "", 12), ("ib_menu", 84, 24, "MORE GAMES", 10),
        ("ib_solution", 70, 24, "SOLUTION", 10), ("ib_editor", 64, 24, "EDITOR", 10), ("ib_achi", 58, 24, "BADGES", 10),
        ("ib_next", 150, 40, "NEXT LEVEL", 17), ("ib_replay", 120, 36, "REPLAY", 16),
        ("ib_more", 120, 30, "MORE GAMES", 12), ("ib_walk", 150, 32, "SOLUTION", 14), ("ib_ok", 100, 34, "OK", 16),
    ]:
        icon = ""
        if name == "ib_reset":
            icon = ('<shape fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round">'
                    '<path d="M 6 -5 A 8 8 0 1 0 7 3"/></shape><shape fill="#ffffff"><polygon points="3,-10 10,-7 5,-1"/></shape>')
        if name == "ib_selector":
            icon = ('<shape fill="#ffffff">' + "".join(
                f'<rect x="{x}" y="{y}" w="5" h="5" r="1"/>' for x in (-9, -2, 5) for y in (-8, -1)) + '</shape>')
        a("  " + button(name, w, h, words, size, icon) + "\n")
    a("  " + round_button("ib_pause", 13, '<shape fill="#ffffff"><rect x="-6" y="-6" w="12" h="2.5" r="1"/>'
                          '<rect x="-6" y="-1.25" w="12" h="2.5" r="1"/><rect x="-6" y="3.5" w="12" h="2.5" r="1"/></shape>') + "\n")
    # The bar puts its plate at y 455 on every level, 5 px above the field's bottom edge: a low
    # plate drawn mostly above its origin stands whole on the field and hides little of the level.
    a("  " + sponsor_logo("ib_sponsor", -19, 22, 12) + "\n")
    a(toggle("btnSound", speaker))
    a(toggle("btnMusic", note))
    rays = "".join(
        f'<polygon points="0,0 {190 * math.cos(k * 0.5236):.1f},{190 * math.sin(k * 0.5236):.1f} '
        f'{190 * math.cos(k * 0.5236 + 0.26):.1f},{190 * math.sin(k * 0.5236 + 0.26):.1f}"/>' for k in range(12))
    a(clip("dyjfgm_3", f'<shape fill="#ffd34d" fill-alpha="0.35">{rays}' + '</shape><script frame="1">rotation += 0.1;</script><script frame="2">rotation += 0.1;</script>',
        frames=2, comment="Slowly turning rays behind the win panel."))

    # The in-game bar: the texts and the badges button on the left, the tray toggle (three lines)
    # and the two links on the right. The tray's buttons wait above the top edge and slide down to
    # y 21 between the two (restart 350, level select 390, sound 430, music 470), where nothing of
    # the bar stands; the developer's editor button sits under the texts.
    body = (f'<shape fill="{PAPER}" fill-alpha="0.92" stroke="{OUT}" stroke-width="2"><rect x="-10" y="-10" w="338" h="36" r="10"/></shape>')
    body += text(6, 4, 60, 18, "Lvl:  1", 12, INK, align="left", kind="dynamic", name="nameLevel")
    body += text(66, 4, 86, 18, "Sc:  1000", 12, INK, align="left", kind="dynamic", name="scores")
    body += text(152, 4, 110, 18, "TOTAL: 0000", 12, INK, align="left", kind="dynamic", name="total")
    body += text(6, 28, 120, 16, "", 11, INK, align="left", kind="dynamic", name="nickLevel")
    body += (f'<shape fill="{PAPER}" fill-alpha="0.92" stroke="{OUT}" stroke-width="2"><rect x="528" y="-10" w="172" h="36" r="10"/></shape>')
    body += place("ib_editor", "button_editor", 36, 44)
    body += place("ib_reset", "button_reset", 350, -21)
    body += place("ib_selector", "button_selector", 390, -21)
    body += place("ib_achi", "button_achi", 294, 12)
    body += place("ib_pause", "button_pause", 508, 12)
    body += place("ib_solution", "button_solution", 567, 12)
    body += place("ib_menu", "button_menu", 647, 12)
    body += place("ib_sponsor", "quoxel_menu", 640, 455)
    body += '<place use="ib_logo" name="game_logo" x="-100" y="-100"/>'
    a(clip("ib_logo", text(-40, -8, 80, 16, "RATS", 12, INK)))
    a(clip("game_menu", body, comment="The in-game bar."))

    # The result panel: win layout on frame 1, loss layout on frame 2, centred on its origin.
    a(clip("veil", f'<shape fill="#1f150e" fill-alpha="0.6"><rect x="-332" y="-230" w="{W}" h="{H}"/></shape>'))
    scores = (text(-120, -6, 110, 20, "SCORE", 14, INK, align="right") + text(0, -6, 110, 20, "0000", 16, FRAME_DARK, align="left", kind="dynamic", name="current") +
              text(-120, 18, 110, 20, "BEST", 14, INK, align="right") + text(0, 18, 110, 20, "0000", 16, FRAME_DARK, align="left", kind="dynamic", name="best") +
              text(-120, 42, 110, 20, "TOTAL", 14, INK, align="right") + text(0, 42, 110, 20, "0000", 16, FRAME_DARK, align="left", kind="dynamic", name="total"))
    a(clip("score_table", scores))
    win_plate = panel(-160, -120, 320, 240, 20)
    body = ('<layer name="veil"><key frame="1" use="veil" name="pelena"/></layer>'
            '<layer name="rays"><key frame="1" use="dyjfgm_3" name="rays"/><key frame="2"/></layer>')
    body += '<place use="result_plate" name="plate"/>'
    body += ('<layer name="title"><key frame="1">' + text(-150, -104, 300, 36, "LEVEL COMPLETE!", 24, FRAME_DARK) +
             '</key><key frame="2">' + text(-150, -104, 300, 36, "THE RATS WON", 24, FRAME_DARK) + '</key></layer>')
    body += ('<layer name="hint"><key frame="1"/><key frame="2">' +
             text(-140, -60, 280, 44, "Try another shot, or look at the solution.", 14, INK, bold=False, extra=' multiline="1" wordwrap="1"') + '</key></layer>')
    body += '<layer name="scores"><key frame="1" use="score_table" name="scores" x="0" y="-62"/><key frame="2"/></layer>'
    body += place("ib_next", "button_nextlevel", 70, 52)
    body += place("ib_replay", "button_replay", -80, 52)
    body += place("ib_more", "butt_more", -80, 94)
    body += place("ib_walk", "button_solution", 70, 94)
    body += '<script frame="1">stop();</script>'
    a(clip("result_plate", win_plate))
    a(clip("levelUpTabl", body, frames=2, comment="The result panel: frame 1 win, frame 2 loss."))

    body = (f'<shape fill="{FACE}" stroke="{OUT}" stroke-width="2"><rect x="-120" y="-28" w="240" h="56" r="14"/></shape>' +
            title(-120, -20, 240, "NEW RECORD!", 26))
    a(clip("levelRecord", body, comment="The new-record banner, centred on its origin."))
    a(clip("levelMessage", text(195, 60, 300, 24, "", 16, "#ffffff", kind="dynamic", name="message")))
    a(clip("help_text", text(0, 0, 300, 60, "", 14, "#ffffff", kind="dynamic", name="helpText",
                             extra=' multiline="1" wordwrap="1"')))
    body = (f'<shape fill="#1f150e" fill-alpha="0.55"><rect x="0" y="0" w="{W}" h="{H}"/></shape>' +
            panel(95, 40, 500, 380, 18) + title(95, 52, 500, "LEVEL CODE", 24) +
            f'<shape fill="#ffffff" stroke="{OUT}" stroke-width="1.5"><rect x="120" y="96" w="450" h="270" r="6"/></shape>' +
            text(126, 100, 438, 262, "", 11, INK, bold=False, align="left", kind="input", name="textCode",
                 extra=' multiline="1" wordwrap="1" selectable="1"') +
            place("ib_ok", "but_ok", 345, 392))
    a(clip("codeLevels", body, comment="The developer's level export window."))
    out.append("</library>\n")
    return "".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    art = os.path.dirname(here)
    with open(os.path.join(art, "structure.xml"), "w", encoding="utf-8") as f:
        f.write(structure())
    with open(os.path.join(art, "interface.xml"), "w", encoding="utf-8") as f:
        f.write(interface())


if __name__ == "__main__":
    main()
