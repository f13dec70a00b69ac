#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the game and the tests need.
# Idempotent and non-interactive; uses sudo when not run as root.
set -euo pipefail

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

sudo_cmd=()
if [ "$(id -u)" != 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is already installed"
  exit 0
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
