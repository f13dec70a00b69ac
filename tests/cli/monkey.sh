#!/usr/bin/env bash
# Random play of the real binary (see --monkey): it must run to its last frame with exit 0 and
# log no error or warning outside the expected ones (tests/cli/monkey_expected.txt, one
# extended regular expression a line). Prints the progress lines (frame, nodes, memory).
# usage: monkey.sh BINARY FRAMES SEED [VIEWPORT]
set -uo pipefail
bin=$1 frames=$2 seed=$3 viewport=${4:-375x812}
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
echo "monkey: seed $seed, $frames frames at $viewport: ok"
