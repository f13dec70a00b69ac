/*
 * Checks that a save either replaces the whole target or leaves it as it was. A writer opens a
 * temporary file beside the target, store_string gathers the content, and close writes it, syncs
 * it and renames it into place, so a save counts only once close returns OK. The tests break this
 * path by dropping the writer, stopping a stage through the hook, ending a child process or
 * limiting the file size. They then look at both the target and the folder's entries, since a
 * leftover temporary file is a failure too.
 */
#include "engine/storage/file_access.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/log.hpp"
#include "engine/storage/encrypted_format.hpp"
#include "temp_dir.hpp"

namespace eg {
namespace {

using namespace std::string_literals;
using Mode = FileAccess::Mode;
using Stage = FileAccess::SaveStage;

// Any failure to open becomes ERR_FILE_CANT_OPEN here, so tests that care about the cause call
// open themselves.
Error save_plain(const std::string& path, const std::string& content) {
    auto f = FileAccess::open(path, Mode::WRITE);
    if (!f) return Error::ERR_FILE_CANT_OPEN;
    f->store_string(content);
    return f->close();
}

TEST(FileAccess, WrittenBytesReadBackExactly) {
    test::TempDir tmp;
    const std::string path = tmp.file("save.json");
    // The s suffix keeps the bytes from the embedded zero on, where a plain C string would end.
    // The zero and the 0xff show that content is handled as bytes and not as checked text.
    const std::string content = "{\n\t\"a\": \"ñ\"\n}\0\xff"s;
    auto w = FileAccess::open(path, Mode::WRITE);
    ASSERT_TRUE(w);
    // The first store takes 5 bytes, up to and including the letter a, so the result is right only
    // if the second store appends.
    w->store_string(content.substr(0, 5));
    w->store_string(content.substr(5));
    EXPECT_EQ(w->close(), Error::OK);
    EXPECT_EQ(w->close(), Error::OK) << "a second close does nothing";

    auto r = FileAccess::open(path, Mode::READ);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_as_text(), content);
    EXPECT_EQ(r->get_length(), content.size());
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"save.json"}) << "no temporary file is left";
}

TEST(FileAccess, SaveReplacesTheWholeOldContent) {
    test::TempDir tmp;
    const std::string path = tmp.file("f");
    ASSERT_EQ(save_plain(path, std::string(1000, 'x')), Error::OK);
    ASSERT_EQ(save_plain(path, "short"), Error::OK);
    // Writing over the old file in place would leave 995 of the 1000 old bytes behind the new 5.
    EXPECT_EQ(test::read_bytes(path), "short");
}

TEST(FileAccess, AWriterDroppedWithoutCloseKeepsTheOldFile) {
    test::TempDir tmp;
    ASSERT_EQ(save_plain(tmp.file("f"), "old"), Error::OK);
    {
        // The inner scope ends the writer's life without a close; its destructor must remove the
        // temporary file and leave the target alone.
        auto w = FileAccess::open(tmp.file("f"), Mode::WRITE);
        ASSERT_TRUE(w);
        w->store_string("half of the new");
        ASSERT_EQ(tmp.entries().size(), 2u) << "the temporary file exists while the writer is open";
    }  // an early return between open and close
    EXPECT_EQ(test::read_bytes(tmp.file("f")), "old");
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"f"}) << "the temporary file is gone";
}

TEST(FileAccess, AFailedRenameIsReportedAndLeavesNoTemporaryFile) {
    test::TempDir tmp;
    const std::string path = tmp.file("scores.json");
    auto w = FileAccess::open(path, Mode::WRITE);
    ASSERT_TRUE(w);
    w->store_string("new");
    // A folder appears in the target's place after the open: only the rename can fail.
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    // Content in the folder lets the test see that the failed save did not clear it away to make
    // room.
    test::write_bytes(path + "/inside", "x");
    EXPECT_EQ(w->close(), Error::ERR_FILE_CANT_WRITE);
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"scores.json"}) << "no temporary file is left";
    EXPECT_EQ(test::read_bytes(path + "/inside"), "x");
}

