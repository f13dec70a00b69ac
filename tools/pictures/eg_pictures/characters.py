"""The four element characters: garden animations (idle, walk, run) and selection figures.

Every figure is the same round body with big eyes, stubby arms and feet; the element gives
the body its shape and colour (a flame, a droplet, a pebble with a sprout, a cloud). Garden
frames face right (the game mirrors them); selection frames look at the child and wave.
"""

import json
import math

from eg_pictures import style as s

WORLD_W, WORLD_H = 160, 192        # garden frame, drawn at 4 px per world unit
UI_SIZE = 256                      # selection figure frame, the same for all four
OUT = 5.0                          # outline width in a garden frame

ANIMATIONS = {                     # name: (frames, frames per second)
    "idle": (4, 5),
    "walk": (6, 10),
    "run": (6, 14),
}
UI_FRAMES, UI_FPS = 4, 6

NAMES = {"fire": "Fire", "water": "Water", "earth": "Earth", "air": "Air"}


# --- body outlines, in body coordinates: centre (0, 0), bottom at y = 56 ------------------

def _fire_body(p):
    tip = 7 * math.sin(p)
    return (f"M {s.fmt(tip)},-76 C {s.fmt(tip + 10)},-52 50,-40 50,6 C 50,38 28,56 0,56 "
            f"C -28,56 -50,38 -50,6 C -50,-18 -38,-30 -32,-50 C -24,-34 -16,-30 -12,-36 "
            f"C -12,-52 {s.fmt(tip - 6)},-62 {s.fmt(tip)},-76 Z")


def _water_body(p):
    tip = 3 * math.sin(p)
    return (f"M {s.fmt(tip)},-74 C {s.fmt(tip + 10)},-50 50,-22 50,12 C 50,40 28,56 0,56 "
            f"C -28,56 -50,40 -50,12 C -50,-22 {s.fmt(tip - 10)},-50 {s.fmt(tip)},-74 Z")


def _earth_body(p):
    return ("M -46,-24 C -44,-48 -18,-54 4,-52 C 30,-50 50,-40 50,-12 L 52,26 "
            "C 52,48 30,56 0,56 C -30,56 -52,48 -52,26 L -50,0 C -50,-10 -48,-18 -46,-24 Z")


def _air_circles(p):
    puff = 1.5 * math.sin(p)
    return [(0, 4, 44), (-34, 24, 26 + puff), (34, 24, 26 - puff), (-24, -28, 24 - puff),
            (18, -34, 28 + puff), (0, 36, 22)]


def _body_shape_markup(element, p, fill, stroke):
    """The body as markup: one path, or for air a union of circles."""
    if element == "air":
        circles = _air_circles(p)
        if stroke:
            return "".join(s.circle(x, y, r, s.OUTLINE, 0) .replace('stroke="none"',
                           f'stroke="{s.OUTLINE}" stroke-width="{s.fmt(2 * OUT)}"')
                           for x, y, r in circles)
        return "".join(s.circle(x, y, r, fill) for x, y, r in circles)
    d = {"fire": _fire_body, "water": _water_body, "earth": _earth_body}[element](p)
    if stroke:
        return s.path(d, s.OUTLINE, 2 * OUT)
    return s.path(d, fill)


def _details(element, p, c):
    """Element markings drawn on the body, under the face."""
    if element == "fire":
        core = ("M 6,-22 C 14,-8 32,4 32,22 C 32,38 20,48 6,48 C -10,48 -24,38 -24,24 "
                "C -24,8 0,0 6,-22 Z")
        return s.path(core, c["light"]) + s.ellipse(-30, -6, 5, 9, "#ffe79a", 0,
                                                    'transform="rotate(20 -30 -6)"')
    if element == "water":
        return (s.ellipse(-28, 4, 7, 15, c["light"], 0, 'transform="rotate(20 -28 4)"')
                + s.circle(-20, -22, 4.5, c["light"]))
    if element == "earth":
        return (s.ellipse(-30, -26, 7, 5, c["light"]) + s.ellipse(-38, 30, 5, 4, c["light"])
                + s.ellipse(34, -34, 5, 3.5, c["light"]))
    swirl = 'M -30,-30 C -36,-40 -20,-46 -14,-36 C -10,-28 -22,-22 -26,-30'
    return (f'<path d="{swirl}" fill="none" stroke="{c["dark"]}" stroke-width="4" '
            f'stroke-linecap="round"/>')


