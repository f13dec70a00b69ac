/*
 * Loops over partial and interrupted writes until the whole buffer is handed over, and flushes the
 * directory that holds a path.
 */
#include "file_descriptor.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace eg::posix {

bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool sync_parent_dir(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "save.dat" gives ".", "/save.dat" gives "/", and "/a/save.dat" gives "/a"; without the
    // middle case the root would become an empty name.
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace eg::posix
