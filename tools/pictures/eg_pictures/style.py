"""Shared look of every picture: palette, outline widths and small SVG building blocks.

One place for the colours and strokes keeps all pictures in the same bright, thick-outlined
style. Every helper returns SVG markup as text.
"""

OUTLINE = "#2d1e3e"      # dark plum: softer than black, still strong against every colour
WHITE = "#ffffff"
CHEEK = "#ff6f91"
SHADOW = "#2d1e3e"

# Element colours: base, light (highlight), dark (shading and limbs).
ELEMENTS = {
    "fire": {"base": "#ff7a2e", "light": "#ffd23f", "dark": "#e0461e"},
    "water": {"base": "#3fa9f5", "light": "#bfe6ff", "dark": "#1f7fd1"},
    "earth": {"base": "#c08552", "light": "#e8b98a", "dark": "#8d5a33"},
    "air": {"base": "#d6f2ff", "light": "#ffffff", "dark": "#7cc3ea"},
}

# Interface colours.
SUN = "#ffd23f"
SUN_DARK = "#f5a623"
LEAF = "#6cc644"
LEAF_DARK = "#3f9a2c"
SKY = "#8fd6ff"
SKY_DARK = "#4fb3ea"
BERRY = "#ff5a6e"
BERRY_DARK = "#d93650"
GRAPE = "#9b6cff"
GRAPE_DARK = "#6f44d6"
PAPER = "#fff6dc"
PAPER_DARK = "#f0d9a0"
WOOD = "#c98a4b"
WOOD_DARK = "#94592a"
STONE = "#b8bcc8"
STONE_DARK = "#7d8294"

FONT = "Andika"


def doc(width, height, body, defs=""):
    """A whole SVG document of `width` x `height` pixels."""
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{defs_block}{body}</svg>\n')


def fmt(value):
    """Short, stable text for a number (no '-0', at most two decimals)."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def outline_attrs(width):
    """Stroke attributes of the dark outline."""
    return (f'stroke="{OUTLINE}" stroke-width="{fmt(width)}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def path(d, fill, stroke_width=0, extra=""):
    """A filled path, outlined when `stroke_width` > 0."""
    stroke = outline_attrs(stroke_width) if stroke_width > 0 else 'stroke="none"'
    return f'<path d="{d}" fill="{fill}" {stroke} {extra}/>'


def circle(cx, cy, r, fill, stroke_width=0, extra=""):
    """A filled circle, outlined when `stroke_width` > 0."""
    stroke = outline_attrs(stroke_width) if stroke_width > 0 else 'stroke="none"'
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}" {stroke} '
            f'{extra}/>')


def ellipse(cx, cy, rx, ry, fill, stroke_width=0, extra=""):
    """A filled ellipse, outlined when `stroke_width` > 0."""
    stroke = outline_attrs(stroke_width) if stroke_width > 0 else 'stroke="none"'
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f'fill="{fill}" {stroke} {extra}/>')


def rect(x, y, w, h, r, fill, stroke_width=0, extra=""):
    """A rounded rectangle, outlined when `stroke_width` > 0."""
    stroke = outline_attrs(stroke_width) if stroke_width > 0 else 'stroke="none"'
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
            f'rx="{fmt(r)}" fill="{fill}" {stroke} {extra}/>')


def line(x1, y1, x2, y2, color, width, extra=""):
    """A straight stroke with round caps."""
    return (f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
            f'stroke="{color}" stroke-width="{fmt(width)}" stroke-linecap="round" {extra}/>')


def limb(points, color, width, outline):
    """A rounded limb along `points`: a dark stroke under a coloured one, so it looks outlined."""
    d = "M " + " L ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(width + 2 * outline)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def text(x, y, content, size, fill, stroke_width=0, anchor="middle", weight="bold", extra=""):
    """Text in the game's font; a dark outline is painted under the fill when asked."""
    stroke = ""
    if stroke_width > 0:
        stroke = (f'stroke="{OUTLINE}" stroke-width="{fmt(stroke_width)}" '
                  f'stroke-linejoin="round" paint-order="stroke"')
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{FONT}" font-weight="{weight}" '
            f'font-size="{fmt(size)}" text-anchor="{anchor}" fill="{fill}" {stroke} {extra}>'
            f'{content}</text>')


