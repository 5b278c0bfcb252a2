#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's main scene, assets/scenes/main.json.

The scene is large (eleven views, a few hundred widgets), so it is written by this program from
small helpers rather than by hand. The normal build never runs it; the generated JSON is
committed. Run it from anywhere:

    tools/scenes/make_main_scene.py            # rewrites assets/scenes/main.json
    tools/scenes/make_main_scene.py --check    # exit 1 when the committed file is out of date
    tools/scenes/make_main_scene.py --known-only --out /tmp/main.json
                                               # leaves out component fields that the C++
                                               # sources do not declare yet (for trying a
                                               # scene against a tree under construction)

Layout: a portrait phone of 720 x 1280 reference units (the window letterboxes), y up in the
scene file; the helpers below take distances from the top of the parent, as a designer reads
a screen. Every reference to another object is written as ref("name") and resolved to its
path at the end, so moving a widget never breaks a reference. The end also checks that every
sprite, sound and translation term named here exists.
"""

import argparse
import json
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "scenes", "main.json")

W, H = 720, 1280

# ---------------------------------------------------------------------------------- palette

PLUM = "#2F2A3D"      # the art's outline colour: text on light panels
MUTED = "#574E6E"     # secondary text on light panels
WHITE = "#FFFFFF"
GOLD = "#FFD45C"
SHADE = "#00000038"   # soft drop shadow under panels
DIM = "#1B1726"       # behind the pictures
DARK = "#3B3556"      # dark panels (tinted over the light panel sprite)

# The background colours (colour id k is entry k - 1). All of them carry white titles at 4.5:1
# or more; entry 22 (counted from 0) is the colour of the very first run.
BACKGROUND_COLORS = [
    "#2B4C9B", "#1F6FB2", "#1580A0", "#0E827C", "#14866A", "#2B8445", "#4F7F24", "#6E7A1E",
    "#8A6A14", "#9A5B17", "#A8491F", "#B23A2E", "#B02A45", "#A62460", "#932A7E", "#7A2F95",
    "#6335A3", "#4C3CA8", "#3B47AE", "#2F5AA8", "#35609A", "#2C6E8E", "#4A56C8", "#3E7C6B",
    "#5A6B2E", "#7B5536", "#8C4A56", "#6B4C7A", "#4D5475", "#3A5568", "#445A4A", "#5C4E45",
]
FIRST_RUN_COLOR = 22

LANGUAGES = [("en", "English"), ("es", "Español"), ("ru", "Русский"),
             ("de", "Deutsch"), ("fr", "Français"), ("pt", "Português")]

# Small round controls that grow on small screens (the presentation scales objects tagged so).
SMALL_BUTTON_TAG = "ButtonS"

# The component that binds a label to a translation term and follows the language.
LABEL_COMPONENT = "LocalizedText"
LABEL_TERM_FIELD = "term"

# ---------------------------------------------------------------------------------- references


class Ref(str):
    """A reference to the object of that name, resolved to its path when the scene is written."""


def ref(name):
    return Ref(name)


def act(op, arg=None, target="main", component="LogicController"):
    """One bound action of an event: an operation by name, with its argument."""
    a = {"target": ref(target), "component": component, "op": op}
    if arg is not None:
        a["arg"] = arg
    return a


# ---------------------------------------------------------------------------------- rects

def top(y, w, h, x=0, ax=0.5):
    """A w x h box whose top edge lies y below the parent's top; x is measured from the
    anchor column ax (0 left edge, 0.5 centre, 1 right edge), positive to the right."""
    return {"anchorMin": [ax, 1], "anchorMax": [ax, 1], "pivot": [ax, 1], "pos": [x, -y],
            "size": [w, h]}


def bottom(y, w, h, x=0, ax=0.5):
    """A w x h box whose bottom edge lies y above the parent's bottom."""
    return {"anchorMin": [ax, 0], "anchorMax": [ax, 0], "pivot": [ax, 0], "pos": [x, y],
            "size": [w, h]}


def centre(w, h, x=0, y=0):
    """A w x h box centred in the parent, moved by (x, y) with y up."""
    return {"pos": [x, y], "size": [w, h]}


def box(x, y, w, h):
    """A w x h box with its top-left corner at (x, y) from the parent's top-left corner."""
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [x, -y],
            "size": [w, h]}


def band(y, h, left=0, right=0):
    """A strip across the parent's width (less the insets), its top edge y below the top."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "pos": [(left - right) / 2, -y], "size": [-(left + right), h]}


def fill(left=0, top_=0, right=0, bottom_=0):
    """The whole parent less the insets."""
    if left == top_ == right == bottom_ == 0:
        return {"stretch": True}
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [left, bottom_],
            "offsetMax": [-right, -top_]}


# ---------------------------------------------------------------------------------- components

def image(sprite=None, color=None, raycast=False, sliced=False, preserve=False, keep=None):
    """keep: the sprite covers its rect in its own shape, cropped about this part of it
    ([x, y, w, h], fractions from its lower-left corner), which stays whole."""
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c["raycastTarget"] = raycast
    if sliced:
        c["imageType"] = "Sliced"
    if preserve:
        c["preserveAspect"] = True
    if keep:
        c["cropToFill"] = True
        c["cropKeep"] = keep
    return c


def text(s, size, color=WHITE, align="MiddleCenter", bold=False, wrap=True):
    c = {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": color}
    if bold:
        c["bold"] = True
    if not wrap:
        c["wrap"] = False
    return c


def label_comp(term):
    return {"type": LABEL_COMPONENT, LABEL_TERM_FIELD: term}


def button(actions, interactable=True):
    c = {"type": "Button", "onClick": actions}
    if not interactable:
        c["interactable"] = False
    return c


def group():
    """What every faded view and group carries: a group alpha and a fader."""
    return [{"type": "CanvasGroup"}, {"type": "UiFader"}]


def back_key():
    """Subscribes the control to the device back key while it is enabled."""
    return {"type": "UiSuscribeButtonToBack", "backController": ref("event_system")}


def node(name, rect=None, comps=None, kids=None, tag=None, active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if rect is not None:
        n["rect"] = rect
    if comps:
        n["components"] = comps
    if kids:
        n["children"] = kids
    return n


# ---------------------------------------------------------------------------------- widgets

# Every label that a player reads is bound to a term; TERMS collects them for the check.
TERMS = set()
ENGLISH = {}


def load_terms():
    path = os.path.join(ROOT, "assets", "i18n", "terms.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    for term, texts in doc["terms"].items():
        ENGLISH[term] = texts.get("en-US", term)
    return doc


def label(name, rect, term, size, color=WHITE, align="MiddleCenter", bold=False, active=None):
    """A text label bound to a translation term; it shows the English text until the
    language is applied."""
    TERMS.add(term)
    return node(name, rect, [text(ENGLISH.get(term, term), size, color, align, bold),
                             label_comp(term)], active=active)


def plain_text(name, rect, s, size, color=WHITE, align="MiddleCenter", bold=False, active=None):
    """A label whose text the game writes (a count, a name, a level label)."""
    return node(name, rect, [text(s, size, color, align, bold)], active=active)


def pic(name, rect, sprite, color=None, preserve=True, active=None, kids=None):
    return node(name, rect, [image(sprite, color, preserve=preserve)], kids=kids, active=active)


def panel(name, rect, dark=False, kids=None, shadow=True):
    """A rounded panel (light, or the translucent dark one) with a soft shadow under it."""
    back = []
    if shadow and not dark:
        back.append(node("shadow", fill(0, 10, 0, -8), [image("panel", SHADE, sliced=True)]))
    # The dark panel is the light one tinted, opaque: translucent slices show their seams.
    back.append(node("bg", fill(), [image("panel", DARK if dark else None, sliced=True)]))
    return node(name, rect, kids=back + (kids or []))


# Button looks: the primary action is the orange wide sprite; the others are the rounded panel
# (near white, outlined) tinted with a colour of the art's palette. Each has the label colour
# that stands at 4.5:1 or more on it: the art's dark ink on the bright orange and teal, white on
# the deeper red and violet.
STYLES = {
    "primary": ("button_wide", None, PLUM),
    "teal": ("panel", "#35BFB0", PLUM),
    "red": ("panel", "#C8443A", WHITE),
    "violet": ("panel", "#7752C8", WHITE),
}


def wide_button(name, rect, term, actions, icon=None, size=44, style="primary", back=False,
                tag=None, extra=None, kids=None, label_color=None):
    """A labelled button with an optional icon at its left; `back` subscribes it to the
    device back key."""
    sprite, tint, ink = STYLES[style]
    label_color = label_color or ink
    comps = [image(sprite, tint, raycast=True, sliced=True), button(actions)]
    if back:
        comps.append(back_key())
    comps += extra or []
    w, h = rect["size"]
    inner = []
    left = 20
    if icon:
        isz = min(64, h - 40, max(44, w // 6))
        inner.append(pic("icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                  "pivot": [0, 0.5], "pos": [22, 2], "size": [isz, isz]}, icon))
        left = 22 + isz + 16  # a label of two lines keeps clear of the icon
    inner.append(label("label", fill(left, 8, 20, 12), term, size, label_color, bold=True))
    return node(name, rect, comps, kids=inner + (kids or []), tag=tag)


def round_button(name, rect, icon, actions, sprite="button_round", back=False, small=True,
                 extra=None, icon_scale=0.58, kids=None):
    """A round control with a white icon; tagged to grow on small screens."""
    comps = [image(sprite, raycast=True, preserve=True), button(actions)]
    if back:
        comps.append(back_key())
    comps += extra or []
    w, h = rect["size"]
    inner = [pic("icon", centre(w * icon_scale, h * icon_scale, 0, 2), icon)] if icon else []
    return node(name, rect, comps, kids=inner + (kids or []),
                tag=SMALL_BUTTON_TAG if small else None)


def back_button(name, op, arg=None):
    """The red back control of a view's top bar."""
    return node(name, box(24, 24, 104, 104),
                [image("button_back", raycast=True, preserve=True), button([act(op, arg)]),
                 back_key()], tag=SMALL_BUTTON_TAG)


