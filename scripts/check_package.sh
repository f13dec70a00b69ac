#!/usr/bin/env bash
# Builds the Release package (build-release, as scripts/fresh_install.sh does) and checks it
# as Debian would: lintian must find no error and no warning, the changelog's latest entry
# must be the package's version, and the manual page must format without a warning.
# Not part of the tests (a Release build with every resource takes a few minutes).
# usage: bash scripts/check_package.sh [PACKAGE.deb]   (default: builds build-release and packs it)
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "check_package: $*"; }
fail() { say "FAIL: $*"; exit 1; }
for tool in lintian dpkg-deb man; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install lintian man-db)"
done

deb=${1:-}
if [ -z "$deb" ]; then
  cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DEG_BUILD_TESTS=OFF >/dev/null
  cmake --build build-release -j"$(nproc)" >/dev/null
  rm -f build-release/element-garden_*.deb
  (cd build-release && cpack -G DEB >/dev/null)
  deb=$(ls build-release/element-garden_*_amd64.deb | tail -n 1)
fi
[ -f "$deb" ] || fail "no package at $deb"
mkdir -p build-release

version=$(dpkg-deb -f "$deb" Version)
logged=$(sed -n '1s/^element-garden (\([^)]*\)).*/\1/p' packaging/changelog)
[ "$logged" = "$version" ] || fail "the changelog's latest entry is $logged, the package is $version: add an entry"
man --warnings -l packaging/element-garden.6 2>&1 >/dev/null | { ! grep .; } || fail "the manual page has warnings"

# --fail-on: a tag of either level makes lintian itself exit non-zero.
status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >build-release/lintian.log 2>&1 || status=$?
grep -v 'running with root privileges' build-release/lintian.log || true
[ "$status" = 0 ] || fail "lintian found errors or warnings in $deb (exit $status)"
say "ok: $(basename "$deb") is lintian-clean (no error, no warning), version $version"
