#!/usr/bin/env bash
# The long random play: one simulated hour (216,000 frames) for each of five seeds, in parallel,
# on the sanitizer build of the test command (build-test), then the same on a Release build
# for the memory figures (the sanitizers' own quarantine grows the resident size).
# usage: bash scripts/monkey.sh [FRAMES] [SEEDS...]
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
status=0
for build in build-test build-release; do
  pids=()
  for seed in "${seeds[@]}"; do
    bash tests/cli/monkey.sh "$build/element-garden" "$frames" "$seed" >"$build/monkey-$seed.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then r=ok; else r=FAILED; status=1; fi
    echo "== $build, seed ${seeds[$i]}: $r"; cat "$build/monkey-${seeds[$i]}.log"
  done
done
exit $status