def top_bar(title_term, back=None, title_name="title"):
    kids = []
    if back:
        kids.append(back_button("button_back", back))
    kids.append(label(title_name, band(24, 104, 136, 136), title_term, 48, WHITE, bold=True))
    return kids


# Landscape layouts (1280 x 720 units and wider) stand in two columns of 624 units, centred
# 320 units left and right of the middle, below the top bar (which ends 136 units down).
LEFT, RIGHT = -320, 320
COL = 624


def landscape(n, rect):
    """Gives the node `n` another rect in a landscape canvas (1280 x 720 reference units and
    wider); its own rect stays its portrait layout. Returns the node."""
    n.setdefault("components", []).append({"type": "ShapeLayout", "landscape": rect})
    return n


# A view not laid out for a landscape canvas yet shows its portrait column there, as large as
# the height allows.
COLUMN = {"size": [W, H], "scale": [720 / 1280, 720 / 1280]}


def view(name, kids, comps=None, wide=False):
    """A view fills the canvas; one whose children have no landscape layout (not `wide`) is
    shown as its portrait column in a landscape canvas."""
    n = node(name, fill(), group() + (comps or []), kids=kids)
    return n if wide else landscape(n, COLUMN)


def switch_button(name, sprite, op):
    return node(name, None, [image(sprite, raycast=True, preserve=True), button([act(op)])],
                tag=SMALL_BUTTON_TAG)


# ---------------------------------------------------------------------------------- animations

def alpha_keys(*pairs):
    return {"target": "", "property": "alpha", "keys": [[t, v] for t, v in pairs]}


def scale_keys(*pairs):
    return {"target": "", "property": "scale", "keys": [[t, [s, s]] for t, s in pairs]}


def rotation_keys(*pairs):
    return {"target": "", "property": "rotation", "keys": [[t, v] for t, v in pairs]}


def state(name, tracks, length=0, loop=False, next_=None, transitions=None):
    s = {"name": name, "clip": {"length": length, "loop": loop, "tracks": tracks}}
    if next_:
        s["next"] = next_
    if transitions:
        s["transitions"] = transitions
    return s


def marker_animator():
    """A difference marker: hidden by default (it still takes touches), "show" pops the ring
    in and leaves it shown ("game_hit_show_idle"); a resumed game jumps straight to either."""
    hidden = state("game_hit_hidden", [alpha_keys((0, 0)), scale_keys((0, 1))],
                   transitions=[{"trigger": "show", "to": "game_hit_show"}])
    show = state("game_hit_show",
                 [alpha_keys((0, 0.7), (0.08, 1)),
                  scale_keys((0, 1.7), (0.22, 0.9), (0.34, 1.05), (0.42, 1))],
                 length=0.42, next_="game_hit_show_idle")
    idle = state("game_hit_show_idle", [alpha_keys((0, 1)), scale_keys((0, 1))])
    return {"type": "Animator", "states": [hidden, show, idle], "defaultState": "game_hit_hidden"}


def miss_animator():
    """A miss mark: a cross that pops in, stays a moment and fades; every "show" restarts it."""
    hidden = state("miss_hidden", [alpha_keys((0, 0))])
    show = state("miss_show",
                 [alpha_keys((0, 0), (0.06, 1), (0.8, 1), (1.1, 0)),
                  scale_keys((0, 1.6), (0.14, 0.9), (0.22, 1))],
                 length=1.1, next_="miss_hidden")
    return {"type": "Animator", "states": [hidden, show], "defaultState": "miss_hidden",
            "anyState": [{"trigger": "show", "to": "miss_show"}]}


def clock_animator():
    """The stopwatch: "tilt" wobbles it when the clock passes a time mark, "spent" shakes it
    when the clock has run out."""
    idle = state("time_idle", [rotation_keys((0, 0))])
    tilt = state("time_tilt", [rotation_keys((0, 0), (0.08, 18), (0.2, -16), (0.32, 12),
                                             (0.44, -8), (0.56, 4), (0.66, 0)),
                               scale_keys((0, 1), (0.1, 1.18), (0.66, 1))],
                 length=0.66, next_="time_idle")
    # The clock ran out: a shake and a throb, once.
    spent = state("time_spent", [rotation_keys((0, 0), (0.06, -22), (0.14, 20), (0.22, -16),
                                               (0.3, 12), (0.38, -6), (0.46, 0)),
                                 scale_keys((0, 1), (0.12, 1.35), (0.3, 0.92), (0.46, 1.12),
                                            (0.6, 1))],
                  length=0.6, next_="time_idle")
    return {"type": "Animator", "states": [idle, tilt, spent], "defaultState": "time_idle",
            "anyState": [{"trigger": "tilt", "to": "time_tilt"},
                         {"trigger": "spent", "to": "time_spent"}]}


def pop_animator():
    """Pops its object in when it is shown (a tick that says "done")."""
    pop = state("pop", [scale_keys((0, 0.2), (0.14, 1.35), (0.26, 1))], length=0.26,
                next_="popped")
    return {"type": "Animator", "states": [pop, state("popped", [scale_keys((0, 1))])],
            "defaultState": "pop"}


def bob_animator(dy=10, period=2.4, rot=0):
    """A gentle idle bob for decorations."""
    tracks = [{"target": "", "property": "scale",
               "keys": [[0, [1, 1]], [period / 2, [1.04, 1.04]], [period, [1, 1]]]}]
    if rot:
        tracks.append(rotation_keys((0, -rot), (period / 2, rot), (period, -rot)))
    return {"type": "Animator", "states": [state("bob", tracks, length=period, loop=True)]}


def search_animator():
    """The loading view's magnifier: it circles as if searching the picture."""
    keys = []
    import math
    steps = 12
    for i in range(steps + 1):
        t = 1.6 * i / steps
        a = 2 * math.pi * i / steps
        keys.append([round(t, 4), [round(34 * math.cos(a), 2), round(22 * math.sin(a), 2)]])
    return {"type": "Animator",
            "states": [state("search", [{"target": "", "property": "position", "keys": keys}],
                             length=1.6, loop=True)]}


def particles(name, rect, sprite, **fields):
    c = {"type": "ParticleSystem", "sprite": sprite}
    c.update(fields)
    return node(name, rect, [c])


# ---------------------------------------------------------------------------------- views

# The part of the splash picture (720 x 1280) that any screen shows whole: the game's name, its
# five dots and the magnifier with some sky about them, 700 x 455 texels from 360 below its
# top. A landscape screen shows that band (with the sky's edge stretched at its sides), a
# taller one the sky above and the grass below too, a very tall one more of both.
SPLASH_KEEP = [round(v, 4) for v in (10 / 720, 465 / 1280, 700 / 720, 455 / 1280)]


def splash_view():
    return view("view_splash", [
        node("splash_art", fill(), [image("splash_art", keep=SPLASH_KEEP)]),
    ], wide=True)


def main_view():
    # Landscape: the logo and the mascot on the left, the controls on the right.
    start = landscape(wide_button("view_main_button_start", top(580, 470, 150), "label_play",
                                  [act("SetStateLevels")], icon="icon_play", size=64),
                      top(60, 470, 140, RIGHT))
    # The day's puzzle, with the days won in a row on a badge at its end (the game writes it,
    # and hides the entry where the game makes no levels of its own).
    daily = wide_button("view_main_button_daily", top(748, 480, 112), "label_daily",
                        [act("StateMainButtonDaily")], icon="icon_time", size=34, style="teal",
                        kids=[node("badge", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                             "pivot": [1, 0.5], "pos": [-14, 0],
                                             "size": [76, 64]},
                                   [image("panel", DARK, sliced=True)],
                                   kids=[plain_text("view_main_text_streak", fill(4, 4, 4, 4),
                                                    "0", 32, WHITE, bold=True)])])
    daily["children"][1]["rect"] = fill(102, 8, 98, 12)  # the label keeps clear of the badge
    group_main = node("view_main_group_main", fill(), group(), kids=[
        landscape(daily, top(214, 480, 104, RIGHT)),
        landscape(wide_button("button_settings", top(878, 480, 112), "label_settings",
                              [act("SetStateSettings")], icon="icon_settings", size=40),
                  top(332, 480, 104, RIGHT)),
        landscape(wide_button("button_quit", top(1008, 480, 112), "label_quit",
                              [act("StateMainButtonQuit")], icon="icon_quit", size=40,
                              style="red", back=True),
                  top(450, 480, 104, RIGHT)),
        landscape(node("button_privacy", bottom(40, 480, 96),
             [image("panel", DARK, raycast=True, sliced=True), button([act("Click_Yinsi")])],
             kids=[pic("icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                "pivot": [0, 0.5], "pos": [24, 0], "size": [56, 56]},
                       "icon_privacy"),
                   label("label", fill(96, 8, 24, 8), "label_privacy", 30, WHITE)]),
                  bottom(40, 480, 96, RIGHT)),
    ])
    group_quit = node("view_main_group_quit", fill(), group(), active=False, kids=[
        landscape(panel("quit_panel", top(560, 620, 420), kids=[
            pic("icon", top(36, 104, 104), "button_round_alt", kids=[
                pic("glyph", centre(60, 60, 0, 2), "icon_quit")]),
            label("question", band(150, 110, 36, 36), "label_quit_question", 46, PLUM,
                  bold=True),
            # Confirming ends the application (on a phone the handler alone would be heard).
            wide_button("button_quit_yes", bottom(40, 250, 112, -140), "label_yes",
                        [act("StateMainButtonQuitConfirm"),
                         act("Quit", target="button_quit_yes",
                             component="ApplicationQuit")],
                        icon="icon_yes", style="red", extra=[{"type": "ApplicationQuit"}]),
            wide_button("button_no", bottom(40, 250, 112, 140), "label_no",
                        [act("StateMainButtonQuitCancel")], icon="icon_no", back=True),
        ]), top(150, 620, 420, RIGHT)),
    ])
    return view("view_main", wide=True, kids=[
        landscape(pic("logo", top(120, 600, 300), "logo", kids=[]), top(130, 580, 290, LEFT)),
        landscape(node("mascot", top(400, 150, 150, 0), [image("smiley_1", preserve=True),
                                                         bob_animator(period=2.8, rot=6)]),
                  top(440, 150, 150, LEFT)),
        start, group_main, group_quit,
    ])


