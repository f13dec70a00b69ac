/*
 * Reads files, whole or in part, into memory, with a size cap for each FileKind. Both ways start
 * at open_regular_file, which turns away whatever is not a regular file or is over the cap, and
 * hands back an OpenFile that owns the descriptor. read_all then reads until the end and checks
 * the cap again, because the file can grow meanwhile; read_file_part reads a fixed range. System
 * errors become a Failure through failure_from_errno.
 */
#include "engine/core/file_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eg {
namespace {

constexpr uint64_t MiB = uint64_t{1} << 20;

const char* kind_of_entry(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

Failure failure_from_errno(int err) {
    switch (err) {
        case ENOENT:
        // ENOTDIR comes from a path that goes through a plain file, such as "a.txt/b", so nothing
        // can exist there.
        case ENOTDIR: return {Error::ERR_FILE_NOT_FOUND, "file not found"};
        case EACCES:
        case EPERM: return {Error::ERR_FILE_NO_PERMISSION, "permission denied"};
        default: return {Error::ERR_FILE_CANT_READ, std::strerror(err)};
    }
}

Failure not_regular(mode_t mode) { return {Error::ERR_FILE_CANT_OPEN, std::string("not a regular file (") + kind_of_entry(mode) + ")"}; }

Failure over_cap(uint64_t size, FileKind kind) {
    return {Error::ERR_FILE_CANT_OPEN, "the file is " + describe_size(size) + ", more than the " +
                                           describe_size(file_size_cap(kind)) + " a " + file_kind_name(kind) + " may have"};
}

template <class Bytes>
Result<Bytes> read_all(const std::string& path, FileKind kind, size_t spare = 0) {
    Result<OpenFile> file = open_regular_file(path, kind);
    if (!file) return file.failure();
    const uint64_t cap = file_size_cap(kind);
    Bytes bytes;
    // Done before the resize, so that the buffer is allocated once, with `spare` bytes of room
    // after the content.
    if (spare > 0) bytes.reserve(static_cast<size_t>(file->size()) + 1 + spare);
    // One byte more than the size, so that the read which finds the end needs no more room.
    bytes.resize(static_cast<size_t>(file->size()) + 1);
    // A file of 10 bytes gets a buffer of 11: the first read normally brings 10, and the second,
    // with 1 byte of room, returns 0 for the end.
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The file may have grown since it was sized: keep reading, within the cap.
            if (done > cap) return over_cap(done, kind);
            bytes.resize(bytes.size() + 65536);
        }
        // There is always room for at least one byte here. A read of zero bytes would return 0 and
        // be taken for the end of the file.
        const ssize_t n = ::read(file->fd(), bytes.data() + done, bytes.size() - done);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure_from_errno(errno);
        }
        done += static_cast<size_t>(n);
    }
    // The buffer grows in steps of 65536 and may reach past the cap, so a file that ends between
    // the two is caught here.
    if (done > cap) return over_cap(done, kind);
    bytes.resize(done);
    return bytes;
}

}  // namespace

uint64_t file_size_cap(FileKind kind) {
    switch (kind) {
        case FileKind::TEXT: return 16 * MiB;
        case FileKind::DATA: return 64 * MiB;
        case FileKind::SAVE: return 64 * MiB;
        case FileKind::PICTURE: return 64 * MiB;
        case FileKind::SOUND: return 256 * MiB;
        case FileKind::FONT: return 64 * MiB;
    }
    // Reached only by a value outside the enum, which gets the smallest cap.
    return 16 * MiB;
}

const char* file_kind_name(FileKind kind) {
    switch (kind) {
        case FileKind::TEXT: return "scene or settings file";
        case FileKind::DATA: return "data file";
        case FileKind::SAVE: return "save file";
        case FileKind::PICTURE: return "picture";
        case FileKind::SOUND: return "sound";
        case FileKind::FONT: return "font";
    }
    return "file";
}

std::string describe_size(uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const int shift = bytes >= (uint64_t{1} << 30) ? 30 : bytes >= MiB ? 20 : 10;
    const uint64_t unit = uint64_t{1} << shift;
    // 1536 bytes give 512 * 10 / 1024 = 5, shown as "1.5 KB". Cutting keeps this at 9 or less:
    // 2047 bytes are "1.9 KB", where rounding would need a carry.
    const uint64_t tenths = (bytes % unit) * 10 / unit;  // one decimal, cut
    const char* name = shift == 30 ? " GB" : shift == 20 ? " MB" : " KB";
    return std::to_string(bytes / unit) + (tenths ? "." + std::to_string(tenths) : "") + name;
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Closes the descriptor it holds before taking the other's, and marks the other as empty so that
// it is not closed twice. Without the self check, an assignment to itself would close the file and
// lose it.
OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

// The caller has to close the descriptor from now on; the destructor skips -1.
int OpenFile::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

Result<OpenFile> open_regular_file(const std::string& path, FileKind kind) {
    if (path.empty()) return Failure{Error::ERR_FILE_BAD_PATH, "no path"};
    // The kind first, so that a FIFO is never opened; then a non-blocking open and a second
    // look at what was opened, in case the entry changed in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failure_from_errno(errno);
    if (!S_ISREG(st.st_mode)) return not_regular(st.st_mode);
    // O_NONBLOCK keeps the open from waiting on a FIFO, O_NOCTTY keeps a terminal from becoming
    // the controlling one, and O_CLOEXEC closes the descriptor when the process executes another
    // program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure_from_errno(errno);
    // Wrapped at once, so that each failure return below closes the descriptor. The real size is
    // set at the end.
    OpenFile file(fd, 0);
    if (::fstat(fd, &st) != 0) return failure_from_errno(errno);
    if (!S_ISREG(st.st_mode)) return not_regular(st.st_mode);
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    if (size > file_size_cap(kind)) return over_cap(size, kind);
    // Reads of a regular file never wait on O_NONBLOCK, but the flag is not ours to leave on
    // a descriptor handed out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Released from `file` first, whose destructor would otherwise close the descriptor being
    // returned.
    return OpenFile(file.release(), size);
}

Result<std::string> read_whole_file(const std::string& path, FileKind kind, size_t spare) {
    return read_all<std::string>(path, kind, spare);
}

Result<std::vector<uint8_t>> read_whole_file_bytes(const std::string& path, FileKind kind) {
    return read_all<std::vector<uint8_t>>(path, kind);
}

Result<std::string> read_file_part(const std::string& path, FileKind kind, uint64_t offset, size_t length, size_t spare) {
    Result<OpenFile> file = open_regular_file(path, kind);
    if (!file) return file.failure();
    // Compared in two steps because `offset + length` could overflow. With a size of 100 and an
    // offset of 90, a length of 20 is more than the 10 left. It also limits `length` before memory
    // is set aside for it.
    if (offset > file->size() || length > file->size() - offset) return Failure{Error::ERR_FILE_CORRUPT, "the file is shorter than expected"};
    std::string bytes;
    bytes.reserve(length + spare);
    bytes.resize(length);
    size_t done = 0;
    while (done < length) {
        // Each call names its own position, so a short read goes on at `offset + done`.
        const ssize_t n = ::pread(file->fd(), bytes.data() + done, length - done, static_cast<off_t>(offset + done));
        // The range was inside the file when it was opened, so an early end means that the file
        // has shrunk since.
        if (n == 0) return Failure{Error::ERR_FILE_CORRUPT, "the file is shorter than expected"};
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure_from_errno(errno);
        }
        done += static_cast<size_t>(n);
    }
    return bytes;
}

}  // namespace eg
