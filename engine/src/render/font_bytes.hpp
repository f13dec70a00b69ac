// The bytes of a font file, shared by the font's atlases. From a file they are mapped, not
// read: the pages come from the system's file cache as FreeType touches them, so a font costs
// neither a copy nor the time to make one (Andika is 670 KB, of which a few tables are read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/mapped_file.hpp"
#include "engine/core/result.hpp"

namespace eg::detail {

class FontBytes {
public:
    // The file at `full_path`, mapped where the platform can and read otherwise; a failure with
    // its reason when the file reader refuses it (missing, not a regular file, over the font
    // cap) or it is empty.
    static Result<std::shared_ptr<const FontBytes>> from_file(const std::string& full_path);
    // Takes `bytes` over.
    static std::shared_ptr<const FontBytes> from_vector(std::vector<uint8_t> bytes);
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;

    // The bytes, valid while this object lives.
    const uint8_t* data() const { return file_.size() ? file_.data() : owned_.data(); }
    size_t size() const { return file_.size() ? file_.size() : owned_.size(); }

private:
    FontBytes() = default;
    std::vector<uint8_t> owned_;
    MappedFile file_;
};

}  // namespace eg::detail