def language_buttons():
    """The six language buttons; the current language's wears a gold frame and a tick, which
    move when the language changes."""
    kids = []
    for i, (code, name) in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        selected = node("selected_" + code, fill(-8, -8, -8, -8), active=False, kids=[
            pic("frame", fill(), "frame_selected", preserve=False),
            pic("tick", {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                         "pos": [-14, -12], "size": [44, 44]}, "icon_hit"),
        ])
        # Three columns across the panel less 24 units each side, 16 apart; the rows low
        # enough that the gold frame (8 units out) stays clear of the heading's descenders.
        cell = {"anchorMin": [col / 3, 1], "anchorMax": [(col + 1) / 3, 1], "pivot": [0.5, 1],
                "offsetMin": [24 - 32 * col / 3, -(64 + row * 102) - 96],
                "offsetMax": [8 - 32 * (col + 1) / 3, -(64 + row * 102)]}
        kids.append(node("button_lang_" + code, cell,
                         [image("panel", STYLES["violet"][1], raycast=True, sliced=True),
                          button([act("StateSettingsButtonLanguage", code)]),
                          {"type": "LanguageMark", "language": "en-US" if code == "en" else code,
                           "mark": ref("selected_" + code)}],
                         kids=[plain_text("label", fill(8, 6, 8, 8), name, 27, WHITE,
                                          bold=True), selected]))
    return kids


def color_cell(name, sprite, actions=None, tint=None):
    """A cell of the colour strip: child 0 its shadow, child 1 the image that shows the colour."""
    comps = [image(color="#FFFFFF00", raycast=True)]
    if actions is not None:
        comps.append(button(actions))
    else:
        comps.append(button([]))
    return node(name, centre(104, 104), comps, kids=[
        pic("shade", centre(88, 88, 0, -5), "color_cell", "#00000055"),
        pic("color", centre(88, 88), sprite, tint),
    ])


def settings_view():
    # Landscape: the language and the switches on the left; the colours, the help and the
    # deletion on the right.
    lang = landscape(panel("panel_language", top(146, 680, 276), kids=[
        label("heading", band(6, 50, 24, 24), "label_language", 34, PLUM, "MiddleLeft", True),
    ] + language_buttons()), top(136, COL, 276, LEFT))

    colours = landscape(panel("panel_colours", top(436, 680, 200), kids=[
        label("heading", band(10, 50, 24, 24), "label_background", 34, PLUM, "MiddleLeft",
              True),
        node("view_settings_colors_grid_scroll", band(62, 128, 16, 16),
             [{"type": "ScrollRect", "content": ref("view_settings_colors_grid"),
               "viewport": ref("colors_viewport"), "horizontal": True, "vertical": False,
               "inertia": True}],
             kids=[node("colors_viewport", fill(), [image(color="#FFFFFF00", raycast=True)],
                        kids=[node("view_settings_colors_grid",
                                   {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                    "pivot": [0, 0.5], "pos": [0, 0], "size": [0, 128]},
                                   [{"type": "GridLayout", "padding": [8, 8, 12, 12],
                                     "spacing": [12, 0], "cellSize": [104, 104],
                                     "constraint": "FixedRowCount", "constraintCount": 1,
                                     "startAxis": "Vertical", "fitContent": True},
                                    {"type": "UiGridController"}],
                                   kids=[color_cell("color_0", "color_random",
                                                    [act("StateSettingsButtonColor", 0)])])])]),
    ]), top(136, COL, 200, RIGHT))

    def switch(i, field, sprite, op, term):
        # Three columns across the panel less 16 units each side, 12 apart.
        cell = {"anchorMin": [i / 3, 1], "anchorMax": [(i + 1) / 3, 1], "pivot": [0.5, 1],
                "offsetMin": [16 - 20 * i / 3, -58 - 166], "offsetMax": [4 - 20 * (i + 1) / 3, -58]}
        return node("switch_" + field.rsplit("_", 1)[1], cell, kids=[
            node(field, top(0, 100, 100),
                 [image(sprite, raycast=True, preserve=True), button([act(op)])],
                 tag=SMALL_BUTTON_TAG),
            # From the top, a little below the switch: a label of two lines ("Звуковые
            # эффекты") grows downwards instead of rising against it.
            label("label", band(108, 58, 0, 0), term, 24, PLUM, "UpperCenter"),
        ])

    switches = landscape(panel("panel_switches", top(650, 680, 232), kids=[
        label("heading", band(10, 50, 24, 24), "label_sound_and_touch", 34, PLUM, "MiddleLeft",
              True),
        switch(0, "view_settings_button_vibration", "switch_vibration_on",
               "StateSettingsButtonVibration", "label_vibration"),
        switch(1, "view_settings_button_sfx", "switch_sfx_on", "StateSettingsButtonSfx",
               "label_sound_effects"),
        switch(2, "view_settings_button_music", "switch_music_on", "StateSettingsButtonMusic",
               "label_music"),
    ]), top(424, COL, 232, LEFT))

    help_button = landscape(wide_button("button_help", top(896, 680, 104), "label_help",
                                        [act("SetStateHelp")], icon="icon_help", size=40),
                            top(348, COL, 104, RIGHT))

    # Deleting saved data: the held control, the question, the report; they cross-fade in
    # one place.
    area = top(1014, 680, 248)  # as wide as the panels above it, on a wider screen too
    wide_area = top(464, COL, 248, RIGHT)
    reset = landscape(node("view_settings_group_reset", area, group(), kids=[
        # The hold fills the button from the left over its three seconds; a full button with
        # a tick over the bin is a hold that is done.
        node("button_delete", band(50, 136),
             [image("panel", STYLES["red"][1], raycast=True, sliced=True),
              {"type": "UiHoldableButton", "holdSeconds": 3,
               "onTouch": [act("StateSettingsButtonReset")],
               "progressFill": ref("delete_progress"), "doneMark": ref("delete_done")}],
             kids=[node("delete_progress", {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                            "offsetMin": [0, 0], "offsetMax": [0, 0]},
                        [image("panel", "#9E2B22", sliced=True)]),
                   pic("icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                                "pos": [28, 2], "size": [68, 68]}, "icon_trash"),
                   node("delete_done", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                        "pivot": [0.5, 0.5], "pos": [86, -20], "size": [56, 56]},
                        [image("icon_hit", preserve=True), pop_animator()], active=False),
                   label("label", fill(120, 12, 24, 16), "label_delete_progress", 34, WHITE,
                         bold=True)]),
    ]), wide_area)
    confirm = landscape(node("view_settings_group_reset_confirm", json.loads(json.dumps(area)),
                             group(), active=False, kids=[
        panel("panel", fill(), kids=[
            label("question", band(12, 116, 24, 24), "label_delete_question", 27, PLUM),
            # Each half of the panel less 24 units outside and 8 inside.
            wide_button("button_yes", {"anchorMin": [0, 0], "anchorMax": [0.5, 0],
                                       "pivot": [0.5, 0], "pos": [8, 18], "size": [-32, 104]},
                        "label_yes",
                        [act("StateSettingsButtonResetConfirmOk")], icon="icon_trash",
                        style="red", size=36),
            wide_button("button_no", {"anchorMin": [0.5, 0], "anchorMax": [1, 0],
                                      "pivot": [0.5, 0], "pos": [-8, 18], "size": [-32, 104]},
                        "label_no",
                        [act("StateSettingsButtonResetConfirmNo")], icon="icon_no", back=True,
                        size=36),
        ]),
    ]), json.loads(json.dumps(wide_area)))
    confirmed = landscape(node("view_settings_group_reset_confirmed",
                               json.loads(json.dumps(area)), group(), active=False, kids=[
        panel("panel", band(30, 176), kids=[
            pic("icon", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                         "pos": [28, 0], "size": [96, 96]}, "button_round", kids=[
                pic("glyph", centre(56, 56, 0, 2), "icon_yes")]),
            label("label", fill(140, 12, 24, 12), "label_delete_done", 34, PLUM, "MiddleLeft",
                  True),
        ]),
    ]), json.loads(json.dumps(wide_area)))
    return view("view_settings", top_bar("label_settings", back="SetStateMain") +
                [lang, colours, switches, help_button, reset, confirm, confirmed], wide=True)


