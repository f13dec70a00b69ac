#!/usr/bin/env bash
# The binary started with no display at all: one line saying so and how to run it, a non-zero
# exit; with --headless the same environment runs and exits 0.
# usage: no_display.sh BINARY
set -uo pipefail
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
clean_env=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER
           SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/data")

"${clean_env[@]}" timeout 20 "$bin" --frames 30 >"$tmp/out" 2>&1
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "FAIL: exit $status without a display (expected non-zero, at once)"; cat "$tmp/out"; exit 1
fi
if ! grep -q "No display: start the game from a desktop session, or run it with --headless." "$tmp/out"; then
  echo "FAIL: no line about the missing display"; cat "$tmp/out"; exit 1
fi
if [ "$(grep -c "No display" "$tmp/out")" -ne 1 ]; then
  echo "FAIL: the missing display was reported more than once"; cat "$tmp/out"; exit 1
fi

"${clean_env[@]}" timeout 60 "$bin" --headless --frames 30 >"$tmp/out" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: --headless without a display exited $status"; cat "$tmp/out"; exit 1
fi
if grep -q "No display" "$tmp/out"; then
  echo "FAIL: --headless complained about the display"; cat "$tmp/out"; exit 1
fi
echo "no_display: ok"
