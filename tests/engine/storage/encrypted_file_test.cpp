/*
 * Checks that encrypted files round-trip and that damaged, foreign or wrongly keyed input is
 * refused. A file is a header starting with a magic and a version byte, then the encrypted text,
 * then a tag. The tests produce it through FileAccess or in memory, then change its bytes, its
 * length or the pass phrase. Two error codes separate input that does not look like this format
 * from input that does but fails to decrypt.
 */
#include <gtest/gtest.h>

#include "engine/storage/encrypted_format.hpp"
#include "engine/storage/file_access.hpp"
#include "temp_dir.hpp"

namespace eg {
namespace {

using Mode = FileAccess::Mode;

// The stored version 1 fixture opens with this pass phrase, so changing it breaks that test.
constexpr const char* PASS = "b9f0c4e2a7d1468fb3e5c9a0d2f7e1b4c6a8d0f2e4b6c8a0";
const std::string CONTENT = "{\n\t\"uuid-0\": {\n\t\t\"data\": {\n\t\t\t\"score\": \"42\"\n\t\t}\n\t}\n}";

// Uses EXPECT because ASSERT needs a function that returns void. The path comes back even after a
// failure, and the caller's own open then shows the problem.
std::string save_encrypted(const test::TempDir& tmp, const std::string& content, const char* pass = PASS) {
    const std::string path = tmp.file("scores.json");
    auto w = FileAccess::open_encrypted(path, Mode::WRITE, pass);
    EXPECT_TRUE(w);
    if (!w) return path;
    w->store_string(content);
    EXPECT_EQ(w->close(), Error::OK);
    return path;
}

TEST(EncryptedFile, RoundTripsAndHidesTheContent) {
    test::TempDir tmp;
    const std::string path = save_encrypted(tmp, CONTENT);
    const std::string bytes = test::read_bytes(path);
    EXPECT_EQ(bytes.substr(0, 6), std::string("EGENC\x01"));
    // The encrypted text is exactly as long as the plain one: there is no padding, only the fixed
    // header and tag around it.
    EXPECT_EQ(bytes.size(), ENCRYPTED_HEADER_SIZE + CONTENT.size() + ENCRYPTED_TAG_SIZE);
    EXPECT_EQ(bytes.find("score"), std::string::npos);

    auto r = FileAccess::open_encrypted(path, Mode::READ, PASS);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_as_text(), CONTENT);
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"scores.json"});
}

TEST(EncryptedFile, EmptyContentRoundTrips) {
    test::TempDir tmp;
    // An empty save is still a header and a tag, unlike the bare header that a later test expects
    // to be refused.
    auto r = FileAccess::open_encrypted(save_encrypted(tmp, ""), Mode::READ, PASS);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_as_text(), "");
}

TEST(EncryptedFile, EverySaveUsesAFreshSaltAndNonce) {
    auto a = encrypt_with_pass_phrase(CONTENT, PASS);
    auto b = encrypt_with_pass_phrase(CONTENT, PASS);
    ASSERT_TRUE(a && b);
    // Skips the 6 fixed bytes of magic and version and compares the 40 after them, so the header
    // itself must differ between saves of equal content, not just the encrypted text.
    EXPECT_NE(a->substr(6, 40), b->substr(6, 40));
    EXPECT_NE(*a, *b);
}

TEST(EncryptedFile, WrongPassPhraseDoesNotOpen) {
    test::TempDir tmp;
    const std::string path = save_encrypted(tmp, CONTENT);
    Error e = Error::OK;
    // Differs from PASS in the last character only. A wrong pass phrase gives the same error as a
    // damaged file.
    EXPECT_FALSE(FileAccess::open_encrypted(path, Mode::READ, "b9f0c4e2a7d1468fb3e5c9a0d2f7e1b4c6a8d0f2e4b6c8a1", &e));
    EXPECT_EQ(e, Error::ERR_FILE_CORRUPT);
    EXPECT_FALSE(FileAccess::open_encrypted(path, Mode::READ, ""));
}

