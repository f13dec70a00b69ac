#include "render/picture_file.hpp"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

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

std::optional<std::vector<stbi_uc>> read_whole_file(const std::string& full_path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(full_path, ec);  // fails for a folder too
    std::ifstream in(full_path, std::ios::binary);
    if (ec || !in || size > static_cast<std::uintmax_t>(INT32_MAX)) return std::nullopt;
    std::vector<stbi_uc> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}
}  // namespace

std::optional<Vector2i> read_picture_size(const std::string& full_path, std::string& error) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(full_path.c_str(), "rb"));
    if (!file) {
        error = "cannot open the file";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_file(file.get(), &w, &h, &channels)) {
        error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    if (w < 1 || h < 1 || w > MAX_PICTURE_SIZE || h > MAX_PICTURE_SIZE) {
        error = "unsupported size " + std::to_string(w) + "x" + std::to_string(h);
        return std::nullopt;
    }
    return Vector2i(w, h);
}

SurfacePtr decode_picture(const std::string& full_path, std::string& error) {
    std::optional<std::vector<stbi_uc>> bytes = read_whole_file(full_path);
    if (!bytes) {
        error = "cannot read the file";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, STBI_rgb_alpha));
    if (!pixels) {
        error = std::string("cannot decode the picture (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    bytes.reset();  // the file's bytes go before the surface comes
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = std::string("cannot allocate the picture: ") + SDL_GetError();
        return nullptr;
    }
    const size_t row_bytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                    pixels.get() + static_cast<size_t>(y) * row_bytes, row_bytes);
    return surface;
}

bool write_png(const SDL_Surface& surface, const std::string& full_path, std::string& error) {
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        error = "the picture is not RGBA";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.w);
    image.height = static_cast<png_uint_32>(surface.h);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, full_path.c_str(), 0, surface.pixels, surface.pitch, nullptr)) {
        error = image.message[0] ? image.message : "cannot write the file";
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace eg::detail
