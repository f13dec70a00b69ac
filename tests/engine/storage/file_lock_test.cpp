// The lock between copies of the game: one holder at a time, a bounded wait, and a reason
// when it cannot be had.
#include "engine/storage/file_lock.hpp"

#include <gtest/gtest.h>

#include "temp_dir.hpp"

namespace eg {
namespace {

TEST(FileLock, OneHolderAtATimeAndTheNextOneGetsItWhenItIsGiven) {
    test::TempDir tmp;
    const std::string path = tmp.file("scores.json.lock");
    auto first = std::make_unique<FileLock>(path);
    ASSERT_TRUE(first->held());
    EXPECT_TRUE(first->reason().empty());
    {
        // Each lock opens the file afresh, so a second one waits even in the same process.
        FileLock second(path, 30);
        EXPECT_FALSE(second.held());
        EXPECT_EQ(second.reason(), "timed out");
    }
    first.reset();
    FileLock third(path, 30);
    EXPECT_TRUE(third.held());
}

TEST(FileLock, ALockFileThatCannotBeMadeSaysWhy) {
    test::TempDir tmp;
    FileLock lock(tmp.file("missing/folder.lock"), 30);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.reason(), "No such file or directory");
}

}  // namespace
}  // namespace eg
