# Helpers that the end-to-end scenarios source: start the game in the Xvfb window that
# run_in_xvfb.sh set up, find its window, wait on its tree dumps, and end it.
# Every wait is on something the game shows (a window, a dump) with a deadline, never a bare
# sleep. Expects EG_E2E_GAME, EG_E2E_WORK and EG_E2E_DIR from run_in_xvfb.sh.

SKIP=77
GAME_PID=""
GAME_WINDOW=""
RES_DIR="$(dirname "$EG_E2E_GAME")/res"
# Frames between two probe dumps of the game's state (a quarter of a second).
PROBE_EVERY=15
# Seconds to wait for any one thing the game should show; generous for sanitizer builds.
WAIT_SECONDS=20
# The --frames of a scenario's run: two minutes at full speed, as long as its ctest TIMEOUT,
# so on a loaded machine the test's own limit comes first, never the game ending by itself
# while the scenario is still driving it. The scenario closes the game when it is done.
RUN_FRAMES=7200

fail() {
    echo "FAIL: $*"
    if [ -s "$EG_E2E_WORK/game.log" ]; then
        echo "--- the game's log (last 30 lines)"
        tail -n 30 "$EG_E2E_WORK/game.log"
    fi
    stop_game_quietly
    exit 1
}

skip() {
    echo "SKIP: $*"
    stop_game_quietly
    exit $SKIP
}

# Fails the scenario when a packaged scene (a path without ".scene") is missing: every scene
# the scenarios play is packaged, so a missing one is a packaging fault.
require_scene() {
    if [ ! -f "$RES_DIR/$1.scene" ]; then
        fail "the scene '$1' is not packaged in $RES_DIR"
    fi
}

query() {
    python3 "$EG_E2E_DIR/dump_query.py" "$@"
}

# Writes a script to FILE that dumps the state to PROBE every PROBE_EVERY frames up to
# frame LAST, plus the given steps (JSON objects).
make_script() {
    local file="$1" probe="$2" last="$3"
    shift 3
    query script "$file" "$probe" "$PROBE_EVERY" "$last" "$@" || fail "could not write the script $file"
}

# Runs the game headless to the end (it ends by itself) with the given options.
run_headless() {
    "$EG_E2E_GAME" --headless --user-dir "$EG_E2E_WORK/user" "$@" >>"$EG_E2E_WORK/headless.log" 2>&1 \
        || fail "the headless run $* ended with status $? ($(tail -n 3 "$EG_E2E_WORK/headless.log"))"
}

# Starts the game in a window with the given options; sets GAME_PID.
start_game() {
    "$EG_E2E_GAME" --user-dir "$EG_E2E_WORK/user" "$@" >>"$EG_E2E_WORK/game.log" 2>&1 &
    GAME_PID=$!
}

# Waits for the game's window to be mapped; sets GAME_WINDOW.
find_window() {
    GAME_WINDOW="$(timeout "$WAIT_SECONDS" xdotool search --sync --onlyvisible --name "Element Garden" 2>/dev/null | head -n 1)"
    [ -n "$GAME_WINDOW" ] || fail "no window named 'Element Garden' appeared within $WAIT_SECONDS s"
}

# Waits until the dump file shows every condition (see dump_query.py wait).
wait_dump() {
    local file="$1"
    shift
    query wait "$file" "${GAME_PID:-0}" "$WAIT_SECONDS" "$@" || fail "the game did not reach: $*"
}

# Copies the first probe dump that shows every condition to OUT (a stable copy to read).
snapshot() {
    local file="$1" out="$2"
    shift 2
    query snapshot "$file" "${GAME_PID:-0}" "$WAIT_SECONDS" "$out" "$@" || fail "the game did not reach: $*"
}

# The frame that the latest probe dump shows: where the game is now, give or take a probe.
current_frame() {
    snapshot "$1" "$EG_E2E_WORK/now.json" "frame>=0"
    query frame "$EG_E2E_WORK/now.json"
}

