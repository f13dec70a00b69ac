# In the world, a mouse drag steers like a finger: pressing, moving down in small steps and
# resting walks the character down; releasing stops it.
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
# Away from the backpack button and the menus: the middle of the screen.
x=187
y=400
xdotool mousemove --window "$GAME_WINDOW" $x $y mousedown 1
for _ in 1 2 3 4 5 6 7 8; do
    y=$((y + 4))
    xdotool mousemove --window "$GAME_WINDOW" $x $y
done
pressed="$(current_frame "$probe")" || fail "lost the game's frame count"
# The finger rests: the character keeps the last direction for about a second.
wait_dump "$probe" "frame>=$((pressed + 60))"
xdotool mouseup --window "$GAME_WINDOW" 1
released="$(current_frame "$probe")" || fail "lost the game's frame count"
snapshot "$probe" "$work/after.json" "frame>=$((released + 2 * PROBE_EVERY))"
snapshot "$probe" "$work/later.json" "frame>=$(($(query frame "$work/after.json") + 2 * PROBE_EVERY))"
stop_game

read -r x0 y0 < <(query position "$work/before.json" Fire_Agent)
read -r x1 y1 < <(query position "$work/after.json" Fire_Agent)
read -r x2 y2 < <(query position "$work/later.json" Fire_Agent)
echo "Fire_Agent at ($x0, $y0) before, ($x1, $y1) after the drag down, ($x2, $y2) later"
python3 - "$x0" "$y0" "$x1" "$y1" "$x2" "$y2" <<'PY' || fail "the character did not follow the drag and stop"
import sys
x0, y0, x1, y1, x2, y2 = map(float, sys.argv[1:])
assert y1 - y0 > 80, f"moved only {y1 - y0:.1f} units down"
assert abs(x1 - x0) < 5, f"drifted {x1 - x0:.1f} units sideways"
assert abs(x2 - x1) < 0.5 and abs(y2 - y1) < 0.5, "still moving after the button was released"
PY
