# Boot in a window: at the named test size iphone_11 the game opens a 375x812 window named
# "Element Garden" (without --viewport a release build takes the whole screen), with the
# class its desktop entry names as StartupWMClass and the game's own icon, draws the boot
# screen (a scripted screenshot that is not blank) and, with no key pressed, is still on the
# boot screen when its --frames run out.
source "$EG_E2E_DIR/e2e_lib.sh"
require_scene Scenes/App/Pages/Boot/Boot_Index
command -v "$CONVERT" >/dev/null 2>&1 || skip "ImageMagick's convert is not installed"

work="$EG_E2E_WORK"
# Frame 90 is 1.5 s in: the first splash panel is fading in or fully shown.
make_script "$work/script.json" "$work/probe.json" 100 \
    "{\"frame\": 90, \"screenshot\": \"$work/boot.png\"}"
start_game --viewport iphone_11 --frames 120 --script "$work/script.json" --dump-tree "$work/end.json"
find_window

geometry="$(xdotool getwindowgeometry "$GAME_WINDOW" | sed -n 's/ *Geometry: //p')"
[ "$geometry" = 375x812 ] || fail "the window is $geometry, not 375x812"

# The desktop matches the window with its launcher by this class, and shows the icon.
entry="$EG_E2E_DIR/../../packaging/org.elementgarden.ElementGarden.desktop"
wm_class="$(sed -n 's/^StartupWMClass=//p' "$entry")"
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
if command -v xprop >/dev/null 2>&1; then
    xprop -id "$GAME_WINDOW" WM_CLASS | grep -qF "\"$wm_class\"" \
        || fail "the window's class is $(xprop -id "$GAME_WINDOW" WM_CLASS), not the desktop entry's $wm_class"
    # _NET_WM_ICON: width, height, then the pixels; the game's icon is 128 pixels square.
    icon="$(xprop -id "$GAME_WINDOW" -notype 32c _NET_WM_ICON | head -c 200)"
    case "$icon" in
        *"= 128, 128,"*) ;;
        *) fail "the window has no 128x128 icon (_NET_WM_ICON: ${icon:0:80})" ;;
    esac
fi

wait_game_end "$WAIT_SECONDS"
[ -f "$work/end.json" ] || fail "the run wrote no --dump-tree file"
scene="$(query scene "$work/end.json")"
[ "$scene" = Boot_Index ] || fail "after 120 frames without a key the current scene is '$scene', not Boot_Index"

[ -f "$work/boot.png" ] || fail "the screenshot step wrote no picture"
size="$("$CONVERT" "$work/boot.png" -format '%wx%h' info:)"
[ "$size" = 375x812 ] || fail "the screenshot is $size, not 375x812"
# The background fills the corner; the panel in the middle shows something else.
background="$(pixel "$work/boot.png" 2 2)"
differs=0
for point in "187 400" "187 300" "187 500" "120 406" "254 406"; do
    read -r x y <<<"$point"
    [ "$(pixel "$work/boot.png" "$x" "$y")" != "$background" ] && differs=$((differs + 1))
done
[ "$differs" -ge 1 ] || fail "the screenshot shows only the background colour $background in the middle"
[ "$(colour_count "$work/boot.png")" -gt 16 ] || fail "the screenshot has almost no colours"
echo "window 375x812 of class $wm_class with its icon, boot screen drawn (background $background), still booting after 120 frames"
