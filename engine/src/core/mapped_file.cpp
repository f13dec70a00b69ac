/*
 * Gives read-only access to a file's bytes through a memory mapping, or through an owned vector
 * where mapping is unavailable or fails. A mapping belongs to one object at a time: moves hand it
 * over, and the destructor releases it.
 */
#include "engine/core/mapped_file.hpp"

#include <utility>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define EG_MAP_FILES 1
#include <sys/mman.h>
#endif

namespace eg {

Result<MappedFile> MappedFile::open(const std::string& path, FileKind kind) {
    Result<OpenFile> file = open_regular_file(path, kind);
    if (!file) return file.failure();
    MappedFile out;
    const size_t size = static_cast<size_t>(file->size());
    // mmap refuses a length of zero, so an empty file gives an empty object and still counts as
    // success.
    if (size == 0) return out;
#ifdef EG_MAP_FILES
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->fd(), 0);
    if (p != MAP_FAILED) {  // the mapping keeps the file once the descriptor closes
        out.mapped_ = static_cast<const uint8_t*>(p);
        out.mapped_size_ = size;
        return out;
    }
#endif
    Result<std::vector<uint8_t>> bytes = read_whole_file_bytes(path, kind);
    if (!bytes) return bytes.failure();
    out.owned_ = std::move(*bytes);
    return out;
}

MappedFile::~MappedFile() { unmap(); }

// Nulling the source keeps its destructor from unmapping what now belongs here.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : owned_(std::move(other.owned_)), mapped_(std::exchange(other.mapped_, nullptr)), mapped_size_(std::exchange(other.mapped_size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // Overwriting the pointer without this would leak the mapping held so far.
        unmap();
        owned_ = std::move(other.owned_);
        mapped_ = std::exchange(other.mapped_, nullptr);
        mapped_size_ = std::exchange(other.mapped_size_, 0);
    }
    return *this;
}

void MappedFile::unmap() {
#ifdef EG_MAP_FILES
    if (mapped_) ::munmap(const_cast<uint8_t*>(mapped_), mapped_size_);
#endif
    mapped_ = nullptr;
    mapped_size_ = 0;
}

}  // namespace eg
