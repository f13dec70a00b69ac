#!/usr/bin/env python3
"""Draws every picture of the game into the packaged resource root.

The generators in eg_pictures/ return SVG text; hand-written SVG files under svg/ are taken
as they are (svg/X/y.svg becomes assets/X/y.png). Each SVG is rendered with rsvg-convert into
a temporary file that is renamed into place only when the render succeeded, and the stamp is
written last, so a failed run never looks finished. A picture whose SVG did not change since
the last successful run is not rendered again.

With pngquant, each picture is then stored with a palette of at most 256 colours where that
keeps it looking the same (pngquant's quality of 90 or more; otherwise it stays in full
colour): flat drawings decode several times faster so, the first time a screen shows them.
"""

import argparse
import concurrent.futures
import json
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SHEET_FONT = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"  # labels of the review sheet
SHEET_FOLDERS = {"Characters_Selection": "Select", "MiniGame_Selection": "Menu",
                 "Main_Menu": "Main", "Game_Icons": "Icons"}  # short labels that fit
sys.path.insert(0, HERE)

from eg_pictures import catalog  # noqa: E402  (needs the path above)


def fail(message):
    """Stops the build with a message; the caller has already removed any half-written file."""
    print(f"error: {message}", file=sys.stderr)
    sys.exit(1)


