"""The garden's screen-space pictures: the joystick, the backpack and the mini-game menu."""

import json
import math

from eg_pictures import style as s
from eg_pictures import buttons

OUT = 6.0


def joystick_ring():
    """The joystick's ring (256 px): a see-through disc with four arrow marks."""
    arrows = ""
    for angle in (0, 90, 180, 270):
        arrows += s.group(s.path("M 116,40 L 128,26 L 140,40 Z", s.WHITE, 5),
                          f"rotate({angle} 128 128)")
    body = (s.circle(128, 128, 118, s.WHITE, OUT, 'fill-opacity="0.35"')
            + s.circle(128, 128, 78, s.WHITE, 0, 'fill-opacity="0.25"')
            + f'<circle cx="128" cy="128" r="78" fill="none" stroke="{s.OUTLINE}" '
              f'stroke-width="4" stroke-dasharray="10 12" stroke-linecap="round" '
              f'stroke-opacity="0.6"/>' + arrows)
    return s.doc(256, 256, body)


def joystick_knob():
    """The knob (112 px): a shiny ball to push around."""
    body = (s.circle(56, 60, 46, s.SUN_DARK, OUT) + s.circle(56, 54, 46, s.SUN, OUT)
            + s.ellipse(44, 38, 18, 11, s.WHITE, 0, 'fill-opacity="0.6" '
                                                     'transform="rotate(-25 44 38)"'))
    return s.doc(112, 112, body)


def backpack(open_amount):
    """A backpack (192 px) whose flap opens by `open_amount` from 0 (shut) to 1 (wide open)."""
    body_color, dark = "#ff8a3d", "#d9601c"
    straps = s.outlined_stroke("M 56,70 C 30,72 30,150 52,160", dark, 7, 4.5)
    handle = s.outlined_stroke("M 76,54 C 76,30 116,30 116,54", dark, 8, 4.5)
    bag = s.rect(50, 52, 92, 120, 30, body_color, OUT)
    pocket = s.rect(64, 116, 64, 44, 14, dark, OUT * 0.8) + s.circle(96, 126, 5, s.SUN, 3)
    inside = ""
    if open_amount > 0:
        depth = 24 * open_amount
        inside = (s.ellipse(96, 62, 40, 4 + depth * 0.5, "#7a3a12", OUT * 0.8)
                  + s.circle(80, 60 - depth * 0.8, 11, s.BERRY, 4)
                  + s.rect(94, 44 - depth, 22, 28, 5, s.SKY, 4)
                  + s.path(s.star_path(122, 58 - depth * 0.6, 12, 5.5), s.SUN, 4))
    # The flap swings back over the top edge: seen from the front it shortens, then shows its
    # inside above the bag.
    fold = math.cos(math.radians(165 * open_amount))
    flap_shape = "M 50,60 L 142,60 L 142,90 C 142,104 126,110 96,110 C 66,110 50,104 50,90 Z"
    flap_markup = s.path(flap_shape, body_color if fold > 0 else dark, OUT / max(abs(fold), 0.4))
    if fold > 0:
        flap_markup += s.rect(88, 92, 16, 18, 5, s.SUN, 4 / max(fold, 0.4))
    flap = s.group(flap_markup, f"translate(0 60) scale(1 {s.fmt(fold if abs(fold) > 0.05 else 0.05)}) "
                                f"translate(0 -60)")
    shadow = s.ellipse(96, 176, 56, 9, s.SHADOW, 0, 'fill-opacity="0.18"')
    if fold > 0:
        order = shadow + straps + handle + bag + pocket + inside + flap
    else:
        order = shadow + straps + handle + flap + bag + pocket + inside
    return s.doc(192, 192, order)


def backpack_button(pressed):
    """The round button under the backpack (192 px): sky blue in a white halo, so that it
    stands out on grass and on the sandy paths alike."""
    disc = buttons.round_button("", s.SKY, s.SKY_DARK, pressed, size=192)
    halo = s.circle(96, 100, 90, s.WHITE, 0, 'fill-opacity="0.85"')
    return disc.replace('viewBox="0 0 192 192">', 'viewBox="0 0 192 192">' + halo, 1)


def menu_panel():
    """The mini-game menu's panel (720 x 220): a friendly tray for the five icons."""
    body = (s.rect(8, 22, 704, 190, 48, "#3f9a2c", OUT)
            + s.rect(8, 10, 704, 190, 48, "#fff3c4", OUT)
            + s.rect(26, 28, 668, 154, 34, "#ffe08a", 0, 'fill-opacity="0.6"')
            + "".join(s.circle(72 + i * 144, 104, 62, s.WHITE, 0, 'fill-opacity="0.55"')
                      for i in range(5)))
    return s.doc(720, 220, body)


def _numbers_icon():
    return (s.text(64, 80, "123", 44, s.WHITE, 9))


