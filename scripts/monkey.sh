#!/usr/bin/env bash
# The long random play: one simulated hour (216,000 frames) for each of five seeds, in parallel,
# on the sanitizer build of the test command (build-test), then the same on a Release build
# for the memory figures (the sanitizers' own quarantine grows the resident size). After each
# run: the drift of the node count and of the resident memory per 10,000 frames, the slope of
# a least-squares line through the progress lines after the first minute; the node count and
# the memory swing with the screen open at a line, so the memory's slope is also given over
# the lines that find the bare world (within 5 nodes of the fewest).
# usage: bash scripts/monkey.sh [FRAMES] [SEEDS...]   (MONKEY_JOBS: runs at once, default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-216000}; shift || true
seeds=("$@"); [ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
[ -x build-test/element-garden ] || { echo "monkey: build the tests first (bash scripts/test.sh)"; exit 1; }
if [ ! -x build-release/element-garden ]; then
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-release -j"$(nproc)" --target element-garden
fi
drift() {
  awk 'function slope(n, sx, sy, sxx, sxy) { return n * sxx - sx * sx ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0 }
       /^Monkey:/ { gsub(",", ""); if ($3 <= 3600) next; k++; f[k] = $3 / 10000; nodes[k] = $5; kib[k] = $7
                    if (!low || $5 < low) low = $5 }
       END { if (k < 2) { print "drift: too few progress lines"; exit }
             for (i = 1; i <= k; i++) { sf += f[i]; sn += nodes[i]; sr += kib[i]; sff += f[i] * f[i]
               sfn += f[i] * nodes[i]; sfr += f[i] * kib[i]
               if (nodes[i] <= low + 5) { m++; bf += f[i]; br += kib[i]; bff += f[i] * f[i]; bfr += f[i] * kib[i] } }
             printf "drift per 10,000 frames: nodes %+.2f, resident %+.0f KiB (%d lines);\n  on the bare world (%d lines, %d-%d nodes): resident %+.0f KiB\n",
                    slope(k, sf, sn, sff, sfn), slope(k, sf, sr, sff, sfr), k, m, low, low + 5, slope(m, bf, br, bff, bfr) }' "$1"
}
status=0
jobs=${MONKEY_JOBS:-5}
for build in build-test build-release; do
  for ((first = 0; first < ${#seeds[@]}; first += jobs)); do
    pids=()
    for seed in "${seeds[@]:first:jobs}"; do
      bash tests/cli/monkey.sh "$build/element-garden" "$frames" "$seed" >"$build/monkey-$seed.log" 2>&1 &
      pids+=($!)
    done
    for i in "${!pids[@]}"; do
      seed=${seeds[$((first + i))]}
      if wait "${pids[$i]}"; then r=ok; else r=FAILED; status=1; fi
      echo "== $build, seed $seed: $r"; cat "$build/monkey-$seed.log"; drift "$build/monkey-$seed.log"
    done
  done
done
exit $status
