#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test: the
# engine, game, command-line and end-to-end tests through ctest, then the browser page built and
# played in Chromium with touch (its libraries are built once into a cache outside the clone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DEG_SANITIZE=ON -DEG_BUILD_BENCH=OFF -DEG_WERROR=ON
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
bash scripts/web.sh build
bash tests/web/run.sh build-web/page
