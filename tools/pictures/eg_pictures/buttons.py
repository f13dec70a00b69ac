"""Round picture buttons shared by every screen, each in a "normal" and a "pressed" look.

A button is a coloured disc on a darker lip; pressed, the disc sinks onto the lip. The icon
says what the button does without words: a play triangle, a house, an eraser, arrows, a cross.
"""

from eg_pictures import style as s

SIZE = 128
OUT = 6.0


def round_button(icon, color, dark, pressed, size=SIZE):
    """SVG of a round button of `size` px holding `icon` (markup drawn in a 128 px box)."""
    k = size / SIZE
    r = 52
    face_y = 68 if pressed else 60
    face = color if not pressed else dark
    body = (s.circle(64, 70, r, dark, OUT)
            + s.circle(64, face_y, r, face, OUT)
            + s.ellipse(64, face_y - 22, 34, 16, s.WHITE, 0, 'fill-opacity="0.3"')
            + s.group(icon, f"translate(0 {face_y - 60})"))
    return s.doc(size, size, s.group(body, f"scale({s.fmt(k)})"))


def play_icon():
    return s.path("M 50,34 L 88,60 L 50,86 Z", s.WHITE, 7)


def home_icon():
    roof = "M 34,62 L 64,36 L 94,62"
    house = "M 42,58 L 42,88 L 86,88 L 86,58 L 64,40 Z"
    door = s.rect(57, 68, 14, 20, 5, s.BERRY, 4)
    return (s.path(house, s.WHITE, 6) + door
            + f'<path d="{roof}" fill="none" stroke="{s.OUTLINE}" stroke-width="9" '
              f'stroke-linecap="round" stroke-linejoin="round"/>')


def arrow_icon(direction):
    """A fat arrow pointing "left" or "right"."""
    d = "M 36,60 L 62,36 L 62,50 L 90,50 L 90,70 L 62,70 L 62,84 Z"
    t = "" if direction == "left" else "translate(128 0) scale(-1 1)"
    return s.group(s.path(d, s.WHITE, 6), t)


def erase_icon():
    block = "M 40,70 L 72,38 L 94,60 L 62,92 Z"
    tip = "M 40,70 L 54,56 L 76,78 L 62,92 Z"
    return (s.path(block, "#ff9fc0", 6) + s.path(tip, s.WHITE, 6)
            + s.line(30, 96, 58, 96, s.OUTLINE, 5))


def close_icon():
    return (s.line(44, 40, 84, 80, s.OUTLINE, 22) + s.line(84, 40, 44, 80, s.OUTLINE, 22)
            + s.line(44, 40, 84, 80, s.WHITE, 10) + s.line(84, 40, 44, 80, s.WHITE, 10))


def info_icon():
    return (s.circle(64, 38, 9, s.WHITE, 5) + s.rect(55, 54, 18, 36, 8, s.WHITE, 5))


BUTTONS = {
    # name: (icon, colour, lip colour, purpose)
    "play": (play_icon, s.LEAF, s.LEAF_DARK, "play: start or resume"),
    "return": (home_icon, s.SUN_DARK, "#c97a10", "return to the garden"),
    "erase": (erase_icon, s.SKY_DARK, "#2f86c4", "erase the drawing"),
    "back": (lambda: arrow_icon("left"), s.GRAPE, s.GRAPE_DARK, "back to the previous page"),
    "next": (lambda: arrow_icon("right"), s.GRAPE, s.GRAPE_DARK, "next page"),
    "close": (close_icon, s.BERRY, s.BERRY_DARK, "close a panel"),
    "credits": (info_icon, "#b07cff", s.GRAPE_DARK, "open the credits panel"),
}


GARDEN_W, GARDEN_H = 512, 192


def garden_button(pressed):
    """The pause screen's "back to the garden" button (512 x 192): a round window on a little
    garden at the left, an arrow home, and a wide leaf-green face from x 250 on, left blank
    for the button's text."""
    lip, face = s.LEAF_DARK, (s.LEAF_DARK if pressed else s.LEAF)
    dy = 10 if pressed else 0
    window_x, window_y, window_r = 92, 88 + dy, 70
    garden = (s.circle(window_x, window_y, window_r, s.SKY, 0)
              + s.circle(window_x + 34, window_y - 36, 16, s.SUN, 4)
              + s.path(f"M {window_x - 70},{window_y + 20} Q {window_x},{window_y - 4} {window_x + 70},{window_y + 14} "
                       f"L {window_x + 70},{window_y + 70} L {window_x - 70},{window_y + 70} Z", s.LEAF, 0)
              + s.rect(window_x - 30, window_y - 18, 12, 34, 4, s.WOOD, 4)
              + s.circle(window_x - 24, window_y - 30, 24, s.LEAF_DARK, 5)
              + s.circle(window_x + 18, window_y + 22, 8, s.BERRY, 3)
              + s.circle(window_x + 18, window_y + 22, 3, s.SUN, 0))
    clip = f'<clipPath id="window"><circle cx="{window_x}" cy="{window_y}" r="{window_r}"/></clipPath>'
    body = (s.rect(8, 26, 496, 158, 79, lip, OUT)
            + s.rect(8, 16 + dy, 496, 158, 79, face, OUT)
            + s.rect(40, 28 + dy, 430, 30, 15, s.WHITE, 0, 'fill-opacity="0.25"')
            + s.group(garden, extra='clip-path="url(#window)"')
            + s.circle(window_x, window_y, window_r, "none", OUT)
            # a homeward arrow under the window, pointing back at the garden
            + s.path(f"M {window_x + 82},{window_y + 7} l 32,-28 l 0,16 l 34,0 l 0,24 l -34,0 l 0,16 Z",
                     s.WHITE, 5))
    return s.doc(GARDEN_W, GARDEN_H, body, clip)


def pictures():
    """Every shared button, normal and pressed."""
    found = []
    for state in ("normal", "pressed"):
        found.append((f"assets/UI/Buttons/garden_return_{state}.png", garden_button(state == "pressed"),
                      f"button ({state}): back to the garden (pause screen's resume, text at the right)"))
    for name, (icon, color, dark, purpose) in BUTTONS.items():
        for state in ("normal", "pressed"):
            found.append((f"assets/UI/Buttons/{name}_{state}.png",
                          round_button(icon(), color, dark, state == "pressed"),
                          f"button ({state}): {purpose}"))
    return found
