#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the game and the tests need; with --web also
# what the browser build needs (emscripten, Chromium for its tests, the autotools, and apt's
# source lines, as its libraries are built from Debian's source packages).
# Idempotent and non-interactive; uses sudo when not run as root.
set -euo pipefail
web=0
if [ "${1:-}" = --web ]; then web=1; fi

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libasound2-dev
  libstb-dev libpng-dev libvorbis-dev libsndfile1-dev
  libsodium-dev libsimdjson-dev rapidjson-dev nlohmann-json3-dev
  libutf8proc-dev
  libespeak-ng-dev espeak-ng-data espeak-ng
  fonts-sil-andika
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin pngquant
  sword-text-web sword-text-sparv python3-sword diatheke
  python3
  xvfb xdotool imagemagick time debootstrap
  desktop-file-utils appstream
  clang libclang-rt-14-dev
)
if [ "$web" = 1 ]; then
  packages+=(emscripten chromium autoconf automake libtool dpkg-dev nodejs)
  # The browser tests' node modules come from npm (a nodejs of another origin may carry it).
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser build's libraries come from Debian's source packages: apt needs deb-src lines
# for the sources it already uses.
need_update=0
if [ "$web" = 1 ] && ! apt-cache showsrc zlib 2>/dev/null | grep -q '^Version:'; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/element-garden-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/element-garden-src.list >/dev/null
  fi
  need_update=1
fi

if [ ${#missing[@]} -eq 0 ]; then
  if [ "$need_update" = 1 ]; then "${sudo_cmd[@]}" apt-get update -qq; fi
  echo "setup: every package is already installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