TEST(FileAccess, OpenFailsForMissingAndUnsuitablePaths) {
    test::TempDir tmp;
    Error e = Error::OK;
    EXPECT_FALSE(FileAccess::open(tmp.file("missing"), Mode::READ, &e));
    EXPECT_EQ(e, Error::ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(FileAccess::open(tmp.path(), Mode::READ, &e)) << "a directory is not a file";
    EXPECT_FALSE(FileAccess::open(tmp.file("no/such/dir/f"), Mode::WRITE, &e));
    // A missing parent folder is reported and not created.
    EXPECT_EQ(e, Error::ERR_FILE_NOT_FOUND);
    EXPECT_FALSE(FileAccess::open(tmp.path(), Mode::WRITE, &e));
    EXPECT_FALSE(FileAccess::open("", Mode::WRITE, &e));
    // None of the refused writes may leave a temporary file behind.
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{});
    if (::access("/sys/kernel", F_OK) == 0) {
        EXPECT_FALSE(FileAccess::open("/sys/kernel/eg-test.json", Mode::WRITE, &e)) << "read-only location";
        EXPECT_EQ(e, Error::ERR_FILE_NO_PERMISSION);
    }
}

TEST(FileAccess, ASaveFileThatIsAFifoIsRefusedAtOnceWithOneErrorLine) {
    test::TempDir tmp;
    const std::string path = tmp.file("Player_State");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    Error e = Error::OK;
    EXPECT_FALSE(FileAccess::open(path, Mode::READ, &e));  // would wait for a writer for ever
    EXPECT_EQ(e, Error::ERR_FILE_CANT_OPEN);
    EXPECT_FALSE(FileAccess::open_encrypted(path, Mode::READ, "pass", &e));
    // One line for each of the two refused opens, plain and encrypted. The count must hold before
    // errors[0] is read.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Cannot read '" + path + "': not a regular file (a FIFO).");
    errors.clear();
    EXPECT_FALSE(FileAccess::open(tmp.file("missing"), Mode::READ, &e));
    EXPECT_TRUE(errors.empty()) << "a missing file is an ordinary answer";
}

TEST(FileAccess, ReaderIgnoresStores) {
    test::TempDir tmp;
    ASSERT_EQ(save_plain(tmp.file("f"), "old"), Error::OK);
    auto r = FileAccess::open(tmp.file("f"), Mode::READ);
    ASSERT_TRUE(r);
    // A store on a reader is dropped silently, and close still returns OK.
    r->store_string("new");
    EXPECT_EQ(r->close(), Error::OK);
    EXPECT_EQ(test::read_bytes(tmp.file("f")), "old");
}

TEST(FileAccess, InterruptedSaveLeavesTheOldFileWhole) {
    for (Stage stage : {Stage::WRITE, Stage::SYNC, Stage::RENAME}) {
        test::TempDir tmp;
        const std::string path = tmp.file("DA_RODE_Highscores.json");
        ASSERT_EQ(save_plain(path, "old content"), Error::OK);
        auto w = FileAccess::open(path, Mode::WRITE);
        ASSERT_TRUE(w);
        // Refuses just the stage under test and lets the earlier ones run. Whichever stage fails,
        // the caller sees the same error and an unchanged folder.
        w->set_save_hook_for_test([stage](Stage s) { return s != stage; });
        w->store_string("new content that never lands");
        EXPECT_EQ(w->close(), Error::ERR_FILE_CANT_WRITE) << static_cast<int>(stage);
        EXPECT_EQ(test::read_bytes(path), "old content") << static_cast<int>(stage);
        EXPECT_EQ(tmp.entries(), std::vector<std::string>{"DA_RODE_Highscores.json"}) << static_cast<int>(stage);
    }
}

TEST(FileAccess, CrashBeforeRenameLeavesTheOldFileAndTheNextSaveCleansUp) {
    test::TempDir tmp;
    const std::string path = tmp.file("f.json");
    ASSERT_EQ(save_plain(path, "old"), Error::OK);
    // The child dies between flushing the new bytes and renaming them into place.
    EXPECT_EXIT(
        {
            auto w = FileAccess::open(path, Mode::WRITE);
            w->set_save_hook_for_test([](Stage s) {
                // _Exit runs no destructors, so the writer cannot remove its temporary file, just
                // as in a real crash. Code 3 also proves that the child got as far as the rename
                // stage.
                if (s == Stage::RENAME) std::_Exit(3);
                return true;
            });
            w->store_string("new");
            (void)w->close();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(test::read_bytes(path), "old");
    const std::vector<std::string> left = tmp.entries();
    ASSERT_EQ(left.size(), 2u) << "what a crash leaves: the temporary file";
    // The 8 characters are a dot, the target's name f.json and another dot; what follows is left
    // open.
    EXPECT_EQ(left[0].substr(0, 8), ".f.json.");
    EXPECT_EQ(test::read_bytes(tmp.file(left[0])), "new");
    // The leftover must not block the next save, and must be gone after it.
    ASSERT_EQ(save_plain(path, "new"), Error::OK);
    EXPECT_EQ(test::read_bytes(path), "new");
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"f.json"});
}