HELP_ART = {
    1: [("icon_hit", box(60, 40, 88, 88)), ("icon_hit", box(160, 40, 88, 88)),
        ("icon_hit", box(260, 40, 88, 88)), ("icon_hit_empty", box(360, 40, 88, 88)),
        ("icon_hit_empty", box(460, 40, 88, 88)),
        ("smiley_2", box(160, 150, 170, 170)), ("hit_marker", box(130, 120, 230, 230)),
        ("zoom", box(340, 190, 150, 150))],
    2: [("life", box(110, 60, 120, 120)), ("life", box(250, 60, 120, 120)),
        ("life_lost", box(390, 60, 120, 120)),
        ("miss_marker", box(150, 200, 150, 150)), ("icon_time", box(340, 204, 140, 140))],
    3: [("zoom", box(90, 60, 220, 220)), ("hint_3", box(360, 80, 180, 180)),
        ("particle_hint", box(500, 60, 72, 72)), ("particle_shimmer", box(330, 230, 64, 64))],
    4: [("medal_lives_gold", box(70, 150, 150, 150)), ("medal_time_gold", box(235, 150, 150, 150)),
        ("medal_hints_gold", box(400, 150, 150, 150)), ("crown", box(230, 10, 160, 130))],
}


def help_page(n):
    # Landscape: the art at the left, a little smaller, so the words beside it have room.
    art = landscape(node("art", top(24, 620, 360), kids=[pic("art_%d" % i, r, s)
                                                          for i, (s, r) in
                                                          enumerate(HELP_ART[n])]),
                    {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                     "pos": [10, 0], "size": [620, 360], "scale": [0.85, 0.85]})
    # The text's side of a landscape page: right of the art.
    title = {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "offsetMin": [560, -130], "offsetMax": [-30, -20]}
    body = {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [570, 20],
            "offsetMax": [-40, -140]}
    return node("view_help_group_%d" % n, fill(), group(), active=(n == 1), kids=[
        panel("panel", fill(20, 0, 20, 0), kids=[
            art,
            landscape(label("title", band(396, 110, 30, 30), "label_help_title_%d" % n, 44,
                            PLUM, bold=True), title),
        ] + ([
            # The controls of a computer, below the touch gestures they stand for.
            landscape(label("body", band(514, 206, 40, 40), "label_help_%d" % n, 31, PLUM,
                            "UpperCenter"), dict(body, offsetMin=[570, 110])),
            landscape(label("desktop", band(726, 110, 40, 40), "label_help_desktop", 26, MUTED,
                            "UpperCenter"),
                      {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                       "offsetMin": [570, 6], "offsetMax": [-40, 106]}),
        ] if n == 3 else [
            landscape(label("body", band(514, 310, 40, 40), "label_help_%d" % n, 33, PLUM,
                            "UpperCenter"), body),
        ])),
    ])


def help_view():
    group_top = node("view_help_group_top", band(0, 150), group(),
                     kids=top_bar("label_help", back="StateHelpButtonBack"))
    # Landscape: the pages between the top bar and the pager, which stands lower at the bottom.
    pages = landscape(node("pages", band(160, 850), kids=[help_page(n) for n in range(1, 5)] + [
        node("swipe_surface", fill(),
             [image(color="#FFFFFF00", raycast=True),
              {"type": "UiSwipeSurface", "canvas": ref("ui_back"), "swipePxTrigger": 80,
               "timeThreshold": 0.4,
               "onSwipeLeft": [act("StateHelpButtonPager", True)],
               "onSwipeRight": [act("StateHelpButtonPager", False)]}],
             tag="SwipeSurface"),
    ]), band(136, 440))

    def pager(name, icon, actions, x, active=True, sprite="button_round"):
        return landscape(node(name, bottom(70, 116, 116, x), group() +
                              [image(sprite, raycast=True, preserve=True), button(actions)],
                              kids=[pic("icon", centre(68, 68, 0, 2), icon)],
                              tag=SMALL_BUTTON_TAG, active=active), bottom(18, 116, 116, x))

    pager_row = [
        pager("view_help_button_l", "icon_left", [act("StateHelpButtonPager", False)], -240,
              active=False),
        landscape(plain_text("view_help_text_pages", bottom(70, 200, 116), "1/4", 48, WHITE,
                             bold=True), bottom(18, 200, 116)),
        pager("view_help_button_r", "icon_right", [act("StateHelpButtonPager", True)], 240),
        pager("view_help_button_exit", "icon_yes", [act("StateHelpButtonBack")], 240,
              active=False, sprite="button_round_alt"),
    ]
    return view("view_help", [group_top, pages] + pager_row, wide=True)


def slot_templates():
    """The level slots (unlocked, locked), their selector, and the colour cell and its
    selector; copied into the grids at run time."""
    missing = node("missing", box(70, -8, 54, 54), [image("button_round_alt", preserve=True)],
                   active=False, kids=[plain_text("mark", fill(0, 0, 0, 4), "!", 36, WHITE,
                                                  bold=True)])
    unlocked = node("template_slot_unlocked", centre(116, 116),
                    [image("slot_unlocked", raycast=True, preserve=True), button([])], kids=[
        # The crown (child 0, behind the face) sits on the smiley's head.
        pic("crown", centre(66, 54, 4, 34), "crown", active=False),
        node("face", fill(26, 34, 26, 14), kids=[pic("smiley", fill(), "smiley_1")]),
        missing,
    ])
    crown = unlocked["children"][0]
    crown["rect"]["rotation"] = -10
    locked = node("template_slot_locked", centre(116, 116),
                  [image("slot_locked", raycast=True, preserve=True), button([])], kids=[
        node("number", fill(8, 50, 8, 18), kids=[
            plain_text("label", fill(), "1", 34, PLUM, bold=True)]),
        json.loads(json.dumps(missing)),
    ])
    selector = pic("template_slot_selector", centre(140, 140), "selector")
    color_slot = color_cell("template_color_slot", "color_cell")
    color_selector = pic("template_color_selector", centre(112, 112), "selector_color")
    return node("templates", centre(W, 200, 0, 0), active=False,
                kids=[unlocked, locked, selector, color_slot, color_selector])


def levels_view():
    # Landscape: the selected level (or its credits) at the left, 712 units wide; the grid in the
    # rest, with as many columns as fit.
    side = {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "pos": [0, -136],
            "size": [712, 550]}
    # Portrait: a column as wide as the reference, centred on a wider screen (a tablet, a
    # square window), whose contents stand at fixed places.
    info = landscape(node("view_levels_group_info", top(150, W, 550), group(), kids=[
        panel("panel", band(0, 448, 20, 20), kids=[
            plain_text("view_levels_text_level", box(24, 12, 440, 96), "LEVEL 1", 48, PLUM,
                       "MiddleLeft", bold=True),
            round_button("button_credits", box(560, 12, 96, 96), "icon_credits",
                         [act("StateLevelsButtonCredits")]),
            node("preview_frame", box(18, 106, 460, 325), [image("white", PLUM)], kids=[
                pic("view_levels_sprite_level", fill(4, 4, 4, 4), None, preserve=False),
                plain_text("view_levels_text_missing", fill(4, 4, 4, 4), "", 34, WHITE,
                           active=False),
            ]),
            pic("view_levels_icon_crown", box(404, 84, 104, 85), "crown", active=False),
            pic("view_levels_icon_medal_lives", box(518, 116, 104, 104), "medal_lives_null"),
            pic("view_levels_icon_medal_time", box(518, 224, 104, 104), "medal_time_null"),
            pic("view_levels_icon_medal_hints", box(518, 332, 104, 104), "medal_hints_null"),
        ]),
        panel("pill_levels", box(20, 460, 410, 88), dark=True, kids=[
            pic("icon", box(14, 14, 60, 60), "icon_levels"),
            label("caption", box(86, 6, 310, 36), "label_levels_won", 26, WHITE, "MiddleLeft"),
            plain_text("view_levels_text_levels", box(86, 40, 310, 44), "0/0", 36, WHITE,
                       "MiddleLeft", bold=True),
        ]),
        panel("pill_hints", box(442, 460, 258, 88), dark=True, kids=[
            pic("icon", box(12, 14, 60, 60), "icon_hints"),
            label("caption", box(80, 6, 170, 36), "label_hints", 26, WHITE, "MiddleLeft"),
            plain_text("view_levels_text_hints", box(80, 40, 170, 44), "0", 36, WHITE,
                       "MiddleLeft", bold=True),
        ]),
    ]), side)
    credits = landscape(node("view_levels_group_credits", top(150, W, 550), group(), active=False,
                             kids=[
        panel("panel", band(0, 548, 20, 20), kids=[
            label("title", box(24, 12, 520, 96), "label_credits", 48, PLUM, "MiddleLeft", True),
            round_button("button_close", box(560, 12, 96, 96), "icon_close",
                         [act("StateLevelsButtonCreditsClose")], sprite="button_round_alt",
                         back=True),
            label("caption", box(28, 116, 624, 40), "label_author", 28, MUTED, "MiddleLeft"),
            plain_text("view_levels_text_author", box(28, 156, 624, 96), "", 38, PLUM,
                       "UpperLeft", bold=True),
            wide_button("button_save", box(24, 268, 632, 112), "label_save_picture",
                        [act("CreditsButtonDownloadIMG")], icon="icon_save", size=40),
            wide_button("button_license", box(24, 400, 308, 112), "label_license",
                        [act("CreditsButtonOpenLicenseURL")], icon="icon_license", size=30,
                        style="teal"),
            wide_button("button_source", box(348, 400, 308, 112), "label_source",
                        [act("CreditsButtonOpenSourceURL")], icon="icon_source", size=30,
                        style="teal"),
        ]),
    ]), json.loads(json.dumps(side)))
    grid = landscape(node("view_levels_grid_scroll", band(712, 408, 20, 20),
                [image("panel", DARK, sliced=True, raycast=True),
                 {"type": "ScrollRect", "content": ref("view_levels_grid"),
                  "viewport": ref("levels_viewport"), "horizontal": False, "vertical": True,
                  "inertia": True, "scrollSensitivity": 60}],
                kids=[node("levels_viewport", fill(8, 8, 8, 8), [], kids=[
                    # As many columns as the width holds (five in portrait), the height
                    # grown to the rows.
                    node("view_levels_grid",
                         {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "pos": [0, 0], "size": [0, 0]},
                         [{"type": "GridLayout", "padding": [10, 10, 12, 12],
                           "spacing": [16, 16], "cellSize": [116, 116],
                           "constraint": "Flexible", "constraintCount": 12,
                           "childAlignment": "UpperCenter", "fitContent": True},
                          {"type": "UiGridController"}]),
                ]),
                    plain_text("view_levels_text_empty", fill(40, 40, 40, 40), "", 36, WHITE,
                               active=False)]),
                     {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [712, 176],
                      "offsetMax": [-20, -136]})
    play = landscape(wide_button("button_play", bottom(28, 480, 128), "label_play",
                                 [act("StateLevelsButtonPlay")], icon="icon_play", size=56),
                     {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                      "pos": [-294, 24], "size": [480, 128]})
    return view("view_levels", top_bar("label_levels", back="SetStateMain") +
                [info, credits, grid, play], wide=True)


