// Saved files are the player's own: whatever the process's umask, a file the engine writes is
// readable and writable by its owner only (0600), a new one and one that replaces another.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/storage/file_access.hpp"
#include "temp_dir.hpp"

namespace eg {
namespace {

using Mode = FileAccess::Mode;

// The permission bits of the file at `path`; -1 when it is not there.
int permissions(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Sets the umask for the life of the object; the most permissive one shows what the engine asks.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(FileMode, SavedFilesAreTheOwnersOnly) {
    ScopedUmask open_umask(0);
    test::TempDir tmp;
    struct Case {
        const char* name;
        bool encrypted;
        bool replaces;  // an earlier file of mode 0644 is there
    };
    for (const Case& c : {Case{"new.json", false, false}, Case{"new.bin", true, false}, Case{"old.json", false, true},
                          Case{"old.bin", true, true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = tmp.file(c.name);
        if (c.replaces) {
            test::write_bytes(path, "earlier");
            ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        }
        auto file = c.encrypted ? FileAccess::open_encrypted(path, Mode::WRITE, "hK7qW2mZ9pX4rT8vL3nB6yD1fG5jS0aQe")
                                : FileAccess::open(path, Mode::WRITE);
        ASSERT_TRUE(file);
        file->store_string("{}");
        ASSERT_EQ(file->close(), Error::OK);
        EXPECT_EQ(permissions(path), 0600);
    }
}

}  // namespace
}  // namespace eg