def write_atomically(path, data):
    """Writes `data` (bytes) to `path` through a temporary file in the same folder."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=os.path.dirname(path))
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.chmod(tmp, 0o644)  # mkstemp makes it private; packaged files are readable by all
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.remove(tmp)
        raise


def png_size(path):
    """Width and height of a PNG file, read from its header."""
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def hand_written_pictures():
    """(asset path, SVG text, source file) for every SVG file under svg/."""
    root = os.path.join(HERE, "svg")
    found = []
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith(".svg"):
                continue
            source = os.path.join(folder, name)
            rel = os.path.relpath(source, root)[:-4] + ".png"
            with open(source, encoding="utf-8") as f:
                found.append(("assets/" + rel.replace(os.sep, "/"), f.read(), source))
    return sorted(found)


def with_palette(pngquant, png):
    """Replaces the PNG file `png` by its palette form where pngquant finds one that looks the
    same; leaves it as it is otherwise (too many colours, or no pngquant)."""
    if not pngquant:
        return
    out = png + ".palette"
    result = subprocess.run([pngquant, "--quality=90-100", "--speed", "1", "--strip",
                             "--skip-if-larger", "--force", "--output", out, "--", png],
                            capture_output=True, text=True)
    if result.returncode == 0 and os.path.exists(out):
        os.replace(out, png)
    elif os.path.exists(out):
        os.remove(out)


def render(rsvg, svg_text, svg_cache, png_path, label, pngquant=""):
    """Renders one picture unless its cached SVG is unchanged and its PNG exists.

    Returns None on success, else an error message naming `label`. On failure the cached SVG
    and the PNG are removed, so the next run renders the picture again.
    """
    # The cache also knows how the picture was stored, so turning pngquant on redraws it.
    data = svg_text.encode("utf-8") + (b"\n<!-- palette -->\n" if pngquant else b"")
    if os.path.exists(png_path) and os.path.exists(svg_cache):
        with open(svg_cache, "rb") as f:
            if f.read() == data:
                return None
    for stale in (svg_cache, png_path):
        if os.path.exists(stale):
            os.remove(stale)
    write_atomically(svg_cache, data)
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    tmp = png_path + ".tmp"
    result = subprocess.run([rsvg, "--format=png", "-o", tmp, svg_cache],
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(tmp):
        for stale in (tmp, svg_cache):
            if os.path.exists(stale):
                os.remove(stale)
        detail = result.stderr.strip() or f"exit status {result.returncode}"
        return f"cannot render {label}: {detail}"
    with_palette(pngquant, tmp)
    os.replace(tmp, png_path)
    return None


def contact_sheet(montage, res_dir, paths, out_path):
    """Writes one review sheet of `paths` (asset paths) with their names under each picture."""
    if not paths:
        return
    tmp = out_path + ".tmp.png"
    command = [montage, "-background", "#d9d4e4", "-fill", "#2d1e3e", "-pointsize", "11",
               "-font", SHEET_FONT,
               "-geometry", "170x170+6+6", "-tile", "12x",
               "-define", "png:exclude-chunks=date,time"]
    for p in paths:
        folder, name = p[:-len(".png")].split("/")[-2:]
        short = SHEET_FOLDERS.get(folder, folder) + "/" + name
        command += ["-label", short, os.path.join(res_dir, p)]
    command.append(tmp)
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        if os.path.exists(tmp):
            os.remove(tmp)
        fail(f"montage failed for {out_path}: {result.stderr.strip()}")
    os.replace(tmp, out_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--res-dir", required=True, help="packaged resource root")
    parser.add_argument("--work-dir", required=True, help="folder for the generated SVGs")
    parser.add_argument("--stamp", required=True, help="written last, after every picture")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--pngquant", default="", help="pngquant; empty: full colour")
    parser.add_argument("--montage", default="", help="ImageMagick montage; empty: no sheet")
    parser.add_argument("--contact-sheet", default="", help="review sheet of every picture")
    parser.add_argument("--review-dir", default="", help="one review sheet per folder")
    parser.add_argument("--preview-dir", default="", help="folder for the garden preview")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--list", action="store_true", help="print the picture table and stop")
    args = parser.parse_args()

    previous = []  # what the last successful run wrote, to remove pictures no longer made
    if os.path.exists(args.stamp):
        try:
            with open(args.stamp, encoding="utf-8") as f:
                previous = json.load(f)
        except ValueError:
            previous = []
        os.remove(args.stamp)

    pictures = []  # (asset path, svg text, label, purpose)
    try:
        for item in catalog.pictures():
            pictures.append((item.path, item.svg, f"{item.path} (generated by {item.module})",
                             item.purpose))
    except Exception as error:  # a generator bug: name it and stop
        fail(f"a picture generator failed: {error!r}")
    for path, svg_text, source in hand_written_pictures():
        pictures.append((path, svg_text, source, "hand-written picture"))

    seen = set()
    for path, _, label, _ in pictures:
        if path in seen:
            fail(f"two pictures write {path} (one is {label})")
        seen.add(path)

    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for path, svg_text, label, _ in pictures:
            svg_cache = os.path.join(args.work_dir, path[:-4] + ".svg")
            png_path = os.path.join(args.res_dir, path)
            jobs.append(pool.submit(render, args.rsvg, svg_text, svg_cache, png_path, label,
                                    args.pngquant))
        if args.preview_dir:
            for name, svg_text in catalog.review_pictures():
                svg_cache = os.path.join(args.work_dir, "review", name[:-4] + ".svg")
                jobs.append(pool.submit(render, args.rsvg, svg_text, svg_cache,
                                        os.path.join(args.preview_dir, name), name))
        errors = [job.result() for job in jobs if job.result()]
    if errors:
        for message in errors:
            print(f"error: {message}", file=sys.stderr)
        sys.exit(1)

    try:
        data_files = catalog.data_files()
    except Exception as error:  # a generator or a layout check failed: name it and stop
        fail(f"a data file generator failed: {error!r}")
    for path, content in data_files:
        write_atomically(os.path.join(args.res_dir, path), content.encode("utf-8"))

    if args.list:
        print("| Path | Size (px) | Purpose |")
        print("|---|---|---|")
        for path, _, _, purpose in pictures:
            w, h = png_size(os.path.join(args.res_dir, path))
            print(f"| {path} | {w}x{h} | {purpose} |")
        for path, _ in data_files:
            print(f"| {path} | - | data file |")

    all_paths = [p[0] for p in pictures]
    if args.montage and args.contact_sheet:
        contact_sheet(args.montage, args.res_dir, all_paths, args.contact_sheet)
    if args.montage and args.review_dir:
        os.makedirs(args.review_dir, exist_ok=True)
        groups = {}
        for p in all_paths:
            groups.setdefault(p.split("/")[2] if p.count("/") >= 3 else p.split("/")[1],
                              []).append(p)
        for name, paths in sorted(groups.items()):
            contact_sheet(args.montage, args.res_dir, paths,
                          os.path.join(args.review_dir, f"{name}.png"))

    made = set(all_paths) | {path for path, _ in data_files}
    for old in previous:
        if old not in made and os.path.exists(os.path.join(args.res_dir, old)):
            os.remove(os.path.join(args.res_dir, old))
    write_atomically(args.stamp, json.dumps(sorted(made)).encode("utf-8"))


if __name__ == "__main__":
    main()
