// An open file, plain or encrypted: reading takes the whole content at open; writing collects
// the content and, on close, replaces the file atomically, so a failed or interrupted save
// leaves the old file whole.
//
// A save: write a temporary file ".<name>.XXXXXX.tmp" (a name of its own) beside the target,
// flush it to disk, rename it over the target, flush the directory. Only close() saves: a
// writer destroyed without it (an early return) removes its temporary file and leaves the
// target as it was. On any failure the temporary file is removed and the target is untouched. A crash can leave the temporary file
// behind; the next successful save of the same file removes it. New files are private to the
// user (mode 0600).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/error.hpp"
#include "engine/core/file_reader.hpp"

namespace eg {

class FileAccess {
public:
    enum class Mode { READ, WRITE };
    // The steps of a save, as seen by a test hook.
    enum class SaveStage { WRITE, SYNC, RENAME };
    // Called before each step of a save; returning false makes that step fail as if the
    // system had refused it. For tests only.
    using SaveHook = std::function<bool(SaveStage)>;

    // Opens a plain file. READ takes the whole content now, through the engine's file reader
    // (a regular file within the data cap, see engine/core/file_reader.hpp); WRITE creates the
    // temporary file now, so that a missing or refused directory shows at once. Null on
    // failure, with the reason in `*error` when given. Logs nothing, except one error line
    // naming the cause when a file that is there cannot be read (not a regular file, over the
    // cap, permission denied): a null alone would hide it.
    static std::unique_ptr<FileAccess> open(const std::string& path, Mode mode, Error* error = nullptr);

    // Opens a file encrypted with `pass_phrase` (layout in encrypted_format.hpp). READ
    // decrypts and authenticates now: a wrong pass phrase, a damaged, cut, empty or foreign
    // file gives null; the save cap applies. WRITE encrypts on close. Logs as open() does.
    static std::unique_ptr<FileAccess> open_encrypted(const std::string& path, Mode mode, std::string_view pass_phrase,
                                                      Error* error = nullptr);

    // Drops the access; a writer not closed saves nothing and removes its temporary file.
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    const std::string& get_path() const { return path_; }
    Mode get_mode() const { return mode_; }
    bool is_open() const { return open_; }

    // The whole content read at open (decrypted); empty for writers. Valid while this lives.
    const std::string& get_as_text() const { return content_; }
    // Length of the content in bytes: read at open, or stored so far.
    size_t get_length() const { return content_.size(); }

    // Appends `text` to the content to save; ignored unless open for writing.
    void store_string(std::string_view text);

    // Ends the access. For a writer, saves the content as described above and returns OK, or
    // the failure (ERR_FILE_CANT_WRITE, ERR_FILE_NO_PERMISSION...) with the old file whole;
    // content larger than the reader's cap for its kind (file_reader.hpp) is refused with
    // ERR_OUT_OF_MEMORY before anything is written.
    // Further calls return OK and do nothing.
    Error close();

    // Makes a write past the process's file size limit fail with an error (the save reports
    // it) instead of killing the process with SIGXFSZ. Process-wide; leaves a handler that
    // someone else installed alone. Every writer calls it; the application does at start.
    static void ignore_file_size_signal();

    // Installs a hook that can fail the steps of this writer's save (tests only).
    void set_save_hook_for_test(SaveHook hook) { save_hook_ = std::move(hook); }

private:
    FileAccess(std::string path, Mode mode);
    static std::unique_ptr<FileAccess> open_as(const std::string& path, Mode mode, FileKind kind, Error* error);

    std::string path_;
    Mode mode_;
    bool open_ = true;
    bool encrypted_ = false;
    std::string pass_phrase_;
    std::string content_;
    std::string temp_path_;
    int temp_fd_ = -1;
    SaveHook save_hook_;

    bool stage_allowed(SaveStage stage) const { return !save_hook_ || save_hook_(stage); }
    Error save();
    void discard_temp();
};

}  // namespace eg
