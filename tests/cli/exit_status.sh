#!/usr/bin/env bash
# A run that fails must not exit 0, and its one error line names the cause.
set -u
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# expect STATUS TEXT -- ARGS...: the run exits with STATUS and its output holds TEXT.
expect() {
    local want=$1 text=$2
    shift 3
    "$bin" --headless --seed 7 --user-dir "$tmp/user" "$@" >"$tmp/out" 2>&1
    local got=$?
    if [ "$got" != "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$tmp/out"; }; then
        echo "FAIL: $* -> exit $got (wanted $want, and the line '$text'):"
        sed 's/^/    /' "$tmp/out" | head -20
        failures=$((failures + 1))
    fi
}

mkdir -p "$tmp/no_boot"
echo '{}' >"$tmp/no_boot/project.json"
expect 1 "The boot screen could not be loaded" -- --frames 3 --res-dir "$tmp/no_boot"
# A damaged main menu ends the run at once, with the loader's one line naming the file.
res=$(dirname "$bin")/res
if [ -d "$res" ]; then
    cp -rs "$(cd "$res" && pwd)" "$tmp/menu_res"
    menu=$tmp/menu_res/Scenes/App/Pages/Main_Menu/Start_Index.scene
    rm "$menu" && echo '{ "root": ' >"$menu"
    expect 1 "Scene 'Scenes/App/Pages/Main_Menu/Start_Index.scene': not JSON" -- --frames 600 --res-dir "$tmp/menu_res"
    if [ "$(grep -c '^ERROR' "$tmp/out")" != 1 ]; then
        echo "FAIL: a damaged main menu gave other than one error line:"; sed 's/^/    /' "$tmp/out"
        failures=$((failures + 1))
    fi
fi
expect 1 "Tree dump: cannot write '/nonexistent/dir/d.json'" -- --frames 2 --dump-tree /nonexistent/dir/d.json
echo '[{"frame": 1, "screenshot": "/nonexistent/dir/s.png"}]' >"$tmp/shot.json"
expect 1 "/nonexistent/dir/s.png" -- --script "$tmp/shot.json"
echo '[{"frame": 9223372036854775807, "tap": [10, 10]}]' >"$tmp/far.json"
expect 2 "from 0 to 100000000" -- --script "$tmp/far.json"
mkfifo "$tmp/fifo.json"
expect 2 "not a regular file (a FIFO)" -- --script "$tmp/fifo.json"
echo '[{"frame": 1, "tap_node": "Nowhere"}]' >"$tmp/tap_none.json"
expect 1 "tap_node: no node 'Nowhere'" -- --script "$tmp/tap_none.json"
echo '[{"frame": 1, "key": "Left", "down": "yes"}]' >"$tmp/down_yes.json"
expect 2 "\"down\" must be true or false" -- --script "$tmp/down_yes.json"
expect 0 "" -- --frames 2 --dump-tree "$tmp/d.json"
expect 1 "The sound cannot be recorded to /nonexistent/dir/a.wav (No such file or directory)" -- --frames 2 --record-audio /nonexistent/dir/a.wav
# The recording: 44.1 kHz, 16-bit stereo, 735 frames of sound per frame.
expect 0 "" -- --frames 30 --record-audio "$tmp/a.wav"
if ! python3 -c 'import sys, wave; w = wave.open(sys.argv[1]); sys.exit((w.getframerate(), w.getsampwidth(), w.getnchannels(), w.getnframes()) != (44100, 2, 2, 30 * 735))' "$tmp/a.wav"; then
    echo "FAIL: --record-audio did not write 30 frames of 44.1 kHz 16-bit stereo"
    failures=$((failures + 1))
fi
"$bin" --frames 2 --record-audio "$tmp/b.wav" >"$tmp/out" 2>&1
if [ $? != 2 ] || ! grep -qF "Option --record-audio needs --headless" "$tmp/out"; then
    echo "FAIL: --record-audio without --headless was not refused"
    failures=$((failures + 1))
fi

# Hostile command lines: missing, empty, negative, enormous or malformed values, and folders
# that are not what they should be. Each gives one clear line and a non-zero exit at once.
for opt in --viewport --frames --seed --start-time --user-dir --script --dump-tree --res-dir --record-audio; do
    expect 2 "Option $opt needs a value" -- --frames 2 "$opt"
    expect 2 "Option $opt needs a value, not an empty one" -- --frames 2 "$opt" ""
done
expect 2 "Option --frames: '-1'" -- --frames -1
expect 2 "Option --frames: '99999999999999999999'" -- --frames 99999999999999999999
expect 2 "Option --seed: cannot read '-3'" -- --frames 2 --seed -3
expect 2 "Option --frames: '+5'" -- --frames +5
expect 2 "Option --frames: ' 5'" -- --frames " 5"
expect 2 "Option --seed: cannot read '99999999999999999999999'" -- --frames 2 --seed 99999999999999999999999
expect 2 "Option --viewport: '1x1' is outside 128 to 16384" -- --frames 2 --viewport 1x1
expect 2 "Option --viewport: cannot read '375x812x2'" -- --frames 2 --viewport 375x812x2
expect 2 "Option --viewport: cannot read 'tablet'" -- --frames 2 --viewport tablet
expect 2 "Option --start-time: cannot read '1e400'" -- --frames 2 --start-time 1e400
expect 2 "Unknown option '--frame'" -- --frame 2
touch "$tmp/a_file"
expect 1 "User folder '$tmp/a_file' is not a folder" -- --frames 2 --user-dir "$tmp/a_file"
expect 1 "User folder '$tmp/a_file/below' cannot be made" -- --frames 2 --user-dir "$tmp/a_file/below"
expect 1 "Resource folder not found: '$tmp/missing'" -- --frames 2 --res-dir "$tmp/missing"
mkdir -p "$tmp/empty_res"
expect 1 "Resource folder '$tmp/empty_res' (from --res-dir) holds no project.json" -- --frames 2 --res-dir "$tmp/empty_res"
expect 1 "Resource folder '/' (from --res-dir) holds no project.json" -- --frames 2 --res-dir /
EG_RES_DIR=/ expect 1 "Resource folder '/' (from EG_RES_DIR) holds no project.json" -- --frames 2
expect 1 "Resource folder not found: '$tmp/a_file'" -- --frames 2 --res-dir "$tmp/a_file"
expect 2 "Script '$tmp/empty_res'" -- --script "$tmp/empty_res"

exit $((failures > 0))
