#include "render/picture_file.hpp"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/file_reader.hpp"

// The decoder itself: Debian's stb_image header carries the whole implementation, compiled
// here exactly once, for the two formats the game packages. Its own warnings are not ours.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb/stb_image.h"
#pragma GCC diagnostic pop

namespace eg::detail {

static_assert(STBI_MAX_DIMENSIONS == MAX_PICTURE_SIZE);

namespace {
struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

Result<Vector2i> read_picture_size(const std::string& full_path) {
    Result<OpenFile> opened = open_regular_file(full_path, FileKind::PICTURE);
    if (!opened) return opened.failure();
    // A JPEG's size can sit past a long header, so the decoder reads the stream as it needs.
    std::unique_ptr<std::FILE, FileClose> file(::fdopen(opened->fd(), "rb"));
    if (!file) return Failure{Error::ERR_FILE_CANT_READ, std::strerror(errno)};
    (void)opened->release();  // the stream closes it now
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_file(file.get(), &w, &h, &channels))
        return Failure{Error::ERR_FILE_UNRECOGNIZED, std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")"};
    if (w < 1 || h < 1 || w > MAX_PICTURE_SIZE || h > MAX_PICTURE_SIZE)
        return Failure{Error::ERR_FILE_UNRECOGNIZED, "unsupported size " + std::to_string(w) + "x" + std::to_string(h)};
    return Vector2i(w, h);
}

namespace {
// The file's pixels as stb_image gives them (RGBA, rows of 4 * w bytes).
Result<std::unique_ptr<stbi_uc, StbFree>> decode_with_stb(const std::string& full_path, int& w, int& h) {
    Result<std::vector<uint8_t>> bytes = read_whole_file_bytes(full_path, FileKind::PICTURE);
    if (!bytes) return bytes.failure();
    int channels = 0;
    // The picture cap keeps the length well inside an int.
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, STBI_rgb_alpha));
    if (!pixels) return Failure{Error::ERR_FILE_CORRUPT, std::string("cannot decode the picture (") + stbi_failure_reason() + ")"};
    return pixels;
}

void copy_rows(const stbi_uc* pixels, SDL_Surface& dest) {
    const size_t row_bytes = static_cast<size_t>(dest.w) * 4;
    for (int y = 0; y < dest.h; ++y)
        std::memcpy(static_cast<uint8_t*>(dest.pixels) + static_cast<size_t>(y) * static_cast<size_t>(dest.pitch),
                    pixels + static_cast<size_t>(y) * row_bytes, row_bytes);
}
}  // namespace

Result<SurfacePtr> decode_picture(const std::string& full_path) {
    int w = 0, h = 0;
    Result<std::unique_ptr<stbi_uc, StbFree>> pixels = decode_with_stb(full_path, w, h);
    if (!pixels) return pixels.failure();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Failure{Error::ERR_OUT_OF_MEMORY, std::string("cannot allocate the picture: ") + SDL_GetError()};
    copy_rows(pixels->get(), *surface);
    return surface;
}

void FreeBlock::operator()(uint8_t* p) const {
    std::free(p);
}

Result<std::unique_ptr<uint8_t, FreeBlock>> decode_picture_pixels(const std::string& full_path, int& w, int& h) {
    // stb_image allocates with malloc and frees with free (its defaults, kept here).
    static_assert(sizeof(stbi_uc) == sizeof(uint8_t));
    Result<std::unique_ptr<stbi_uc, StbFree>> pixels = decode_with_stb(full_path, w, h);
    if (!pixels) return pixels.failure();
    return std::unique_ptr<uint8_t, FreeBlock>(pixels->release());
}

Result<bool> write_png(const SDL_Surface& surface, const std::string& full_path) {
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) return Failure{Error::ERR_INVALID_PARAMETER, "the picture is not RGBA"};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.w);
    image.height = static_cast<png_uint_32>(surface.h);
    image.format = PNG_FORMAT_RGBA;
    errno = 0;
    if (!png_image_write_to_file(&image, full_path.c_str(), 0, surface.pixels, surface.pitch, nullptr)) {
        const int err = errno;
        std::string reason = image.message[0] ? image.message : "cannot write the file";
        // libpng's own words do not always name the system's cause: add it when missing.
        if (err != 0 && reason.find(std::strerror(err)) == std::string::npos) reason += std::string(" (") + std::strerror(err) + ")";
        png_image_free(&image);
        return Failure{Error::ERR_FILE_CANT_WRITE, reason};
    }
    return true;
}

}  // namespace eg::detail
