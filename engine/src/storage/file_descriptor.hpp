// Small POSIX helpers for the file access: whole reads and writes that survive interrupted
// system calls, and the flush of a directory entry.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/error.hpp"

namespace eg::posix {

// Reads the whole regular file at `path` into `*out`; OK or the failure.
Error read_whole_file(const std::string& path, std::string* out);

// Writes all of `bytes` to `fd`; false with errno set on failure.
bool write_all(int fd, std::string_view bytes);

// Flushes the directory holding `path` so that a rename in it is on disk; false on failure.
bool sync_parent_dir(const std::string& path);

}  // namespace eg::posix
