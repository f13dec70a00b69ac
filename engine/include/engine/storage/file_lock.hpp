// An exclusive lock between processes, held on a lock file of its own (a file beside the data
// it guards, never the data file itself: a save renames a new file over that one). Two copies
// of the game on one user folder take it around a read-merge-write, so that neither writes
// over a game the other has just saved.
#pragma once

#include <string>

namespace eg {

class FileLock {
public:
    // Creates the lock file at `path` when missing (mode 0600) and waits up to `wait_ms` for
    // the exclusive lock. Logs nothing; held() says whether it was taken.
    explicit FileLock(const std::string& path, int wait_ms = 5000);
    // Gives the lock back.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    // Why the lock was not taken, in words ("timed out", the system's reason); empty when held.
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string reason_;
};

}  // namespace eg