def loading_view():
    return view("view_loading", wide=True, kids=[
        landscape(plain_text("view_loading_text_level", top(300, 680, 110), "LEVEL 1", 76,
                             WHITE, bold=True), top(150, 600, 110, LEFT)),
        landscape(node("searching", top(450, 240, 240), kids=[
            node("magnifier", centre(170, 170), [image("zoom", preserve=True),
                                                 search_animator()])]),
                  top(280, 240, 240, LEFT)),
        landscape(label("label_loading", top(700, 680, 70), "label_loading", 40, WHITE),
                  top(530, 600, 70, LEFT)),
        landscape(panel("panel_tip", bottom(90, 640, 300), kids=[
            pic("icon", box(28, 24, 64, 64), "icon_hints", "#F2A33A"),
            label("heading", box(104, 24, 500, 64), "label_tip", 36, PLUM, "MiddleLeft", True),
            plain_text("view_loading_text_tip", fill(32, 100, 32, 24), "", 32, PLUM,
                       "UpperLeft"),
        ]), {"pos": [RIGHT, 0], "size": [COL, 340]}),
    ])


def game_picture(p):
    """One picture in its masking scroll view: the image (view_game_image_p), the element that
    takes touches (image_p, tagged GameSurface), the five markers in the picture's local space
    and the miss mark, all in front of the picture."""
    markers = []
    for n in range(1, 6):
        markers.append(node("view_game_hit_%s_%d" % (p, n), centre(96, 96),
                            [image("hit_marker", raycast=True), marker_animator(),
                             {"type": "AnimatorOnEnableState"}], tag="GameDifference"))
    miss = node("view_game_miss_%s" % p, centre(96, 96), [image("miss_marker"), miss_animator()])
    picture = node("view_game_image_%s" % p, centre(720, 510), [image(color=WHITE)], kids=[
        node("image_%s" % p, fill(), [image(color="#FFFFFF00", raycast=True)],
             tag="GameSurface")] + markers + [miss])
    mask = node("view_game_mask_%s_scroll" % p, centre(720, 510),
                [image("white", DIM), {"type": "ScrollRect",
                                       "content": ref("view_game_image_%s" % p),
                                       "horizontal": False, "vertical": False,
                                       "inertia": False, "scrollSensitivity": 0}],
                kids=[picture])
    # The picture keeps its 720 x 510 units inside; its area shows it as large as it can,
    # pushed toward the other picture (the area's pivot), so that the two stand together in
    # the middle. In portrait the two areas share the height between the bars (A above B), in
    # landscape the width (A left of B).
    if p == "a":
        area = {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "pivot": [0.5, 0],
                "offsetMin": [0, 2], "offsetMax": [0, 0]}
        wide = {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [1, 0.5],
                "offsetMin": [0, 0], "offsetMax": [-4, 0]}
    else:
        area = {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "pivot": [0.5, 1],
                "offsetMin": [0, 0], "offsetMax": [0, -2]}
        wide = {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                "offsetMin": [4, 0], "offsetMax": [0, 0]}
    return landscape(node("picture_area_%s" % p, area, [{"type": "FitChildren"}], kids=[mask]),
                     wide)


def game_view():
    lives = []
    for n in range(1, 4):
        r = box(14 + (n - 1) * 62, 8, 56, 56)
        lives += [pic("life_slot_%d" % n, r, "life_lost"), pic("view_game_icon_life_%d" % n, r,
                                                                 "life")]
    hits = []
    for n in range(1, 6):
        r = box(14 + (n - 1) * 60, 8, 56, 56)
        hits += [pic("hit_slot_%d" % n, r, "icon_hit_empty"),
                 pic("view_game_icon_hit_%d" % n, r, "icon_hit", active=False)]
    # Portrait: the icons under the banner's room at the top, the bar at the bottom. Landscape:
    # both in one row under the banner's room, the bar at the left and the icons at the right.
    icons = node("view_game_group_icons",
                 {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                  "pos": [0, -48], "size": [W, 72], "scale": [0.9, 0.9]},
                 kids=[
                     panel("lives", box(12, 0, 206, 72), dark=True, kids=lives),
                     node("view_game_sprite_zoom", box(228, 4, 154, 64), active=False,
                          comps=[image("panel", DARK, sliced=True)], kids=[
                              pic("icon", box(6, 6, 52, 52), "zoom"),
                              # One line whatever the font ("100%"), clear of the pill's
                              # edge.
                              node("view_game_text_zoom", box(58, 0, 86, 64),
                                   [text("0%", 27, WHITE, bold=True, wrap=False)])]),
                     panel("hits", box(392, 0, 316, 72), dark=True, kids=hits),
                 ])
    # The clock's fill grows along its rectangle's height (its upper anchor is the time left),
    # so the bar is a vertical track turned a quarter to lie across the screen, emptying
    # towards the stopwatch.
    bar = node("time_bar", {"pos": [412 - 360, 0], "size": [46, 300], "rotation": -90},
               [image("bar_bg", sliced=True)], kids=[
                   node("view_game_icon_time_fill", fill(3, 3, 3, 3),
                        [image("bar_fill", sliced=True)])])
    group_top = node("view_game_group_top",
                     {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                      "pos": [0, 36], "size": [W, 130], "scale": [0.8, 0.8]},
                     kids=[
                         panel("bar_panel", fill(0, 4, 0, 4), dark=True),
                         round_button("button_pause", box(8, 5, 120, 120), "icon_pause",
                                      [act("SetStatePause")], back=True, small=False),
                         node("view_game_icon_time_animator", box(150, 17, 96, 96),
                              [image("icon_time", preserve=True), clock_animator()]),
                         bar,
                         node("view_game_button_hints", box(592, 5, 120, 120),
                              [image("hint_3", raycast=True, preserve=True),
                               button([act("GameButtonHint")])]),
                     ])
    surface = node("particles_parent_rect", fill(), kids=[
        particles("particles_life", centre(40, 40), "particle_life", burstCount=0,
                  startLifetime=[0.5, 0.9], startSpeed=[160, 360], startSize=[26, 44],
                  gravity=[0, -700], spread=300, direction=90, damping=0.4,
                  sizeOverLife=[1, 0.4], endColor="#FFFFFF00", maxParticles=32),
    ] + [
        # A hint: a burst, then sparkles that keep rising from the place for two seconds, over
        # both pictures; with them rings (white on dark edges, seen on any picture) spread from
        # the place three times.
        dict(particles(name, centre(40, 40), "particle_hint", burstCount=30, duration=2.2,
                       emissionRate=26, startLifetime=[0.9, 1.6], startSpeed=[40, 220],
                       startSize=[36, 80], spread=360, damping=1.4, gravity=[0, 60],
                       sizeOverLife=[1, 0.3], endColor="#FFF3B000", maxParticles=128,
                       withChildren=True),
             children=[particles("particles_hint_ring", centre(40, 40), "particle_hint_ring", burstCount=1,
                                 duration=2.2, emissionRate=1.2, startLifetime=[1.2, 1.2],
                                 startSpeed=[0, 0], startSize=[150, 150],
                                 sizeOverLife=[0.45, 1.25], endColor="#FFFFFF00",
                                 maxParticles=4)])
        for name in ("particles_hint", "particles_hint_other")
    ])
    landscape(group_top, {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                          "pos": [8, -52], "size": [W, 130], "scale": [0.85, 0.85]})
    landscape(icons, {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                      "pos": [-8, -76], "size": [W, 72], "scale": [0.85, 0.85]})
    # The pictures take what the bars leave: the height between them in portrait (on a tall
    # phone the pictures are centred there), the width below them in landscape.
    pictures = landscape(node("pictures", fill(0, 116, 0, 140),
                              kids=[game_picture("a"), game_picture("b")]),
                         fill(8, 170, 8, 8))
    return view("view_game", wide=True, kids=[
        node("view_game_banner_bg", band(0, 48), [image("white", "#1B1726CC")], active=False),
        icons,
        pictures,
        group_top,
        surface,
    ], comps=[{"type": "GameInputController", "logicController": ref("main"),
               "uiController": ref("main"), "canvas": ref("ui_back"),
               "touchPxTolerance": 60, "panTriggerTime": 0.4, "zoomSpeed": 0.25,
               "panSpeed": 0.004}])


