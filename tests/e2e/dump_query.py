#!/usr/bin/env python3
"""Reads the game's tree dumps (--dump-tree and the script's "dump" steps) for the
end-to-end scenarios, and writes their automation scripts.

  dump_query.py scene DUMP              name of the current scene's root
  dump_query.py rect DUMP NAME          "x y w h" of the first node named NAME (global_rect)
  dump_query.py position DUMP NAME      "x y" of the first node named NAME
  dump_query.py children DUMP [NAME]    names of the children of the node NAME (default: the
                                        current scene's root), one a line
  dump_query.py visible DUMP PARENT     names of PARENT's visible children, one a line
  dump_query.py wait DUMP PID SECONDS COND...
                                        polls DUMP until every COND holds; COND is
                                        scene=NAME, frame>=N, has=NAME, shown=NAME (exists
                                        and is visible), missing=NAME, gone=NAME (absent or
                                        hidden), pointer=X,Y (the game last saw the pointer
                                        within a pixel of X,Y) or
                                        changed=FILE (the DUMP's text differs from FILE's);
                                        "A|B" holds when A or B does
  dump_query.py types DUMP              "name type" of the current scene root's children
  dump_query.py pick DUMP SEL...        "x y w h" of the first visible node that every SEL
                                        matches: name=N, type=T, KEY=VALUE (a property, e.g.
                                        text=GENESIS) or under=N (inside the node named N)
  dump_query.py count DUMP SEL...       how many nodes every SEL matches (visible or not)
  dump_query.py points DUMP SEL...      how many points the lines that every SEL matches hold
  dump_query.py props DUMP KEY SEL...   the property KEY of every node that every SEL matches,
                                        one a line
  dump_query.py prop DUMP NAME KEY      a property of the first node named NAME
  dump_query.py root-name SCENE_FILE    name of a scene file's root node
  dump_query.py snapshot DUMP PID SECONDS OUT COND...
                                        as wait, then copies the dump that satisfied every
                                        COND to OUT
  dump_query.py frame DUMP              the frame number of a dump
  dump_query.py script OUT PROBE EVERY LAST [STEP_JSON...]
                                        writes a script that dumps to PROBE every EVERY
                                        frames up to LAST, plus the given steps

A dump is read whole or not at all: the game truncates and rewrites the file, so a reader can
catch it half written; such a read counts as "not there yet". Searches walk depth-first, each
node before its children, from the current scene's root (or the whole tree when it has none).
Failures print one line and exit with status 1.
"""
import json
import os
import sys
import time


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def load_or_fail(path):
    dump = load(path)
    if dump is None:
        fail(f"cannot read the tree dump '{path}'")
    return dump


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def scene_root(dump):
    """The current scene's root node: the root's child named current_scene, else the root."""
    root = dump.get("tree", {})
    name = dump.get("current_scene")
    for child in reversed(root.get("children", [])):
        if child.get("name") == name:
            return child
    return root


def find(dump, name):
    for node in walk(scene_root(dump)):
        if node.get("name") == name:
            return node
    return None


def find_or_fail(dump, name):
    node = find(dump, name)
    if node is None:
        fail(f"no node named '{name}' in the current scene '{dump.get('current_scene')}'")
    return node


def rect_of(node):
    r = node.get("global_rect")
    if isinstance(r, dict):  # {"position": [x, y], "size": [w, h]}
        return list(r.get("position", [])) + list(r.get("size", []))
    return r


def select(dump, sels, visible_only):
    """Nodes that every selector matches, in walk order."""
    wanted = dict(s.split("=", 1) for s in sels)
    start = scene_root(dump)
    if "under" in wanted:
        start = find_or_fail(dump, wanted.pop("under"))
    out = []

    def visit(node, shown):
        shown = shown and node.get("visible", True) is not False
        props = node.get("properties", {})
        ok = all(
            (node.get(k) if k in ("name", "type") else props.get(k)) == v for k, v in wanted.items()
        )
        if ok and (shown or not visible_only):
            out.append(node)
        for child in node.get("children", []):
            visit(child, shown)

    visit(start, True)
    return out


