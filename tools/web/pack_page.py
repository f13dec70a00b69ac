#!/usr/bin/env python3
"""Puts the browser page together: the shell (packaging/web), the built element-garden.js and
.wasm, the packaged resources, the voices' data for speech, the icons, the source and its
licences. Writes files.json, the download groups the page fetches: `first` before the first
frame, `later` (the scripture, the lesson songs, the voices) right after it, `on_demand` (a
chapter's verse clips) when the game asks for their folder. Every file that
gzip makes smaller gets a .gz twin, which the server sends in its place."""

import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

# Downloaded when the game asks for their folder (a chapter's clips when it opens).
ON_DEMAND_PREFIXES = ("res/Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_Audio/",)

# Needed only once the first frame is up.
LATER_PREFIXES = (
    "res/Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible.json",
    "res/assets/Audio/Learning/",
    "espeak-ng-data/",
)

# The verse voices' data (English and Latin American Spanish, female variant).
ESPEAK_FILES = (
    "phontab", "phonindex", "phondata", "intonations", "en_dict", "es_dict",
    "voices/!v/f2", "lang/gmw/en-US", "lang/gmw/en", "lang/roa/es-419", "lang/roa/es",
)

COMPRESSED_ALREADY = (".png", ".jpg", ".ogg", ".gz", ".woff2")

COMPONENTS = (
    ("Element Garden", "GPL-3.0-or-later", "the game itself (source below)"),
    ("eSpeak NG 1.51 and its voices' data", "GPL-3.0-or-later", "speech of verses"),
    ("SDL 2.26", "Zlib", "window, input and sound"),
    ("SDL_ttf 2.20", "Zlib", "text"),
    ("FreeType 2.12", "FTL (FreeType License)", "fonts"),
    ("libpng 1.6", "libpng-2.0", "pictures"),
    ("zlib 1.2.13", "Zlib", "compression"),
    ("libsodium 1.0.18", "ISC", "the score file's encryption"),
    ("simdjson 3.0", "Apache-2.0", "reading JSON"),
    ("RapidJSON 1.1", "MIT", "reading JSON numbers exactly"),
    ("utf8proc 2.8", "MIT", "Unicode text"),
    ("stb_image and stb_vorbis", "MIT or public domain", "pictures and sounds"),
    ("Andika (SIL International)", "OFL-1.1", "the font"),
    ("World English Bible, Reina-Valera 1909", "public domain", "the reader's text"),
)