def pause_view():
    info = landscape(panel("panel_level", top(150, 680, 480), kids=[
        plain_text("view_pause_text_level", band(10, 64, 24, 24), "LEVEL 1", 44, PLUM,
                   bold=True),
        node("preview_frame", top(78, 412, 292), [image("white", PLUM)], kids=[
            pic("view_pause_sprite_level", fill(3, 3, 3, 3), None, preserve=False)]),
        label("caption", band(378, 36, 24, 24), "label_author", 26, MUTED),
        plain_text("view_pause_text_author", band(414, 50, 24, 24), "", 32, PLUM, bold=True),
    ]), top(140, COL, 480, LEFT))
    controls = top(140, COL, 560, RIGHT)

    def switch(i, field, sprite, op):
        return node(field, top(0, 112, 112, -160 + i * 160),
                    [image(sprite, raycast=True, preserve=True), button([act(op)])],
                    tag=SMALL_BUTTON_TAG)

    resume = landscape(node("view_pause_group_resume", band(650, 620), group(), kids=[
        wide_button("button_resume", top(0, 500, 130), "label_resume",
                    [act("StatePauseButtonResume")], icon="icon_play", size=46),
        node("switches", band(156, 112), kids=[
            switch(0, "view_pause_button_vibration", "switch_vibration_on",
                   "StateSettingsButtonVibration"),
            switch(1, "view_pause_button_sfx", "switch_sfx_on", "StateSettingsButtonSfx"),
            switch(2, "view_pause_button_music", "switch_music_on", "StateSettingsButtonMusic"),
        ]),
        wide_button("button_help", top(298, 500, 110), "label_help", [act("SetStateHelp")],
                    icon="icon_help", size=40, style="teal"),
        wide_button("button_quit", top(428, 500, 110), "label_quit_level",
                    [act("StatePauseButtonBack")], icon="icon_home", size=36, style="red",
                    back=True),
    ]), controls)
    quit_group = landscape(node("view_pause_group_quit", band(650, 620), group(), active=False,
                                kids=[
        landscape(panel("panel", top(20, 640, 400), kids=[
            label("question", band(36, 200, 40, 40), "label_quit_level_question", 40, PLUM,
                  bold=True),
            wide_button("button_yes", bottom(40, 260, 112, -145), "label_yes",
                        [act("StatePauseButtonConfirm")], icon="icon_yes", style="red"),
            wide_button("button_no", bottom(40, 260, 112, 145), "label_no",
                        [act("StatePauseButtonCancel")], icon="icon_no", back=True),
        ]), top(20, 600, 400)),
    ]), json.loads(json.dumps(controls)))
    return view("view_pause", wide=True, kids=[
        landscape(label("title", band(30, 100, 40, 40), "label_pause", 60, WHITE, bold=True),
                  band(20, 100, 40, 40)),
        info, resume, quit_group,
    ])


def medal_group(kind, x):
    return landscape(node("view_win_group_%s" % kind, from_middle(top(610, 210, 240, x)), group(),
                          kids=[
        pic("view_win_icon_medal_%s" % kind, top(0, 170, 170), "medal_%s_gold" % kind),
        label("caption", band(176, 56), "label_medal_%s" % kind, 32, WHITE, bold=True),
    ]), top(150, 210, 240, RIGHT + round(x * 0.8)))


def from_middle(rect):
    """The same rect, measured from the middle of its parent's height rather than its top: on a
    taller screen it keeps its place about the middle, with the rest of the view's content."""
    assert rect["anchorMin"][1] == rect["anchorMax"][1] == 1
    r = dict(rect)
    r["anchorMin"] = [rect["anchorMin"][0], 0.5]
    r["anchorMax"] = [rect["anchorMax"][0], 0.5]
    r["pos"] = [rect["pos"][0], rect["pos"][1] + H / 2]
    return r


def win_view():
    # Portrait: the face, the words and the medals stand about the middle of a tall screen
    # (measured from the middle), the buttons at its bottom.
    stars = landscape(particles("particles_stars", from_middle(top(250, 40, 40)), "particle_star",
                                burstCount=70,
                      duration=1.2, emissionRate=25, startLifetime=[1.2, 2.2],
                      startSpeed=[320, 820], startSize=[26, 56], startRotation=[0, 360],
                      direction=90, spread=150, gravity=[0, -900], damping=0.15,
                      sizeOverLife=[1, 0.6], color=GOLD, endColor="#FFFFFF00",
                      maxParticles=160), top(220, 40, 40, LEFT))
    # The crown sits on the smiley's head; its caption goes under the medals.
    crown_rect = from_middle(top(64, 170, 138, 30))
    crown_rect["rotation"] = -14
    crown_wide = top(24, 150, 122, LEFT + 26)
    crown_wide["rotation"] = -14
    crown = node("view_win_icon_crown", fill(), group(), kids=[
        landscape(node("crown", crown_rect, [image("crown", preserve=True)]), crown_wide),
        landscape(label("caption", from_middle(band(866, 96, 30, 30)), "label_crown", 34, WHITE,
                        bold=True),
                  top(404, COL, 96, RIGHT)),
        landscape(particles("particles_shimmer", from_middle(top(120, 40, 40, 30)),
                            "particle_shimmer",
                            looping=True,
                  duration=1, emissionRate=40, burstCount=12, startLifetime=[0.7, 1.4],
                  startSpeed=[60, 220], startSize=[36, 72], startRotation=[0, 90], spread=360,
                  damping=0.8, sizeOverLife=[0.5, 1.1], endColor="#FFFFFF00",
                  maxParticles=96), top(70, 40, 40, LEFT + 26)),
    ])
    bottom_group = landscape(node("view_win_group_bottom", bottom(40, W, 150), group(), kids=[
        wide_button("button_levels", bottom(20, 332, 120, -174), "label_all_levels",
                    [act("StateWinButtonBack")], icon="icon_levels", size=32, style="teal",
                    back=True),
        wide_button("view_win_button_play", bottom(20, 332, 120, 174), "label_next",
                    [act("StateWinButtonPlay")], icon="icon_next", size=40),
    ]), bottom(20, 680, 150, RIGHT - 30))
    return view("view_win", wide=True, kids=[
        landscape(node("view_win_sprite_face", from_middle(top(150, 220, 220)),
                       [image("smiley_2", preserve=True), bob_animator(period=1.6, rot=5)]),
                  top(100, 200, 200, LEFT)),
        landscape(plain_text("view_win_text_message", from_middle(band(392, 96, 20, 20)), "", 68,
                             WHITE, bold=True), top(320, COL, 96, LEFT)),
        landscape(label("subtitle", from_middle(band(490, 70, 30, 30)), "label_win", 44, WHITE,
                        bold=True),
                  top(420, COL, 70, LEFT)),
        # After a day's puzzle: the days won in a row (the game writes it, or hides it).
        landscape(plain_text("view_win_text_streak", band(968, 56, 30, 30), "", 32, WHITE,
                             bold=True, active=False), top(500, COL, 48, RIGHT)),
        medal_group("lives", -230), medal_group("time", 0), medal_group("hints", 230),
        crown, bottom_group, stars,
    ])


