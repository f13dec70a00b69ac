// The engine's one way to read a whole file: sounds, pictures, fonts, scenes, themes, settings,
// scripts and saved files all come through here. Only a regular file is read: a folder, a FIFO
// or a device is refused before anything could block on it (a FIFO in a save's place must not
// freeze the game). Each kind of file has a size cap, so a damaged or hostile file cannot make
// the process swell; the refusal's reason names the size and the cap.
//
// Caps (bytes):  TEXT 16 MiB (scenes, themes, shapes, sprite frames, project settings, scripts)
//                DATA 64 MiB (plain data read whole: the 9.2 MB scripture file, the player state)
//                SAVE 64 MiB (encrypted save files: the score table, about 400,000 games;
//                the writer refuses to write more, so that a save always reads back)
//                PICTURE 64 MiB, SOUND 256 MiB (25 minutes of CD-quality WAV), FONT 64 MiB
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace eg {

enum class FileKind { TEXT, DATA, SAVE, PICTURE, SOUND, FONT };

// Largest file of `kind` the engine reads, in bytes.
uint64_t file_size_cap(FileKind kind);
// The kind in words, for messages ("save file").
const char* file_kind_name(FileKind kind);
// A size in words: "512 bytes", "8.7 MB", "100 GB" (binary units, one decimal, cut).
std::string describe_size(uint64_t bytes);

// A regular file open for reading, checked and sized; closes on destruction. For readers that
// stream or map the file instead of taking it whole (picture headers, fonts).
class OpenFile {
public:
    OpenFile(int fd, uint64_t size) : fd_(fd), size_(size) {}
    ~OpenFile();
    OpenFile(OpenFile&& other) noexcept : fd_(other.fd_), size_(other.size_) { other.fd_ = -1; }
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The descriptor, owned by this object until release().
    int fd() const { return fd_; }
    // Size in bytes when opened.
    uint64_t size() const { return size_; }
    // Hands the descriptor over to the caller, who closes it.
    int release();

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Opens the file at `path` for reading without blocking. Failures, with the reason in words:
// ERR_FILE_NOT_FOUND ("file not found"), ERR_FILE_NO_PERMISSION ("permission denied"),
// ERR_FILE_CANT_OPEN for a refusal ("not a regular file (a FIFO)", "the file is 100 GB, more
// than the 64 MB a save file may have"), ERR_FILE_CANT_READ (the system's own error).
// Logs nothing.
Result<OpenFile> open_regular_file(const std::string& path, FileKind kind);

// The whole content of the file at `path`, as open_regular_file checks it, with room for at
// least `spare` more bytes after it (for parsers that read past the end). Logs nothing.
Result<std::string> read_whole_file(const std::string& path, FileKind kind, size_t spare = 0);
// The same, as bytes.
Result<std::vector<uint8_t>> read_whole_file_bytes(const std::string& path, FileKind kind);
// The `length` bytes at `offset` of the file at `path` (a part found earlier, as the reader's
// book in the scripture file), with room for `spare` more; ERR_FILE_CORRUPT ("the file is
// shorter than expected") when the file ends before them. Logs nothing.
Result<std::string> read_file_part(const std::string& path, FileKind kind, uint64_t offset, size_t length, size_t spare = 0);

}  // namespace eg
