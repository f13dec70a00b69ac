/*
 * Runs the whole-file readers and the open call against real files: regular, empty, sparse,
 * unreadable, a FIFO, a folder and a device. The fixture gives each test its own temporary
 * directory, so tests set up a path with its helpers and then check the returned Result. A refusal
 * is checked by both its error code and its exact reason text, so rewording a reason breaks these
 * tests. The size checks tie the cap of a file kind to the words used to report it.
 */
#include "engine/core/file_reader.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace eg {
namespace {

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so it needs this writable string, and `dir_`
        // is taken only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "eg-reader-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the test reads it.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // A file that claims `size` bytes without taking them from the disk.
    void sparse(const std::string& name, uint64_t size) const {
        // truncate needs an existing file; growing an empty one leaves a hole that reads as zeros.
        write(name, "");
        ASSERT_EQ(::truncate(file(name).c_str(), static_cast<off_t>(size)), 0);
    }

    std::string dir_;
};

TEST_F(FileReaderTest, ReadsARegularFileWholeBytesIncluded) {
    // The length is given because the text holds a NUL: 8 characters of JSON plus \0, \xff and \n
    // make 11. Without it the string would end after the brace.
    const std::string content("{\"a\": 1}\0\xff\n", 11);
    write("scene.scene", content);
    Result<std::string> text = read_whole_file(file("scene.scene"), FileKind::TEXT);
    ASSERT_TRUE(text) << text.reason();
    EXPECT_EQ(*text, content);
    Result<std::vector<uint8_t>> bytes = read_whole_file_bytes(file("scene.scene"), FileKind::SOUND);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
    write("empty", "");
    Result<std::string> empty = read_whole_file(file("empty"), FileKind::SAVE);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST_F(FileReaderTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    ASSERT_EQ(::mkfifo(file("Player_State").c_str(), 0600), 0);
    // Opening a FIFO for reading waits for a writer: if the reader opened it, this test would hang.
    Result<std::string> r = read_whole_file(file("Player_State"), FileKind::DATA);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Error::ERR_FILE_CANT_OPEN);
    EXPECT_EQ(r.reason(), "not a regular file (a FIFO)");
}

TEST_F(FileReaderTest, EachFailureNamesItsCause) {
    std::filesystem::create_directory(file("folder"));
    // "plain" is a file, so "plain/below" uses a file as a folder. The system reports that
    // differently from a missing name, yet the reader must give the same answer.
    write("plain", "x");
    struct Case {
        std::string path;
        Error error;
        std::string reason;
    } cases[] = {
        {file("missing.json"), Error::ERR_FILE_NOT_FOUND, "file not found"},
        {file("plain/below"), Error::ERR_FILE_NOT_FOUND, "file not found"},
        {file("folder"), Error::ERR_FILE_CANT_OPEN, "not a regular file (a folder)"},
        {"/dev/null", Error::ERR_FILE_CANT_OPEN, "not a regular file (a device)"},
        {"", Error::ERR_FILE_BAD_PATH, "no path"},
    };
    for (const Case& c : cases) {
        Result<std::string> r = read_whole_file(c.path, FileKind::TEXT);
        ASSERT_FALSE(r) << c.path;
        EXPECT_EQ(r.error(), c.error) << c.path;
        EXPECT_EQ(r.reason(), c.reason) << c.path;
    }
}

TEST_F(FileReaderTest, AFileWeMayNotReadSaysSoInsteadOfNotFound) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    write("locked.json", "{}");
    ASSERT_EQ(::chmod(file("locked.json").c_str(), 0), 0);
    Result<std::string> r = read_whole_file(file("locked.json"), FileKind::TEXT);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Error::ERR_FILE_NO_PERMISSION);
    EXPECT_EQ(r.reason(), "permission denied");
}

TEST_F(FileReaderTest, EachKindHasASizeCapAndTheRefusalNamesBoth) {
    // The 9.2 MB scripture file is data; scenes and settings are text.
    EXPECT_GE(file_size_cap(FileKind::DATA), uint64_t{32} << 20);
    // The shift is done in 64 bits, as 100 << 30 does not fit an int.
    sparse("huge", uint64_t{100} << 30);
    Result<std::string> r = read_whole_file(file("huge"), FileKind::SAVE);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), Error::ERR_FILE_CANT_OPEN);
    EXPECT_EQ(r.reason(), "the file is 100 GB, more than the 64 MB a save file may have");

    // The two files differ by one byte and pin the comparison: size equal to the cap passes, cap +
    // 1 fails.
    sparse("at_cap", file_size_cap(FileKind::TEXT));
    EXPECT_TRUE(read_whole_file(file("at_cap"), FileKind::TEXT)) << "the cap itself is allowed";
    sparse("past_cap", file_size_cap(FileKind::TEXT) + 1);
    EXPECT_FALSE(read_whole_file(file("past_cap"), FileKind::TEXT));
    EXPECT_TRUE(open_regular_file(file("past_cap"), FileKind::DATA)) << "a larger kind takes it";
}

TEST_F(FileReaderTest, SizesReadAsWords) {
    EXPECT_EQ(describe_size(1), "1 byte");
    EXPECT_EQ(describe_size(512), "512 bytes");
    // 9215172 / 1048576 is about 8.79, so the expected 8.7 shows that the decimal is cut off, not
    // rounded. Whole results such as 16 MB carry no decimal.
    EXPECT_EQ(describe_size(9215172), "8.7 MB");
    EXPECT_EQ(describe_size(16 << 20), "16 MB");
    EXPECT_EQ(describe_size(uint64_t{100} << 30), "100 GB");
}

}  // namespace
}  // namespace eg
