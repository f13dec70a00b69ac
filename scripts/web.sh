#!/usr/bin/env bash
# The game in a phone's browser. `bash scripts/web.sh` sets up, builds the page into
# build-web/page/ (index.html beside its files, servable by any static file server) and serves
# it on http://127.0.0.1:8080/; `bash scripts/web.sh build` only builds.
# The resources are made by a native build (build-web/native), the game by emscripten
# (build-web/wasm) over the libraries of scripts/web_deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"
case "$mode" in serve|build) ;; *) echo "usage: bash scripts/web.sh [build]" >&2; exit 2 ;; esac

bash scripts/setup.sh --web
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="$(nproc)"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

echo "web: the resources (native build)"
cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DEG_BUILD_TESTS=OFF -DEG_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-web/native -j"$jobs" --target resources >/dev/null

echo "web: the libraries"
prefix="$(bash scripts/web_deps.sh | tail -1)"

echo "web: the game"
EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" emcmake cmake -S . -B build-web/wasm -DCMAKE_BUILD_TYPE=Release \
  -DEG_BUILD_TESTS=OFF -DEG_BUILD_BENCH=OFF -DEG_BUILD_RESOURCES=OFF -DEG_WERROR=ON \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build build-web/wasm -j"$jobs" --target element-garden

espeak_data="$(pkg-config --variable=libdir espeak-ng 2>/dev/null || echo /usr/lib/x86_64-linux-gnu)/espeak-ng-data"
python3 tools/web/pack_page.py --build build-web/wasm/page --res build-web/native/res \
  --espeak-data "$espeak_data" --source . --out build-web/page

if [ "$mode" = serve ]; then
  exec python3 tools/web/serve_page.py build-web/page --port 8080
fi
