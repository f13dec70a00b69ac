# Debian 12 packages, installed by scripts/setup.sh; the browser build finds the same libraries,
# built for it by scripts/web_deps.sh, through PKG_CONFIG_LIBDIR and CMAKE_PREFIX_PATH.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(ESPEAK IMPORTED_TARGET espeak-ng)
if(EMSCRIPTEN)
  # The page links every library statically, with what each one needs in turn.
  foreach(lib SDL2 SDL2_TTF PNG SODIUM UTF8PROC ESPEAK)
    if(TARGET PkgConfig::${lib})
      set_property(TARGET PkgConfig::${lib} APPEND PROPERTY INTERFACE_LINK_OPTIONS ${${lib}_STATIC_LDFLAGS})
    endif()
  endforeach()
else()
  # The tools' and the desktop's extras; the page has neither a sound card nor the tools.
  pkg_check_modules(VORBISFILE IMPORTED_TARGET vorbisfile)
  pkg_check_modules(SNDFILE IMPORTED_TARGET sndfile)
  pkg_check_modules(ALSA IMPORTED_TARGET alsa)
endif()
find_package(simdjson QUIET)
find_package(nlohmann_json QUIET)
find_package(GTest QUIET)
find_package(benchmark QUIET)

# Header-only: the precise JSON reader and the picture and Ogg Vorbis decoders.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/reader.h REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
add_library(eg_rapidjson INTERFACE)
target_include_directories(eg_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIR})
add_library(eg_stb INTERFACE)
target_include_directories(eg_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(EMSCRIPTEN)
  # The page runs on one thread: nothing to link (simdjson's package may have made it already).
  if(NOT TARGET Threads::Threads)
    add_library(Threads::Threads INTERFACE IMPORTED)
  endif()
else()
  find_package(Threads REQUIRED)
endif()
