#!/usr/bin/env bash
# Random play of the real binary (see --monkey): it must run to its last frame with exit 0 and
# log no error or warning outside the expected ones (tests/cli/monkey_expected.txt, one
# extended regular expression a line), and its last progress line must name every scene below
# among those whose buttons it pressed: the credits (the menu's own button is Start_Index's,
# the close button Popup_Modal's), the characters, the backpack, both lessons, DA Rode and
# its answers, the reader and the pause screen.
# Prints the progress lines (frame, nodes, memory, restarts).
# usage: monkey.sh BINARY FRAMES SEED [VIEWPORT]
set -uo pipefail
bin=$1 frames=$2 seed=$3 viewport=${4:-375x812}
reach="Start_Index Popup_Modal Characters_Selection Backpack MiniGame_Selection ABC One_Two_Three DA_Rode
  potential_answers_control Bible Bible_UI chapters_page pause_menu"
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

SDL_AUDIODRIVER=dummy "$bin" --headless --viewport "$viewport" --seed "$seed" --monkey "$seed" \
    --frames "$frames" --user-dir "$tmp/user" >"$tmp/log" 2>&1
status=$?
grep '^Monkey:' "$tmp/log"
if [ "$status" -ne 0 ]; then
  echo "FAIL: the run exited $status"; tail -n 40 "$tmp/log"; exit 1
fi
grep -E '^(ERROR|WARNING)' "$tmp/log" | grep -v -E -f <(grep -v '^#' "$here/monkey_expected.txt" | grep .) >"$tmp/unexpected"
if [ -s "$tmp/unexpected" ]; then
  echo "FAIL: unexpected lines:"; sort "$tmp/unexpected" | uniq -c | sort -rn | head -20; exit 1
fi
pressed=" $(grep '^Monkey:' "$tmp/log" | tail -n 1 | sed 's/.*buttons pressed in //') "
for scene in $reach; do
  case "$pressed" in *" $scene "*) ;; *) echo "FAIL: no button pressed in $scene"; exit 1 ;; esac
done
echo "monkey: seed $seed, $frames frames at $viewport: ok"