TEST(FileAccess, OverlappingWritersNeverMixTheirBytes) {
    test::TempDir tmp;
    const std::string path = tmp.file("f");
    auto first = FileAccess::open(path, Mode::WRITE);
    // The second writer opens while the first one's temporary file is in use. Cleaning up
    // leftovers must not take that file away, because the first close has to succeed.
    auto second = FileAccess::open(path, Mode::WRITE);
    ASSERT_TRUE(first && second);
    first->store_string("first, and longer");
    second->store_string("second");
    EXPECT_EQ(first->close(), Error::OK);
    const Error late = second->close();
    const std::string content = test::read_bytes(path);
    // The second close may win or fail, but its text may be in place only if it returned OK. A
    // shared file could end up as "second and longer", the 6 bytes of "second" laid over "first,".
    EXPECT_TRUE(content == "first, and longer" || (late == Error::OK && content == "second")) << content;
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"f"});
}

// The child stores 64 KiB before the limit drops to 4096 bytes, so the limit is met inside close.
// Exit code 0 means close returned the write error, 11 any other result, and 10 that the open
// failed. The limit ends with the child and does not touch later tests.
TEST(FileAccess, AWritePastTheFileSizeLimitFailsTheSaveInsteadOfKillingTheProcess) {
    test::TempDir tmp;
    const std::string path = tmp.file("f");
    ASSERT_EQ(save_plain(path, "old"), Error::OK);
    // In a child, with the signal's default action (which kills) and a limit of 4 KB, as a
    // nearly full quota would give: the save must fail and say so.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            auto w = FileAccess::open(path, Mode::WRITE);
            if (!w) std::_Exit(10);
            w->store_string(std::string(64 * 1024, 'n'));
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            std::_Exit(w->close() == Error::ERR_FILE_CANT_WRITE ? 0 : 11);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::read_bytes(path), "old");
    // The child left through _Exit, without destructors, so close itself must have removed the
    // temporary file.
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"f"});
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

// The cap applies to the file on disk, not to the text, so the longest text that can be saved is
// the cap less header and tag. Without this check a save could succeed and then never open again.
TEST(FileAccess, ASaveNeverWritesWhatTheReaderWouldRefuse) {
    test::TempDir tmp;
    const std::string path = tmp.file("scores.json");
    const std::string pass = "a pass phrase of the test";
    const uint64_t cap = file_size_cap(FileKind::SAVE);
    // 64 << 20 is 67108864 bytes, or 64 MiB, the least the cap may be.
    EXPECT_GE(cap, uint64_t{64} << 20) << "room for hundreds of thousands of games";
    const size_t overhead = ENCRYPTED_HEADER_SIZE + ENCRYPTED_TAG_SIZE;
    auto save = [&](size_t length) {
        auto w = FileAccess::open_encrypted(path, FileAccess::Mode::WRITE, pass);
        w->store_string(std::string(length, 's'));
        return w->close();
    };
    // A file of exactly the cap is written and reads back.
    ASSERT_EQ(save(cap - overhead), Error::OK);
    auto r = FileAccess::open_encrypted(path, FileAccess::Mode::READ, pass);
    ASSERT_TRUE(r);
    // The length of an encrypted file is that of its text, without header and tag.
    EXPECT_EQ(r->get_length(), cap - overhead);
    r.reset();
    // One byte more is refused before anything is written: the old file stays, and no
    // temporary file.
    EXPECT_EQ(save(cap - overhead + 1), Error::ERR_OUT_OF_MEMORY);
    // Still the size of the first save, header and tag included, so the refused one changed
    // nothing.
    EXPECT_EQ(test::read_bytes(path).size(), cap);
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"scores.json"});
}

}  // namespace
}  // namespace eg
