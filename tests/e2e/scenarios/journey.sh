# The whole journey a child makes, in a window, with the mouse and the keyboard: the boot
# (skipped with Space), the main menu, a character, the garden, the backpack's menu, each
# activity opened, used a little and left by its return button (a stroke on each lesson's
# pad, an answer in DA Rode, a book in the reader), the pause screen resumed, and a change of
# character from the pause screen. Every step waits on the game's own tree dumps, and a
# screenshot of the real window at each step must show what the step put on the screen.
source "$EG_E2E_DIR/e2e_lib.sh"
require_scene Scenes/App/Pages/Boot/Boot_Index
require_scene Scenes/App/Pages/Main_Menu/Start_Index
require_scene Scenes/App/Pages/Player_World/Worlds/Garden_World
command -v import >/dev/null 2>&1 || skip "ImageMagick's import is not installed"

work="$EG_E2E_WORK"
probe="$work/probe.json"
now="$work/now.json"
W=375
H=812
# Five minutes at full speed, as long as the journey's ctest TIMEOUT (see RUN_FRAMES).
RUN_FRAMES=18000
make_script "$work/script.json" "$probe" "$RUN_FRAMES"
start_game --viewport ${W}x${H} --frames "$RUN_FRAMES" --script "$work/script.json" --dump-tree "$work/end.json"
find_window

# The latest probe dump that shows every condition, copied to $now.
settle() {
    snapshot "$probe" "$now" "$@"
}

# The dump $now once the game has run FRAMES more frames and still shows every condition.
later() {
    local frames="$1"
    shift
    settle "frame>=$(($(query frame "$now") + frames))" "$@"
}