def group(body, transform="", extra=""):
    """A group, optionally transformed."""
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{body}</g>"


def star_path(cx, cy, r_out, r_in, points=5, rotation=-90.0):
    """Path data of a rounded-looking star (round joins do the rounding)."""
    import math
    coords = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / points)
        coords.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M " + " L ".join(f"{fmt(x)},{fmt(y)}" for x, y in coords) + " Z"


def eye(cx, cy, rx, ry, look_x=0.0, look_y=0.0, stroke_width=3.0):
    """A big friendly eye: white, a large dark pupil looking toward (look_x, look_y), a shine."""
    pr = min(rx, ry) * 0.72
    px = cx + look_x * (rx - pr) * 0.9
    py = cy + look_y * (ry - pr) * 0.9
    return (ellipse(cx, cy, rx, ry, WHITE, stroke_width)
            + ellipse(px, py, pr, pr * 1.08, OUTLINE)
            + circle(px + pr * 0.35, py - pr * 0.4, pr * 0.38, WHITE)
            + circle(px - pr * 0.35, py + pr * 0.42, pr * 0.16, WHITE))


def closed_eye(cx, cy, rx, stroke_width=3.0):
    """A happy closed eye (an upward arc), for blinks and laughs."""
    return (f'<path d="M {fmt(cx - rx)},{fmt(cy + 2)} Q {fmt(cx)},{fmt(cy - rx)} '
            f'{fmt(cx + rx)},{fmt(cy + 2)}" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="{fmt(stroke_width * 1.3)}" stroke-linecap="round"/>')


def smile(cx, cy, width, stroke_width=3.0, open_mouth=False):
    """A smile centred at (cx, cy); an open, laughing mouth when `open_mouth`."""
    w = width / 2
    if open_mouth:
        d = (f"M {fmt(cx - w)},{fmt(cy - w * 0.2)} Q {fmt(cx)},{fmt(cy - w * 0.05)} "
             f"{fmt(cx + w)},{fmt(cy - w * 0.2)} Q {fmt(cx + w * 0.8)},{fmt(cy + w * 1.1)} "
             f"{fmt(cx)},{fmt(cy + w * 1.1)} Q {fmt(cx - w * 0.8)},{fmt(cy + w * 1.1)} "
             f"{fmt(cx - w)},{fmt(cy - w * 0.2)} Z")
        tongue = ellipse(cx, cy + w * 0.75, w * 0.45, w * 0.28, "#ff8fa3")
        return (f'<path d="{d}" fill="#7a2340" stroke="{OUTLINE}" stroke-width="{fmt(stroke_width)}" '
                f'stroke-linejoin="round"/>' + tongue)
    return (f'<path d="M {fmt(cx - w)},{fmt(cy)} Q {fmt(cx)},{fmt(cy + w * 0.9)} '
            f'{fmt(cx + w)},{fmt(cy)}" fill="none" stroke="{OUTLINE}" '
            f'stroke-width="{fmt(stroke_width * 1.2)}" stroke-linecap="round"/>')


def ground_shadow(cx, cy, rx, ry):
    """A soft shadow under a figure standing on the ground."""
    return ellipse(cx, cy, rx, ry, SHADOW, 0, 'fill-opacity="0.18"')


def outlined_stroke(d, color, width, outline):
    """A coloured stroke along path data `d` with a dark outline around it."""
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(width + 2 * outline)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def dashed_rect(x, y, w, h, r, color, width, dash):
    """An unfilled rounded rectangle with a dashed stroke of `color`."""
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
            f'fill="none" stroke="{color}" stroke-width="{fmt(width)}" stroke-dasharray="{dash}" '
            f'stroke-linecap="round"/>')
