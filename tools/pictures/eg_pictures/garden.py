"""The garden: a tile set atlas of 64 px tiles and the garden laid out on it.

Tiles are drawn at 4 px per world unit, so a cell is 16 world units wide. Water and path are
"blob" terrains: each cell's tile depends on which of its eight neighbours share the terrain,
so shores and path edges join smoothly, inner corners included. Hedges and fences join their
four direct neighbours. Trees are 3 x 3 cells. The layout fills the dove's exploring box,
keeps the start points on open ground and makes solid what a child expects to be solid.
"""

import json
import math
import random

from eg_pictures import style as s

TILE = 64                  # pixels of one tile in the atlas
CELL = 16                  # world units of one cell (TILE at 4 px per world unit)
COLUMNS = 8                # tiles per atlas row
ORIGIN = (-592, -464)      # world position of the top-left corner of cell (0, 0)
WIDTH, HEIGHT = 105, 108   # cells: x from -592 to 1088, y from -464 to 1264
AGENT_START = (272, 536)
DOVE_START = (272, 400)
ATLAS_PATH = "assets/World/garden_tiles.png"
LAYOUT_PATH = "assets/World/garden_layout.json"

OUT = 5.0
# One base green for every grass tile, so the lawn reads as one even lawn; the variants
# differ only in their tufts.
GRASS = ["#84d35a", "#84d35a", "#84d35a"]
GRASS_DARK = "#5fae3a"
WATER, WATER_LIGHT = "#4fc3f7", "#b8ecff"
SAND, SAND_DARK = "#f4d89a", "#c99a5b"
HEDGE, HEDGE_DARK, HEDGE_LIGHT = "#3fae4a", "#2a8a3a", "#7fd46c"

N, E, S_, W = 1, 2, 4, 8
CORNERS = {"ne": (N, E), "se": (S_, E), "sw": (S_, W), "nw": (N, W)}
OFFSETS = {N: (0, -1), E: (1, 0), S_: (0, 1), W: (-1, 0),
           "ne": (1, -1), "se": (1, 1), "sw": (-1, 1), "nw": (-1, -1)}


# --- tile drawings: markup in a 64 px box (big objects are drawn in their own box) ---------

def _grass(shade, seed, tufts=3):
    rng = random.Random(seed)
    marks = ""
    for _ in range(tufts):
        x, y = rng.uniform(10, 54), rng.uniform(12, 56)
        marks += (f'<path d="M {s.fmt(x - 5)},{s.fmt(y)} L {s.fmt(x - 2)},{s.fmt(y - 7)} '
                  f'M {s.fmt(x)},{s.fmt(y)} L {s.fmt(x + 1)},{s.fmt(y - 9)} '
                  f'M {s.fmt(x + 4)},{s.fmt(y)} L {s.fmt(x + 6)},{s.fmt(y - 6)}" fill="none" '
                  f'stroke="{GRASS_DARK}" stroke-width="2.5" stroke-linecap="round"/>')
    return s.rect(-1, -1, 66, 66, 0, GRASS[shade]) + marks


def _clover():
    leaves = "".join(s.circle(32 + 5 * math.cos(a), 34 + 5 * math.sin(a), 5, "#5cbf48", 2)
                     for a in (0, 2.1, 4.2))
    return _grass(0, 11, 1) + leaves


def _blob(mask, corners, fill, edge, detail, margin=12, radius=18):
    """A terrain cell: `mask` says which sides continue, `corners` which inner corners to cut."""
    x0 = margin if not mask & W else -20
    x1 = TILE - margin if not mask & E else TILE + 20
    y0 = margin if not mask & N else -20
    y1 = TILE - margin if not mask & S_ else TILE + 20
    stroke = f'stroke="{edge}" stroke-width="{s.fmt(OUT)}" stroke-linejoin="round"'
    markup = _grass(0, 7, 2)
    markup += (f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{radius}" '
               f'fill="{fill}" {stroke}/>')
    markup += detail(x0, y0, x1, y1)
    for name in corners:
        # Grass comes back in the corner: a rounded patch continuing the neighbours' edges.
        cx = TILE - margin if "e" in name else -100
        cy = -100 if "n" in name else TILE - margin
        markup += (f'<rect x="{cx}" y="{cy}" width="{100 + margin}" height="{100 + margin}" '
                   f'rx="{radius}" fill="{GRASS[0]}" {stroke}/>')
    return markup