def lose_view():
    # The effects stay above the title: rubbish falls from the top and fades by the heart,
    # grumbles jump from the heart and fall back to it, smoke rises from it.
    # Portrait: measured from the middle, so that on a tall screen they stand about its middle.
    heart = from_middle(top(230, 170, 170))
    return view("view_lose", wide=True, kids=[
        particles("particles_trash_icons", band(-40, 40, 60, 60), "particle_trash_icon_1",
                  duration=1.6, emissionRate=14, burstCount=4, startLifetime=[0.9, 1.3],
                  startSpeed=[40, 140], startSize=[40, 64], startRotation=[0, 360],
                  direction=270, spread=40, gravity=[0, -300], endColor="#FFFFFF00",
                  maxParticles=48),
        landscape(node("broken_heart", heart, [image("life_lost", preserve=True),
                                               bob_animator(period=2.0, rot=4)]),
                  top(170, 170, 170, LEFT)),
        landscape(particles("particles_smoke", from_middle(top(360, 40, 40)), "particle_smoke",
                            burstCount=10,
                  duration=1.4, emissionRate=10, startLifetime=[1.0, 1.8],
                  startSpeed=[60, 140], startSize=[60, 100], direction=90, spread=80,
                  damping=0.6, sizeOverLife=[0.6, 1.4], color="#FFFFFFCC",
                  endColor="#FFFFFF00", maxParticles=40), top(300, 40, 40, LEFT)),
        landscape(particles("particles_trash_symbols", from_middle(top(300, 40, 40)),
                            "particle_trash_symbol_1",
                  burstCount=8, duration=1.2, emissionRate=8, startLifetime=[0.7, 1.1],
                  startSpeed=[200, 360], startSize=[40, 60], startRotation=[-30, 30],
                  direction=90, spread=90, gravity=[0, -260], endColor="#FFFFFF00",
                  maxParticles=40), top(240, 40, 40, LEFT)),
        landscape(label("title", from_middle(band(466, 144, 30, 30)), "label_lose", 56, WHITE,
                        bold=True),
                  top(390, COL, 144, LEFT)),
        landscape(node("view_lose_group_bottom", from_middle(band(700, 540)), group(), kids=[
            wide_button("button_retry", top(40, 520, 124), "label_retry",
                        [act("StateLoseButtonRetry")], icon="icon_retry", size=44),
            wide_button("view_lose_button_skip", top(184, 520, 124), "label_skip",
                        [act("StateLoseButtonSkip")], icon="icon_skip", size=44,
                        style="violet"),
            wide_button("button_levels", top(328, 520, 124), "label_all_levels",
                        [act("StateLoseButtonBack")], icon="icon_levels", size=44,
                        style="teal", back=True),
        ]), top(110, COL, 540, RIGHT)),
    ])


def modal_view():
    # The dialog is a panel in the middle: it fits a landscape canvas as it is.
    return view("view_modal", wide=True, kids=[
        node("view_settings_bg_modal", fill(), [{"type": "CanvasGroup", "alpha": 0.9},
                                                image("white", BACKGROUND_COLORS[FIRST_RUN_COLOR],
                                                      raycast=True)]),
        panel("panel", centre(640, 480, 0, 20), kids=[
            pic("icon", top(-50, 120, 120), "smiley_1"),
            # Room for a notice of some 150 letters (the privacy notice) in any language.
            plain_text("view_modal_text_message", fill(36, 76, 36, 146), "", 34, PLUM,
                       bold=True),
            node("view_modal_group_options", band(340, 112), kids=[
                wide_button("button_yes", top(0, 260, 112, -145), "label_yes",
                            [act("ModalResponse", True)], icon="icon_yes"),
                wide_button("button_no", top(0, 260, 112, 145), "label_no",
                            [act("ModalResponse", False)], icon="icon_no", style="teal",
                            back=True),
            ]),
            node("view_modal_group_nooptions", band(340, 112), active=False, kids=[
                wide_button("button_ok", top(0, 300, 112), "label_ok",
                            [act("ModalResponse", True)], icon="icon_yes", back=True),
            ]),
        ]),
    ])


def promo_overlay():
    """Over everything while the promotional page loads and while it is open."""
    return node("promo_loading_overlay", fill(), [image("white", "#1B1726E6", raycast=True)],
                active=False, kids=[
                    landscape(node("magnifier", top(480, 170, 170),
                                   [image("zoom", preserve=True), search_animator()]),
                              top(200, 170, 170)),
                    landscape(label("label", top(680, 680, 70), "label_loading", 40, WHITE),
                              top(400, 680, 70)),
                ])


def notice():
    """A short line over everything at the top (a storage problem), that takes no touch; the
    presentation sets its term, fades it in and out."""
    return node("view_notice", top(36, 664, 128), group(), active=False, kids=[
        panel("panel", fill(), dark=True),
        pic("icon", box(26, 26, 76, 76), "icon_save"),
        label("view_notice_text_message", fill(122, 10, 26, 10), "notice_store_cannot_save", 26,
              WHITE, align="MiddleLeft"),
    ])


def background():
    """Soft shapes over the camera's colour, so a plain colour reads as a backdrop."""
    blobs = [(-120, 160, 420, "#FFFFFF14"), (560, 80, 300, "#FFFFFF10"),
             (480, 760, 520, "#0000001A"), (-160, 1000, 460, "#FFFFFF0E"),
             (300, 1180, 260, "#0000001F")]
    return node("background", fill(), [image(color="#FFFFFF00")], kids=[
        pic("blob_%d" % i, box(x, y, s, s), "color_cell", c, preserve=False)
        for i, (x, y, s, c) in enumerate(blobs)])


# ---------------------------------------------------------------------------------- main object

def ui_controller_fields():
    f = {"BackgroundColors": BACKGROUND_COLORS}
    for v in ["splash", "main", "settings", "help", "levels", "loading", "game", "pause",
              "win", "lose", "modal"]:
        f["view_" + v] = ref("view_" + v)
    names = [
        "view_main_group_main", "view_main_group_quit", "view_main_button_start",
        "view_main_button_daily", "view_main_text_streak", "view_win_text_streak",
        "view_settings_bg_modal", "view_settings_colors_grid",
        "view_settings_group_reset", "view_settings_group_reset_confirm",
        "view_settings_group_reset_confirmed", "view_settings_button_vibration",
        "view_settings_button_sfx", "view_settings_button_music",
        "view_settings_colors_grid_scroll",
        "view_help_group_top", "view_help_group_1", "view_help_group_2", "view_help_group_3",
        "view_help_group_4", "view_help_text_pages", "view_help_button_l", "view_help_button_r",
        "view_help_button_exit",
        "view_levels_grid", "view_levels_group_info", "view_levels_group_credits",
        "view_levels_text_levels", "view_levels_text_hints", "view_levels_text_level",
        "view_levels_text_author", "view_levels_sprite_level", "view_levels_icon_crown",
        "view_levels_icon_medal_lives", "view_levels_icon_medal_time",
        "view_levels_icon_medal_hints", "view_levels_grid_scroll", "view_levels_text_empty",
        "view_levels_text_missing",
        "view_loading_text_level", "view_loading_text_tip",
        "view_pause_group_resume", "view_pause_group_quit", "view_pause_text_level",
        "view_pause_text_author", "view_pause_sprite_level", "view_pause_button_vibration",
        "view_pause_button_sfx", "view_pause_button_music",
        "view_game_banner_bg", "view_game_group_top", "view_game_group_icons",
        "view_game_mask_a_scroll", "view_game_mask_b_scroll", "view_game_image_a",
        "view_game_image_b",
    ]
    names += ["view_game_icon_hit_%d" % n for n in range(1, 6)]
    names += ["view_game_icon_life_%d" % n for n in range(1, 4)]
    names += ["view_game_button_hints"]
    names += ["view_game_hit_a_%d" % n for n in range(1, 6)]
    names += ["view_game_hit_b_%d" % n for n in range(1, 6)]
    names += ["view_game_miss_a", "view_game_miss_b", "view_game_icon_time_animator",
              "view_game_icon_time_fill", "particles_parent_rect", "particles_life",
              "particles_hint", "view_game_sprite_zoom", "view_game_text_zoom",
              "view_win_group_lives", "view_win_group_time", "view_win_group_hints",
              "view_win_group_bottom", "view_win_text_message", "view_win_sprite_face",
              "view_win_icon_crown", "view_win_icon_medal_lives", "view_win_icon_medal_time",
              "view_win_icon_medal_hints", "particles_stars", "particles_shimmer",
              "view_win_button_play", "view_lose_group_bottom", "particles_smoke",
              "particles_trash_symbols", "particles_trash_icons", "view_lose_button_skip",
              "view_modal_group_options", "view_modal_group_nooptions",
              "view_modal_text_message", "view_notice", "view_notice_text_message"]
    for n in names:
        f[n] = ref(n)
    f["view_settings_bg_main"] = ref("main_camera")
    f["templateSlotUnlocked"] = ref("template_slot_unlocked")
    f["templateSlotLocked"] = ref("template_slot_locked")
    f["templateSlotSelector"] = ref("template_slot_selector")
    f["templateColorSlot"] = ref("template_color_slot")
    f["templateColorSelector"] = ref("template_color_selector")
    f["spriteSmileys"] = ["smiley_%d" % n for n in range(1, 6)]
    for kind in ["Lives", "Time", "Hints"]:
        for grade in ["Null", "Bronze", "Silver", "Gold"]:
            f["spriteMedal%s%s" % (kind, grade)] = "medal_%s_%s" % (kind.lower(), grade.lower())
    for kind, sprite in [("Vibration", "vibration"), ("Sfx", "sfx"), ("Music", "music")]:
        f["spriteButton%sOn" % kind] = "switch_%s_on" % sprite
        f["spriteButton%sOff" % kind] = "switch_%s_off" % sprite
    f.update({"spriteButtonHints3": "hint_3", "spriteButtonHints2": "hint_2",
              "spriteButtonHints1": "hint_1", "spriteButtonHints0": "hint_0",
              "spriteButtonHints": "hint_endless", "markerMinTouchDp": 48})
    # The clock run out.
    f.update({"particles_hint_other": ref("particles_hint_other"),
              "view_game_image_time_bar": ref("time_bar"),
              "spriteTime": "icon_time", "spriteTimeSpent": "icon_time_spent",
              "spriteTimeBar": "bar_bg", "spriteTimeBarSpent": "bar_spent"})
    return f


