# A mouse click on a character button of the main menu enters the garden world: the world's
# root is the current scene and its last two children are the character and the dove.
# The button's place comes from a headless run at the same viewport, not from numbers here.
source "$EG_E2E_DIR/e2e_lib.sh"
require_scene Scenes/App/Pages/Main_Menu/Start_Index
require_scene Scenes/App/Pages/Player_World/Worlds/Garden_World

work="$EG_E2E_WORK"
menu_dump_headless 375x812 "$work/menu.json"
make_script "$work/script.json" "$work/probe.json" "$RUN_FRAMES"
start_game --viewport 375x812 --frames "$RUN_FRAMES" --script "$work/script.json" --dump-tree "$work/end.json"
find_window
enter_world fire_button "$work/menu.json" "$work/probe.json"
stop_game

world="$(world_root_name)"
scene="$(query scene "$work/end.json")"
[ "$scene" = "$world" ] || fail "after the click the run ended on '$scene', not the world '$world'"
mapfile -t children < <(query types "$work/end.json")
count=${#children[@]}
[ "$count" -ge 2 ] || fail "the world has fewer than two children"
character="${children[count - 2]}"
dove="${children[count - 1]}"
[ "$character" = "Fire_Agent Agent" ] || fail "the world's last but one child is '$character', not the Fire_Agent of class Agent"
[ "${dove#* }" = Attendant_Agent ] || fail "the world's last child is '$dove', not the dove (class Attendant_Agent)"
echo "clicked fire_button; world '$world' ends with '$character' and '$dove'"
