/*
 * Answers questions about paths through POSIX calls and creates directories along with their
 * missing parents. No state is kept, so each answer describes the file system only at the moment
 * of the call. Failures come back as false, an empty optional or an Error.
 */
#include "engine/storage/directories.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace eg {

Error error_from_errno(int errno_value, Error otherwise) {
    switch (errno_value) {
        case EACCES:
        case EPERM:
        case EROFS: return Error::ERR_FILE_NO_PERMISSION;
        case ENOENT: return Error::ERR_FILE_NOT_FOUND;
        default: return otherwise;
    }
}

bool dir_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool path_exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a dangling link counts as existing here though not
    // in file_exists. So does a path that fails for another reason, such as a denied permission.
    return !path.empty() && (::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR));
}

std::optional<FileStamp> file_stamp(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modified_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changed_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return stamp;
}

Error make_dir_recursive(const std::string& path) {
    if (path.empty()) return Error::ERR_CANT_CREATE;
    if (dir_exists(path)) return Error::OK;
    // Walk down from the root, creating each missing level in turn.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For "/a/b" the prefixes are "/a" and then, with end at npos, the whole path. A doubled
        // or trailing slash gives a prefix ending in '/', which is skipped.
        const std::string prefix = path.substr(0, end);
        if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0755) != 0) {
            const int err = errno;
            // EEXIST is the normal case for levels already there, so only the check for a
            // directory below can reject it.
            if (err != EEXIST) {
                Error e = error_from_errno(err, Error::ERR_CANT_CREATE);
                return e == Error::ERR_FILE_NO_PERMISSION ? e : Error::ERR_CANT_CREATE;
            }
            if (!dir_exists(prefix)) return Error::ERR_CANT_CREATE;  // a file is in the way
        }
        if (end == std::string::npos) break;
    }
    return Error::OK;
}

}  // namespace eg
