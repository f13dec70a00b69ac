/*
 * Makes the shared, read-only font data, either by opening a file or by taking over a vector.
 */
#include "render/font_bytes.hpp"

#include <utility>

namespace eg::detail {

Result<std::shared_ptr<const FontBytes>> FontBytes::from_file(const std::string& full_path) {
    Result<MappedFile> file = MappedFile::open(full_path, FileKind::FONT);
    if (!file) return file.failure();
    // data() and size() turn to owned_ when file_ is empty, so an empty file is refused here.
    if (file->size() == 0) return Failure{Error::ERR_FILE_CORRUPT, "the file is empty"};
    std::shared_ptr<FontBytes> out(new FontBytes());
    out->file_ = std::move(*file);
    return std::shared_ptr<const FontBytes>(std::move(out));
}

std::shared_ptr<const FontBytes> FontBytes::from_vector(std::vector<uint8_t> bytes) {
    std::shared_ptr<FontBytes> out(new FontBytes());
    out->owned_ = std::move(bytes);
    return out;
}

}  // namespace eg::detail
