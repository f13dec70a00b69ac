"""Boot and main menu pictures: splash panels, logo, avatar banner, information area, footer,
the credits panel and the character selection buttons."""

import math

from eg_pictures import characters, dove
from eg_pictures import style as s

OUT = 7.0
ELEMENT_ORDER = ["fire", "water", "earth", "air"]
CARD_COLORS = {  # selection button: face, lip
    "fire": ("#ffd9b8", "#f09a5a"),
    "water": ("#cdeaff", "#6fb8ec"),
    "earth": ("#d9f2c2", "#86c25a"),
    "air": ("#e6defd", "#a995ec"),
}


def _hills(width, top, color, dark):
    """Two rounded hills along the bottom, from y = `top` down to the bottom edge."""
    w = width
    return (s.path(f"M -20,{top + 30} C {w * 0.2},{top - 40} {w * 0.5},{top - 20} "
                   f"{w + 20},{top + 70} L {w + 20},900 L -20,900 Z", dark, OUT)
            + s.path(f"M -20,{top + 110} C {w * 0.35},{top + 10} {w * 0.7},{top - 30} "
                     f"{w + 20},{top + 30} L {w + 20},900 L -20,900 Z", color, OUT))


def _sun(cx, cy, r):
    rays = "".join(s.group(s.rect(cx - 7, cy - r - 30, 14, 22, 7, s.SUN, 5),
                           f"rotate({a} {cx} {cy})") for a in range(0, 360, 45))
    return (rays + s.circle(cx, cy, r, s.SUN, OUT)
            + s.closed_eye(cx - r * 0.32, cy - r * 0.1, r * 0.16, 4)
            + s.closed_eye(cx + r * 0.32, cy - r * 0.1, r * 0.16, 4)
            + s.smile(cx, cy + r * 0.25, r * 0.5, 4))


def _flower(cx, cy, r, petal):
    petals = "".join(s.circle(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)),
                              r * 0.75, petal, 4) for a in range(0, 360, 72))
    return (s.line(cx, cy + r, cx, cy + r * 3.2, s.LEAF_DARK, 6) + petals
            + s.circle(cx, cy, r * 0.7, s.SUN, 4))


def _panel(width, height, color, inner):
    return (s.rect(6, 14, width - 12, height - 20, 56, s.OUTLINE, 0, 'fill-opacity="0.25"')
            + s.rect(6, 6, width - 12, height - 20, 56, color, OUT)
            + f'<clipPath id="panel"><rect x="10" y="10" width="{width - 20}" '
              f'height="{height - 28}" rx="52"/></clipPath>'
            + f'<g clip-path="url(#panel)">{inner}</g>'
            + s.rect(6, 6, width - 12, height - 20, 56, "none", OUT))


def splash_garden():
    """First splash panel: the garden waking up, with a sprout in a flower pot."""
    sprout = (s.outlined_stroke("M 320,420 C 320,360 316,320 320,280", s.LEAF_DARK, 12, 5)
              + s.path("M 320,300 C 300,250 240,240 214,268 C 240,304 290,314 320,300 Z", s.LEAF, OUT)
              + s.path("M 320,290 C 350,230 420,226 440,258 C 410,296 356,306 320,290 Z", s.LEAF, OUT)
              + s.path("M 240,410 L 400,410 L 380,520 C 378,532 368,540 356,540 L 284,540 "
                       "C 272,540 262,532 260,520 Z", "#e8784a", OUT)
              + s.rect(226, 392, 188, 40, 16, "#ff9a66", OUT)
              + s.path("M 290,470 C 296,456 312,458 320,470 C 328,458 344,456 350,470 "
                       "C 356,488 334,500 320,510 C 306,500 284,488 290,470 Z", s.BERRY, 4))
    inner = (s.rect(0, 0, 640, 640, 0, s.SKY) + _sun(500, 130, 62)
             + _hills(640, 470, s.LEAF, "#58b336")
             + _flower(90, 520, 16, s.BERRY) + _flower(560, 540, 16, s.GRAPE) + sprout)
    return s.doc(640, 640, _panel(640, 640, s.SKY, inner))


