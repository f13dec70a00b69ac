#include "render/font_bytes.hpp"

#include <filesystem>
#include <fstream>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define EG_MAP_FONT_FILES 1
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace eg::detail {

std::shared_ptr<const FontBytes> FontBytes::from_file(const std::string& full_path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(full_path, ec);  // fails for a folder too
    if (ec || size == 0) {
        error = ec ? "cannot open the file" : "the file is empty";
        return nullptr;
    }
    std::shared_ptr<FontBytes> out(new FontBytes());
#ifdef EG_MAP_FONT_FILES
    const int fd = ::open(full_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        void* p = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);  // the mapping keeps the file
        if (p != MAP_FAILED) {
            out->mapped_ = static_cast<const uint8_t*>(p);
            out->mapped_size_ = static_cast<size_t>(size);
            return out;
        }
    }
#endif
    std::ifstream in(full_path, std::ios::binary);
    out->owned_.resize(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(out->owned_.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read the file";
        return nullptr;
    }
    return out;
}

std::shared_ptr<const FontBytes> FontBytes::from_vector(std::vector<uint8_t> bytes) {
    std::shared_ptr<FontBytes> out(new FontBytes());
    out->owned_ = std::move(bytes);
    return out;
}

FontBytes::~FontBytes() {
#ifdef EG_MAP_FONT_FILES
    if (mapped_) ::munmap(const_cast<uint8_t*>(mapped_), mapped_size_);
#endif
}

}  // namespace eg::detail