# Waits (up to WAIT_SECONDS, a probe at a time) until the command holds on $now.
await() {
    local deadline=$((SECONDS + WAIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        later "$PROBE_EVERY"
    done
}

# A screenshot of the window as it is on the X server now.
shot() {
    local out="$work/$1.png"
    import -window "$GAME_WINDOW" "png:$out" 2>/dev/null || fail "could not take a screenshot of the window ($1)"
    [ "$(colour_count "$out")" -gt 16 ] || fail "the screenshot '$1' is almost blank"
    echo "$out"
}

# Checks that the node SEL... of the dump $now is whole on the screen and that the screenshot
# SHOT shows a picture there (many colours in its rectangle), not an empty background.
drawn_in() {
    local shot_file="$1" what="$2"
    shift 2
    local rect x y w h
    rect="$(query pick "$now" "$@")" || fail "$what: no such node on the screen"
    read -r x y w h <<<"$rect"
    python3 - "$x" "$y" "$w" "$h" "$W" "$H" <<'PY' || fail "$what is not whole on the screen ($rect)"
import sys
x, y, w, h, W, H = map(float, sys.argv[1:])
assert w >= 20 and h >= 20 and x >= -1 and y >= -1 and x + w <= W + 1 and y + h <= H + 1
PY
    local crop colours
    crop="$(printf '%dx%d+%d+%d' "${w%.*}" "${h%.*}" "$(( ${x%.*} < 0 ? 0 : ${x%.*} ))" "$(( ${y%.*} < 0 ? 0 : ${y%.*} ))")"
    colours="$("$CONVERT" "$shot_file" -crop "$crop" +repage -format %k info: 2>/dev/null)"
    [ "${colours:-0}" -gt 8 ] || fail "$what is not drawn in $(basename "$shot_file") (only ${colours:-0} colours at $crop)"
}

# The share of pixels (per cent) that differ between two screenshots.
changed_share() {
    "$CONVERT" "$1" "$2" -compose difference -composite -threshold 2% -format '%[fx:mean*100]' info: 2>/dev/null
}

# Moves the pointer to (x, y) and waits until the game has seen it there.
point_at() {
    xdotool mousemove --window "$GAME_WINDOW" "$1" "$2"
    wait_dump "$probe" "pointer=$1,$2"
}

# Clicks the centre of the first visible node matching SEL... in the dump $now, once the game
# has seen the pointer on it.
click() {
    local rect x y w h
    rect="$(query pick "$now" "$@")" || fail "nothing to click: $*"
    read -r x y w h <<<"$rect"
    read -r cx cy < <(python3 -c "print(round($x + $w / 2), round($y + $h / 2))")
    point_at "$cx" "$cy"
    xdotool click --window "$GAME_WINDOW" 1
}

# A stroke with the mouse button held, from (x0, y0) in N small steps of (dx, dy). The game
# takes each move as an event of its own, in order, so the moves need no pause between them;
# the button goes up once the game has seen the last one.
stroke() {
    local x="$1" y="$2" dx="$3" dy="$4" n="$5"
    point_at "$x" "$y"
    xdotool mousedown --window "$GAME_WINDOW" 1
    for _ in $(seq "$n"); do
        x=$((x + dx))
        y=$((y + dy))
        xdotool mousemove --window "$GAME_WINDOW" "$x" "$y"
    done
    wait_dump "$probe" "pointer=$x,$y"
    xdotool mouseup --window "$GAME_WINDOW" 1
}

# --- Boot and main menu
settle scene=Boot_Index "frame>=60"
boot="$(shot boot)"
skip_splash "$probe"
settle scene=Start_Index has=fire_button
# A probe from a little later, so that the fire button's place is where it stays.
later 30 scene=Start_Index has=fire_button
menu="$(shot menu)"
drawn_in "$menu" "the fire character's button" name=fire_button
[ "$(changed_share "$boot" "$menu")" != 0 ] || fail "the main menu looks like the boot screen"

# --- A character and the world
world="$(world_root_name)" || fail "cannot read the garden world's root name"
click name=fire_button
settle "scene=$world" has=Fire_Agent has=backpack_button
garden="$(shot garden)"
drawn_in "$garden" "the backpack" name=backpack_button
click name=backpack_button
settle "shown=MiniGame_Selection" has=compass_button
later 30 "shown=MiniGame_Selection"
backpack="$(shot backpack)"
drawn_in "$backpack" "the mini-game menu" name=MiniGame_Selection
for button in one_two_three_button abc_button ez_button scroll_button compass_button; do
    drawn_in "$backpack" "the menu's $button" name=$button
done

# Waits until the screen NAME is open, its return button BUTTON shows and half a second of
# its frames has passed (its layout settled, its pictures in place).
open_screen() {
    local name="$1" button="$2"
    settle "has=$name" "shown=$button"
    later 30 "has=$name"
}

# Leaves the open screen NAME by its button SEL... and waits for the world to run again.
leave_screen() {
    local name="$1"
    shift
    click "$@"
    settle "missing=$name"
    settle "missing=$name" "shown=MiniGame_Selection"
}

# --- The two lessons: a stroke on the pad draws a line
for lesson in "One_Two_Three one_two_three_button" "ABC abc_button"; do
    read -r name button <<<"$lesson"
    click name=$button
    open_screen "$name" return_button
    opened="$(shot "$name")"
    drawn_in "$opened" "the $name lesson's return button" under=$name name=return_button
    drawn_in "$opened" "the $name lesson's pad" under=$name name=Touch_Scroll
    points_before="$(query points "$now" under=$name type=Line2D)"
    # Across the middle of the pad, left to right and a little down.
    read -r x y w h < <(query pick "$now" under=$name name=Touch_Scroll)
    stroke "$(python3 -c "print(round($x + $w * 0.25))")" "$(python3 -c "print(round($y + $h * 0.4))")" 8 2 20
    stroke_drawn() { points_after="$(query points "$now" under=$name type=Line2D)"; [ "$points_after" -ge $((points_before + 5)) ]; }
    await stroke_drawn || fail "a stroke on the $name pad drew no line ($points_before points before, $points_after after)"
    drawn="$(shot "${name}_stroke")"
    [ "$(changed_share "$opened" "$drawn")" != 0 ] || fail "the stroke on the $name pad changed nothing on the screen"
    leave_screen "$name" under=$name name=return_button
    echo "$name: opened, a line of $((points_after - points_before)) points drawn, left"
done

# --- DA Rode: a game started and one answer tapped (a point or a heart lost)
da_rode_state() {
    query props "$now" text under=score_background type=Label
    query props "$now" texture under=heart_h_box_container type=TextureRect
}
click name=ez_button
open_screen DA_Rode return_button
settle has=DA_Rode "shown=play_button"
da_rode="$(shot DA_Rode)"
drawn_in "$da_rode" "DA Rode's play button" under=DA_Rode name=play_button
click under=DA_Rode name=play_button
settle has=DA_Rode "gone=play_button"
later 30 has=DA_Rode
playing="$(shot DA_Rode_playing)"
drawn_in "$playing" "DA Rode's first answer" under=answer_1 name=texture_button
before="$(da_rode_state)"
click under=answer_1 name=texture_button
answered() { after="$(da_rode_state)"; [ "$before" != "$after" ]; }
await answered || fail "a DA Rode answer tap neither scored nor cost a heart"
shot DA_Rode_answered >/dev/null
leave_screen DA_Rode under=DA_Rode name=return_button
echo "DA_Rode: opened, a game started, an answer tapped ($(echo $before) -> $(echo $after)), left"

# --- The reader: a tap on a book opens its chapters
click name=scroll_button
open_screen Bible return_button
settle has=Bible has=ot_book_buttons
books="$(shot Bible)"
drawn_in "$books" "the reader's first book" under=ot_book_buttons type=Button
chapters_before="$(query count "$now" under=chapters_page type=Button)"
click under=ot_book_buttons type=Button
chapters_shown() { chapters_after="$(query count "$now" under=chapters_page type=Button)"; [ "$chapters_after" -gt "$chapters_before" ]; }
await chapters_shown || fail "a tap on a book showed no chapters ($chapters_before before, $chapters_after after)"
chapters="$(shot Bible_chapters)"
[ "$(changed_share "$books" "$chapters")" != 0 ] || fail "a tap on a book changed nothing on the screen"
drawn_in "$chapters" "the book's first chapter" under=chapters_page type=Button
leave_screen Bible under=Bible name=return_button
echo "Bible: opened, a book tapped ($chapters_after chapters shown), left"

# --- Pause: resumed, then a change of character
click name=compass_button
open_screen pause_menu Resume_Button
paused="$(shot pause)"
drawn_in "$paused" "the resume button" under=pause_menu name=Resume_Button
drawn_in "$paused" "the water character's button" under=pause_menu name=water_button
leave_screen pause_menu under=pause_menu name=Resume_Button
click name=compass_button
open_screen pause_menu Resume_Button
click under=pause_menu name=water_button
settle "scene=$world" has=Water_Agent missing=Fire_Agent missing=pause_menu
later 20 has=Water_Agent
water="$(shot water_world)"
drawn_in "$water" "the backpack of the new world" name=backpack_button
stop_game
echo "the journey went through: $(ls "$work"/*.png | xargs -n1 basename | tr '\n' ' ')"
