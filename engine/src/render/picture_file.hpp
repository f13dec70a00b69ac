// Picture files: the size from the header alone, the pixels decoded (stb_image: PNG, JPEG)
// and frames written as PNG (libpng). Each call opens the file itself; nothing is kept.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace eg::detail {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Largest width or height a picture may have, in pixels.
inline constexpr int MAX_PICTURE_SIZE = 16384;

// Width and height in pixels read from the header of the picture at `full_path` (for a PNG its
// IHDR chunk: a few dozen bytes, no pixels). Empty, with the reason in `error`, when the file
// is missing, not a PNG or JPEG, or larger than MAX_PICTURE_SIZE.
std::optional<Vector2i> read_picture_size(const std::string& full_path, std::string& error);

// The pixels of the picture at `full_path` as a new RGBA32 surface (caller owns it). Null,
// with the reason in `error`, when the file is missing, cut short or damaged.
SurfacePtr decode_picture(const std::string& full_path, std::string& error);

// Writes `surface` (RGBA32) as a PNG file at `full_path`; false with the reason in `error`.
bool write_png(const SDL_Surface& surface, const std::string& full_path, std::string& error);

}  // namespace eg::detail
