#!/usr/bin/env bash
# Builds every target in each given build type (default: Release MinSizeRel RelWithDebInfo)
# with warnings as errors, in build-<type>/, so that an optimiser's warning fails here and not
# on a user's machine. The packaged resources are left out: they do not depend on the type.
set -euo pipefail
cd "$(dirname "$0")/.."
types=("$@")
[ ${#types[@]} -gt 0 ] || types=(Release MinSizeRel RelWithDebInfo)
for type in "${types[@]}"; do
  echo "build_types: $type"
  cmake -S . -B "build-$type" -DCMAKE_BUILD_TYPE="$type" -DEG_WERROR=ON -DEG_BUILD_RESOURCES=OFF >/dev/null
  cmake --build "build-$type" -j"$(nproc)"
done