def _top_decoration(element, p, c):
    """Parts that stick out of the body (the sprout of earth), drawn over the outline."""
    if element == "air":
        curl = 4 * math.sin(p)
        d = (f"M 14,-58 C {s.fmt(10 + curl)},-82 {s.fmt(40 + curl)},-84 {s.fmt(38 + curl)},-66 "
             f"C {s.fmt(36 + curl)},-56 {s.fmt(24 + curl)},-58 {s.fmt(26 + curl)},-66")
        return (f'<path d="{d}" fill="none" stroke="{s.OUTLINE}" stroke-width="{s.fmt(8 + 2 * OUT)}" '
                f'stroke-linecap="round"/>'
                f'<path d="{d}" fill="none" stroke="{c["base"]}" stroke-width="8" '
                f'stroke-linecap="round"/>')
    if element != "earth":
        return ""
    sway = 4 * math.sin(p)
    stem = f"M 4,-50 Q {s.fmt(4 + sway * 0.5)},-62 {s.fmt(4 + sway)},-70"
    tip_x = 4 + sway
    leaf_r = (f"M {s.fmt(tip_x)},-70 C {s.fmt(tip_x + 8)},-86 {s.fmt(tip_x + 26)},-84 "
              f"{s.fmt(tip_x + 28)},-76 C {s.fmt(tip_x + 22)},-66 {s.fmt(tip_x + 8)},-64 "
              f"{s.fmt(tip_x)},-70 Z")
    leaf_l = (f"M {s.fmt(tip_x)},-70 C {s.fmt(tip_x - 6)},-82 {s.fmt(tip_x - 22)},-82 "
              f"{s.fmt(tip_x - 24)},-74 C {s.fmt(tip_x - 18)},-64 {s.fmt(tip_x - 6)},-64 "
              f"{s.fmt(tip_x)},-70 Z")
    return (f'<path d="{stem}" fill="none" stroke="{s.OUTLINE}" stroke-width="10" '
            f'stroke-linecap="round"/>'
            f'<path d="{stem}" fill="none" stroke="{s.LEAF_DARK}" stroke-width="4" '
            f'stroke-linecap="round"/>'
            + s.path(leaf_r, s.LEAF, OUT * 0.8) + s.path(leaf_l, s.LEAF, OUT * 0.8))


def _face(front, mood, blink=False):
    """Eyes, cheeks and mouth; `front` looks at the child, else the face turns right."""
    if front:
        eyes = [(-17, -8), (17, -8)]
        look = (0.0, 0.15)
        mouth_x, cheeks = 0, [(-33, 14), (33, 14)]
    else:
        eyes = [(2, -8), (30, -8)]
        look = (0.65, 0.05)
        mouth_x, cheeks = 18, [(-12, 15), (43, 14)]
    markup = "".join(s.ellipse(x, y, 8, 5, s.CHEEK, 0, 'fill-opacity="0.75"')
                     for x, y in cheeks)
    for x, y in eyes:
        markup += (s.closed_eye(x, y, 10, 3.2) if blink else
                   s.eye(x, y, 12, 15, look[0], look[1], 3.2))
    markup += s.smile(mouth_x, 16, 20 if mood != "run" else 18, 3.2, open_mouth=mood != "idle")
    return markup


def _arm(side, angle_deg, c, length=20):
    """One stubby arm, in body coordinates; `side` -1 is the left of the picture."""
    shoulder = (side * 42, 14)
    a = math.radians(angle_deg)
    hand = (shoulder[0] + side * length * math.sin(a), shoulder[1] + length * math.cos(a))
    return (s.limb([shoulder, hand], c["dark"], 12, OUT * 0.9)
            + s.circle(hand[0], hand[1], 8.5, c["dark"], OUT * 0.9))


def _body(element, p, c, front, mood, arms, blink=False, clip_id="body"):
    """The whole body in body coordinates: arms, shape, shading, markings, face."""
    shape = _body_shape_markup(element, p, c["base"], False)
    clip = f'<clipPath id="{clip_id}">{shape}</clipPath>'
    back_arm, front_arm = arms
    shade = s.ellipse(24, 54, 66, 30, c["dark"], 0, 'fill-opacity="0.35"')
    shine = s.ellipse(-22, -30, 12, 7, s.WHITE, 0,
                      'fill-opacity="0.55" transform="rotate(-35 -22 -30)"')
    return (clip.join(["<defs>", "</defs>"])
            + _arm(-1, back_arm, c)
            + _body_shape_markup(element, p, c["base"], True)
            + shape
            + f'<g clip-path="url(#{clip_id})">{shade}{_details(element, p, c)}{shine}</g>'
            + _top_decoration(element, p, c)
            + _face(front, mood, blink)
            + _arm(1, front_arm, c))


def _foot(x, y, c, width=15):
    return s.ellipse(x, y, width, 10, c["dark"], OUT * 0.9)


def _speed_lines(p):
    shift = 6 * math.sin(p)
    lines = [(8, 96, 30), (2, 118, 28), (10, 140, 22)]
    return "".join(s.line(x + shift, y, x + shift + length, y, s.OUTLINE, 4,
                          'stroke-opacity="0.35"') for x, y, length in lines)