def _ripples(x0, y0, x1, y1):
    marks = ""
    for x, y in ((20, 22), (42, 44)):
        if x0 + 8 < x < x1 - 8 and y0 + 6 < y < y1 - 6:
            marks += (f'<path d="M {x - 8},{y} Q {x},{y - 6} {x + 8},{y}" fill="none" '
                      f'stroke="{WATER_LIGHT}" stroke-width="3" stroke-linecap="round"/>')
    return marks


def _pebbles(x0, y0, x1, y1):
    marks = ""
    for x, y, r in ((18, 20, 3.5), (44, 30, 2.5), (28, 46, 3)):
        if x0 + 6 < x < x1 - 6 and y0 + 6 < y < y1 - 6:
            marks += s.ellipse(x, y, r * 1.3, r, SAND_DARK, 0, 'fill-opacity="0.6"')
    return marks


def _hedge(mask):
    parts = [("circle", 32, 32, 26)]
    for side, (dx, dy) in ((N, (0, -1)), (E, (1, 0)), (S_, (0, 1)), (W, (-1, 0))):
        if mask & side:
            parts.append(("rect", 32 + dx * 24, 32 + dy * 24, 0))
    under = over = ""
    for kind, x, y, r in parts:
        if kind == "circle":
            under += s.circle(x, y, r + OUT, s.OUTLINE)
            over += s.circle(x, y, r, HEDGE)
        else:
            w = 52 if x == 32 else 52
            under += s.rect(x - 26 - OUT, y - 26 - OUT, 52 + 2 * OUT, 52 + 2 * OUT, 0, s.OUTLINE)
            over += s.rect(x - 26, y - 26, w, 52, 0, HEDGE)
    leaves = (s.circle(24, 24, 7, HEDGE_LIGHT) + s.circle(40, 36, 6, HEDGE_DARK)
              + s.circle(26, 42, 5, HEDGE_DARK) + s.circle(42, 22, 4, HEDGE_LIGHT))
    shadow = s.ellipse(34, 56, 24, 7, s.SHADOW, 0, 'fill-opacity="0.15"')
    return shadow + under + over + leaves


def _fence(mask):
    rails = ""
    if mask & E:
        rails += s.rect(32, 22, 40, 8, 3, s.WOOD, 3.5) + s.rect(32, 38, 40, 8, 3, s.WOOD, 3.5)
    if mask & W:
        rails += s.rect(-8, 22, 40, 8, 3, s.WOOD, 3.5) + s.rect(-8, 38, 40, 8, 3, s.WOOD, 3.5)
    if mask & N:
        rails += s.rect(28, -8, 8, 40, 3, s.WOOD, 3.5)
    if mask & S_:
        rails += s.rect(28, 32, 8, 40, 3, s.WOOD, 3.5)
    post = (s.ellipse(32, 54, 12, 4, s.SHADOW, 0, 'fill-opacity="0.18"')
            + s.rect(24, 12, 16, 42, 6, s.WOOD, 4) + s.rect(28, 16, 4, 30, 2, "#e0a96b"))
    return rails + post


def _tree(apples):
    """A round tree in a 192 px box (3 x 3 cells)."""
    bumps = [(96, 86, 70), (56, 96, 40), (136, 96, 40), (70, 54, 38), (122, 54, 38),
             (96, 40, 36)]
    under = "".join(s.circle(x, y, r + OUT, s.OUTLINE) for x, y, r in bumps)
    over = "".join(s.circle(x, y, r, "#4cb848") for x, y, r in bumps)
    shade = s.ellipse(110, 120, 64, 30, "#2f8f3a", 0, 'fill-opacity="0.45"')
    shine = (s.circle(70, 60, 14, "#8fe07a", 0, 'fill-opacity="0.8"')
             + s.circle(96, 44, 9, "#8fe07a", 0, 'fill-opacity="0.8"'))
    fruit = ""
    if apples:
        fruit = "".join(s.circle(x, y, 9, "#ff4f5e", 3.5) + s.circle(x - 3, y - 3, 2.5, s.WHITE)
                        for x, y in ((66, 84), (106, 62), (132, 100), (92, 112), (118, 130),
                                     (60, 120)))
    trunk = (s.ellipse(96, 178, 46, 10, s.SHADOW, 0, 'fill-opacity="0.2"')
             + s.path("M 82,176 L 86,130 L 106,130 L 110,176 C 102,180 90,180 82,176 Z",
                      s.WOOD, OUT))
    return trunk + under + over + shade + shine + fruit


