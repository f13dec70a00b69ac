#include "engine/storage/file_access.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/directories.hpp"
#include "engine/storage/encrypted_format.hpp"
#include "file_descriptor.hpp"
#include "storage/storage_flush.hpp"

namespace eg {
namespace {

// Temporary files are ".<name>.XXXXXX.tmp" beside the target: the same directory, so the
// rename cannot cross file systems, and a name of their own, so two writers never share one.
constexpr size_t TEMP_RANDOM_SIZE = 6;
constexpr std::string_view TEMP_SUFFIX = ".tmp";

size_t name_start(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string temp_template_for(const std::string& path) {
    const size_t at = name_start(path);
    return path.substr(0, at) + "." + path.substr(at) + "." + std::string(TEMP_RANDOM_SIZE, 'X') + std::string(TEMP_SUFFIX);
}

// Removes temporary files of `path` that earlier saves left behind (a crash between write and
// rename). A writer still open on the same file loses its temporary file too, so its own save
// then fails cleanly instead of landing over this one.
void remove_stale_temps(const std::string& path) {
    const size_t at = name_start(path);
    const std::string dir = at == 0 ? "." : path.substr(0, at);
    const std::string prefix = "." + path.substr(at) + ".";
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + TEMP_RANDOM_SIZE + TEMP_SUFFIX.size() && name.substr(0, prefix.size()) == prefix &&
            name.substr(name.size() - TEMP_SUFFIX.size()) == TEMP_SUFFIX)
            stale.emplace_back(name);
    }
    ::closedir(listing);
    for (const std::string& name : stale) ::unlink((path.substr(0, at) + name).c_str());
}

void set_error(Error* error, Error value) {
    if (error) *error = value;
}

}  // namespace

FileAccess::FileAccess(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {}

FileAccess::~FileAccess() {
    // Only close() commits: a writer dropped on an early return keeps the old file.
    discard_temp();
    if (!pass_phrase_.empty()) sodium_memzero(pass_phrase_.data(), pass_phrase_.size());
}

std::unique_ptr<FileAccess> FileAccess::open(const std::string& path, Mode mode, Error* error) {
    return open_as(path, mode, FileKind::DATA, error);
}

std::unique_ptr<FileAccess> FileAccess::open_as(const std::string& path, Mode mode, FileKind kind, Error* error) {
    set_error(error, Error::OK);
    if (path.empty() || path.back() == '/') {
        set_error(error, Error::ERR_FILE_BAD_PATH);
        return nullptr;
    }
    if (mode == Mode::READ) {
        Result<std::string> content = read_whole_file(path, kind);
        if (!content) {
            // A missing file is an ordinary answer; a FIFO, an oversized or a forbidden file in
            // a save's place is not, and the caller cannot tell them apart from a null.
            if (content.error() != Error::ERR_FILE_NOT_FOUND) log_error("Cannot read '" + path + "': " + content.reason() + ".");
            set_error(error, content.error());
            return nullptr;
        }
        std::unique_ptr<FileAccess> file(new FileAccess(path, mode));
        file->content_ = std::move(*content);
        return file;
    }
    if (dir_exists(path)) {
        set_error(error, Error::ERR_FILE_CANT_OPEN);
        return nullptr;
    }
    ignore_file_size_signal();
    std::string temp_path = temp_template_for(path);
    const int fd = ::mkostemps(temp_path.data(), static_cast<int>(TEMP_SUFFIX.size()), O_CLOEXEC);
    if (fd < 0) {
        set_error(error, error_from_errno(errno, Error::ERR_FILE_CANT_OPEN));
        return nullptr;
    }
    std::unique_ptr<FileAccess> file(new FileAccess(path, mode));
    file->temp_path_ = std::move(temp_path);
    file->temp_fd_ = fd;
    return file;
}

std::unique_ptr<FileAccess> FileAccess::open_encrypted(const std::string& path, Mode mode, std::string_view pass_phrase,
                                                       Error* error) {
    std::unique_ptr<FileAccess> file = open_as(path, mode, FileKind::SAVE, error);
    if (!file) return nullptr;
    if (mode == Mode::WRITE) {
        file->encrypted_ = true;
        file->pass_phrase_ = std::string(pass_phrase);
        return file;
    }
    std::optional<std::string> content = decrypt_with_pass_phrase(file->content_, pass_phrase, error);
    if (!content) return nullptr;
    file->content_ = std::move(*content);
    return file;
}

void FileAccess::ignore_file_size_signal() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL)
        (void)std::signal(SIGXFSZ, SIG_IGN);
}

void FileAccess::store_string(std::string_view text) {
    if (open_ && mode_ == Mode::WRITE) content_ += text;
}

Error FileAccess::close() {
    if (!open_) return Error::OK;
    open_ = false;
    Error result = mode_ == Mode::WRITE ? save() : Error::OK;
    if (!pass_phrase_.empty()) sodium_memzero(pass_phrase_.data(), pass_phrase_.size());
    return result;
}

Error FileAccess::save() {
    std::string sealed;
    std::string_view bytes = content_;
    if (encrypted_) {
        std::optional<std::string> encrypted = encrypt_with_pass_phrase(content_, pass_phrase_);
        if (!encrypted) {
            discard_temp();
            return Error::ERR_UNAVAILABLE;
        }
        sealed = std::move(*encrypted);
        bytes = sealed;
    }

    // What the reader would refuse is never written: the old file stays readable instead.
    if (bytes.size() > file_size_cap(encrypted_ ? FileKind::SAVE : FileKind::DATA)) {
        discard_temp();
        return Error::ERR_OUT_OF_MEMORY;
    }
    if (!stage_allowed(SaveStage::WRITE)) {
        // Stop half-way, as a full disk would.
        (void)posix::write_all(temp_fd_, bytes.substr(0, bytes.size() / 2));
        discard_temp();
        return Error::ERR_FILE_CANT_WRITE;
    }
    if (!posix::write_all(temp_fd_, bytes)) {
        const int err = errno;
        discard_temp();
        return error_from_errno(err, Error::ERR_FILE_CANT_WRITE);
    }
    if (!stage_allowed(SaveStage::SYNC) || ::fsync(temp_fd_) != 0) {
        discard_temp();
        return Error::ERR_FILE_CANT_WRITE;
    }
    const int fd = temp_fd_;
    temp_fd_ = -1;
    if (::close(fd) != 0) {
        discard_temp();
        return Error::ERR_FILE_CANT_WRITE;
    }
    if (!stage_allowed(SaveStage::RENAME)) {
        discard_temp();
        return Error::ERR_FILE_CANT_WRITE;
    }
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
        const int err = errno;
        discard_temp();
        return error_from_errno(err, Error::ERR_FILE_CANT_WRITE);
    }
    temp_path_.clear();
    remove_stale_temps(path_);
    // The new content is in place and readable from here on; a directory that cannot be
    // flushed only weakens durability across a power cut, so the save still counts.
    (void)posix::sync_parent_dir(path_);
    flush_saved_files();
    return Error::OK;
}

void FileAccess::discard_temp() {
    if (temp_fd_ >= 0) ::close(temp_fd_);
    temp_fd_ = -1;
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
    temp_path_.clear();
}

}  // namespace eg