def holds(dump, cond, raw):
    if "|" in cond:
        return any(holds(dump, c, raw) for c in cond.split("|"))
    if cond.startswith("scene="):
        return dump.get("current_scene") == cond[len("scene="):]
    if cond.startswith("frame>="):
        return int(dump.get("frame", -1)) >= int(cond[len("frame>="):])
    if cond.startswith("has="):
        return find(dump, cond[len("has="):]) is not None
    if cond.startswith("shown="):
        node = find(dump, cond[len("shown="):])
        return node is not None and node.get("visible") is True
    if cond.startswith("missing="):
        return find(dump, cond[len("missing="):]) is None
    if cond.startswith("gone="):
        node = find(dump, cond[len("gone="):])
        return node is None or node.get("visible") is False
    if cond.startswith("pointer="):
        x, y = (float(v) for v in cond[len("pointer="):].split(","))
        seen = dump.get("pointer")
        return bool(seen) and abs(seen[0] - x) <= 1 and abs(seen[1] - y) <= 1
    if cond.startswith("changed="):
        try:
            with open(cond[len("changed="):], encoding="utf-8") as f:
                return f.read() != raw
        except OSError:
            return True
    fail(f"unknown condition '{cond}'")
    return False


def wait(path, pid, seconds, conds, out=None):
    deadline = time.monotonic() + seconds
    last = None
    # The dump is read at least once, however short the wait: on a loaded machine this
    # process may get the processor back only after a deadline of a few milliseconds.
    while True:
        try:
            with open(path, encoding="utf-8") as f:
                raw = f.read()
            dump = json.loads(raw)
        except (OSError, ValueError):
            dump = None
        if dump is not None:
            last = dump
            if all(holds(dump, c, raw) for c in conds):
                if out:
                    with open(out, "w", encoding="utf-8") as f:
                        f.write(raw)
                return
        if time.monotonic() >= deadline:
            break
        if pid > 0:
            try:
                os.kill(pid, 0)
            except OSError:
                break
        time.sleep(0.05)
    seen = "no readable dump" if last is None else \
        f"last dump: frame {last.get('frame')}, scene '{last.get('current_scene')}'"
    fail(f"gave up waiting for {' and '.join(conds)} in '{path}' ({seen})")


def write_script(out, probe, every, last, extra):
    steps = [json.loads(s) for s in extra]
    steps += [{"frame": f, "dump": probe} for f in range(0, last + 1, every)]
    steps.sort(key=lambda s: s["frame"])  # stable: a frame's own steps keep their order
    with open(out, "w", encoding="utf-8") as f:
        json.dump(steps, f)


def main(argv):
    if len(argv) < 3:
        fail(__doc__)
    command, path = argv[1], argv[2]
    args = argv[3:]
    if command == "scene":
        print(load_or_fail(path).get("current_scene") or "")
    elif command == "rect":
        r = rect_of(find_or_fail(load_or_fail(path), args[0]))
        if not r or len(r) != 4:
            fail(f"node '{args[0]}' has no global_rect")
        print(" ".join(f"{v:g}" for v in r))
    elif command == "position":
        p = find_or_fail(load_or_fail(path), args[0]).get("position")
        if not p:
            fail(f"node '{args[0]}' has no position")
        print(" ".join(f"{v:g}" for v in p))
    elif command == "children":
        dump = load_or_fail(path)
        parent = find_or_fail(dump, args[0]) if args else scene_root(dump)
        for child in parent.get("children", []):
            print(child.get("name"))
    elif command == "types":
        for child in scene_root(load_or_fail(path)).get("children", []):
            print(child.get("name"), child.get("type"))
    elif command == "pick":
        nodes = [n for n in select(load_or_fail(path), args, True) if rect_of(n)]
        if not nodes:
            fail(f"no visible node with a rectangle matches {' '.join(args)}")
        print(" ".join(f"{v:g}" for v in rect_of(nodes[0])))
    elif command == "count":
        print(len(select(load_or_fail(path), args, False)))
    elif command == "points":
        print(sum(len(n.get("properties", {}).get("points", [])) for n in select(load_or_fail(path), args, False)))
    elif command == "props":
        for node in select(load_or_fail(path), args[1:], False):
            print(node.get("properties", {}).get(args[0], ""))
    elif command == "prop":
        value = find_or_fail(load_or_fail(path), args[0]).get("properties", {}).get(args[1])
        print("" if value is None else value)
    elif command == "root-name":
        scene = load_or_fail(path)
        name = scene.get("root", {}).get("name")
        if not name:
            fail(f"the scene file '{path}' has no root name")
        print(name)
    elif command == "visible":
        for child in find_or_fail(load_or_fail(path), args[0]).get("children", []):
            if child.get("visible"):
                print(child.get("name"))
    elif command == "wait":
        wait(path, int(args[0]), float(args[1]), args[2:])
    elif command == "snapshot":
        wait(path, int(args[0]), float(args[1]), args[3:], out=args[2])
    elif command == "frame":
        print(load_or_fail(path).get("frame"))
    elif command == "script":
        write_script(path, args[0], int(args[1]), int(args[2]), args[3:])
    else:
        fail(f"unknown command '{command}'")


if __name__ == "__main__":
    main(sys.argv)
