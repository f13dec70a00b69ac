# Boot skipped with the keyboard: each press of Space, sent to the window while a splash panel
# is on screen, removes that panel; the panels come last child first, and after the last one
# the main menu is current. The run is closed as a window is, and its end dump agrees.
source "$EG_E2E_DIR/e2e_lib.sh"
require_scene Scenes/App/Pages/Boot/Boot_Index
require_scene Scenes/App/Pages/Main_Menu/Start_Index

work="$EG_E2E_WORK"
make_script "$work/script.json" "$work/probe.json" "$RUN_FRAMES"
start_game --frames "$RUN_FRAMES" --script "$work/script.json" --dump-tree "$work/end.json"
find_window
skip_splash "$work/probe.json"
stop_game
scene="$(query scene "$work/end.json")"
[ "$scene" = Start_Index ] || fail "after skipping every panel the run ended on '$scene', not Start_Index"
echo "every splash panel skipped with Space; the main menu is current"
