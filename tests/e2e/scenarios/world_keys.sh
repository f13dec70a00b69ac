# In the world, holding the Right arrow for about a second walks the character to the right,
# and letting go stops it: its position in the probe dumps, before, after and a while later.
source "$EG_E2E_DIR/e2e_lib.sh"
require_scene Scenes/App/Pages/Main_Menu/Start_Index
require_scene Scenes/App/Pages/Player_World/Worlds/Garden_World

work="$EG_E2E_WORK"
probe="$work/probe.json"
menu_dump_headless 375x812 "$work/menu.json"
make_script "$work/script.json" "$probe" "$RUN_FRAMES"
start_game --viewport 375x812 --frames "$RUN_FRAMES" --script "$work/script.json" --dump-tree "$work/end.json"
find_window
enter_world fire_button "$work/menu.json" "$probe"

snapshot "$probe" "$work/before.json" has=Fire_Agent
xdotool keydown --window "$GAME_WINDOW" Right
pressed="$(current_frame "$probe")" || fail "lost the game's frame count"
# About a second of game frames with the key held.
wait_dump "$probe" "frame>=$((pressed + 60))"
xdotool keyup --window "$GAME_WINDOW" Right
released="$(current_frame "$probe")" || fail "lost the game's frame count"
snapshot "$probe" "$work/after.json" "frame>=$((released + 2 * PROBE_EVERY))"
snapshot "$probe" "$work/later.json" "frame>=$(($(query frame "$work/after.json") + 2 * PROBE_EVERY))"
stop_game

read -r x0 y0 < <(query position "$work/before.json" Fire_Agent)
read -r x1 y1 < <(query position "$work/after.json" Fire_Agent)
read -r x2 y2 < <(query position "$work/later.json" Fire_Agent)
echo "Fire_Agent at ($x0, $y0) before, ($x1, $y1) after Right, ($x2, $y2) later"
python3 - "$x0" "$y0" "$x1" "$y1" "$x2" "$y2" <<'PY' || fail "the character did not walk right and stop"
import sys
x0, y0, x1, y1, x2, y2 = map(float, sys.argv[1:])
# A second of steps at up to 140 units a second is about 130 units; a floor for slow builds.
assert x1 - x0 > 80, f"moved only {x1 - x0:.1f} units right"
assert abs(y1 - y0) < 5, f"drifted {y1 - y0:.1f} units vertically"
assert abs(x2 - x1) < 0.5 and abs(y2 - y1) < 0.5, "still moving after the key was released"
PY
