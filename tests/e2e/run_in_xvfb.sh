#!/usr/bin/env bash
# Runs one end-to-end scenario against the real game binary in a window of a private Xvfb
# server, and always takes the server down afterwards.
#   run_in_xvfb.sh GAME_BINARY SCENARIO_SCRIPT
# Exit status: the scenario's (0 passed, 77 skipped, anything else failed).
# Each run has a display number that Xvfb picks itself (-displayfd) and a temporary folder of
# its own, so runs in parallel never share a server or a file.
set -uo pipefail

SKIP=77

if [ $# -ne 2 ]; then
    echo "usage: $0 GAME_BINARY SCENARIO_SCRIPT" >&2
    exit 2
fi
game="$1"
scenario="$2"

for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: '$tool' is not installed (bash scripts/setup.sh installs it)"
        exit $SKIP
    fi
done
if [ ! -x "$game" ]; then
    echo "FAIL: the game binary '$game' does not exist; build the element-garden target first"
    exit 1
fi
if [ ! -f "$scenario" ]; then
    echo "FAIL: no scenario '$scenario'"
    exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/eg-e2e.XXXXXX")"
cleanup() {
    stop_xvfb
    if [ "${EG_E2E_KEEP:-0}" = 1 ]; then
        echo "kept the run's files in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$work" || { echo "FAIL: no X server for the scenario"; exit 1; }
export SDL_VIDEODRIVER=x11
export SDL_AUDIODRIVER=dummy
export EG_E2E_GAME="$game"
export EG_E2E_WORK="$work"
export EG_E2E_DIR
EG_E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

echo "scenario $(basename "$scenario") on display $DISPLAY, files in $work"
bash "$scenario"
status=$?
case $status in
    0) echo "PASS: $(basename "$scenario")" ;;
    "$SKIP") ;;
    *) echo "FAIL: $(basename "$scenario") (exit status $status)" ;;
esac
exit $status
