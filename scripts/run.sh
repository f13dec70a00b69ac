#!/usr/bin/env bash
# Sets up, builds and starts the game. Builds only what playing needs (the game and its
# pictures, sounds and narration), not the tests or benchmarks. Arguments go to the game,
# e.g. `bash scripts/run.sh --viewport ipad_10`, or `--headless --frames 120` for a smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "run: building the game and its pictures, sounds and narration in build/ (the first build takes a few minutes)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target element-garden
exec ./build/element-garden "$@"