def _flower(petal, center=s.SUN):
    markup = s.line(32, 40, 32, 56, GRASS_DARK, 4)
    markup += "".join(s.circle(32 + 9 * math.cos(math.radians(a)), 32 + 9 * math.sin(math.radians(a)),
                               7, petal, 3) for a in range(-90, 270, 72))
    return markup + s.circle(32, 32, 6, center, 3)


def _flower_cluster():
    small = ""
    for x, y, c in ((20, 22, s.WHITE), (44, 26, "#ffe27a"), (30, 44, s.WHITE)):
        small += "".join(s.circle(x + 5 * math.cos(math.radians(a)), y + 5 * math.sin(math.radians(a)),
                                  4, c, 2) for a in range(0, 360, 72))
        small += s.circle(x, y, 3, s.SUN_DARK)
    return small


def _stone(big):
    if big:
        return (s.ellipse(34, 50, 26, 8, s.SHADOW, 0, 'fill-opacity="0.2"')
                + s.path("M 10,44 C 8,24 22,12 36,12 C 50,12 58,26 56,42 C 54,52 40,54 32,54 "
                         "C 22,54 12,52 10,44 Z", s.STONE, OUT)
                + s.ellipse(26, 24, 8, 5, s.WHITE, 0, 'fill-opacity="0.5"'))
    return (s.ellipse(30, 40, 14, 9, s.STONE, 4) + s.ellipse(44, 46, 8, 6, s.STONE, 3.5)
            + s.ellipse(26, 36, 5, 3, s.WHITE, 0, 'fill-opacity="0.5"'))


def _bush():
    return (s.ellipse(32, 54, 26, 7, s.SHADOW, 0, 'fill-opacity="0.18"')
            + s.circle(22, 36, 16, s.OUTLINE) + s.circle(42, 36, 16, s.OUTLINE)
            + s.circle(32, 26, 18, s.OUTLINE)
            + s.circle(22, 36, 12, "#55c25a") + s.circle(42, 36, 12, "#55c25a")
            + s.circle(32, 26, 14, "#55c25a")
            + s.circle(26, 22, 5, "#8fe07a") + s.circle(40, 40, 3.5, s.BERRY)
            + s.circle(22, 40, 3.5, s.BERRY))


def _lily(flower):
    pad = s.path("M 32,32 L 54,24 C 58,36 52,52 34,54 C 16,56 8,42 12,30 C 16,18 32,12 44,16 Z",
                 "#5cc45a", 3.5)
    if flower:
        pad += "".join(s.ellipse(32, 26, 5, 10, "#ff9fc0", 3,
                                 f'transform="rotate({a} 32 34)"') for a in (-40, 0, 40))
        pad += s.circle(32, 34, 4, s.SUN, 2)
    return pad


def _mushroom():
    return (s.rect(27, 34, 10, 18, 4, "#fff3dc", 3.5)
            + s.path("M 14,36 C 14,20 24,14 32,14 C 40,14 50,20 50,36 Z", s.BERRY, 3.5)
            + s.circle(26, 24, 3.5, s.WHITE) + s.circle(38, 28, 3, s.WHITE))


# --- the tile set --------------------------------------------------------------------------

def _blob_variants():
    """Every (mask, inner corners) pair a blob terrain can show: 47 of them."""
    variants = []
    for mask in range(16):
        possible = [c for c, (a, b) in CORNERS.items() if mask & a and mask & b]
        for bits in range(1 << len(possible)):
            corners = tuple(c for i, c in enumerate(possible) if bits & (1 << i))
            variants.append((mask, corners))
    return variants


def _mask_name(mask):
    return "".join(n for n, bit in (("n", N), ("e", E), ("s", S_), ("w", W)) if mask & bit) or "o"