def splash_friends():
    """Second splash panel: the four friends waving on a hill."""
    figures = ""
    for i, element in enumerate(ELEMENT_ORDER):
        x = 20 + i * 150
        y = 230 + (20 if i in (1, 2) else 0)
        figures += s.group(characters.ui_figure(element, i % 4, clip_id=f"splash_{element}"),
                           f"translate({x} {y}) scale(0.62)")
    inner = (s.rect(0, 0, 640, 640, 0, "#ffe9a8")
             + "".join(s.circle(x, y, r, s.WHITE, 0, 'fill-opacity="0.6"')
                       for x, y, r in ((120, 120, 40), (170, 110, 50), (220, 130, 36),
                                       (460, 90, 34), (500, 80, 44), (540, 96, 30)))
             + _hills(640, 420, s.LEAF, "#58b336") + figures
             + s.path(s.star_path(320, 130, 44, 20), s.SUN, OUT)
             + s.path(s.star_path(250, 190, 20, 9), s.BERRY, 5)
             + s.path(s.star_path(392, 190, 20, 9), s.SKY_DARK, 5))
    return s.doc(640, 640, _panel(640, 640, "#ffe9a8", inner))


def _block(x, y, label, color, angle):
    return s.group(s.rect(-56, -56, 112, 112, 22, color, OUT)
                   + s.text(0, 26, label, 78, s.WHITE, 12),
                   f"translate({x} {y}) rotate({angle})")


def splash_learn():
    """Third splash panel: the dove bringing letter and number blocks."""
    inner = (s.rect(0, 0, 640, 640, 0, "#e3d9ff")
             + _hills(640, 500, s.LEAF, "#58b336")
             + _block(160, 470, "A", s.BERRY, -8) + _block(300, 480, "1", s.SKY_DARK, 6)
             + _block(230, 360, "B", s.SUN_DARK, 4) + _block(440, 470, "2", s.LEAF_DARK, -5)
             + s.group(dove.figure("flying", 1), "translate(330 60) scale(2.2)")
             + _flower(560, 560, 14, s.BERRY) + _flower(70, 580, 14, s.SUN_DARK))
    return s.doc(640, 640, _panel(640, 640, "#e3d9ff", inner))


def logo():
    """The game's logo, "Element Garden" (720 x 320)."""
    letters = "Element"
    colors = [s.ELEMENTS["fire"]["base"], s.ELEMENTS["water"]["base"], "#8bc34a",
              "#b07cff", s.ELEMENTS["fire"]["base"], s.ELEMENTS["water"]["base"], "#8bc34a"]
    spans = "".join(f'<tspan fill="{c}">{ch}</tspan>' for ch, c in zip(letters, colors))
    leaf = (s.path("M 40,60 C 50,16 100,6 120,26 C 106,62 70,74 40,60 Z", s.LEAF, 6)
            + s.path("M 36,64 C 16,30 -20,30 -30,48 C -12,72 16,76 36,64 Z", s.LEAF, 6))
    body = (s.group(s.text(360, 140, spans, 132, s.WHITE, 20), "")
            + s.text(360, 290, "Garden", 150, s.LEAF, 20)
            + s.group(leaf, "translate(44 34) scale(0.7)")
            + s.path(s.star_path(676, 60, 28, 12), s.SUN, 6))
    return s.doc(720, 320, body)


def _pointing_hand(x, y, scale, angle=0):
    """A cartoon hand pointing down with its index finger."""
    hand = (s.rect(-30, -40, 60, 56, 24, "#ffd7b0", OUT)
            + s.rect(-10, 0, 22, 60, 11, "#ffd7b0", OUT)
            + s.line(-18, -8, -18, 6, s.OUTLINE, 4) + s.line(2, -10, 2, 2, s.OUTLINE, 4)
            + s.rect(-40, -70, 80, 34, 12, s.SKY_DARK, OUT))
    return s.group(hand, f"translate({x} {y}) rotate({angle}) scale({scale})")


