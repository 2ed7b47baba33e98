#!/usr/bin/env python3
"""Writes art/controls.xml: the looks of the runtime's ready-made UI controls.

Run from anywhere: python3 art/gen/controls_art.py. The output is committed; edit the art here.

Each control is a clip whose base is the control's class (rt::CheckBox ...); the class finds its
parts by instance name (runtime/controls/*.h say which). The looks follow art/STYLE.md: paper
fields with a brown frame, orange arrow buttons like the game's buttons (lighter under the pointer,
darker when pressed), brown text in DejaVu Sans 12.

Parts that a control stretches to its size (backgrounds, tracks, rows) are shapes placed directly
in the control's clip and switch looks by being shown or hidden; a stretch keeps whatever lies
left of the design's middle and moves whatever lies right of it, so corners and outlines keep their
shape. Fixed parts (the check box's box) switch looks by labelled frames.
"""
import os
from xml.sax.saxutils import escape

OUT = "#2b1d14"
FRAME_DARK = "#7a4b2a"
FACE, HOVER, PRESSED = "#f2a03d", "#ffc46b", "#c9761f"
INK = "#4a2e1a"
FIELD = "#fffaf0"
FIELD_OVER, FIELD_DOWN = "#fff0d2", "#f1ddb6"
DISABLED_FILL, DISABLED_LINE, DISABLED_MARK = "#ebe2d2", "#b9a589", "#b3a590"
TRACK = "#ead8b8"
ROW_OVER, ROW_SELECTED = "#fde3b4", "#f7bd68"
TICK = "#4f8a3a"

FONT_SIZE = 12
ROW_H = 18


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f' {k}="{v:g}"' if isinstance(v, (int, float)) else f' {k}="{escape(str(v))}"')
    return "".join(out)


def shape(body, **kw):
    return f"<shape{attrs(**kw)}>{body}</shape>"


def rect(x, y, w, h, r=0):
    return f'<rect x="{x:g}" y="{y:g}" w="{w:g}" h="{h:g}"' + (f' r="{r:g}"' if r else "") + "/>"


def text(name, x, y, w, h, words, kind="dynamic", color=INK, align="left"):
    return (f'<text name="{name}" x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" size="{FONT_SIZE}" '
            f'color="{color}" align="{align}" kind="{kind}">{escape(words)}</text>')


def place(use, name, x, y, params=None):
    inner = "".join(f'<param name="{k}" value="{escape(str(v))}"/>' for k, v in (params or {}).items())
    return f'<place use="{use}" name="{name}" x="{x:g}" y="{y:g}">{inner}</place>' if inner else \
        f'<place use="{use}" name="{name}" x="{x:g}" y="{y:g}"/>'


def clip(name, body, base=None, frames=None, comment=None):
    c = f"  <!-- {comment} -->\n" if comment else ""
    return c + f'  <clip name="{name}"{attrs(frames=frames, base=base)}>{body}</clip>\n'


def field_box(w, h, name, fill=FIELD, line=FRAME_DARK, visible=True):
    """The paper field with a brown frame that steppers, combo boxes and lists share."""
    return shape(rect(0.75, 0.75, w - 1.5, h - 1.5, 4), name=name, fill=fill, stroke=line, stroke_width=1.5,
                 visible=None if visible else 0)


def arrow_face(w, h, fill, r=2.5):
    return shape(rect(0.5, 0.5, w - 1, h - 1, r), fill=fill, stroke=FRAME_DARK, stroke_width=1)


def triangle(cx, cy, size, up):
    """A small white triangle pointing up or down, centred on (cx, cy)."""
    half, tall = size / 2, size * 0.6
    top, bottom = (cy - tall / 2, cy + tall / 2) if up else (cy + tall / 2, cy - tall / 2)
    points = f"{cx - half:g},{bottom:g} {cx:g},{top:g} {cx + half:g},{bottom:g}"
    return shape(f'<polygon points="{points}"/>', fill="#ffffff", stroke=FRAME_DARK, stroke_width=0.75,
                 stroke_linejoin="round")


def arrow_button(name, w, h, up, size):
    states = []
    for state, fill in (("up", FACE), ("over", HOVER), ("down", PRESSED)):
        states.append(f"<{state}>{arrow_face(w, h, fill)}{triangle(w / 2, h / 2, size, up)}</{state}>")
    return f'  <button name="{name}">{"".join(states)}</button>\n'


# --- check box and radio button: a 16 px box with frames for every look, and a label


LOOKS = ["up", "over", "down", "disabled"]


def box_library(name, outline, mark, comment):
    """The box clip (8 labelled frames) and one look clip per frame that needs two shapes."""
    out = []
    keys, labels = [], []
    fills = {"up": (FIELD, FRAME_DARK), "over": (FIELD_OVER, PRESSED), "down": (FIELD_DOWN, FRAME_DARK),
             "disabled": (DISABLED_FILL, DISABLED_LINE)}
    frame = 1
    for selected in (False, True):
        for look in LOOKS:
            fill, line = fills[look]
            look_name = f"{name}_{'selected' if selected else 'clear'}_{look}"
            body = outline(fill, line) + (mark(look == "disabled") if selected else "")
            out.append(clip(look_name, body))
            keys.append(f'<key frame="{frame}" use="{look_name}"/>')
            label = look if not selected else "selected" + look[0].upper() + look[1:]
            labels.append(f'<label frame="{frame}" name="{label}"/>')
            frame += 1
    out.insert(0, clip(name, f'<layer>{"".join(keys)}</layer>{"".join(labels)}', frames=8, comment=comment))
    return "".join(out)