TEST(EncryptedFile, AnyFlippedByteIsDetected) {
    auto sealed = encrypt_with_pass_phrase(CONTENT, PASS);
    ASSERT_TRUE(sealed);
    // Flips the lowest bit of one byte at a time, from the magic through the encrypted text to the
    // tag, so no part of the file may go unchecked.
    for (size_t i = 0; i < sealed->size(); ++i) {
        std::string damaged = *sealed;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
        EXPECT_FALSE(decrypt_with_pass_phrase(damaged, PASS)) << "byte " << i;
    }
}

struct BadFile {
    const char* name;
    std::string bytes;
    Error error;
};

TEST(EncryptedFile, CutEmptyForeignAndRandomFilesDoNotOpen) {
    auto sealed = encrypt_with_pass_phrase(CONTENT, PASS);
    ASSERT_TRUE(sealed);
    std::string random(300, '\0');
    // Not random but computed, so each run sees the same bytes. Index 0 gives 0, which cannot pass
    // for the "E" of the magic; index 1 gives 2654435761 >> 13 = 324027, whose low byte is 187.
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 2654435761u) >> 13);
    // Input that is too short or has another magic or version is unrecognized. Once the start is
    // right and the length is enough, a missing byte, an extra byte or foreign content counts as
    // corrupt.
    const BadFile cases[] = {
        {"empty", "", Error::ERR_FILE_UNRECOGNIZED},
        {"magic only", "EGENC", Error::ERR_FILE_UNRECOGNIZED},
        {"header only", sealed->substr(0, ENCRYPTED_HEADER_SIZE), Error::ERR_FILE_UNRECOGNIZED},
        {"cut in the tag", sealed->substr(0, sealed->size() - 1), Error::ERR_FILE_CORRUPT},
        {"cut in the text", sealed->substr(0, sealed->size() - 20), Error::ERR_FILE_CORRUPT},
        {"one byte more", *sealed + "x", Error::ERR_FILE_CORRUPT},
        {"plain JSON", CONTENT, Error::ERR_FILE_UNRECOGNIZED},
        {"random bytes", random, Error::ERR_FILE_UNRECOGNIZED},
        {"random bytes after the magic", "EGENC\x01" + random, Error::ERR_FILE_CORRUPT},
        {"other version", "EGENC\x02" + sealed->substr(6), Error::ERR_FILE_UNRECOGNIZED},
    };
    test::TempDir tmp;
    for (const auto& c : cases) {
        test::write_bytes(tmp.file("f"), c.bytes);
        Error e = Error::OK;
        EXPECT_FALSE(FileAccess::open_encrypted(tmp.file("f"), Mode::READ, PASS, &e)) << c.name;
        EXPECT_EQ(e, c.error) << c.name;
    }
    EXPECT_FALSE(FileAccess::open_encrypted(tmp.file("missing"), Mode::READ, PASS));
}

TEST(EncryptedFile, FileOfTheFirstFormatVersionStillOpens) {
    // Written once by format version 1 and kept: players' saved scores must open after updates.
    const std::string path = std::string(EG_FIXTURES_DIR) + "/storage/score_store_v1.bin";
    // Do not recreate the fixture with the current writer: the test would then only show that
    // today's code reads its own output.
    auto r = FileAccess::open_encrypted(path, Mode::READ, PASS);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_as_text(),
              "{\n\t\"uuid-9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\": {\n\t\t\"data\": {\n"
              "\t\t\t\"date\": \"1 / 5 / 24\",\n\t\t\t\"score\": \"42\",\n\t\t\t\"time\": \"1.5\"\n\t\t}\n\t}\n}");
    EXPECT_FALSE(FileAccess::open_encrypted(path, Mode::READ, "another pass phrase"));
}

TEST(EncryptedFile, InterruptedEncryptedSaveKeepsTheOldStoreReadable) {
    test::TempDir tmp;
    const std::string path = save_encrypted(tmp, "old");
    auto w = FileAccess::open_encrypted(path, Mode::WRITE, PASS);
    ASSERT_TRUE(w);
    // Returning false stops the save at that stage. Here the new text has been written but not yet
    // renamed over the old file.
    w->set_save_hook_for_test([](FileAccess::SaveStage s) { return s != FileAccess::SaveStage::RENAME; });
    w->store_string("new");
    EXPECT_NE(w->close(), Error::OK);
    auto r = FileAccess::open_encrypted(path, Mode::READ, PASS);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_as_text(), "old");
}

}  // namespace
}  // namespace eg