# Waits for the game to end by itself (--frames); fails when it does not within SECONDS or
# ends with a non-zero status.
wait_game_end() {
    local seconds="$1" waited=0
    while kill -0 "$GAME_PID" 2>/dev/null; do
        if [ "$waited" -ge $((seconds * 10)) ]; then
            fail "the game did not end by itself within $seconds s"
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    wait "$GAME_PID"
    local status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# Ends the game as the platform does when the window is closed (SIGTERM becomes SDL's quit
# event), and waits for it; the --dump-tree file is written on the way out.
stop_game() {
    [ -n "$GAME_PID" ] || return 0
    kill -TERM "$GAME_PID" 2>/dev/null
    wait_game_end "$WAIT_SECONDS"
}

stop_game_quietly() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -KILL "$GAME_PID" 2>/dev/null
        wait "$GAME_PID" 2>/dev/null
    fi
    GAME_PID=""
}

# ImageMagick's convert; Debian's own copy where a wrapper shadows it on the PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || CONVERT=convert

# Prints the colour of one pixel of a PNG, e.g. "srgb(214,241,255)".
pixel() {
    "$CONVERT" "$1" -format "%[pixel:p{$2,$3}]" info: 2>/dev/null
}

# Number of distinct colours in a PNG (1 for a blank picture).
colour_count() {
    "$CONVERT" "$1" -format "%k" info: 2>/dev/null
}

# Runs the game headless at VIEWPORT until the main menu has been up a while and writes its
# tree dump (with every control's global_rect) to OUT: where a person would click.
menu_dump_headless() {
    local viewport="$1" out="$2" script="$EG_E2E_WORK/menu_script.json"
    # The first panel starts at frame 30; a skip every other frame from 40 passes them all
    # (skips once the menu is up change nothing) and the menu has been up a while by 100.
    python3 -c '
import json, sys
json.dump([{"frame": f, "key": "ui_skip"} for f in range(40, 61, 2)], open(sys.argv[1], "w"))
' "$script"
    run_headless --viewport "$viewport" --frames 100 --script "$script" --dump-tree "$out"
    [ "$(query scene "$out")" = Start_Index ] \
        || fail "a headless run that skips the splash did not reach the main menu (current scene '$(query scene "$out")')"
}

# Skips every splash panel with the Space key, one press per panel on screen, and waits for
# the main menu. PROBE is the run's probe dump.
skip_splash() {
    local probe="$1" panel
    wait_dump "$probe" has=splash_container
    # The boot shows its panels last child first.
    for panel in $(query children "$probe" splash_container | tac); do
        # A panel that ran out on its own between two probes is simply gone.
        wait_dump "$probe" "shown=$panel|missing=$panel"
        # Which of the two: a quarter of a second to read it, since the game rewrites the
        # probe in place and one read may catch it half-written.
        if query wait "$probe" 0 0.25 "shown=$panel" 2>/dev/null; then
            xdotool key --window "$GAME_WINDOW" space
            wait_dump "$probe" "gone=$panel"
        fi
    done
    wait_dump "$probe" scene=Start_Index
}

# Centre "x y" of a node's rectangle in a dump, rounded to whole pixels.
centre_of() {
    local rect x y w h
    rect="$(query rect "$1" "$2")" || return 1
    read -r x y w h <<<"$rect"
    python3 -c "print(round($x + $w / 2), round($y + $h / 2))"
}

# Name of the garden world's root, which becomes the current scene's name.
world_root_name() {
    query root-name "$RES_DIR/Scenes/App/Pages/Player_World/Worlds/Garden_World.scene"
}

# From a fresh game in a window: skips the splash, clicks the character button BUTTON where
# the headless menu dump MENU_DUMP has it, and waits for the garden world. PROBE is the run's
# probe dump.
enter_world() {
    local button="$1" menu_dump="$2" probe="$3" centre cx cy world
    centre="$(centre_of "$menu_dump" "$button")" || fail "the menu dump has no rectangle for '$button'"
    read -r cx cy <<<"$centre"
    world="$(world_root_name)" || fail "cannot read the garden world's root name"
    skip_splash "$probe"
    wait_dump "$probe" "has=$button"
    # Half a second more on the menu before the click, so that a slowed game has surely
    # drawn the button where the probe placed it.
    local up
    up="$(current_frame "$probe")" || fail "lost the game's frame count"
    wait_dump "$probe" "frame>=$((up + 30))" "has=$button"
    xdotool mousemove --window "$GAME_WINDOW" "$cx" "$cy"
    wait_dump "$probe" "pointer=$cx,$cy"
    xdotool click --window "$GAME_WINDOW" 1
    wait_dump "$probe" "scene=$world"
}
