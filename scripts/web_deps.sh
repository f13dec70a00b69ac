#!/usr/bin/env bash
# Builds the browser build's libraries statically with emscripten from Debian 12's source
# packages: SDL2 (without threads), zlib, libpng, freetype, SDL2_ttf, libsodium, espeak-ng,
# simdjson, utf8proc, and the header-only rapidjson and stb. They go into a cache outside the
# clone, one prefix per key (this script, emscripten's version and the source versions), and are
# rebuilt only when that prefix is missing. Prints the prefix on its last line.
# Needs the deb-src lines and packages that scripts/setup.sh installs.
set -euo pipefail

# Debian's emscripten finds its JavaScript parser (node-acorn) there, whichever node runs it.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cache="${EG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/element-garden-web}"
jobs="$(nproc)"

sources=(libsdl2 zlib libpng1.6 freetype libsdl2-ttf libsodium espeak-ng simdjson utf8proc rapidjson libstb)

versions=""
for s in "${sources[@]}"; do
  v="$(apt-cache showsrc --only-source "$s" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)"
  if [ -z "$v" ]; then
    echo "web_deps: no source package $s (run scripts/setup.sh, which adds apt's deb-src lines)" >&2
    exit 1
  fi
  versions+="$s=$v "
done
key="$( { cat "$0"; emcc --version | head -1; echo "$versions"; } | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log="$cache/build-$key.log"
mkdir -p "$cache/src"
echo "web_deps: building the browser libraries into $prefix (log: $log)" >&2
rm -rf "$prefix" "$cache/work"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$cache/work"

# Fetch each source package once (as the user owning the cache, unsandboxed for root).
(
  cd "$cache/src"
  for s in "${sources[@]}"; do
    v="$(echo "$versions" | tr ' ' '\n' | sed -n "s/^$s=//p")"
    dsc="${s}_${v#*:}.dsc"
    [ -f "$dsc" ] || apt-get source --download-only -qq "$s=$v" >>"$log" 2>&1
  done
)

# Unpacks a source package with Debian's patches applied; echoes its folder.
unpack() {
  local s="$1" dsc dir
  dsc="$(ls "$cache/src/${s}_"*.dsc | sort -V | tail -1)"
  dir="$cache/work/$s"
  dpkg-source --no-check -x "$dsc" "$dir" >>"$log" 2>&1
  echo "$dir"
}

export CFLAGS="-O2" CXXFLAGS="-O2"
# emconfigure and emcmake point pkg-config at emscripten's own folders, plus this one.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
cmake_web() {
  emcmake cmake -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
}
step() { echo "web_deps: $1" >&2; }

trap 'echo "web_deps: a library failed to build; the end of $log:" >&2; tail -30 "$log" >&2' ERR
step zlib
d="$(unpack zlib)"
(cd "$d" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a && emmake make install) >>"$log" 2>&1

step libpng
d="$(unpack libpng1.6)"
(cd "$d" && cmake_web -S . -B build -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DM_LIBRARY="" \
  && cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1

step freetype
d="$(unpack freetype)"
# Its check for the POSIX headers fails under emscripten; they are there.
(cd "$d" && cmake_web -S . -B build -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1 -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  && cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1

step SDL2
d="$(unpack libsdl2)"
(cd "$d" && cmake_web -S . -B build -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_TEST=OFF -DSDL_TESTS=OFF \
  && cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1

step SDL2_ttf
d="$(unpack libsdl2-ttf)"
(cd "$d" && cmake_web -S . -B build -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON \
  && cmake --build build -j"$jobs" && cmake --install build \
  && printf 'prefix=%s\nName: SDL2_ttf\nDescription: SDL_ttf\nVersion: 2.20.1\nRequires: sdl2\nCflags: -I${prefix}/include/SDL2\nLibs: -L${prefix}/lib -lSDL2_ttf -lfreetype\n' "$prefix" >"$prefix/lib/pkgconfig/SDL2_ttf.pc") >>"$log" 2>&1

step libsodium
d="$(unpack libsodium)"
(cd "$d" && autoreconf -fi && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --without-pthreads --disable-ssp \
    --disable-asm --disable-pie && emmake make -j"$jobs" && emmake make install) >>"$log" 2>&1

step espeak-ng
d="$(unpack espeak-ng)"
# Only the library: its voices' data is the host's (scripts/web_page.sh packages it), found
# in the page at /espeak-ng-data.
(cd "$d" && ./autogen.sh && emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --datadir=/ --disable-shared \
    --without-async --without-mbrola --without-sonic --without-pcaudiolib --without-speechplayer \
    --without-klatt \
  && emmake make -j"$jobs" DATADIR=/espeak-ng-data src/libespeak-ng.la \
  && mkdir -p "$prefix/include/espeak-ng" \
  && cp src/include/espeak-ng/*.h "$prefix/include/espeak-ng/" \
  && cp src/.libs/libespeak-ng.a "$prefix/lib/" \
  && printf 'prefix=%s\nName: espeak-ng\nDescription: espeak-ng\nVersion: 1.51\nCflags: -I${prefix}/include\nLibs: -L${prefix}/lib -lespeak-ng\n' "$prefix" >"$prefix/lib/pkgconfig/espeak-ng.pc") >>"$log" 2>&1

step simdjson
d="$(unpack simdjson)"
(cd "$d" && cmake_web -S . -B build -DSIMDJSON_JUST_LIBRARY=ON -DSIMDJSON_DEVELOPER_MODE=OFF \
  && cmake --build build -j"$jobs" && cmake --install build) >>"$log" 2>&1

step utf8proc
d="$(unpack utf8proc)"
(cd "$d" && emcc -O2 -DUTF8PROC_STATIC -c utf8proc.c -o utf8proc.o && emar rcs "$prefix/lib/libutf8proc.a" utf8proc.o \
  && cp utf8proc.h "$prefix/include/" \
  && printf 'prefix=%s\nName: libutf8proc\nDescription: utf8proc\nVersion: 2.8.0\nCflags: -I${prefix}/include -DUTF8PROC_STATIC\nLibs: -L${prefix}/lib -lutf8proc\n' "$prefix" >"$prefix/lib/pkgconfig/libutf8proc.pc") >>"$log" 2>&1

step "rapidjson and stb"
d="$(unpack rapidjson)"
cp -r "$d/include/rapidjson" "$prefix/include/"
d="$(unpack libstb)"
mkdir -p "$prefix/include/stb"
cp "$d"/stb_*.h "$prefix/include/stb/"
# Debian's header carries the whole Ogg Vorbis decoder, as the desktop build expects.
cp "$d/stb_vorbis.c" "$prefix/include/stb/stb_vorbis.h"

rm -rf "$cache/work"
touch "$prefix/.complete"
echo "$prefix"