def copy(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(src, dst)


def add_gzip_twin(path):
    if path.endswith(COMPRESSED_ALREADY):
        return
    with open(path, "rb") as f:
        data = f.read()
    packed = gzip.compress(data, 9, mtime=0)
    if len(packed) < len(data) * 0.95:
        with open(path + ".gz", "wb") as f:
            f.write(packed)


def write_about(out, version):
    rows = "\n".join(
        f"<tr><td>{name}</td><td>{licence}</td><td>{use}</td></tr>" for name, licence, use in COMPONENTS
    )
    html = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Element Garden: source code and licences</title>
<style>body{{font:16px sans-serif;margin:1em;max-width:50em}}td{{padding:.2em .6em;vertical-align:top}}</style>
</head><body>
<h1>Element Garden</h1>
<p>Element Garden is free software: you can redistribute it and/or modify it under the terms of
the GNU General Public License as published by the Free Software Foundation, either version 3 of
the License, or (at your option) any later version (<a href="LICENSE.txt">the licence</a>).</p>
<p><a href="source.tar.gz">The complete source code of this page</a> (version {version}), from
which it is built with <code>bash scripts/web.sh build</code>; the libraries are Debian 12's
source packages, built by <code>scripts/web_deps.sh</code>. <a href="copyright.txt">Who made
what, and under which licence</a>.</p>
<table><tr><th>Part</th><th>Licence</th><th>For</th></tr>
{rows}
</table>
<p><a href="index.html">Back to the game</a></p>
</body></html>
"""
    with open(os.path.join(out, "about.html"), "w") as f:
        f.write(html)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True, help="folder with element-garden.js and .wasm")
    ap.add_argument("--res", required=True, help="the packaged resources (a native build's res/)")
    ap.add_argument("--espeak-data", required=True)
    ap.add_argument("--source", required=True, help="the source tree (a git work tree)")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    here = os.path.dirname(os.path.abspath(__file__))
    shell_dir = os.path.join(args.source, "packaging", "web")
    out = args.out
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)

    shell = []
    for name in ("index.html", "page.js", "page.css", "manifest.webmanifest"):
        copy(os.path.join(shell_dir, name), os.path.join(out, name))
        shell.append(name)
    for name in ("element-garden.js", "element-garden.wasm"):
        copy(os.path.join(args.build, name), os.path.join(out, name))
        shell.append(name)

    svg = os.path.join(args.source, "packaging", "org.elementgarden.ElementGarden.svg")
    os.makedirs(os.path.join(out, "icons"))
    copy(svg, os.path.join(out, "icons", "icon.svg"))
    shell.append("icons/icon.svg")
    for size in (192, 512):
        png = os.path.join(out, "icons", f"icon-{size}.png")
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), svg, "-o", png], check=True)
        shell.append(f"icons/icon-{size}.png")

    # The source of exactly what is built, and its licences.
    version = subprocess.run(["git", "-C", args.source, "describe", "--always", "--dirty"],
                             capture_output=True, text=True).stdout.strip() or "unknown"
    with open(os.path.join(out, "source.tar.gz"), "wb") as f:
        subprocess.run(["git", "-C", args.source, "archive", "--format=tar.gz", "--prefix=element-garden/", "HEAD"],
                       stdout=f, check=True)
    copy(os.path.join(args.source, "LICENSE"), os.path.join(out, "LICENSE.txt"))
    copy(os.path.join(args.source, "packaging", "copyright"), os.path.join(out, "copyright.txt"))
    write_about(out, version)
    shell += ["about.html", "LICENSE.txt", "copyright.txt"]

    files = []
    for root, _, names in os.walk(args.res):
        for name in sorted(names):
            src = os.path.join(root, name)
            rel = "res/" + os.path.relpath(src, args.res).replace(os.sep, "/")
            copy(src, os.path.join(out, rel))
            files.append(rel)
    for rel in ESPEAK_FILES:
        src = os.path.join(args.espeak_data, rel)
        if not os.path.exists(src):
            sys.exit(f"pack_page: the voices' data has no {rel} ({args.espeak_data})")
        copy(src, os.path.join(out, "espeak-ng-data", rel))
        files.append("espeak-ng-data/" + rel)

    groups = {"first": [], "later": [], "on_demand": []}
    digest = hashlib.sha256()
    for rel in sorted(files) + sorted(shell):
        with open(os.path.join(out, rel), "rb") as f:
            digest.update(rel.encode() + f.read())
    for rel in sorted(files):
        size = os.path.getsize(os.path.join(out, rel))
        if rel.startswith(ON_DEMAND_PREFIXES):
            group = "on_demand"
        elif rel.startswith(LATER_PREFIXES):
            group = "later"
        else:
            group = "first"
        groups[group].append({"path": rel, "size": size})
    version_key = digest.hexdigest()[:16]
    with open(os.path.join(out, "files.json"), "w") as f:
        json.dump({"version": version_key, "shell": ["./"] + shell + ["files.json"], "groups": groups}, f, indent=1)

    with open(os.path.join(shell_dir, "sw.js")) as f:
        worker = f.read().replace("@VERSION@", version_key)
    with open(os.path.join(out, "sw.js"), "w") as f:
        f.write(worker)

    for root, _, names in os.walk(out):
        for name in names:
            add_gzip_twin(os.path.join(root, name))
    print(f"pack_page: {out} ({len(groups['first'])} first, {len(groups['later'])} later, "
          f"{len(groups['on_demand'])} on-demand files)")


if __name__ == "__main__":
    main()
