#!/usr/bin/env bash
# Peak memory (maximum resident set size, /usr/bin/time -v) of the whole game on the main
# menu: the splash is skipped by a script, the menu stays up for a second and the run ends.
# Headless (goal: under 40 MB) and, for the record, in a window of a private Xvfb server.
#   bench/process/peak_memory.sh [GAME_BINARY]
# Default: build/element-garden. Fails when a run does not end on the main menu.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="${1:-$here/../../build/element-garden}"
[ -x "$game" ] || { echo "no game binary at $game; build the element-garden target" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (Debian package 'time')" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/eg-bench-memory.XXXXXX")"
source "$here/../../tests/e2e/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT

export SDL_AUDIODRIVER=dummy

# The first panel starts at frame 30; a press every other frame from 40 skips every panel
# (presses once the menu is up change nothing), and the menu is current by frame 70 at the
# latest; frames 70 to 130 are the second on the menu.
python3 -c '
import json, sys
steps = [{"frame": f, "key": "ui_skip"} for f in range(40, 61, 2)]
json.dump(steps, open(sys.argv[1], "w"))
' "$work/skip.json"

# Runs the game with the given options and prints its peak RSS in MB.
peak_of() {
    rm -f "$work/end.json"
    /usr/bin/time -v -o "$work/time.txt" "$game" --frames 130 --script "$work/skip.json" \
        --dump-tree "$work/end.json" --user-dir "$work/user" "$@" >"$work/run.log" 2>&1 \
        || { echo "the run $* failed:" >&2; cat "$work/run.log" >&2; exit 1; }
    local scene
    scene="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["current_scene"])' "$work/end.json")"
    [ "$scene" = Start_Index ] || { echo "the run $* ended on '$scene', not the main menu" >&2; exit 1; }
    awk -F: '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }' "$work/time.txt"
}

echo "game: $game"
kb=$(SDL_VIDEODRIVER=dummy peak_of --headless)
echo "headless, main menu          peak RSS $kb MB (goal < 40 MB: $(python3 -c "print('met' if $kb < 40 else 'MISSED')"))"

if command -v Xvfb >/dev/null; then
    start_xvfb "$work" || exit 1
    kb=$(SDL_VIDEODRIVER=x11 peak_of --viewport iphone_11)
    echo "window (Xvfb), main menu     peak RSS $kb MB (for the record)"
else
    echo "window (Xvfb), main menu: skipped, Xvfb is not installed"
fi
