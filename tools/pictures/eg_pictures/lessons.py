"""Pictures of the tracing lessons: the reading strip's scroll, the tracing pad, the two
lesson logos and the language faces EN and ES."""

from eg_pictures import buttons
from eg_pictures import style as s

OUT = 7.0


def scroll_strip():
    """The scroll framing the reading strip (720 x 200): plain paper between two rolls."""
    roll = (s.rect(-22, -96, 44, 192, 20, s.PAPER_DARK, OUT)
            + s.rect(-12, -88, 10, 176, 5, s.WHITE, 0, 'fill-opacity="0.5"')
            + s.rect(-14, -112, 28, 24, 10, s.WOOD, OUT * 0.8)
            + s.rect(-14, 88, 28, 24, 10, s.WOOD, OUT * 0.8))
    body = (s.rect(40, 34, 640, 140, 10, s.OUTLINE, 0, 'fill-opacity="0.2"')
            + s.rect(40, 26, 640, 140, 10, s.PAPER, OUT)
            + s.line(56, 44, 664, 44, s.PAPER_DARK, 4) + s.line(56, 148, 664, 148, s.PAPER_DARK, 4)
            + s.group(roll, "translate(44 96) scale(0.8)")
            + s.group(roll, "translate(676 96) scale(0.8)"))
    return s.doc(720, 200, body)


# The pad pictures, tallest first: the lesson picks the tallest that fits the screen between
# its buttons. Each has the same 40 px wooden frame around its paper.
PADS = (
    ("assets/UI/Lessons/tracing_pad.png", 640, 640),
    ("assets/UI/Lessons/tracing_pad_4x3.png", 640, 480),
    ("assets/UI/Lessons/tracing_pad_2x1.png", 800, 400),
    ("assets/UI/Lessons/tracing_pad_3x1.png", 960, 320),
    ("assets/UI/Lessons/tracing_pad_4x1.png", 1280, 320),
)


def tracing_pad(width=640, height=640):
    """The tracing pad: a light board in a wooden frame with writing lines (top line, dashed
    middle line, red base line), as many rows as the board is tall."""
    rows = max(1, int((height - 80) // 240))
    pitch = (height - 80) / rows
    guide = ""
    for row in range(rows):
        top = 40 + pitch * row + (pitch - 140) / 2
        guide += s.line(70, top, width - 70, top, "#9cc9f0", 5)
        guide += s.line(70, top + 70, width - 70, top + 70, "#9cc9f0", 4, 'stroke-dasharray="18 16"')
        guide += s.line(70, top + 140, width - 70, top + 140, "#f29bb0", 5)
    pencil = s.group(s.rect(-12, -70, 24, 110, 6, s.SUN, 5)
                     + s.path("M -12,40 L 12,40 L 0,66 Z", "#ffd7b0", 5)
                     + s.path("M -4,58 L 4,58 L 0,66 Z", s.OUTLINE, 0)
                     + s.rect(-12, -84, 24, 18, 6, "#ff9fc0", 5),
                     f"translate({width - 54} {height - 74}) rotate(35)")
    body = (s.rect(8, 20, width - 16, height - 28, 48, s.OUTLINE, 0, 'fill-opacity="0.25"')
            + s.rect(8, 8, width - 16, height - 28, 48, s.WOOD, OUT)
            + s.rect(40, 40, width - 80, height - 92, 28, "#fffdf6", OUT)
            + guide + pencil
            + "".join(s.circle(x, y, 7, s.WOOD_DARK, 0) for x, y in
                      ((24, 24), (width - 24, 24), (24, height - 36), (width - 24, height - 36))))
    return s.doc(width, height, body)


def _logo(text_spans, width=600, height=200):
    body = (s.rect(20, 34, width - 40, height - 48, 60, s.OUTLINE, 0, 'fill-opacity="0.2"')
            + s.rect(20, 22, width - 40, height - 48, 60, "#fff3c4", OUT)
            + s.text(width / 2, 138, text_spans, 112, s.WHITE, 18)
            + s.path(s.star_path(58, 40, 26, 12), s.SUN, 6)
            + s.path(s.star_path(width - 58, 160, 22, 10), s.SUN, 6))
    return s.doc(width, height, body)


def _spans(text, colors):
    return "".join(f'<tspan fill="{colors[i % len(colors)]}">{ch}</tspan>'
                   for i, ch in enumerate(text))


def abc_logo():
    """The alphabet lesson's logo (600 x 200)."""
    return _logo(_spans("ABC", [s.BERRY, s.SKY_DARK, s.LEAF_DARK]))


def numbers_logo():
    """The numbers lesson's logo (600 x 200)."""
    return _logo(_spans("123", [s.SUN_DARK, s.GRAPE, s.BERRY]))


def language_face(label, color, dark):
    """A round language badge (128 px) reading `label`; not a flag."""
    icon = s.text(64, 78, label, 46, s.WHITE, 9)
    return buttons.round_button(icon, color, dark, False)


def pictures():
    return [
        ("assets/UI/Lessons/scroll_strip.png", scroll_strip(), "scroll picture framing the reading strip"),
        *[(path, tracing_pad(w, h), f"tracing pad (\"Touch_Scroll\"), {w} x {h}") for path, w, h in PADS],
        ("assets/UI/Lessons/abc_logo.png", abc_logo(), "alphabet lesson logo"),
        ("assets/UI/Lessons/numbers_logo.png", numbers_logo(), "numbers lesson logo"),
        ("assets/UI/Game_Icons/EN.png", language_face("EN", s.SKY_DARK, "#2f86c4"),
         "language button face: English"),
        ("assets/UI/Game_Icons/ES.png", language_face("ES", s.BERRY, s.BERRY_DARK),
         "language button face: Spanish"),
    ]
