"""Pictures of DA Rode: logo, equation block, answer button, hearts, score badge, the line,
the results panel, the difficulty button and the level pictures. Play and return use the
shared buttons."""

from eg_pictures import buttons
from eg_pictures import style as s

OUT = 7.0


def logo():
    """The DA Rode logo (600 x 220): its name on a sign with plus and minus blocks."""
    spans = ('<tspan fill="#ff5a6e">D</tspan><tspan fill="#4fb3ea">A</tspan> '
             '<tspan fill="#6cc644">R</tspan><tspan fill="#f5a623">o</tspan>'
             '<tspan fill="#9b6cff">d</tspan><tspan fill="#ff5a6e">e</tspan>')
    sign = (s.rect(30, 46, 540, 150, 60, s.OUTLINE, 0, 'fill-opacity="0.2"')
            + s.rect(30, 34, 540, 150, 60, "#fff3c4", OUT))

    def block(x, y, symbol, color, angle):
        return s.group(s.rect(-34, -34, 68, 68, 16, color, OUT)
                       + s.text(0, 20, symbol, 64, s.WHITE, 10), f"translate({x} {y}) rotate({angle})")
    body = (sign + s.text(300, 150, spans, 110, s.WHITE, 18)
            + block(52, 48, "+", s.LEAF, -12) + block(548, 176, "-", s.BERRY, 10))
    return s.doc(600, 220, body)


def equation_block():
    """The falling equation block (320 x 128); its label writes the sum on it."""
    body = (s.rect(8, 18, 304, 102, 30, s.SKY_DARK, OUT)
            + s.rect(8, 8, 304, 102, 30, "#e8f6ff", OUT)
            + s.rect(24, 20, 272, 14, 7, s.WHITE, 0, 'fill-opacity="0.9"')
            + s.path(s.star_path(34, 88, 12, 5.5), s.SUN, 4)
            + s.path(s.star_path(286, 88, 12, 5.5), s.SUN, 4))
    return s.doc(320, 128, body)


def equation_block_active():
    """The falling sum's plate (320 x 128): white with a strong outline and a sunny rim, so that
    the sum to answer stands out from the two waiting on pale blue."""
    body = (s.rect(8, 18, 304, 102, 30, s.SUN_DARK, OUT)
            + s.rect(8, 8, 304, 102, 30, s.SUN, OUT)
            + s.rect(20, 18, 280, 82, 22, s.WHITE, OUT * 0.6)
            + s.path(s.star_path(34, 88, 10, 4.5), s.SUN_DARK, 3)
            + s.path(s.star_path(286, 88, 10, 4.5), s.SUN_DARK, 3))
    return s.doc(320, 128, body)


def answer_button(pressed):
    """An answer button (160 px): a sunny tile; its label writes the number."""
    dy = 10 if pressed else 0
    face = s.SUN if not pressed else s.SUN_DARK
    body = (s.rect(10, 24, 140, 128, 36, "#c97a10", OUT)
            + s.rect(10, 10 + dy, 140, 128, 36, face, OUT)
            + s.ellipse(80, 36 + dy, 48, 12, s.WHITE, 0, 'fill-opacity="0.45"'))
    return s.doc(160, 160, body)


HEART = ("M 48,82 C 24,66 8,52 8,34 C 8,20 18,10 31,10 C 39,10 45,14 48,21 "
         "C 51,14 57,10 65,10 C 78,10 88,20 88,34 C 88,52 72,66 48,82 Z")


CRACK = "M 48,21 L 40,38 L 54,50 L 42,64 L 48,82"


def heart(full):
    """A heart (96 px): red when the life is left; gone, a dark grey heart broken in two."""
    if full:
        body = (s.path(HEART, s.BERRY, OUT, 'transform="translate(0 4)"')
                + s.ellipse(30, 32, 10, 7, s.WHITE, 0, 'fill-opacity="0.7" '
                                                       'transform="rotate(-30 30 32)"'))
    else:
        # The two halves pulled apart along the crack, so that it reads broken from afar.
        clip = ('<clipPath id="left"><path d="M 0,0 L 48,0 L 48,21 L 40,38 L 54,50 L 42,64 L 48,82 '
                'L 48,96 L 0,96 Z"/></clipPath>'
                '<clipPath id="right"><path d="M 96,0 L 48,0 L 48,21 L 40,38 L 54,50 L 42,64 L 48,82 '
                'L 48,96 L 96,96 Z"/></clipPath>')
        half = s.path(HEART, s.STONE_DARK, OUT)
        body = (s.group(s.group(half, extra='clip-path="url(#left)"'), "translate(-5 6) rotate(-6 48 50)")
                + s.group(s.group(half, extra='clip-path="url(#right)"'), "translate(5 6) rotate(6 48 50)"))
        return s.doc(96, 96, body, clip)
    return s.doc(96, 96, body)


