// The bytes of a whole file, read-only, without a copy where the platform can map it: the pages
// come from the system's file cache as they are read and leave with the mapping (a font's
// tables, the 9.2 MB scripture file scanned once for its books). Read into memory elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/file_reader.hpp"
#include "engine/core/result.hpp"

namespace eg {

class MappedFile {
public:
    // The file at `path`, checked as open_regular_file checks it for `kind`; the failure and its
    // reason as the file reader gives them. An empty file gives an empty view. Logs nothing.
    static Result<MappedFile> open(const std::string& path, FileKind kind);
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The bytes, valid while this object lives.
    const uint8_t* data() const { return mapped_ ? mapped_ : owned_.data(); }
    size_t size() const { return mapped_ ? mapped_size_ : owned_.size(); }
    std::string_view text() const { return {reinterpret_cast<const char*>(data()), size()}; }

private:
    std::vector<uint8_t> owned_;
    const uint8_t* mapped_ = nullptr;  // owned mapping of mapped_size_ bytes
    size_t mapped_size_ = 0;
    void unmap();
};

}  // namespace eg