def build_tiles():
    """The tile list: (name, solid, markup, (view x, view y)) in atlas order."""
    tiles = [("grass_0", False, _grass(0, 1, 2), (0, 0)), ("grass_1", False, _grass(1, 2, 3), (0, 0)),
             ("grass_2", False, _grass(2, 3, 4), (0, 0)), ("grass_tufts", False, _grass(0, 4, 6), (0, 0)),
             ("grass_clover", False, _clover(), (0, 0))]
    for mask, corners in _blob_variants():
        suffix = _mask_name(mask) + ("_" + "_".join(corners) if corners else "")
        tiles.append((f"water_{suffix}", True,
                      _blob(mask, corners, WATER, s.OUTLINE, _ripples), (0, 0)))
    for mask, corners in _blob_variants():
        suffix = _mask_name(mask) + ("_" + "_".join(corners) if corners else "")
        tiles.append((f"path_{suffix}", False,
                      _blob(mask, corners, SAND, SAND_DARK, _pebbles, margin=8, radius=14), (0, 0)))
    for mask in range(16):
        tiles.append((f"hedge_{_mask_name(mask)}", True, _hedge(mask), (0, 0)))
    for mask in range(16):
        tiles.append((f"fence_{_mask_name(mask)}", True, _fence(mask), (0, 0)))
    for kind, apples in (("tree", False), ("apple_tree", True)):
        markup = _tree(apples)
        for row in range(3):
            for col in range(3):
                tiles.append((f"{kind}_{row}{col}", True, markup, (col * TILE, row * TILE)))
    tiles += [
        ("flower_red", False, _flower("#ff5a6e"), (0, 0)),
        ("flower_yellow", False, _flower("#ffd23f", s.SUN_DARK), (0, 0)),
        ("flower_blue", False, _flower("#5ab8ff"), (0, 0)),
        ("flower_purple", False, _flower("#b07cff"), (0, 0)),
        ("flower_cluster", False, _flower_cluster(), (0, 0)),
        ("stone_small", False, _stone(False), (0, 0)),
        ("stone_big", True, _stone(True), (0, 0)),
        ("bush", True, _bush(), (0, 0)),
        ("lily_pad", True, _lily(False), (0, 0)),
        ("lily_flower", True, _lily(True), (0, 0)),
        ("mushroom", False, _mushroom(), (0, 0)),
    ]
    return tiles


TILES = build_tiles()
TILE_IDS = {name: i for i, (name, _, _, _) in enumerate(TILES)}


def atlas_svg():
    """The atlas: tile i at column i % COLUMNS, row i // COLUMNS."""
    rows = (len(TILES) + COLUMNS - 1) // COLUMNS
    body = ""
    for i, (_, _, markup, (vx, vy)) in enumerate(TILES):
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * TILE
        body += (f'<svg x="{x}" y="{y}" width="{TILE}" height="{TILE}" '
                 f'viewBox="{vx} {vy} {TILE} {TILE}" overflow="hidden">{markup}</svg>')
    return s.doc(COLUMNS * TILE, rows * TILE, body)


# --- the layout ----------------------------------------------------------------------------

def _cell_of(point):
    return ((point[0] - ORIGIN[0]) // CELL, (point[1] - ORIGIN[1]) // CELL)


class _Plan:
    """Terrain masks and decorations of the garden, turned into tile ids at the end."""

    def __init__(self):
        self.water = [[False] * WIDTH for _ in range(HEIGHT)]
        self.path = [[False] * WIDTH for _ in range(HEIGHT)]
        self.hedge = [[False] * WIDTH for _ in range(HEIGHT)]
        self.fence = [[False] * WIDTH for _ in range(HEIGHT)]
        self.decor = [[-1] * WIDTH for _ in range(HEIGHT)]

    @staticmethod
    def fill(grid, x0, y0, x1, y1, value=True):
        """Sets cells x0..x1, y0..y1 (inclusive) of `grid`."""
        for y in range(max(0, y0), min(HEIGHT - 1, y1) + 1):
            for x in range(max(0, x0), min(WIDTH - 1, x1) + 1):
                grid[y][x] = value

    def busy(self, x, y):
        return (self.water[y][x] or self.path[y][x] or self.hedge[y][x] or self.fence[y][x]
                or self.decor[y][x] >= 0)

    def free_area(self, x0, y0, x1, y1):
        return all(0 <= x < WIDTH and 0 <= y < HEIGHT and not self.busy(x, y)
                   for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))

    def tree(self, x, y, kind="tree"):
        """Plants a 3 x 3 tree with its top-left cell at (x, y), if the place is free."""
        if not self.free_area(x, y, x + 2, y + 2):
            return False
        for row in range(3):
            for col in range(3):
                self.decor[y + row][x + col] = TILE_IDS[f"{kind}_{row}{col}"]
        return True


