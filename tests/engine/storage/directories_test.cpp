/*
 * Checks the directory helpers and the errno mapping against a real file system. The tests that
 * create something work in their own temporary folder, so they share no state and can run in any
 * order.
 */
#include "engine/storage/directories.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "temp_dir.hpp"

namespace eg {
namespace {

TEST(Directories, MakeDirRecursiveCreatesEveryMissingLevel) {
    test::TempDir tmp;
    const std::string deep = tmp.file("integrations/da_rode/drive/");
    // The trailing slash must not count as one more, nameless level; the doubled slash in "a//b"
    // below is the same case in the middle of a path.
    EXPECT_EQ(make_dir_recursive(deep), Error::OK);
    EXPECT_TRUE(dir_exists(tmp.file("integrations/da_rode/drive")));
    EXPECT_EQ(make_dir_recursive(deep), Error::OK) << "an existing directory is fine";
    EXPECT_EQ(make_dir_recursive(tmp.file("a//b")), Error::OK);
    EXPECT_TRUE(dir_exists(tmp.file("a/b")));
}

TEST(Directories, MakeDirRecursiveReportsWhatStopsIt) {
    test::TempDir tmp;
    test::write_bytes(tmp.file("file"), "x");
    // An existing path is fine only if it is a directory. A regular file stops the call both as
    // the last level and, on the next line, as a parent.
    EXPECT_EQ(make_dir_recursive(tmp.file("file")), Error::ERR_CANT_CREATE);
    EXPECT_EQ(make_dir_recursive(tmp.file("file/below")), Error::ERR_CANT_CREATE);
    EXPECT_EQ(make_dir_recursive(""), Error::ERR_CANT_CREATE);
    // sysfs is read-only even for root: the one refusal a root test run can meet.
    if (dir_exists("/sys/kernel")) {
        EXPECT_EQ(make_dir_recursive("/sys/kernel/eg-test/x"), Error::ERR_FILE_NO_PERMISSION);
    }
}

TEST(Directories, ExistenceChecksTellFilesFromDirectories) {
    test::TempDir tmp;
    // Zero bytes are enough: an empty file still exists.
    test::write_bytes(tmp.file("f"), "");
    EXPECT_TRUE(file_exists(tmp.file("f")));
    EXPECT_FALSE(dir_exists(tmp.file("f")));
    EXPECT_TRUE(dir_exists(tmp.path()));
    EXPECT_FALSE(file_exists(tmp.path()));
    EXPECT_FALSE(file_exists(tmp.file("missing")));
    EXPECT_FALSE(dir_exists(tmp.file("missing")));
    EXPECT_FALSE(file_exists(""));
}

TEST(Directories, ErrnoMapsToErrorCodes) {
    EXPECT_EQ(error_from_errno(EACCES, Error::FAILED), Error::ERR_FILE_NO_PERMISSION);
    EXPECT_EQ(error_from_errno(EROFS, Error::FAILED), Error::ERR_FILE_NO_PERMISSION);
    EXPECT_EQ(error_from_errno(ENOENT, Error::FAILED), Error::ERR_FILE_NOT_FOUND);
    // ENOSPC has no code of its own here, so the caller's second argument comes back.
    EXPECT_EQ(error_from_errno(ENOSPC, Error::ERR_FILE_CANT_WRITE), Error::ERR_FILE_CANT_WRITE);
}

}  // namespace
}  // namespace eg
