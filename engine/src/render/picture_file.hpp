// Picture files: the size from the header alone, the pixels decoded (stb_image: PNG, JPEG)
// and frames written as PNG (libpng). Each call opens the file itself; nothing is kept.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/result.hpp"

namespace eg::detail {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Largest width or height a picture may have, in pixels.
inline constexpr int MAX_PICTURE_SIZE = 16384;

// Width and height in pixels read from the header of the picture at `full_path` (for a PNG its
// IHDR chunk: a few dozen bytes, no pixels). A failure with its reason when the file is
// missing, refused by the file reader (not a regular file, over the picture cap), not a PNG or
// JPEG, or larger than MAX_PICTURE_SIZE.
Result<Vector2i> read_picture_size(const std::string& full_path);

// The pixels of the picture at `full_path` as a new RGBA32 surface (caller owns it); a failure
// with its reason when the file is missing, refused, cut short or damaged.
Result<SurfacePtr> decode_picture(const std::string& full_path);

// The pixels of the picture at `full_path` as the decoder made them: RGBA rows of 4 * w bytes
// in one block from malloc (the caller frees it with std::free), its size in `w` and `h`.
// For a worker, whose decode then leaves no second copy behind.
struct FreeBlock {
    void operator()(uint8_t* p) const;
};
Result<std::unique_ptr<uint8_t, FreeBlock>> decode_picture_pixels(const std::string& full_path, int& w, int& h);

// Writes `surface` (RGBA32) as a PNG file at `full_path`; ERR_FILE_CANT_WRITE with the reason.
Result<bool> write_png(const SDL_Surface& surface, const std::string& full_path);

}  // namespace eg::detail
