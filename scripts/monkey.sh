#!/usr/bin/env bash
# The long random play: one simulated hour (216,000 frames) for each of five seeds, in parallel,
# on the sanitizer build of the test command (build-test), then the same on a Release build
# for the memory figures (the sanitizers' own quarantine grows the resident size). After each
# run: the drift of the node count and of the resident memory per 10,000 frames, the slope of
# a least-squares line through the progress lines after the first minute.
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
  awk '/^Monkey:/ { gsub(",", ""); f = $3 / 10000; if ($3 <= 3600) next;
         n++; sf += f; sn += $5; sr += $7; sff += f * f; sfn += f * $5; sfr += f * $7 }
       END { d = n * sff - sf * sf; if (n < 2 || d == 0) { print "drift: too few progress lines"; exit }
             printf "drift per 10,000 frames: nodes %+.2f, resident %+.0f KiB (%d lines)\n",
                    (n * sfn - sf * sn) / d, (n * sfr - sf * sr) / d, n }' "$1"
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