def avatar_banner():
    """The banner over the character buttons (720 x 200): four friends waving, hands pointing
    down at the buttons: pick one."""
    ribbon = ("M 40,40 L 680,40 L 700,100 L 680,160 L 40,160 L 20,100 Z")
    figures = "".join(s.group(characters.ui_figure(e, 1, clip_id=f"banner_{e}"),
                              f"translate({150 + i * 110} 30) scale(0.55)")
                      for i, e in enumerate(ELEMENT_ORDER))
    body = (s.path("M 40,50 L 680,50 L 700,110 L 680,170 L 40,170 L 20,110 Z", s.OUTLINE, 0,
                   'fill-opacity="0.25"')
            + s.path(ribbon, "#fff3c4", OUT) + figures
            + _pointing_hand(80, 96, 0.95, -10) + _pointing_hand(640, 96, 0.95, 10))
    return s.doc(720, 200, body)


def info_area():
    """The information area (720 x 220): tap a friend, then play in the garden."""
    tap = (s.circle(150, 150, 46, s.WHITE, 5, 'fill-opacity="0.7"')
           + s.circle(150, 150, 70, "none", 4, 'stroke-dasharray="12 12"')
           + _pointing_hand(150, 96, 1.0))
    figure = s.group(characters.ui_figure("water", 0, clip_id="info_water"),
                     "translate(240 30) scale(0.62)")
    arrow = s.path("M 420,96 L 480,96 L 480,72 L 530,110 L 480,148 L 480,124 L 420,124 Z",
                   s.SUN, OUT)
    tree = (s.rect(600, 110, 24, 60, 8, s.WOOD, 5)
            + s.circle(612, 90, 48, s.LEAF, OUT) + s.circle(594, 80, 10, s.BERRY, 4)
            + s.circle(632, 100, 10, s.BERRY, 4) + _flower(560, 160, 10, s.GRAPE)
            + _flower(670, 166, 10, s.BERRY))
    body = (s.rect(6, 6, 708, 208, 48, "#eaf7ff", OUT) + tap + figure + arrow + tree)
    return s.doc(720, 220, body)


# The footer's band repeats this many times: a screen much wider than tall (landscape, the
# 240 x 320 phone) then shows it whole in height instead of cutting the flowers' tops off.
FOOTER_PERIODS = 4


def footer():
    """The footer (4 x 750 x 140): grass, flowers and stones along the bottom of the menu, a
    band that repeats seamlessly; a portrait phone shows about one period of it."""
    period, height = 750, 140
    # One period of the grass's edge, as cubic segments; it ends as it starts (y 80, rising
    # gently), so the periods join without a kink.
    wave = ((30, 74, 120, 90, 190, 80), (260, 70, 320, 96, 390, 86), (470, 74, 540, 94, 610, 82),
            (670, 72, 720, 86, 750, 80))
    edge = "M 0,80 " + " ".join(
        "C {},{} {},{} {},{}".format(x1 + k * period, y1, x2 + k * period, y2, x3 + k * period, y3)
        for k in range(FOOTER_PERIODS) for x1, y1, x2, y2, x3, y3 in wave)
    width = period * FOOTER_PERIODS
    grass = edge + f" L {width},{height} L 0,{height} Z"
    flowers = stones = blades = ""
    for k in range(FOOTER_PERIODS):
        o = k * period
        flowers += "".join(_flower(x + o, y, 11, c) for x, y, c in
                           ((60, 58, s.BERRY), (170, 72, s.SUN_DARK), (300, 54, s.GRAPE),
                            (450, 70, s.BERRY), (590, 56, s.SKY_DARK), (700, 74, s.SUN_DARK)))
        stones += s.ellipse(240 + o, 118, 26, 12, s.STONE, 5) + s.ellipse(520 + o, 122, 20, 10, s.STONE, 5)
        blades += "".join(s.path(f"M {x},100 L {x + 8},84 L {x + 16},100", s.LEAF_DARK, 0)
                          for x in range(30 + o, 740 + o, 90))
    return s.doc(width, height, flowers + s.path(grass, s.LEAF, OUT) + stones + blades)


