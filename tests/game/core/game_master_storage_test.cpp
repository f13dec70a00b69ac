// Storage, records, comparators and clock readings of GameMaster.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "game_master_env.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/storage/directories.hpp"
#include "engine/storage/sha256.hpp"
#include <cmath>

namespace game {
namespace {

using testing::GameMasterEnv;
using testing::LogCapture;

// Exercises the way scores travel through GameMaster: a record is wrapped under a uuid key,
// written as encrypted JSON, loaded back, flattened to rows and sorted. Loading failures are
// values and not exceptions, a nil Variant or an empty map, and the reason is looked for in the
// log. GameMasterEnv gives a test its own folder and a virtual clock, so keys and elapsed times
// can be worked out beforehand. Flattening orders a record's values by key name, which puts the
// score at index 1, where the comparators look for it.
TEST(GameMasterStorage, EnvelopeKeyIsUuidAndSixtyFourHexDigits) {
    GameMasterEnv env;
    Dictionary record{{"score", 3}};
    Dictionary envelope = env.master().resource_dict_format(record);
    ASSERT_EQ(envelope.size(), 1u);
    std::string key = envelope.keys()[0].as_string();
    // 69 is the 5 characters of "uuid-" plus the 64 hex digits of a SHA-256. The search for a
    // stray character starts at 5 to skip the prefix, whose own letters are not all hex.
    EXPECT_EQ(key.size(), 69u);
    EXPECT_EQ(key.rfind("uuid-", 0), 0u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef", 5), std::string::npos);
    EXPECT_EQ(envelope.get(key).as_dictionary().get("data"), Variant(record));
}

TEST(GameMasterStorage, UuidHashesUnixSecondsMinusMicroseconds) {
    GameMasterEnv env;
    // Virtual clock: Unix time 1735689600 at launch, no time run yet.
    std::string expected = eg::sha256_hex(std::to_string(static_cast<int64_t>(std::floor(env.clock().get_unix_time())) -
                                                         static_cast<int64_t>(env.clock().get_ticks_usec())));
    // The id depends on the clock, which stands still between the two readings, so the test
    // arrives at the same hash.
    EXPECT_EQ(env.master().set_uuid(), expected);
}

TEST(GameMasterStorage, EncryptedJsonRoundTripKeepsSortedKeysAsRowOrder) {
    GameMasterEnv env;
    std::string path = env.dir() + "integrations/da_rode/drive/scores.json";
    // The nested folders are made before the save, which is given a path inside them.
    env.master().verify_recursive_dir(env.dir() + "integrations/da_rode/drive/");
    // Put in as time, score, date, so a row that kept insertion order would come out differently.
    Dictionary result{{"time", 1.5}, {"score", 42}, {"date", "1 / 5 / 24"}};
    Dictionary store = env.master().resource_dict_format(result);
    env.master().save_encrypted_json_data(path, env.constants().PUBLIC_KEY, store);

    Variant loaded = env.master().load_encrypted_json(path, env.constants().PUBLIC_KEY);
    ASSERT_EQ(loaded.type(), Variant::Type::Dictionary);
    Array rows = env.master().get_array_sort_json_uuid(loaded.as_dictionary());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], Variant(Array{"1 / 5 / 24", 42, 1.5}));  // date, score, time
}

TEST(GameMasterStorage, AStoreTooBigToReadBackIsNotSavedAndTheOldFileStays) {
    GameMasterEnv env;
    const std::string path = env.dir() + "scores.json";
    const std::string& pass = env.constants().PUBLIC_KEY;
    ASSERT_TRUE(env.master().save_encrypted_json_data(path, pass, Dictionary{{"uuid-a", "kept"}}));
    std::ifstream in(path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    LogCapture log;
    // The string alone fills the whole size allowed, so the key and the JSON around it push the
    // store over.
    const Dictionary huge{{"uuid-a", std::string(eg::file_size_cap(eg::FileKind::SAVE), 'g')}};
    EXPECT_FALSE(env.master().save_encrypted_json_data(path, pass, huge));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("would grow past the 64 MB a save file may have; the JSON data was not saved."));
    std::ifstream again(path, std::ios::binary);
    // Compared as raw bytes, since the file is encrypted: a refused save must not have touched it.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
}

TEST(GameMasterStorage, WrongPassPhraseOrMissingFileGivesNothing) {
    GameMasterEnv env;
    std::string path = env.dir() + "scores.json";
    env.master().save_encrypted_json_data(path, "A1111111111111111111111111111111B", Dictionary{{"a", 1}});
    LogCapture log;
    // A wrong pass phrase and a missing file both come back as nil, so a caller has one result to
    // test for.
    EXPECT_TRUE(env.master().load_encrypted_json(path, "C2222222222222222222222222222222D").is_nil());
    EXPECT_TRUE(env.master().load_encrypted_json(env.dir() + "none.json", "x").is_nil());
    EXPECT_TRUE(log.contains("Cannot open non-existent file at " + env.dir() + "none.json !"));
}

TEST(GameMasterStorage, AScoreFileThatIsAFifoOrHugeGivesNothingAtOnceAndSaysWhy) {
    GameMasterEnv env;
    const std::string fifo = env.dir() + "fifo.json";
    const std::string huge = env.dir() + "huge.json";
    // A plain open of a FIFO for reading waits for a writer and would hang the test, so the kind
    // of file has to be settled first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(huge).close();
    // Makes a sparse file of 100 GB that takes next to no disk space. The shift is done in off_t
    // because 100 << 30 does not fit in an int.
    ASSERT_EQ(::truncate(huge.c_str(), off_t{100} << 30), 0);
    LogCapture log;
    EXPECT_TRUE(env.master().load_encrypted_json(fifo, env.constants().PUBLIC_KEY).is_nil());
    EXPECT_TRUE(log.contains("not a regular file (a FIFO)"));
    EXPECT_FALSE(log.contains("non-existent file at " + fifo)) << "it exists: it is not a file";
    EXPECT_TRUE(env.master().load_encrypted_json(huge, env.constants().PUBLIC_KEY).is_nil());
    EXPECT_TRUE(log.contains("the file is 100 GB, more than the 64 MB a save file may have"));
    // Read as plain JSON, the same file counts as another kind, with its own name in the message
    // and an empty map as the result.
    EXPECT_TRUE(env.master().read_json_file(huge).empty());
    EXPECT_TRUE(log.contains("more than the 64 MB a data file may have"));
}

TEST(GameMasterStorage, MalformedOrNullJsonWarnsWithThePath) {
    GameMasterEnv env;
    // "null" is valid JSON, but its value is the same nil that stands for failure, so it is
    // reported like broken text. The path serves the message; the text is passed in directly.
    for (const char* text : {"{broken", "null", ""}) {
        LogCapture log;
        EXPECT_TRUE(env.master().json_content_access("p.json", text).is_nil()) << text;
        EXPECT_TRUE(log.contains("Cannot open non-existent file at (p.json)")) << text;
    }
}

TEST(GameMasterStorage, ReadJsonFileKeepsMemberOrderAndFailsToAnEmptyMap) {
    GameMasterEnv env;
    std::string path = env.dir() + "plain.json";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the read.
    std::ofstream(path) << R"({"zeta": 1, "alpha": {"b": 2, "a": 3}})";
    Dictionary d = env.master().read_json_file(path);
    // Members keep the order of the file, nested ones too, unlike the rows of a score store, which
    // go by key name.
    EXPECT_EQ(Variant(d.keys()), Variant(Array{"zeta", "alpha"}));
    EXPECT_EQ(Variant(d.get("alpha").as_dictionary().keys()), Variant(Array{"b", "a"}));
    EXPECT_TRUE(env.master().read_json_file(env.dir() + "missing.json").empty());
}

TEST(GameMasterStorage, FlatteningAnEmptyStoreGivesNoRows) {
    GameMasterEnv env;
    EXPECT_TRUE(env.master().get_array_sort_json_uuid(Dictionary{}).empty());
}

TEST(GameMasterStorage, ComparatorsOrderScoresByValueOrByText) {
    Array nine{"d", 9, 1.0};
    Array ten{"d", 10, 1.0};
    EXPECT_TRUE(GameMaster::sort_descending(ten, nine));
    EXPECT_FALSE(GameMaster::sort_descending(nine, ten));
    EXPECT_TRUE(GameMaster::sort_descending(Array{"d", "9"}, Array{"d", "10"}, false));  // "9" > "10" as text
    EXPECT_TRUE(GameMaster::sort_ascending(nine, ten));
    // Equal scores must give false both ways: std::sort needs a strict order, and a comparator
    // that says true for equals breaks its contract.
    EXPECT_FALSE(GameMaster::sort_descending(nine, nine));
    EXPECT_FALSE(GameMaster::sort_ascending(nine, nine));

    std::vector<Array> rows{nine, ten, Array{"d", 2, 0.0}};
    // The lambda passes two rows and leaves the third argument at its default, the comparison by
    // value.
    std::sort(rows.begin(), rows.end(), [](const Array& a, const Array& b) { return GameMaster::sort_descending(a, b); });
    EXPECT_EQ(rows[0][1].as_int(), 10);
    EXPECT_EQ(rows[2][1].as_int(), 2);
}

TEST(GameMasterStorage, ScoresStoredAsTextSortByTheirValue) {
    // A table whose scores were written as text: with the integer comparison 10 outranks 9
    // (as text "9" would come first), whatever the rows' start order.
    for (bool ten_first : {false, true}) {
        SCOPED_TRACE(ten_first);
        std::vector<Array> rows{Array{"a", "9", 1.0}, Array{"b", "10", 2.0}, Array{"c", "100", 3.0}, Array{"d", "2", 4.0}};
        if (ten_first) std::reverse(rows.begin(), rows.end());
        std::sort(rows.begin(), rows.end(), [](const Array& a, const Array& b) { return GameMaster::sort_descending(a, b); });
        std::vector<std::string> order;
        for (const Array& r : rows) order.push_back(r[1].as_string());
        EXPECT_EQ(order, (std::vector<std::string>{"100", "10", "9", "2"}));
        std::sort(rows.begin(), rows.end(), [](const Array& a, const Array& b) { return GameMaster::sort_ascending(a, b); });
        EXPECT_EQ(rows.front()[1].as_string(), "2");
        EXPECT_EQ(rows.back()[1].as_string(), "100");
    }
    EXPECT_TRUE(GameMaster::sort_descending(Array{"d", "10"}, Array{"d", "9"}));
    EXPECT_FALSE(GameMaster::sort_descending(Array{"d", "9"}, Array{"d", "10"}));
    // Text against number compares by value too.
    EXPECT_TRUE(GameMaster::sort_descending(Array{"d", "10"}, Array{"d", 9}));
    EXPECT_FALSE(GameMaster::sort_descending(Array{"d", "10"}, Array{"d", 10}));
}

TEST(GameMasterStorage, ShortDates) {
    struct Case { int y, m, d; const char* text; };
    // Month and day are written without padding, the year as two digits with its leading zero:
    // 2007 gives 07.
    for (const Case& c : {Case{2024, 1, 5, "1 / 5 / 24"}, Case{2025, 12, 1, "12 / 1 / 25"}, Case{2007, 7, 9, "7 / 9 / 07"}})
        EXPECT_EQ(GameMaster::format_short_date(c.y, c.m, c.d), c.text);
}

TEST(GameMasterStorage, ElapsedMinutesRoundToTwoDecimals) {
    // 4000 / 60000 is about 0.0667, rounded to 0.07; 90000 / 60000 is exactly 1.5.
    EXPECT_DOUBLE_EQ(GameMaster::minutes_from_milliseconds(4000), 0.07);
    EXPECT_DOUBLE_EQ(GameMaster::minutes_from_milliseconds(90000), 1.5);
    GameMasterEnv env;
    int64_t start = env.master().init_elapsed_time();
    for (int i = 0; i < 240; ++i) env.frame();  // 4 s on the virtual clock
    EXPECT_NEAR(env.master().get_elapsed_time_seconds(start), 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(env.master().get_elapsed_time_minutes(start), 0.07);
    // With false the result is plain milliseconds, 240 / 60 * 1000 = 4000, not turned into
    // minutes.
    EXPECT_NEAR(env.master().get_elapsed_time_minutes(start, false), 4000.0, 1e-6);
}

TEST(GameMasterStorage, DirectoryThatCannotBeMadeWarnsWithTheCodeAndWhatFailed) {
    GameMasterEnv env;
    std::string blocker = env.dir() + "file";
    std::ofstream(blocker) << "x";
    LogCapture log;
    // A regular file stands where a folder is needed, so making sub below it fails whatever rights
    // the user has.
    env.master().verify_recursive_dir(blocker + "/sub/");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eg::LogLevel::Warning);
    const std::string& line = log.lines()[0].text;
    // The line has to open with a digit of the error code; its value is left open, as it comes
    // from the system.
    EXPECT_EQ(line.find_first_of("0123456789"), 0u) << line;
    EXPECT_NE(line.find("cannot make the folder " + blocker + "/sub/ ("), std::string::npos) << line;
}

}  // namespace
}  // namespace game
