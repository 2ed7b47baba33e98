#!/usr/bin/env python3
"""Writes art/editor.xml: the level editor's dialogs (save, load, message box), its menu bar and its
share-link dialog. The interface library imports the bar and the share dialog from here, so the
editor finds them there by name.

Run from anywhere: python3 art/gen/editor_dialogs_art.py. The output is committed; edit the art here.
The look is the screens' (art/gen/screens.py, art/STYLE.md): paper panels, orange buttons.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import FRAME_DARK, INK, OUT, PAPER, W, H, button, clip, panel, place, text, title  # noqa: E402

VEIL = f'<shape fill="#1f150e" fill-alpha="0.55"><rect x="0" y="0" w="{W}" h="{H}"/></shape>'


def field_box(x, y, w, h):
    """The white box behind an input or link field."""
    return f'<shape fill="#fffaf0" stroke="{FRAME_DARK}" stroke-width="1.5"><rect x="{x:g}" y="{y:g}" w="{w:g}" h="{h:g}" r="4"/></shape>'


def input_field(name, x, y, w, h, size=14):
    return field_box(x, y, w, h) + text(x + 2, y + 2, w - 4, h - 4, "", size, INK, bold=False, align="left",
                                        kind="input", name=name)


# --- the editor's menu bar -------------------------------------------------------------------

# (instance, symbol, label, width); left to right along the bottom of the screen.
BAR_BUTTONS = [
    ("button_test", "kb_test", "TEST", 52),
    ("button_save", "kb_save", "SAVE", 52),
    ("button_load", "kb_load", "LOAD", 52),
    ("button_undo", "kb_undo", "UNDO", 52),
    ("button_clear", "kb_clear", "CLEAR", 56),
    ("button_import", "kb_import", "IMPORT", 62),
    ("button_share", "kb_share", "SHARE", 58),
    ("button_tutorial", "kb_tutorial", "TUTORIAL", 74),
    ("button_selector", "kb_selector", "LEVELS", 62),
    ("button_menu", "kb_menu", "MORE GAMES", 90),
]
BAR_TOP = 414


def menu_bar():
    out = []
    for _, symbol, label, w in BAR_BUTTONS:
        out.append("  " + button(symbol, w, 22, label, 10) + "\n")
    body = (f'<shape fill="{PAPER}" fill-alpha="0.9" stroke="{OUT}" stroke-width="2">'
            f'<rect x="-10" y="{BAR_TOP}" w="{W + 20}" h="{H - BAR_TOP + 10}" r="10"/></shape>')
    body += text(10, BAR_TOP + 3, 260, 16, "Lvl:  level: Level 0", 12, INK, align="left", kind="dynamic",
                 name="nameLevel")
    body += text(275, BAR_TOP + 3, 230, 16, "created by Player", 12, INK, bold=False, align="left",
                 kind="dynamic", name="nickLevel")
    body += text(510, BAR_TOP + 3, 170, 16, "LEVEL EDITOR", 12, FRAME_DARK, align="right", kind="dynamic",
                 name="scores")
    gap = 6
    total = sum(w for *_, w in BAR_BUTTONS) + gap * (len(BAR_BUTTONS) - 1)
    x = (W - total) / 2
    for name, symbol, _, w in BAR_BUTTONS:
        body += place(symbol, name, x + w / 2, BAR_TOP + 31)
        x += w + gap
    out.append(clip("konstruktor_menu", body, comment="The editor's bar along the bottom: level, nick, ten commands."))
    return "".join(out)


# --- dialogs -----------------------------------------------------------------------------------

DIALOG_BUTTONS = [("ed_ok", 100, 34, "OK", 16), ("ed_cancel", 110, 34, "CANCEL", 15), ("ed_save", 100, 34, "SAVE", 16),
                  ("ed_load", 100, 34, "LOAD", 16), ("ed_delete", 100, 34, "DELETE", 15), ("ed_no", 100, 34, "NO", 16),
                  ("ed_close", 100, 34, "CLOSE", 15), ("ed_copy", 100, 34, "COPY", 16)]


def save_table():
    x, y, w, h = 195, 105, 300, 250
    body = VEIL + panel(x, y, w, h, 18)
    body += text(x, y + 18, w, 34, "SAVE LEVEL", 22, FRAME_DARK, kind="dynamic", name="isSaveShare")
    body += text(x + 25, y + 62, w - 50, 18, "Level name", 13, INK, align="left")
    body += input_field("nameLevel", x + 25, y + 82, w - 50, 26)
    body += text(x + 25, y + 118, w - 50, 18, "Your nick", 13, INK, align="left")
    body += input_field("nameNick", x + 25, y + 138, w - 50, 26)
    body += place("ed_save", "but_ok", x + 85, y + 205)
    body += place("ed_cancel", "but_no", x + w - 85, y + 205)
    return clip("save_table", body, comment="The save dialog: caption, name and nick fields, save and cancel.")


def load_table():
    x, y, w, h = 170, 40, 350, 380
    body = VEIL + panel(x, y, w, h, 18)
    body += title(x, y + 14, w, "LOAD LEVEL", 22)
    body += (f'<place use="List" name="dataTable" x="{x + 25:g}" y="{y + 60:g}">'
             f'<param name="width" value="{w - 50:g}"/><param name="height" value="244"/>'
             f'<param name="rowHeight" value="20"/></place>')
    body += place("ed_load", "but_ok", x + 65, y + 340)
    body += place("ed_delete", "but_del", x + w / 2, y + 340)
    body += place("ed_cancel", "but_no", x + w - 65, y + 340)
    return clip("load_table", body, comment="The load dialog: the library's levels, load, delete and cancel.")


def message():
    x, y, w, h = 185, 140, 320, 180
    body = VEIL + panel(x, y, w, h, 18)
    body += text(x + 20, y + 24, w - 40, 84, "", 15, INK, bold=False, kind="dynamic", name="mess",
                 extra=' multiline="1" wordwrap="1"')
    body += place("ed_ok", "but_ok", 280, y + 135)
    body += place("ed_no", "but_no", 410, y + 135)
    body += place("ed_close", "but_close", 410, y + 135)
    body += place("ed_cancel", "but_cancel", 410, y + 135)
    return clip("message", body, comment="The message box; its layouts show OK alone (moved to the middle) or with one other button.")


def share_level():
    x, y, w, h = 135, 110, 420, 240
    body = VEIL + panel(x, y, w, h, 18)
    body += text(x, y + 18, w, 34, "SHARE LEVEL", 22, FRAME_DARK, kind="dynamic", name="caption")
    body += text(x + 25, y + 60, w - 50, 20, "", 13, INK, bold=False, kind="dynamic", name="tck")
    body += text(x + 25, y + 88, w - 50, 62, "", 14, INK, bold=False, kind="dynamic", name="message",
                 extra=' multiline="1" wordwrap="1"')
    body += place("ed_copy", "but_copy", 345 - 128, y + 195)
    body += place("ed_ok", "but_ok", 345, y + 195)
    body += place("ed_cancel", "but_cancel", 345, y + 195)
    return clip("shareLevel", body, comment="The share-link dialog: caption, hint, the link or a message, and its buttons.")


def editor():
    out = ['<library name="editor">\n', '  <import library="controls" names="List"/>\n']
    for name, w, h, words, size in DIALOG_BUTTONS:
        out.append("  " + button(name, w, h, words, size) + "\n")
    out += [save_table(), load_table(), message(), menu_bar(), share_level()]
    out.append("</library>\n")
    return "".join(out)


def main():
    art = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(art, "editor.xml"), "w", encoding="utf-8") as f:
        f.write(editor())


if __name__ == "__main__":
    main()
