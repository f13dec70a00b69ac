#!/usr/bin/env bash
# Builds every target in each given build type (default: Release MinSizeRel RelWithDebInfo)
# with warnings as errors, in build-<type>/, so that an optimiser's warning fails here and not
# on a user's machine. The packaged resources are left out: they do not depend on the type.
# With --remove-after each build folder goes once it has built (CI: about 2 GB each, and the
# runner's disk is not ours alone).
set -euo pipefail
cd "$(dirname "$0")/.."
remove_after=0
if [ "${1:-}" = "--remove-after" ]; then remove_after=1; shift; fi
types=("$@")
[ ${#types[@]} -gt 0 ] || types=(Release MinSizeRel RelWithDebInfo)
for type in "${types[@]}"; do
  echo "build_types: $type"
  cmake -S . -B "build-$type" -DCMAKE_BUILD_TYPE="$type" -DEG_WERROR=ON -DEG_BUILD_RESOURCES=OFF >/dev/null
  cmake --build "build-$type" -j"$(nproc)"
  [ "$remove_after" = 0 ] || rm -rf "build-$type"
done
