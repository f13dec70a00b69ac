#!/usr/bin/env bash
# Whole-process launch time of the game: from exec to exit of a `--frames 1` run, which loads
# the boot screen, draws and presents its first frame and quits. Headless (goal: under 30 ms)
# and in a window of a private Xvfb server (goal: under 150 ms).
#   bench/process/launch_time.sh [GAME_BINARY] [RUNS]
# Defaults: build/element-garden, 30 runs after 3 warm-up runs. Prints min, median, mean and
# max in milliseconds. The engine has no first-present mark of its own, so the figure is the
# whole process, start-up and shut-down included.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="${1:-$here/../../build/element-garden}"
runs="${2:-30}"
warmup=3
[ -x "$game" ] || { echo "no game binary at $game; build the element-garden target" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/eg-bench-launch.XXXXXX")"
source "$here/../../tests/e2e/xvfb.sh"
trap 'stop_xvfb; rm -rf "$work"' EXIT

export SDL_AUDIODRIVER=dummy

# Runs the game RUNS times with the given options; prints each run's wall time in µs and its
# CPU time (user + system of the game, from the kernel's accounting in µs) in ms.
time_runs() {
    python3 - "$warmup" "$runs" "$work/run.log" "$game" --frames 1 --user-dir "$work/user" "$@" <<'EOF_PY'
import os, subprocess, sys, time
warmup, runs, log, cmd = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4:]
for i in range(warmup + runs):
    with open(log, "wb") as out:
        start = time.perf_counter()
        game = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(game.pid, 0)
        wall = time.perf_counter() - start
    game.returncode = os.waitstatus_to_exitcode(status)
    if game.returncode != 0:
        sys.stderr.write("the run " + " ".join(cmd[5:]) + " failed:\n" + open(log, errors="replace").read())
        sys.exit(1)
    if i >= warmup:
        print(int(wall * 1e6), f"{(usage.ru_utime + usage.ru_stime) * 1000:.2f}")
EOF_PY
}

# Reads "wall_us cpu_ms" lines; prints the wall-time statistics against a goal, in ms, and
# the median CPU time (which a busy machine disturbs less).
report() {
    python3 -c '
import math, statistics, sys
label, goal = sys.argv[1], float(sys.argv[2])
rows = [l.split() for l in sys.stdin if l.strip()]
ms = [int(r[0]) / 1e3 for r in rows]
cpu = [float(r[1]) for r in rows if not math.isnan(float(r[1]))]
med = statistics.median(ms)
verdict = "met" if med < goal else "MISSED"
cpu_text = f"; CPU median {statistics.median(cpu):.1f} ms" if cpu else ""
print(f"{label:<26} wall min {min(ms):6.1f}  median {med:6.1f}  mean {statistics.mean(ms):6.1f}  "
      f"max {max(ms):6.1f} ms{cpu_text}  ({len(ms)} runs; goal < {goal:g} ms: {verdict})")
' "$1" "$2"
}

echo "game: $game"
SDL_VIDEODRIVER=dummy time_runs --headless | report "headless --frames 1" 30

if command -v Xvfb >/dev/null; then
    start_xvfb "$work" || exit 1
    SDL_VIDEODRIVER=x11 time_runs --viewport iphone_11 | report "window (Xvfb) --frames 1" 150
else
    echo "window (Xvfb) --frames 1: skipped, Xvfb is not installed"
fi
