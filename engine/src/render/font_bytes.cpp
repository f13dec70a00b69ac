#include "render/font_bytes.hpp"

#include "engine/core/file_reader.hpp"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define EG_MAP_FONT_FILES 1
#include <sys/mman.h>
#endif

namespace eg::detail {

Result<std::shared_ptr<const FontBytes>> FontBytes::from_file(const std::string& full_path) {
    Result<OpenFile> file = open_regular_file(full_path, FileKind::FONT);
    if (!file) return file.failure();
    const size_t size = static_cast<size_t>(file->size());
    if (size == 0) return Failure{Error::ERR_FILE_CORRUPT, "the file is empty"};
    std::shared_ptr<FontBytes> out(new FontBytes());
#ifdef EG_MAP_FONT_FILES
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->fd(), 0);
    if (p != MAP_FAILED) {  // the mapping keeps the file once the descriptor closes
        out->mapped_ = static_cast<const uint8_t*>(p);
        out->mapped_size_ = size;
        return std::shared_ptr<const FontBytes>(std::move(out));
    }
#endif
    Result<std::vector<uint8_t>> bytes = read_whole_file_bytes(full_path, FileKind::FONT);
    if (!bytes) return bytes.failure();
    if (bytes->empty()) return Failure{Error::ERR_FILE_CORRUPT, "the file is empty"};
    out->owned_ = std::move(*bytes);
    return std::shared_ptr<const FontBytes>(std::move(out));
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
