#!/usr/bin/env python3
"""Every screen of the game at every named test size, for review.

Runs the game binary headless once per screen and size (`--viewport NAME`), walks it to the
screen through the automation interface (keys and taps on nodes by name, as a child would
press them), saves a screenshot and a tree dump, and writes one contact sheet per screen:

    python3 tools/screens/take_screens.py --binary build-rel/element-garden --out /tmp/screens
    python3 tools/screens/take_screens.py --screens menu,pause --sizes nokia_8110,landscape_min

Output: OUT/<screen>/<size>.png and .json, OUT/<screen>.png (the sheet, ImageMagick's
montage), and OUT/failures.txt naming any run that did not produce its picture.
A screen is one entry of SCREENS below: the steps that reach it, relative to the menu (or a
function of the width and height that makes them, where they depend on the size).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZES_HEADER = os.path.join(ROOT, "game", "src", "core", "game_master.hpp")

# The first skip starts the boot's show at once, the next three skip its three panels; the
# menu is current a few frames later.
TO_MENU = [(2, {"key": "ui_skip"}), (4, {"key": "ui_skip"}), (6, {"key": "ui_skip"}), (8, {"key": "ui_skip"})]
TO_WORLD = TO_MENU + [(30, {"tap_node": "fire_button"})]
TO_BACKPACK = TO_WORLD + [(100, {"tap_node": "backpack_button"})]


def mini_game(button):
    return TO_BACKPACK + [(130, {"tap_node": button})]


READER = "Fire_Agent/Agent_UI/Bible/ui_app/Bible_UI/"
TO_READER = mini_game("scroll_button")
# Genesis is the first book button, chapter 1 the first chapter button.
TO_GENESIS = TO_READER + [(170, {"tap_node": READER + "page_texture/books_texture/books_margin/books_scroll/books_page/ot_book_buttons/Button"})]
TO_GENESIS_1 = TO_GENESIS + [(180, {"tap_node": READER + "page_texture/chapters_texture/chapters_margin/chapters_scroll/chapters_page/Button"})]


def to_psalms(w, h):
    """Swipes the books list up until Psalms (the 19th book) is in view, as a finger would,
    and taps it. Each stroke holds still before lifting, so that it does not glide on."""
    shorter = min(w, h)
    column = min(w, h * 0.75)
    bar_button = min(max(44.0, shorter * 0.15), (column - 12) / 5)
    row = max(44.0, shorter * 0.1) + int(max(6.0, bar_button * 0.12))
    left = 18 * row - row  # Psalms one row below the top of the list
    x = w / 2
    steps, frame = list(TO_READER), 170
    while left > 0:
        length = min(left, h * 0.4)
        y0 = h * 0.7
        points = [[x, y0 - length * i / 12] for i in range(13)] + [[x, y0 - length]] * 8
        steps.append((frame, {"drag": points}))
        frame += len(points) + 4
        left -= length
    steps.append((frame + 4, {"tap_node": READER + "page_texture/books_texture/books_margin/books_scroll/books_page/ot_book_buttons/Button19"}))
    return steps, frame + 14


def da_rode_answers(w, h, presses, shot, every=12):
    """Play, then taps on the answer buttons in turn (where DA Rode lays its row out), until
    the picture: one press shows its flash; sixteen quick ones end the game, and the picture
    comes while its score shows big. The taps land low on the buttons, clear of Play, which
    comes back where the row was once the game ends."""
    fit = 1.0 if w <= h else min(1.0, h * 0.75 / w)
    width = w * fit
    button = max(44.0, 0.145 * width)
    gap = width / 12.8
    row = max(44.0, 0.145 * width) + 0.04 * h
    y = h - 0.02 * h - row / 2 + button * 0.3
    first = (w - (4 * button + 3 * gap)) / 2 + button / 2
    steps = mini_game("ez_button") + [(170, {"tap_node": "play_button"})]
    steps += [(260 + every * i, {"tap": [first + (i % 4) * (button + gap), y]}) for i in range(presses)]
    return steps, shot


# name: (steps before the picture, frame of the picture)
SCREENS = {
    "boot": ([], 100),                       # the first panel at full opacity
    "menu": (TO_MENU, 30),
    "credits": (TO_MENU + [(30, {"tap_node": "credits_button"})], 45),
    "world": (TO_WORLD, 50),                 # the first view, a third of a second in
    "backpack": (TO_BACKPACK, 125),
    "pause": (mini_game("compass_button"), 150),
    "numbers": (mini_game("one_two_three_button"), 170),
    "alphabet": (mini_game("abc_button"), 170),
    "da_rode": (mini_game("ez_button"), 170),
    "da_rode_game": (mini_game("ez_button") + [(170, {"tap_node": "play_button"})], 260),
    "da_rode_pressed": lambda w, h: da_rode_answers(w, h, 1, 264),
    "da_rode_over": lambda w, h: da_rode_answers(w, h, 16, 330, every=3),
    "da_rode_chooser": (mini_game("ez_button") + [(170, {"tap_node": "difficulty_button"})], 190),
    "da_rode_level": (mini_game("ez_button") + [(170, {"tap_node": "difficulty_button"}),
                                                (190, {"tap_node": "level_2"})], 280),
    "reader": (TO_READER, 170),
    "reader_chapters": (TO_GENESIS, 180),
    "reader_psalms": to_psalms,             # steps made for each size
    "reader_genesis_1": (TO_GENESIS_1, 190),
    "reader_genesis_1_es": (TO_GENESIS_1 + [(190, {"tap_node": READER + "nav/lang_button"})], 200),
}


def named_sizes():
    """The fifteen named test views, read from GameMaster so that the list never drifts."""
    text = open(SIZES_HEADER, encoding="utf-8").read()
    found = re.findall(r"Vector2i view_(\w+)\{(\d+), (\d+)\}", text)
    return [(name, int(w), int(h)) for name, w, h in found]


def run_one(binary, out, screen, size, timeout):
    entry = SCREENS[screen]
    steps, shot_frame = entry(size[1], size[2]) if callable(entry) else entry
    name = size[0]
    folder = os.path.join(out, screen)
    png = os.path.join(folder, name + ".png")
    dump = os.path.join(folder, name + ".json")
    script = [dict(step, frame=frame) for frame, step in steps]
    script.append({"frame": shot_frame, "screenshot": png})
    script.append({"frame": shot_frame, "dump": dump})
    script_path = os.path.join(folder, name + ".script.json")
    with open(script_path, "w", encoding="utf-8") as f:
        json.dump(script, f)
    user_dir = os.path.join(folder, name + ".user")
    shutil.rmtree(user_dir, ignore_errors=True)
    command = [binary, "--headless", "--viewport", name, "--frames", str(shot_frame + 2), "--seed", "7",
               "--user-dir", user_dir, "--script", script_path]
    try:
        result = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        log = result.stdout + result.stderr
    except subprocess.TimeoutExpired:
        log = "timed out after %d s" % timeout
    with open(os.path.join(folder, name + ".log"), "w", encoding="utf-8") as f:
        f.write(log)
    shutil.rmtree(user_dir, ignore_errors=True)
    return screen, name, os.path.exists(png)


def contact_sheet(out, screen, sizes, tile):
    folder = os.path.join(out, screen)
    args = ["montage", "-font", "DejaVu-Sans", "-pointsize", "14", "-background", "#e8e8e8"]
    for name, w, h in sizes:
        png = os.path.join(folder, name + ".png")
        if os.path.exists(png):
            args += ["-label", "%s %dx%d" % (name, w, h), png]
    if len(args) == 8:
        return False
    args += ["-tile", "5x", "-geometry", "%dx%d+10+10" % (tile, tile), "-title", screen,
             os.path.join(out, screen + ".png")]
    subprocess.run(args, check=True)
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build-rel", "element-garden"))
    parser.add_argument("--out", default="/tmp/element_garden_screens")
    parser.add_argument("--screens", default=",".join(SCREENS), help="comma-separated, of: " + ", ".join(SCREENS))
    parser.add_argument("--sizes", default="", help="comma-separated named sizes (default: all fifteen)")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--tile", type=int, default=320, help="the longer side of a picture on the sheet, px")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a run may take")
    options = parser.parse_args()

    if not os.access(options.binary, os.X_OK):
        sys.exit("take_screens: no game binary at %s (build it, or give --binary)" % options.binary)
    if not shutil.which("montage"):
        sys.exit("take_screens: ImageMagick's montage is not installed")
    screens = [s for s in options.screens.split(",") if s]
    unknown = [s for s in screens if s not in SCREENS]
    if unknown:
        sys.exit("take_screens: no screen named %s" % ", ".join(unknown))
    sizes = named_sizes()
    if options.sizes:
        wanted = options.sizes.split(",")
        sizes = [s for s in sizes if s[0] in wanted]
        if len(sizes) != len(wanted):
            sys.exit("take_screens: unknown size among %s" % options.sizes)

    for screen in screens:
        os.makedirs(os.path.join(options.out, screen), exist_ok=True)
    jobs = [(screen, size) for screen in screens for size in sizes]
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda j: run_one(options.binary, options.out, j[0], j[1], options.timeout), jobs))
    missing = ["%s at %s" % (screen, name) for screen, name, ok in results if not ok]
    with open(os.path.join(options.out, "failures.txt"), "w", encoding="utf-8") as f:
        f.write("".join(m + "\n" for m in missing))
    for screen in screens:
        if contact_sheet(options.out, screen, sizes, options.tile):
            print(os.path.join(options.out, screen + ".png"))
    if missing:
        print("no picture for: " + "; ".join(missing) + " (see the .log beside each)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
