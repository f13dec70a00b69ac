// Directory and file checks on the local file system, with failures as engine Error codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/error.hpp"

namespace eg {

// Creates `path` and every missing parent (mode 0755 before the umask). OK when it already
// is a directory; ERR_FILE_NO_PERMISSION when access is refused, ERR_CANT_CREATE otherwise
// (a file in the way, a full or read-only disk, an empty path). Logs nothing.
Error make_dir_recursive(const std::string& path);

// True when `path` names a directory (following links).
bool dir_exists(const std::string& path);

// True when `path` names a regular file (following links).
bool file_exists(const std::string& path);

// True when anything is at `path`: a file, a folder, a FIFO, a link, or an entry we may not
// look at. False only when there is nothing there.
bool path_exists(const std::string& path);

// What tells one state of an entry from another: equal stamps mean, as far as the system can
// tell, the same bytes (a save that renames a new file in place changes the inode).
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of whatever is at `path` (following links); nullopt when nothing is there.
std::optional<FileStamp> file_stamp(const std::string& path);

// The Error for an errno value: permission refusals (EACCES, EPERM, EROFS) become
// ERR_FILE_NO_PERMISSION, a missing entry ERR_FILE_NOT_FOUND, anything else `otherwise`.
Error error_from_errno(int errno_value, Error otherwise);

}  // namespace eg