def check_outline(fill, line):
    return shape(rect(0.75, 0.75, 14.5, 14.5, 3), fill=fill, stroke=line, stroke_width=1.5)


def check_mark(disabled):
    return shape('<path d="M 3.6 8.4 L 6.8 11.6 L 12.4 4.6"/>', fill="none", stroke=DISABLED_MARK if disabled else TICK,
                 stroke_width=2.5, stroke_linecap="round", stroke_linejoin="round")


def radio_outline(fill, line):
    return shape('<circle cx="8" cy="8" r="7.25"/>', fill=fill, stroke=line, stroke_width=1.5)


def radio_mark(disabled):
    return shape('<circle cx="8" cy="8" r="3.75"/>', fill=DISABLED_MARK if disabled else FACE,
                 stroke=DISABLED_LINE if disabled else FRAME_DARK, stroke_width=1)


def label_button(name, base, box, words, comment):
    body = place(box, "box", 0, 1) + text("label", 20, 0, 120, 18, words)
    return clip(name, body, base=base, comment=comment)


# --- numeric stepper, combo box, list, scroll bar


def numeric_stepper():
    w, h = 56, 22
    body = (field_box(w, h, "background") + field_box(w, h, "disabledBackground", DISABLED_FILL, DISABLED_LINE, False) +
            field_box(w, h, "focusBackground", "#ffffff", PRESSED, False) +
            text("textField", 3, 2, 36, 18, "0", kind="input") +
            place("NumericStepper_upArrow", "upArrow", 40, 2) + place("NumericStepper_downArrow", "downArrow", 40, 11.5))
    return (clip("NumericStepper", body, base="rt::NumericStepper",
                 comment="A number with arrows; parameters minimum, maximum, stepSize, value, width, enabled.") +
            arrow_button("NumericStepper_upArrow", 14, 8.5, True, 6) +
            arrow_button("NumericStepper_downArrow", 14, 8.5, False, 6))


def combo_box():
    w, h = 90, 22
    body = (field_box(w, h, "background") + field_box(w, h, "disabledBackground", DISABLED_FILL, DISABLED_LINE, False) +
            text("label", 4, 2, 64, 18, "") + place("ComboBox_button", "button", 70, 2) +
            place("List", "dropdown", 0, h))
    return (clip("ComboBox", body, base="rt::ComboBox",
                 comment="The chosen row and a drop-down list; parameters width, rowCount, prompt, enabled.") +
            arrow_button("ComboBox_button", 18, 18, False, 8))


def list_control():
    w, h = 100, 2 + 3 * ROW_H + 2
    body = (field_box(w, h, "background") + field_box(w, h, "disabledBackground", DISABLED_FILL, DISABLED_LINE, False) +
            place("ListRow", "row", 2, 2) + place("ScrollBar", "scrollBar", w - 2 - 14, 2))
    row_w = w - 4 - 14 - 1
    row = (shape(rect(0, 0, row_w, ROW_H, 2), name="over", fill=ROW_OVER, visible=0) +
           shape(rect(0, 0, row_w, ROW_H, 2), name="selected", fill=ROW_SELECTED, visible=0) +
           text("label", 3, 0, row_w - 6, ROW_H, ""))
    return (clip("List", body, base="rt::List",
                 comment="Rows with a scroll bar; parameters width, height, rowHeight, enabled.") +
            clip("ListRow", row, comment="One row of a list: its looks under the pointer and when selected."))


def scroll_bar():
    w, h = 14, 3 * ROW_H
    body = (shape(rect(0.5, 0.5, w - 1, h - 1, 3), name="track", fill=TRACK, stroke=FRAME_DARK, stroke_width=1) +
            place("ScrollBar_thumb", "thumb", 0, w) +
            place("ScrollBar_upArrow", "upArrow", 0, 0) + place("ScrollBar_downArrow", "downArrow", 0, h - w))
    grip = shape('<path d="M 4.5 -2.5 H 9.5 M 4.5 0 H 9.5 M 4.5 2.5 H 9.5"/>', name="grip", fill="none",
                 stroke=FRAME_DARK, stroke_width=1, stroke_linecap="round", y=12)
    thumb = (shape(rect(1.5, 0.5, w - 3, 23, 3), fill=FACE, stroke=FRAME_DARK, stroke_width=1) + grip)
    return (clip("ScrollBar", body, base="rt::ScrollBar",
                 comment="A vertical scroll bar; parameters height, lineScrollSize, scrollTarget, enabled.") +
            clip("ScrollBar_thumb", thumb) +
            arrow_button("ScrollBar_upArrow", w, w, True, 7) + arrow_button("ScrollBar_downArrow", w, w, False, 7))


def library():
    out = ['<library name="controls">\n',
           "  <!-- The runtime's ready-made UI controls (runtime/controls). Written by art/gen/controls_art.py. -->\n"]
    out.append(label_button("CheckBox", "rt::CheckBox", "CheckBox_box", "Check box",
                            "A check box; parameters label, selected, enabled."))
    out.append(box_library("CheckBox_box", check_outline, check_mark, "The check box's box in its eight looks."))
    out.append(label_button("RadioButton", "rt::RadioButton", "RadioButton_box", "Radio button",
                            "A radio button; parameters label, groupName, value, selected, enabled."))
    out.append(box_library("RadioButton_box", radio_outline, radio_mark, "The radio button's circle in its eight looks."))
    out.append(numeric_stepper())
    out.append(combo_box())
    out.append(list_control())
    out.append(scroll_bar())
    out.append("</library>\n")
    return "".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(os.path.dirname(here), "controls.xml"), "w", encoding="utf-8") as f:
        f.write(library())


if __name__ == "__main__":
    main()
