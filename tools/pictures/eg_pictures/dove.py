"""The dove that keeps the child company: "idle" (hovering, small flaps) and "flying"."""

import json
import math

from eg_pictures import style as s

W, H = 128, 128       # frame, drawn at 4 px per world unit like the characters
OUT = 4.5
ANIMATIONS = {"idle": (4, 6), "flying": (4, 10)}
BODY, WING, BEAK = "#ffffff", "#e6ecff", "#ffb02e"


def _wing(angle, front):
    """A rounded wing hinged at the shoulder, pointing back; positive `angle` lifts it."""
    d = ("M 6,0 C -4,-16 -34,-22 -52,-14 C -46,-9 -48,-5 -44,-2 C -48,2 -44,6 -38,6 "
         "C -38,10 -32,12 -26,11 C -18,14 -4,12 6,8 Z")
    feathers = s.line(-14, 2, -34, -2, "#b9c6f0", 3) + s.line(-12, -6, -36, -10, "#b9c6f0", 3)
    shoulder = (62, 62) if front else (70, 58)
    return s.group(s.path(d, WING if front else "#cfd8f7", OUT) + feathers,
                   f"translate({shoulder[0]} {shoulder[1]}) rotate({s.fmt(angle)})")


def frame(animation, index):
    """SVG of one dove frame, facing right."""
    return s.doc(W, H, figure(animation, index))


def figure(animation, index):
    """Markup of one dove frame in a 128 px box."""
    count = ANIMATIONS[animation][0]
    p = 2 * math.pi * index / count
    if animation == "idle":
        bob, flap = 3 * math.sin(p), 8 + 12 * math.sin(p)
    else:
        bob, flap = 5 * math.sin(p + 1), 10 + 55 * math.sin(p)
    body = ("M 30,70 C 30,50 48,40 66,42 C 74,30 96,28 100,46 C 104,58 96,70 90,76 "
            "C 84,90 62,96 46,92 C 38,90 30,86 22,80 L 10,84 C 12,76 16,72 22,70 Z")
    tail = "M 28,74 L 8,66 L 12,80 L 4,88 L 28,86 Z"
    beak = "M 100,46 L 114,50 L 100,56 Z"
    markup = (s.ellipse(62, 118, 26, 5, s.SHADOW, 0, 'fill-opacity="0.15"')
              + s.group(_wing(flap + 12, False)
                        + s.path(tail, "#dde5ff", OUT)
                        + s.path(body, BODY, OUT)
                        + s.path(beak, BEAK, OUT * 0.8)
                        + s.eye(88, 46, 6.5, 7.5, 0.6, 0.0, 2.5)
                        + s.ellipse(84, 60, 5, 3, s.CHEEK, 0, 'fill-opacity="0.7"')
                        + _wing(flap, True),
                        f"translate(4 {s.fmt(bob - 6)}) translate(64 64) scale(1.04) "
                        f"translate(-64 -64)"))
    return markup


def frame_path(animation, index):
    return f"assets/Characters/Dove/{animation}_{index}.png"


def pictures():
    return [(frame_path(a, i), frame(a, i), f"dove animation \"{a}\" frame {i}")
            for a, (count, _) in ANIMATIONS.items() for i in range(count)]


def data_files():
    animations = {a: {"fps": fps, "loop": True,
                      "frames": [frame_path(a, i) for i in range(count)]}
                  for a, (count, fps) in ANIMATIONS.items()}
    return [("assets/Characters/Dove/animations.json",
             json.dumps({"animations": animations, "scale": 0.25}, indent=1) + "\n")]
