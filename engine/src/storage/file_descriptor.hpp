// Small POSIX helpers for the file access: whole writes that survive interrupted system
// calls, and the flush of a directory entry. (Reads go through engine/core/file_reader.hpp.)
#pragma once

#include <string>
#include <string_view>

namespace eg::posix {

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool write_all(int fd, std::string_view bytes);

// Flushes the directory holding `path` so that a rename in it is on disk; false on failure.
bool sync_parent_dir(const std::string& path);

}  // namespace eg::posix