CREDITS = [
    ("Letters", ["Andika, by SIL International", "SIL Open Font License 1.1"]),
    ("Sounds and music", ["made for this game by the project,", "synthesised by computer"]),
    ("Voices", ["eSpeak NG speech synthesis", "GNU GPL version 3 or later"]),
    ("Scripture", ["World English Bible, public domain", "Reina-Valera 1909, public domain"]),
    ("Element Garden", ["free software: GNU General Public", "License, version 3 or later"]),
]


def credits_panel():
    """The credits panel (720 x 1120) with the works the game uses and their licences."""
    rows = ""
    y = 250
    icons = [s.BERRY, s.SKY_DARK, s.SUN_DARK, s.GRAPE, s.LEAF_DARK]
    for (title, lines), color in zip(CREDITS, icons):
        rows += s.path(s.star_path(84, y - 14, 22, 10), color, 5)
        rows += s.text(124, y, title, 44, color, 10, anchor="start")
        for i, content in enumerate(lines):
            rows += s.text(124, y + 50 + i * 42, content, 32, s.OUTLINE, 0, anchor="start",
                           weight="normal")
        y += 170
    body = (s.rect(10, 22, 700, 1090, 56, s.OUTLINE, 0, 'fill-opacity="0.25"')
            + s.rect(10, 10, 700, 1090, 56, s.PAPER, OUT)
            + s.rect(34, 34, 652, 1042, 40, "none", 4, 'stroke-dasharray="14 12"')
            + s.text(360, 150, "Thank you!", 88, s.SUN, 16)
            + s.path("M 330,178 C 320,166 302,172 310,188 L 330,206 L 350,188 "
                     "C 358,172 340,166 330,178 Z", s.BERRY, 4)
            + s.path("M 390,178 C 380,166 362,172 370,188 L 390,206 L 410,188 "
                     "C 418,172 400,166 390,178 Z", s.BERRY, 4)
            + rows)
    return s.doc(720, 1120, body)


def selection_button(element, pressed):
    """A character selection button (300 px): a soft card in the element's colour."""
    face, lip = CARD_COLORS[element]
    dy = 10 if pressed else 0
    body = (s.rect(12, 24, 276, 264, 52, lip, OUT)
            + s.rect(12, 12 + dy, 276, 264, 52, lip if pressed else face, OUT)
            + s.ellipse(150, 60 + dy, 100, 26, s.WHITE, 0, 'fill-opacity="0.45"'))
    return s.doc(300, 300, body)


def pictures():
    found = [
        ("assets/UI/Splash/splash_garden.png", splash_garden(), "boot splash panel 1 of 3"),
        ("assets/UI/Splash/splash_friends.png", splash_friends(), "boot splash panel 2 of 3"),
        ("assets/UI/Splash/splash_learn.png", splash_learn(), "boot splash panel 3 of 3"),
        ("assets/UI/Main_Menu/logo.png", logo(), "game logo \"Element Garden\""),
        ("assets/UI/Main_Menu/avatar_banner.png", avatar_banner(),
         "avatar banner over the character buttons (also the pause screen's banner)"),
        ("assets/UI/Main_Menu/info_area.png", info_area(), "information area: tap a friend, play"),
        ("assets/UI/Main_Menu/footer.png", footer(), "main menu footer"),
        ("assets/UI/Main_Menu/credits_panel.png", credits_panel(), "credits panel picture"),
    ]
    for element in ELEMENT_ORDER:
        for state in ("normal", "pressed"):
            found.append((f"assets/UI/Characters_Selection/{element}_button_{state}.png",
                          selection_button(element, state == "pressed"),
                          f"\"{element}_button\" selection button ({state})"))
    return found