def _same(grid, x, y):
    return 0 <= x < WIDTH and 0 <= y < HEIGHT and grid[y][x]


def _blob_tile(grid, prefix, x, y):
    mask = sum(bit for bit in (N, E, S_, W) if _same(grid, x + OFFSETS[bit][0], y + OFFSETS[bit][1]))
    corners = tuple(c for c, (a, b) in CORNERS.items()
                    if mask & a and mask & b and not _same(grid, x + OFFSETS[c][0], y + OFFSETS[c][1]))
    suffix = _mask_name(mask) + ("_" + "_".join(corners) if corners else "")
    return TILE_IDS[f"{prefix}_{suffix}"]


def _line_tile(grid, prefix, x, y):
    mask = sum(bit for bit in (N, E, S_, W) if _same(grid, x + OFFSETS[bit][0], y + OFFSETS[bit][1]))
    return TILE_IDS[f"{prefix}_{_mask_name(mask)}"]


def _plan_garden():
    plan = _Plan()
    rng = random.Random(20240611)
    agent, dove = _cell_of(AGENT_START), _cell_of(DOVE_START)

    # Paths: the plaza round the start points, and two crossing roads.
    plan.fill(plan.path, 46, 50, 61, 68)
    plan.fill(plan.path, 3, 59, 101, 61)
    plan.fill(plan.path, 52, 3, 54, 104)
    plan.fill(plan.path, 79, 31, 81, 58)           # to the flower garden's gate
    plan.fill(plan.path, 25, 62, 27, 70)           # into the orchard
    plan.fill(plan.path, 30, 33, 32, 58)           # down from the pond

    # The pond, with a bay, lily pads and stones on its shore.
    plan.fill(plan.water, 12, 12, 30, 26)
    plan.fill(plan.water, 22, 24, 36, 30)
    for x, y, name in ((16, 16, "lily_pad"), (20, 20, "lily_flower"), (27, 14, "lily_pad"),
                       (32, 27, "lily_flower"), (14, 23, "lily_pad")):
        plan.decor[y][x] = TILE_IDS[name]
    for x, y in ((11, 27), (37, 28), (31, 11), (10, 14)):
        plan.decor[y][x] = TILE_IDS["stone_big"]

    # The flower garden: a fence with a gate facing the path, rows of flowers inside.
    plan.fill(plan.fence, 68, 12, 92, 12)
    plan.fill(plan.fence, 68, 30, 92, 30)
    plan.fill(plan.fence, 68, 12, 68, 30)
    plan.fill(plan.fence, 92, 12, 92, 30)
    plan.fill(plan.fence, 79, 30, 81, 30, False)
    flowers = ["flower_red", "flower_yellow", "flower_blue", "flower_purple"]
    for row, y in enumerate(range(15, 29, 3)):
        for x in range(71, 90):
            if x % 2 == row % 2:
                plan.decor[y][x] = TILE_IDS[flowers[(x // 2 + row) % 4]]

    # The orchard: apple trees in rows.
    for y in (72, 83, 94):
        for x in (8, 16, 32, 40):
            plan.tree(x, y, "apple_tree")

    # A hedge garden with openings, round a little pond.
    plan.fill(plan.hedge, 66, 74, 96, 74)
    plan.fill(plan.hedge, 66, 100, 96, 100)
    plan.fill(plan.hedge, 66, 74, 66, 100)
    plan.fill(plan.hedge, 96, 74, 96, 100)
    plan.fill(plan.hedge, 79, 74, 83, 74, False)   # north opening
    plan.fill(plan.hedge, 66, 85, 66, 89, False)   # west opening
    plan.fill(plan.water, 76, 84, 86, 92)
    plan.fill(plan.path, 80, 62, 82, 73)
    plan.fill(plan.path, 80, 74, 82, 82)
    for x, y in ((70, 78), (92, 78), (70, 96), (92, 96)):
        plan.decor[y][x] = TILE_IDS["bush"]

    # The border: a hedge all round, trees along the inside.
    plan.fill(plan.hedge, 0, 0, WIDTH - 1, 0)
    plan.fill(plan.hedge, 0, HEIGHT - 1, WIDTH - 1, HEIGHT - 1)
    plan.fill(plan.hedge, 0, 0, 0, HEIGHT - 1)
    plan.fill(plan.hedge, WIDTH - 1, 0, WIDTH - 1, HEIGHT - 1)
    for x in range(2, WIDTH - 4, 5):
        plan.tree(x, 2)
        plan.tree(x, HEIGHT - 5)
    for y in range(7, HEIGHT - 8, 5):
        plan.tree(2, y)
        plan.tree(WIDTH - 5, y)

    # Open ground that stays clear: round both start points.
    def near_start(x, y):
        return any(abs(x - cx) <= 7 and abs(y - cy) <= 7 for cx, cy in (agent, dove))

    # Scattered trees, bushes, stones and flowers on the open grass.
    for _ in range(400):
        x, y = rng.randrange(4, WIDTH - 7), rng.randrange(4, HEIGHT - 7)
        if not near_start(x, y) and plan.free_area(x - 2, y - 2, x + 4, y + 4):
            plan.tree(x, y, "tree" if rng.random() < 0.7 else "apple_tree")
    # Flower patches: a few cells of one colour close together.
    for _ in range(70):
        x, y = rng.randrange(3, WIDTH - 6), rng.randrange(3, HEIGHT - 6)
        name = rng.choice(["flower_red", "flower_yellow", "flower_blue", "flower_purple",
                           "flower_cluster"])
        for dx, dy in ((0, 0), (1, 1), (2, 0), (0, 2), (2, 2)):
            if not plan.busy(x + dx, y + dy) and not near_start(x + dx, y + dy):
                plan.decor[y + dy][x + dx] = TILE_IDS[name]
    singles = (["flower_red", "flower_yellow", "flower_blue", "flower_purple", "flower_cluster"] * 4
               + ["stone_small", "stone_small", "mushroom", "grass"] + ["bush", "stone_big"])
    for y in range(1, HEIGHT - 1):
        for x in range(1, WIDTH - 1):
            if plan.busy(x, y) or near_start(x, y) or rng.random() > 0.05:
                continue
            name = rng.choice(singles)
            solid = name in ("bush", "stone_big")
            if solid and not plan.free_area(x - 1, y - 1, x + 1, y + 1):
                continue
            if name != "grass":
                plan.decor[y][x] = TILE_IDS[name]
    return plan


def _ground_shade(x, y):
    """Grass shade from a smooth pattern, so shades come in soft patches."""
    v = math.sin(x * 0.21) + math.sin(y * 0.17 + 1.3) + math.sin((x + y) * 0.11)
    if v > 1.3:
        return "grass_2"
    if v < -1.3:
        return "grass_1"
    return "grass_0"


def build_layout():
    """Both layers of the garden as rows of tile ids (-1: empty)."""
    plan = _plan_garden()
    rng = random.Random(7)
    ground = [[0] * WIDTH for _ in range(HEIGHT)]
    decoration = [row[:] for row in plan.decor]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if plan.water[y][x]:
                ground[y][x] = _blob_tile(plan.water, "water", x, y)
            elif plan.path[y][x]:
                ground[y][x] = _blob_tile(plan.path, "path", x, y)
            else:
                name = _ground_shade(x, y)
                roll = rng.random()
                if roll < 0.06:
                    name = "grass_tufts"
                elif roll < 0.08:
                    name = "grass_clover"
                ground[y][x] = TILE_IDS[name]
            if plan.hedge[y][x]:
                decoration[y][x] = _line_tile(plan.hedge, "hedge", x, y)
            elif plan.fence[y][x]:
                decoration[y][x] = _line_tile(plan.fence, "fence", x, y)
    return ground, decoration


def check_layout(ground, decoration):
    """Raises ValueError when the layout breaks a promise the game relies on."""
    solid = [[TILES[ground[y][x]][1] or (decoration[y][x] >= 0 and TILES[decoration[y][x]][1])
              for x in range(WIDTH)] for y in range(HEIGHT)]
    for layer in (ground, decoration):
        if len(layer) != HEIGHT or any(len(row) != WIDTH for row in layer):
            raise ValueError("a garden layer has the wrong size")
        if any(not -1 <= t < len(TILES) for row in layer for t in row):
            raise ValueError("a garden cell names no tile")
    right, bottom = ORIGIN[0] + WIDTH * CELL, ORIGIN[1] + HEIGHT * CELL
    if ORIGIN[0] > -584 or ORIGIN[1] > -456 or right < 1072 or bottom < 1240:
        raise ValueError("the garden does not cover the dove's box")
    if not all(solid[0]) or not all(solid[-1]) or not all(r[0] and r[-1] for r in solid):
        raise ValueError("the garden's border has a gap")
    for point in (AGENT_START, DOVE_START):
        cx, cy = _cell_of(point)
        if any(solid[y][x] for y in range(cy - 2, cy + 3) for x in range(cx - 2, cx + 3)):
            raise ValueError(f"the start point {point} is not on open ground")
    # Everything open must be reachable from the agent's start: no walled-in pockets.
    start = _cell_of(AGENT_START)
    seen, todo = {start}, [start]
    while todo:
        x, y = todo.pop()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < WIDTH and 0 <= ny < HEIGHT and not solid[ny][nx] and (nx, ny) not in seen:
                seen.add((nx, ny))
                todo.append((nx, ny))
    if _cell_of(DOVE_START) not in seen:
        raise ValueError("the dove's start cannot be reached from the agent's")
    open_cells = sum(not v for row in solid for v in row)
    if len(seen) < open_cells * 0.98:
        raise ValueError(f"{open_cells - len(seen)} open cells cannot be reached")


def _rows_json(rows):
    return "[\n" + ",\n".join("    " + json.dumps(row, separators=(",", ":")) for row in rows) + "\n   ]"


def layout_json():
    """The layout file: tile size, atlas, tile list, layers of cells, origin, start points."""
    ground, decoration = build_layout()
    check_layout(ground, decoration)
    tiles = ",\n".join("  " + json.dumps({"id": i, "name": name, "solid": solid})
                       for i, (name, solid, _, _) in enumerate(TILES))
    return ("{\n"
            f' "format": 1,\n'
            f' "tile_size": {TILE},\n'
            f' "cell_size": {CELL},\n'
            f' "atlas": "{ATLAS_PATH}",\n'
            f' "atlas_columns": {COLUMNS},\n'
            f' "origin": [{ORIGIN[0]}, {ORIGIN[1]}],\n'
            f' "width": {WIDTH},\n'
            f' "height": {HEIGHT},\n'
            f' "start_points": {{"agent": [{AGENT_START[0]}, {AGENT_START[1]}], '
            f'"dove": [{DOVE_START[0]}, {DOVE_START[1]}]}},\n'
            f' "tiles": [\n{tiles}\n ],\n'
            f' "layers": [\n'
            f'  {{"name": "ground", "cells": {_rows_json(ground)}}},\n'
            f'  {{"name": "decoration", "cells": {_rows_json(decoration)}}}\n'
            f' ]\n'
            "}\n")


def preview_svg(scale=0.25):
    """The whole garden as one picture, for review (not packaged)."""
    ground, decoration = build_layout()
    defs = "".join(f'<svg id="t{i}" width="{TILE}" height="{TILE}" '
                   f'viewBox="{vx} {vy} {TILE} {TILE}" overflow="hidden">{m}</svg>'
                   for i, (_, _, m, (vx, vy)) in enumerate(TILES))
    body = ""
    for layer in (ground, decoration):
        for y, row in enumerate(layer):
            for x, tile in enumerate(row):
                if tile >= 0:
                    body += f'<use href="#t{tile}" x="{x * TILE}" y="{y * TILE}"/>'
    for point, color in ((AGENT_START, s.BERRY), (DOVE_START, s.WHITE)):
        px = (point[0] - ORIGIN[0]) * TILE / CELL
        py = (point[1] - ORIGIN[1]) * TILE / CELL
        body += s.circle(px, py, 40, color, 8)
    bx0, by0 = (-584 - ORIGIN[0]) * TILE / CELL, (-456 - ORIGIN[1]) * TILE / CELL
    bw, bh = 1656 * TILE / CELL, 1696 * TILE / CELL
    body += s.dashed_rect(bx0, by0, bw, bh, 0, s.BERRY, 12, "60 40")
    w, h = WIDTH * TILE, HEIGHT * TILE
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s.fmt(w * scale)}" '
            f'height="{s.fmt(h * scale)}" viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')


def pictures():
    return [(ATLAS_PATH, atlas_svg(), f"garden tile set: {len(TILES)} tiles of {TILE} px, "
                                      f"{COLUMNS} columns")]


def data_files():
    return [(LAYOUT_PATH, layout_json())]