def audio_controller_fields():
    f = {"clipSongMain": "music_main", "clipLoopShimmer": "loop_shimmer",
         "clipSfxButton": "sfx_button", "clipSfxMiss": "sfx_miss"}
    for n in range(1, 6):
        f["clipSfxHit%d" % n] = "sfx_hit_%d" % n
    f.update({"clipSfxHint": "sfx_hint", "clipSfxClock": "sfx_clock", "clipSfxWin": "sfx_win",
              "clipSfxLose": "sfx_lose", "clipSfxPuff": "sfx_puff", "clipSfxMedal": "sfx_medal",
              "clipSfxCrown": "sfx_crown"})
    return f


def main_object():
    logic = {"type": "LogicController", "gameInputcontroller": ref("view_game"),
             "zoomMultiplier": 1.6, "endlessHints": False, "installHints": 9,
             "durationSplash": 3, "durationLoading": 1.2, "durationGameover": 1,
             "durationGamehintZoomDelay": 0.5, "durationGameoverZoomDelay": 0.5,
             "defaultColor": 0, "firstTimeColor": FIRST_RUN_COLOR,
             "gameMaxTime": 120, "gameMaxTimeMarkA": 0.5, "gameHintsCd": 1}
    ui = {"type": "UiController"}
    ui.update(ui_controller_fields())
    audio = {"type": "AudioController"}
    audio.update(audio_controller_fields())
    return node("main", tag="GameController", comps=[
        logic, ui, {"type": "DataController"}, audio,
        {"type": "PromoController", "loadingOverlay": ref("promo_loading_overlay")},
        {"type": "AdsController"},
        # Music, effects, shimmer: the audio controller takes them in this order.
        {"type": "AudioSource", "loop": True, "volume": 0.55},
        {"type": "AudioSource", "volume": 1.0},
        {"type": "AudioSource", "loop": True, "volume": 0.7},
    ])


def scene():
    # A screen at least 1.3 times as wide as tall (4:3 and wider) is laid out for its width,
    # in 1280 x 720 units (the reference turned); narrower ones in the portrait column.
    canvas = node("ui_back", comps=[{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                                     "referenceResolution": [W, H], "matchMode": "Expand",
                                     "referencePixelsPerUnit": 100, "landscapeAspect": 1.3}],
                  kids=[background(), splash_view(), main_view(), settings_view(), help_view(),
                        levels_view(), loading_view(), game_view(), pause_view(), win_view(),
                        lose_view(), modal_view(), promo_overlay(), notice(), slot_templates()])
    return {"objects": [
        main_object(),
        node("event_system", comps=[{"type": "EventSystem", "pixelDragThreshold": 10},
                                    {"type": "BackButtonController"}]),
        node("main_camera", tag="MainCamera",
             comps=[{"type": "Camera",
                     "backgroundColor": BACKGROUND_COLORS[FIRST_RUN_COLOR]}]),
        canvas,
        # The bridge to the host's native code; it keeps its object across scene loads.
        node("AdsManagerInfo", comps=[{"type": "AdsManagerInfo", "isOpen": True}]),
    ]}


# ---------------------------------------------------------------------------------- resolving

def index_names(objs, prefix, out):
    for o in objs:
        path = prefix + "/" + o["name"]
        out.setdefault(o["name"], []).append(path)
        index_names(o.get("children", []), path, out)


def resolve(value, paths, problems, where):
    if isinstance(value, Ref):
        found = paths.get(str(value), [])
        if len(found) != 1:
            problems.append("%s: reference '%s' names %d objects" % (where, value, len(found)))
            return str(value)
        return found[0]
    if isinstance(value, dict):
        return {k: resolve(v, paths, problems, where) for k, v in value.items()}
    if isinstance(value, list):
        return [resolve(v, paths, problems, where) for v in value]
    return value


def walk_components(objs, fn, prefix=""):
    for o in objs:
        path = prefix + "/" + o["name"]
        for c in o.get("components", []):
            fn(path, c)
        walk_components(o.get("children", []), fn, path)


def check_assets(doc, terms_doc, problems):
    sprites = {os.path.splitext(f)[0] for f in os.listdir(os.path.join(ROOT, "assets", "sprites"))}
    sounds = {os.path.splitext(f)[0] for f in os.listdir(os.path.join(ROOT, "assets", "sounds"))}
    sprite_fields = {"sprite", "pressedSprite", "disabledSprite"}

    def check(path, c):
        for k, v in c.items():
            if (k in sprite_fields or k.startswith("sprite")) and v is not None:
                for s in (v if isinstance(v, list) else [v]):
                    if s not in sprites:
                        problems.append("%s: %s.%s: no sprite '%s'" % (path, c["type"], k, s))
            if k.startswith("clip") and v not in sounds:
                problems.append("%s: %s.%s: no sound '%s'" % (path, c["type"], k, v))
    walk_components(doc["objects"], check)
    languages = terms_doc["languages"]
    for term in sorted(TERMS):
        texts = terms_doc["terms"].get(term)
        if texts is None:
            problems.append("no translation term '%s' in assets/i18n/terms.json" % term)
            continue
        for lang in languages:
            if not texts.get(lang):
                problems.append("term '%s' has no %s text" % (term, lang))


# ---------------------------------------------------------------------------------- known fields

def declared_fields():
    """Component type -> the scene fields its Describe functions declare (a rough reading of
    the C++ sources, good enough to try a scene against a tree that is still growing)."""
    fields, bases = {}, {}
    head = re.compile(r"void\s+(\w+)::Describe\w*\s*\(\s*(?:::)?(?:engine::)?TypeInfo<\s*(\w+)\s*>")
    for folder in ["engine", "ui", "input", "promo", "data", "game", "audio", "i18n"]:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if not f.endswith(".cpp"):
                    continue
                src = open(os.path.join(dirpath, f), encoding="utf-8").read()
                matches = list(head.finditer(src))
                for i, m in enumerate(matches):
                    end = matches[i + 1].start() if i + 1 < len(matches) else len(src)
                    body = src[m.end():end]
                    body = body[:body.find("\n}") + 2] if "\n}" in body else body
                    t = m.group(2)
                    fields.setdefault(t, set()).update(re.findall(r'\.Field\(\s*"(\w+)"', body))
                    for b in re.findall(r"Inherit<\s*(?:engine::)?(\w+)\s*>", body):
                        bases.setdefault(t, set()).add(b)

    def all_fields(t, seen=()):
        out = set(fields.get(t, set()))
        for b in bases.get(t, ()):
            if b not in seen:
                out |= all_fields(b, seen + (t,))
        return out
    return {t: all_fields(t) for t in fields}


def strip_unknown(doc, known, report):
    def prune(objs):
        for o in objs:
            keep = []
            for c in o.get("components", []):
                t = c["type"]
                if t not in known:
                    report.setdefault(t, set()).add("(type)")
                    continue
                for k in list(c):
                    if k not in ("type", "enabled") and k not in known[t]:
                        report.setdefault(t, set()).add(k)
                        del c[k]
                keep.append(c)
            if "components" in o:
                o["components"] = keep
            prune(o.get("children", []))
    prune(doc["objects"])


# ---------------------------------------------------------------------------------- output

def render(doc):
    """JSON with short arrays and leaf objects on one line, everything else indented."""
    def leaf(v):
        if isinstance(v, list):
            return all(not isinstance(e, (dict, list)) for e in v) or all(
                isinstance(e, list) and leaf(e) for e in v)
        if isinstance(v, dict):
            return all(not isinstance(e, (dict, list)) or (isinstance(e, list) and leaf(e))
                       for e in v.values())
        return True

    def out(v, ind):
        pad = "  " * ind
        if isinstance(v, dict) and v:
            one = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
            if leaf(v) and len(one) + len(pad) <= 100:
                return one
            items = ['%s  %s: %s' % (pad, json.dumps(k, ensure_ascii=False), out(e, ind + 1))
                     for k, e in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list) and v:
            one = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
            if leaf(v) and len(one) + len(pad) <= 100:
                return one
            return "[\n" + ",\n".join(pad + "  " + out(e, ind + 1) for e in v) + "\n" + pad + "]"
        return json.dumps(v, ensure_ascii=False)
    return out(doc, 0) + "\n"


def build(known_only=False):
    terms_doc = load_terms()
    doc = scene()
    paths = {}
    index_names(doc["objects"], "", paths)
    problems = []
    doc = {"objects": [resolve(o, paths, problems, "/" + o["name"]) for o in doc["objects"]]}
    check_assets(doc, terms_doc, problems)
    report = {}
    strip_unknown(json.loads(json.dumps(doc)) if not known_only else doc, declared_fields(),
                  report)
    return doc, problems, report


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=OUT, help="where to write (default: the bundled scene)")
    ap.add_argument("--check", action="store_true",
                    help="only compare with the file; exit 1 when it differs")
    ap.add_argument("--known-only", action="store_true",
                    help="leave out fields and types the C++ sources do not declare (trials only)")
    args = ap.parse_args()
    doc, problems, report = build(args.known_only)
    for p in problems:
        print("error: " + p, file=sys.stderr)
    if problems:
        return 1
    for t in sorted(report):
        print("%s %s: %s" % ("left out" if args.known_only else "not declared yet", t,
                             ", ".join(sorted(report[t]))), file=sys.stderr)
    text_out = render(doc)
    if args.check:
        try:
            current = open(args.out, encoding="utf-8").read()
        except OSError:
            current = None
        if current != text_out:
            print("%s is not what %s writes; run it" % (os.path.relpath(args.out, ROOT),
                                                      os.path.relpath(__file__, ROOT)),
                  file=sys.stderr)
            return 1
        return 0
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text_out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