def _letters_icon():
    return (s.text(64, 80, "ABC", 42, s.WHITE, 9))


def _da_rode_icon():
    return (s.rect(34, 30, 60, 34, 10, s.PAPER, 5)
            + s.text(64, 56, "1+2", 24, s.OUTLINE)
            + s.path("M 56,70 L 72,70 L 64,80 Z", s.WHITE, 4)
            + s.rect(30, 86, 68, 10, 5, s.BERRY, 4))


def _scroll_icon():
    return (s.rect(40, 34, 48, 60, 6, s.PAPER, 5)
            + s.rect(32, 26, 64, 16, 8, s.PAPER_DARK, 5)
            + s.rect(32, 86, 64, 16, 8, s.PAPER_DARK, 5)
            + "".join(s.line(50, y, 78, y, s.WOOD, 4) for y in (52, 62, 72))
            + s.path("M 64,56 C 58,48 48,54 54,62 L 64,72 L 74,62 C 80,54 70,48 64,56 Z",
                     s.BERRY, 0))


def _compass_icon():
    needle_n = "M 64,28 L 76,62 L 52,62 Z"
    needle_s = "M 64,96 L 76,62 L 52,62 Z"
    return (s.circle(64, 62, 38, s.WHITE, 5)
            + s.path(needle_n, s.BERRY, 4) + s.path(needle_s, s.SKY, 4)
            + s.circle(64, 62, 6, s.SUN, 3))


MENU_ICONS = {
    # button node name: (icon, colour, lip, purpose)
    "one_two_three": (_numbers_icon, s.SKY_DARK, "#2f86c4", "numbers lesson"),
    "abc": (_letters_icon, s.BERRY, s.BERRY_DARK, "alphabet lesson"),
    "ez": (_da_rode_icon, s.LEAF, s.LEAF_DARK, "DA Rode arithmetic game"),
    "scroll": (_scroll_icon, s.GRAPE, s.GRAPE_DARK, "scripture reader"),
    "compass": (_compass_icon, "#2ec4b6", "#1d8f85", "pause screen (choose another friend)"),
}

BACKPACK_FRAMES = 4


def ghost_finger():
    """A hand with its index finger pointing up (160 x 200), the fingertip at the top middle:
    the world's hint of how to walk, drawn faint over a joystick ring."""
    finger = s.rect(60, 12, 40, 110, 20, s.WHITE, OUT)
    palm = s.path("M 44,96 Q 40,80 56,80 L 124,80 Q 140,80 138,100 L 134,150 "
                  "Q 130,190 88,190 Q 50,190 46,150 Z", s.WHITE, OUT)
    knuckles = "".join(s.path(f"M {x},82 q 12,-14 24,0", "none", 5) for x in (100, 120))
    thumb = s.path("M 48,120 Q 20,110 22,132 Q 26,150 52,152 Z", s.WHITE, OUT)
    nail = s.rect(68, 20, 24, 22, 10, "#ffe3ec", 0)
    return s.doc(160, 200, palm + thumb + finger + nail + knuckles)


def pictures():
    found = [
        ("assets/UI/Joystick/outer_joystick.png", joystick_ring(), "joystick ring"),
        ("assets/UI/Joystick/inner_joystick.png", joystick_knob(), "joystick knob"),
        ("assets/UI/Joystick/ghost_finger.png", ghost_finger(), "the walking hint's finger"),
        ("assets/UI/MiniGame_Selection/menu_panel.png", menu_panel(), "mini-game menu panel"),
    ]
    for i in range(BACKPACK_FRAMES):
        t = i / (BACKPACK_FRAMES - 1)
        found.append((f"assets/UI/Backpack/open_{i}.png", backpack(t),
                      f"backpack animation \"open\" frame {i}"))
        found.append((f"assets/UI/Backpack/close_{i}.png", backpack(1 - t),
                      f"backpack animation \"close\" frame {i}"))
    for state in ("normal", "pressed"):
        found.append((f"assets/UI/Backpack/backpack_button_{state}.png",
                      backpack_button(state == "pressed"), f"backpack button ({state})"))
        for name, (icon, color, dark, purpose) in MENU_ICONS.items():
            found.append((f"assets/UI/MiniGame_Selection/{name}_button_{state}.png",
                          buttons.round_button(icon(), color, dark, state == "pressed"),
                          f"mini-game menu button ({state}): {purpose}"))
    return found


def data_files():
    """The backpack's animation list ("open" and "close" play once)."""
    animations = {name: {"fps": 10, "loop": False,
                         "frames": [f"assets/UI/Backpack/{name}_{i}.png"
                                    for i in range(BACKPACK_FRAMES)]}
                  for name in ("open", "close")}
    return [("assets/UI/Backpack/animations.json",
             json.dumps({"animations": animations}, indent=1) + "\n")]