def score_badge():
    """The score badge (240 x 120): a star on a ribbon; its label writes the score."""
    body = (s.rect(36, 28, 196, 80, 40, s.OUTLINE, 0, 'fill-opacity="0.2"')
            + s.rect(36, 20, 196, 80, 40, s.GRAPE, OUT)
            + s.rect(84, 32, 132, 56, 28, "#f3edff", OUT * 0.7)
            + s.path(s.star_path(56, 60, 50, 24), s.SUN, OUT))
    return s.doc(240, 120, body)


def collision_line():
    """The line the sums must not reach (720 x 24): a red and white rope."""
    stripes = "".join(s.rect(x, 6, 24, 12, 0, s.WHITE, 0) for x in range(24, 700, 48))
    body = (s.rect(4, 4, 712, 16, 8, s.BERRY, 0)
            + f'<clipPath id="rope"><rect x="4" y="4" width="712" height="16" rx="8"/></clipPath>'
            + f'<g clip-path="url(#rope)">{stripes}</g>'
            + s.rect(4, 4, 712, 16, 8, "none", 4))
    return s.doc(720, 24, body)


def results_panel():
    """The results panel (720 x 980): a trophy over a paper panel for the score table."""
    trophy = (s.path("M 300,60 L 420,60 L 414,120 C 410,150 390,166 360,166 C 330,166 310,150 306,120 Z",
                     s.SUN, OUT)
              + s.outlined_stroke("M 302,76 C 266,76 266,126 312,126", s.SUN, 8, 4)
              + s.outlined_stroke("M 418,76 C 454,76 454,126 408,126", s.SUN, 8, 4)
              + s.rect(346, 164, 28, 24, 4, s.SUN_DARK, OUT * 0.8)
              + s.rect(318, 186, 84, 22, 8, s.WOOD, OUT * 0.8)
              + s.path(s.star_path(360, 106, 22, 10), s.WHITE, 4))
    body = (s.rect(10, 72, 700, 900, 56, s.OUTLINE, 0, 'fill-opacity="0.25"')
            + s.rect(10, 60, 700, 900, 56, "#eaf7ff", OUT)
            + s.rect(40, 240, 640, 690, 32, s.WHITE, OUT * 0.6)
            + trophy)
    return s.doc(720, 980, body)


LEVEL_W, LEVEL_H = 320, 64


def level_stars(level):
    """A level's picture (320 x 64): `level` of five stars lit, the rest grey, so that a child
    who cannot read sees how hard it is."""
    body = ""
    for i in range(5):
        lit = i < level
        body += s.path(s.star_path(32 + i * 64, 34, 28, 13), s.SUN if lit else "#d9d4e4", 5 if lit else 4)
    return s.doc(LEVEL_W, LEVEL_H, body)


def difficulty_icon():
    """Three stars rising from left to right: easy to hard."""
    return (s.path(s.star_path(36, 78, 13, 6), s.WHITE, 4)
            + s.path(s.star_path(62, 62, 17, 8), s.WHITE, 4)
            + s.path(s.star_path(92, 44, 22, 10), s.SUN, 5))


def pictures():
    found = [
        ("assets/UI/DA_Rode/logo.png", logo(), "DA Rode logo"),
        ("assets/UI/DA_Rode/equation_block.png", equation_block(), "equation block background (a waiting sum)"),
        ("assets/UI/DA_Rode/equation_block_active.png", equation_block_active(), "the falling sum's plate"),
        ("assets/UI/DA_Rode/heart_full.png", heart(True), "a life left (full heart)"),
        ("assets/UI/DA_Rode/heart_empty.png", heart(False), "a life lost (empty heart)"),
        ("assets/UI/DA_Rode/score_badge.png", score_badge(), "score badge (\"score_background\")"),
        ("assets/UI/DA_Rode/collision_line.png", collision_line(), "the line the sums fall to"),
        ("assets/UI/DA_Rode/results_panel.png", results_panel(), "results panel (\"game_modal\")"),
    ]
    for state in ("normal", "pressed"):
        found.append((f"assets/UI/DA_Rode/answer_button_{state}.png",
                      answer_button(state == "pressed"), f"answer button ({state})"))
        found.append((f"assets/UI/DA_Rode/difficulty_{state}.png",
                      buttons.round_button(difficulty_icon(), s.GRAPE, s.GRAPE_DARK, state == "pressed"),
                      f"difficulty button ({state}): opens the chooser of levels"))
    for level in range(1, 6):
        found.append((f"assets/UI/DA_Rode/level_{level}.png", level_stars(level),
                      f"difficulty level {level} of 5 (stars)"))
    return found