def world_frame(element, animation, index):
    """SVG of one garden frame (160 x 192, facing right)."""
    c = s.ELEMENTS[element]
    count = ANIMATIONS[animation][0]
    p = 2 * math.pi * index / count
    ground = 170
    if animation == "idle":
        sx, sy = 1 - 0.03 * math.sin(p), 1 + 0.04 * math.sin(p)
        bob, lean, stride, lift = 0.0, 0.0, 0.0, 0.0
        arms = (25 + 6 * math.sin(p), 25 + 6 * math.sin(p))
        mood = "idle"
    elif animation == "walk":
        sx, sy = 1 + 0.02 * math.cos(2 * p), 1 - 0.03 * math.cos(2 * p)
        bob, lean, stride, lift = -3 * math.cos(2 * p), 4.0, 13.0, 7.0
        arms = (25 + 30 * math.sin(p), 25 - 30 * math.sin(p))
        mood = "walk"
    else:
        sx, sy = 1 + 0.03 * math.cos(2 * p), 1 - 0.05 * math.cos(2 * p)
        bob, lean, stride, lift = -6 * math.cos(2 * p) - 3, 10.0, 20.0, 11.0
        arms = (35 + 50 * math.sin(p), 35 - 50 * math.sin(p))
        mood = "run"
    foot_a = (80 - 18 + stride * math.sin(p), ground - lift * max(0.0, math.cos(p)))
    foot_b = (80 + 20 - stride * math.sin(p), ground - lift * max(0.0, -math.cos(p)))
    body_y = ground - 6 + bob
    transform = (f"translate(80 {s.fmt(body_y)}) rotate({s.fmt(lean)}) "
                 f"scale({s.fmt(sx * 0.92)} {s.fmt(sy * 0.92)}) translate(0 -56)")
    shadow_rx = 42 - (3 if animation == "run" and bob < -5 else 0)
    body = (s.ground_shadow(82, ground + 10, shadow_rx, 9)
            + (_speed_lines(p) if animation == "run" else "")
            + _foot(*foot_a, c) + _foot(*foot_b, c)
            + s.group(_body(element, p, c, False, mood, arms), transform))
    return s.doc(WORLD_W, WORLD_H, body)


def ui_frame(element, index):
    """SVG of one selection frame (256 x 256): the figure bounces, looks at the child, waves."""
    return s.doc(UI_SIZE, UI_SIZE, ui_figure(element, index))


def ui_figure(element, index, clip_id="body"):
    """Markup of the waving figure in a 256 px box; `clip_id` must be unique in its document."""
    c = s.ELEMENTS[element]
    p = 2 * math.pi * index / UI_FRAMES
    bob = -8 * (0.5 - 0.5 * math.cos(p))
    wave = 150 + 25 * math.sin(p)
    ground = 222
    transform = f"translate(128 {s.fmt(ground - 10 + bob)}) scale(1.45) translate(0 -56)"
    body = (s.ground_shadow(128, ground + 12, 60, 11)
            + s.ellipse(128 - 28, ground, 20, 12, c["dark"], OUT * 1.2)
            + s.ellipse(128 + 28, ground, 20, 12, c["dark"], OUT * 1.2)
            + s.group(_body(element, p, c, True, "wave", (20, wave), clip_id=clip_id), transform))
    return body


def world_frame_path(element, animation, index):
    return f"assets/Characters/{NAMES[element]}/{animation}_{index}.png"


def ui_frame_path(element, index):
    return f"assets/UI/Characters_Selection/{element}_ui_{index}.png"


def pictures():
    """Every frame of the four characters."""
    found = []
    for element in NAMES:
        for animation, (count, _) in ANIMATIONS.items():
            for i in range(count):
                found.append((world_frame_path(element, animation, i),
                              world_frame(element, animation, i),
                              f"{element} character, garden animation \"{animation}\" frame {i}"))
        for i in range(UI_FRAMES):
            found.append((ui_frame_path(element, i), ui_frame(element, i),
                          f"\"{element}_ui\" selection figure, animation \"default\" frame {i}"))
    return found


def data_files():
    """One animation list per character (frames in order, speed, loop) for the scenes."""
    files = []
    for element, folder in NAMES.items():
        animations = {
            name: {"fps": fps, "loop": True,
                   "frames": [world_frame_path(element, name, i) for i in range(count)]}
            for name, (count, fps) in ANIMATIONS.items()
        }
        files.append((f"assets/Characters/{folder}/animations.json",
                      json.dumps({"animations": animations, "scale": 0.25}, indent=1) + "\n"))
        ui = {"default": {"fps": UI_FPS, "loop": True,
                          "frames": [ui_frame_path(element, i) for i in range(UI_FRAMES)]}}
        files.append((f"assets/UI/Characters_Selection/{element}_ui.json",
                      json.dumps({"animations": ui}, indent=1) + "\n"))
    return files
