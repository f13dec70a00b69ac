// The DA Rode high-score file and table: every finished game stored once, ranked by integer
// score; the file encrypted, in the JSON form of the storage layer; files that yield no data
// left untouched; failed saves that lose nothing.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "da_rode_fixture.hpp"
#include "engine/json/json_writer.hpp"
#include "engine/storage/file_access.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {
namespace {

using testing::DaRodeTest;
using testing::LogLines;
namespace fs = std::filesystem;

// Makes the inner "data" part of a record, with all three values as text. Most score tests care
// about the score alone, so time and date have fixed defaults that the row checks can compare
// against.
eg::Dictionary result(const std::string& score, const std::string& time = "0.5", const std::string& date = "1 / 1 / 25") {
    eg::Dictionary r;
    r.set("score", score);
    r.set("time", time);
    r.set("date", date);
    return r;
}

// Reads the raw, still encrypted bytes, so two calls can show whether a file was rewritten. A file
// that cannot be opened gives an empty string.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The folder is made first because an ofstream does not create one. The stream is a temporary, so
// the file is flushed and closed before the function returns.
void write_bytes(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Looks at the score file at two levels: decrypted() gives the exact JSON text, stored() the
// parsed records, keyed by "uuid-..." with the result under "data".
class DaRodeScoresTest : public DaRodeTest {
protected:
    std::string path() const { return constants().DA_RODE_PATH; }
    std::string key() const { return constants().PUBLIC_KEY; }
    // The decrypted text of the file; empty when it does not open with the pass phrase.
    std::string decrypted() const {
        auto file = eg::FileAccess::open_encrypted(path(), eg::FileAccess::Mode::READ, key());
        return file ? file->get_as_text() : std::string();
    }
    eg::Dictionary stored() const { return env->master().load_encrypted_json(path(), key()).as_dictionary(); }
    // Makes the table read the file again after a test has changed it directly. The frames let the
    // panel fill its rows before shown_rows() is asked.
    void reopen_panel() {
        screen->get_game_modal()->set_modal_state(true);
        env->frames(2);
    }
};

TEST_F(DaRodeScoresTest, TheFirstGameEverIsStoredAndRankedFirst) {
    open();
    // Opening the screen makes the folder but not the file. Until a game is stored, the notice
    // stands where the rows would be.
    EXPECT_TRUE(fs::is_directory(constants().DA_RODE_DIR));
    EXPECT_EQ(path(), env->user_dir() + "integrations/da_rode/drive/DA_RODE_Highscores.json");
    EXPECT_TRUE(table()->get_notice()->is_visible());
    EXPECT_FALSE(fs::exists(path()));
    play();
    ASSERT_TRUE(press(true));
    env->frames(240);  // four seconds of play
    lose_all_lives();
    env->frames(2);
    const eg::Dictionary store = stored();
    ASSERT_EQ(store.size(), 1u);
    const std::string k = store.begin()->first.as_string();
    // rfind with position 0 is a "starts with" test. The prefix takes 5 characters and the fresh
    // id 64, which makes the 69 checked below.
    EXPECT_EQ(k.rfind("uuid-", 0), 0u);
    EXPECT_EQ(k.size(), 69u);
    const eg::Dictionary data = store.begin()->second.as_dictionary().get("data").as_dictionary();
    EXPECT_EQ(data.get("score"), eg::Variant("1"));
    EXPECT_EQ(data.get("date"), eg::Variant(env->master().get_this_date_time()));
    // The played time depends on the frames run, so its type is checked here rather than a value.
    // The row check below then compares the shown time with the stored text.
    EXPECT_EQ(data.get("time").type(), eg::Variant::Type::String);
    EXPECT_FALSE(table()->get_notice()->is_visible());
    ASSERT_EQ(shown_rows().size(), 1u);
    // Cells run rank, score, time, date; the other tests index rows in this order.
    EXPECT_EQ(shown_rows()[0], (std::vector<std::string>{"1", "1", data.get("time").as_string(), data.get("date").as_string()}));
}

TEST_F(DaRodeScoresTest, TheFileOpensOnlyWithThePassPhraseAndHoldsTheStorageLayersJson) {
    open();
    table()->save_da_rode_dict_json(path(), result("7", "0.07", "12 / 1 / 25"));
    // A wrong pass phrase must give no file at all, not a file with garbled text.
    EXPECT_EQ(eg::FileAccess::open_encrypted(path(), eg::FileAccess::Mode::READ, "another33characterpassphrase0000"), nullptr);
    EXPECT_EQ(bytes_of(path()).find("score"), std::string::npos) << "nothing readable in the clear";
    const std::string text = decrypted();
    // The key is made afresh at save time, so it is read back to build the expected text.
    const std::string k = stored().begin()->first.as_string();
    // result() sets score, time, date, but the text lists date, score, time: the keys are written
    // in alphabetical order. Indents are tabs and there is no newline after the last brace.
    EXPECT_EQ(text, "{\n\t\"" + k + "\": {\n\t\t\"data\": {\n\t\t\t\"date\": \"12 / 1 / 25\",\n\t\t\t\"score\": \"7\",\n"
                    "\t\t\t\"time\": \"0.07\"\n\t\t}\n\t}\n}");
}

TEST_F(DaRodeScoresTest, RanksFollowTheIntegerScoreAndEqualScoresTakeConsecutiveRanks) {
    open();
    // These scores tell number order from text order: sorted as text, highest first, they would
    // run 99, 99, 5, 100, 10.
    for (const char* s : {"99", "100", "5", "99", "10"}) {
        table()->save_da_rode_dict_json(path(), result(s));
        env->frame();
    }
    reopen_panel();
    const auto rows = shown_rows();
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::string> scores{"100", "99", "99", "10", "5"};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ranks count rows, not distinct scores: the two games at 99 take 2 and 3, and the 10
        // after them takes 4.
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        EXPECT_EQ(rows[i][1], scores[i]);
        EXPECT_EQ(rows[i][2], "0.5") << "the time as stored";
        EXPECT_EQ(rows[i][3], "1 / 1 / 25");
    }
    // Opening the panel again shows every game once.
    reopen_panel();
    EXPECT_EQ(shown_rows().size(), 5u);
}

// A store written by hand reads as a Dictionary would hold it: a repeated key keeps its first
// place and its last value, numbers rank by their whole part (one beyond 64 bits too), and
// other values show as their text.
TEST_F(DaRodeScoresTest, AHandWrittenStoreRanksAsItsDictionaryWould) {
    using Rows = std::vector<std::vector<std::string>>;
    // In the first store the second "uuid-b" wins, so it ranks by the 12 of "12 games", and the
    // repeated score in "uuid-d" ends as 50. "uuid-f" ranks by 3, the whole part of 3.9, and ties
    // with "uuid-a", whose earlier date puts it first. "uuid-e" has no time and "uuid-g" is a
    // list, so neither gets a row: seven entries give four rows.
    const std::vector<std::pair<std::string, Rows>> cases{
        {R"({"uuid-b": {"data": {"date": "2 / 2 / 25", "score": 7, "time": 1.5}},
            "uuid-a": {"data": {"date": "1 / 1 / 25", "score": "3", "time": "1"}},
            "uuid-b": {"data": {"date": "3 / 3 / 25", "score": "12 games", "time": "2"}},
            "uuid-d": {"data": {"date": "5 / 5 / 25", "score": "5", "time": "4", "score": "50"}},
            "uuid-e": {"data": {"date": "6 / 6 / 25", "score": "60"}},
            "uuid-f": {"data": {"date": "7 / 7 / 25", "score": 3.9, "time": true}},
            "uuid-g": ["not", "a", "record"]})",
         {{"1", "50", "4", "5 / 5 / 25"}, {"2", "12 games", "2", "3 / 3 / 25"}, {"3", "3", "1", "1 / 1 / 25"}, {"4", "3.9", "true", "7 / 7 / 25"}}},
        {R"({"uuid-a": {"data": {"date": "1 / 1 / 25", "score": "2", "time": "1"}},
            "uuid-c": {"data": {"date": "4 / 4 / 25", "score": 123456789012345678901234567890, "time": "3"}}})",
         {{"1", "1.23456789e+29", "3", "4 / 4 / 25"}, {"2", "2", "1", "1 / 1 / 25"}}},
    };
    open();
    fs::create_directories(constants().DA_RODE_DIR);
    for (const auto& [text, rows] : cases) {
        auto file = eg::FileAccess::open_encrypted(path(), eg::FileAccess::Mode::WRITE, key());
        file->store_string(text);
        // The text must be fully written before the panel reads it, so the close comes first and
        // its result is checked.
        ASSERT_EQ(file->close(), eg::Error::OK);
        reopen_panel();
        EXPECT_EQ(shown_rows(), rows) << text;
    }
}

TEST_F(DaRodeScoresTest, EqualScoresShowTheOlderGameFirst) {
    open();
    fs::create_directories(constants().DA_RODE_DIR);
    auto file = eg::FileAccess::open_encrypted(path(), eg::FileAccess::Mode::WRITE, key());
    // Key order is not the order of the games.
    file->store_string(R"({"uuid-a": {"data": {"date": "3 / 2 / 25", "score": "5", "time": "1"}},
        "uuid-b": {"data": {"date": "no date", "score": "5", "time": "2"}},
        "uuid-c": {"data": {"date": "12 / 31 / 24", "score": "5", "time": "3"}},
        "uuid-d": {"data": {"date": "3 / 1 / 25", "score": "5", "time": "4"}},
        "uuid-e": {"data": {"date": "1 / 1 / 26", "score": "6", "time": "5"}},
        "uuid-f": {"data": {"date": "11 / 2 / 25", "score": "5", "time": "6"}}})");
    ASSERT_EQ(file->close(), eg::Error::OK);
    reopen_panel();
    // The times 1 to 6 are distinct and serve as labels for the rows, so the order can be compared
    // in one line.
    std::vector<std::string> times;
    for (const auto& row : shown_rows()) times.push_back(row[2]);
    // The 6 comes first. The games at 5 follow by year, then month, then day: 12/31/24, 3/1/25,
    // 3/2/25, 11/2/25. Compared as text, 11/2/25 would come before 3/1/25. A date that cannot be
    // read goes last.
    EXPECT_EQ(times, (std::vector<std::string>{"5", "3", "4", "1", "6", "2"}));
}

TEST_F(DaRodeScoresTest, TwoGamesOnOneKeyAreBothKept) {
    open();
    // One frame, one virtual clock reading: both results get the same fresh key.
    table()->save_da_rode_dict_json(path(), result("3"));
    table()->save_da_rode_dict_json(path(), result("4"));
    const eg::Dictionary store = stored();
    ASSERT_EQ(store.size(), 2u);
    const std::string first = store.entries()[0].first.as_string();
    EXPECT_EQ(store.entries()[0].second.as_dictionary().get("data").as_dictionary().get("score"), eg::Variant("3"));
    // No frame has passed since the saves, so set_uuid() still gives the id that both results were
    // offered. The later record is the one that had to take another key.
    EXPECT_EQ(first, "uuid-" + env->master().set_uuid()) << "the older record keeps its key";
    for (const auto& [k, v] : store) {
        EXPECT_EQ(k.as_string().size(), 69u);
        // The search starts at 5 to skip "uuid-", whose letters are not all hex digits. The
        // replacement key must have the same shape as a fresh one.
        EXPECT_EQ(k.as_string().find_first_not_of("0123456789abcdef", 5), std::string::npos);
    }
}

TEST_F(DaRodeScoresTest, AReturnDuringAGameStoresNothing) {
    open();
    play();
    ASSERT_TRUE(press(true));
    hearts()->lose_heart_state();
    // The game has a point and a lost heart but is not over. Leaving it must not create the file.
    env->tap_control(*screen->get_return_button());
    env->frames(2);
    EXPECT_FALSE(fs::exists(path()));
}

TEST_F(DaRodeScoresTest, ManyRowsScrollAndArriveAPageAtATime) {
    open();
    eg::Dictionary store;
    // Scores 0 to 299 are all different, so a score s must have rank 300 - s: 299 is first and 0
    // is last.
    for (int i = 0; i < 300; ++i) store.set("uuid-" + std::to_string(i), eg::Dictionary{{"data", result(std::to_string(i))}});
    env->master().save_encrypted_json_data(path(), key(), store);
    reopen_panel();
    // All the records are ranked at once, but rows are built a page at a time, so the two counts
    // differ until the table is scrolled.
    EXPECT_EQ(table()->ranked_row_count(), 300u);
    EXPECT_EQ(shown_rows().size(), Data_Record_Scores::ROWS_PER_PAGE);
    EXPECT_EQ(shown_rows()[0][1], "299");
    eg::ScrollContainer* scroll = table()->get_scroll_area();
    // The loop stops once all the rows are there. The limit of 100 steps makes a table that stops
    // adding pages fail the check below instead of hanging the test.
    for (int i = 0; i < 100 && shown_rows().size() < 300; ++i) {
        scroll->set_v_scroll(scroll->get_v_scroll() + 400);
        env->frame();
    }
    ASSERT_EQ(shown_rows().size(), 300u);
    EXPECT_EQ(shown_rows()[299][0], "300");
    EXPECT_EQ(shown_rows()[299][1], "0");
    // Adding pages must not throw the table back to its top.
    EXPECT_GT(scroll->get_v_scroll(), 0);
}

TEST_F(DaRodeScoresTest, TheTableScrollsWithTheFinger) {
    open();
    eg::Dictionary store;
    for (int i = 0; i < 60; ++i) store.set("uuid-" + std::to_string(i), eg::Dictionary{{"data", result(std::to_string(i))}});
    env->master().save_encrypted_json_data(path(), key(), store);
    reopen_panel();
    env->frame();
    eg::ScrollContainer* scroll = table()->get_scroll_area();
    ASSERT_EQ(scroll->get_class(), "TouchScrollContainer");
    const eg::Rect2 area = scroll->get_global_rect();
    // The finger starts low in the area to leave room for its way up: 10 steps of 15 pixels, 150
    // in all.
    eg::Vector2 at = area.position + eg::Vector2(area.size.x * 0.5f, area.size.y * 0.8f);
    env->touch(at, true);
    for (int i = 0; i < 10; ++i) {
        at.y -= 15.0f;
        // A drag carries both the new position and the movement since the last one, so the two
        // must agree.
        env->drag(at, eg::Vector2(0.0f, -15.0f));
        env->frame();
    }
    env->touch(at, false);
    env->frames(30);
    // The finger moved 150 pixels; at least 100 of them must show as scroll.
    EXPECT_GE(scroll->get_v_scroll(), 100);
}

// Files that yield no data, or hold another shape: no crash, a warning, nothing lost.
struct BadFile {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::string bytes;    // written in place of the file (encrypted when `plain` is empty)
    std::string plain;    // JSON text to encrypt with the right pass phrase
    size_t rows;          // rows the table shows
    bool keeps_bytes;     // the file is never rewritten
};

// WithParamInterface adds just the parameter, because the scores fixture already derives from the
// googletest base class.
class DaRodeBadFileTest : public DaRodeScoresTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DaRodeBadFileTest, NoCrashAWarningAndNothingLost) {
    const BadFile& bad = GetParam();
    enter("fire_button");
    if (bad.plain.empty()) {
        write_bytes(path(), bad.bytes);
    } else {
        fs::create_directories(constants().DA_RODE_DIR);
        auto file = eg::FileAccess::open_encrypted(path(), eg::FileAccess::Mode::WRITE, key());
        file->store_string(bad.plain);
        ASSERT_EQ(file->close(), eg::Error::OK);
    }
    const std::string before = bytes_of(path());
    // Logging starts before the screen is reopened, so the warning from the first read is counted.
    LogLines log;
    reopen();
    env->frames(2);
    EXPECT_EQ(shown_rows().size(), bad.rows);
    // One save for both kinds of file: a bad store must refuse it, while a readable one must add
    // it beside what it already holds.
    table()->save_da_rode_dict_json(path(), result("8"));
    if (bad.keeps_bytes) {
        // The table and every save of the visit find it bad; it is said once.
        reopen_panel();
        EXPECT_FALSE(table()->save_da_rode_dict_json(path(), result("9")));
        EXPECT_EQ(bytes_of(path()), before);
        int said = 0;
        // Each matching line adds 1. The file is met four times, by two openings and two saves,
        // and must still be reported once.
        for (const auto& line : log.lines()) said += line.text.find("yields no data") != std::string::npos;
        EXPECT_EQ(said, 1);
        EXPECT_TRUE(table()->get_notice()->is_visible());
    } else {
        const eg::Dictionary store = stored();
        // These stores hold one or two records before the save, so 2 is the least that can remain
        // if an earlier record is kept.
        EXPECT_GE(store.size(), 2u) << "the earlier record stays";
    }
}

const std::string RECORD = R"({"uuid-a": {"data": {"date": "1 / 1 / 25", "score": "4", "time": "1"}}})";

// What decides is whether the whole text reads as a dictionary. The list and the broken JSON
// decrypt properly but are still left untouched, while a store with one odd record stays writable.
// A score that is not a number still gets a row; a record without "data" does not.
INSTANTIATE_TEST_SUITE_P(Files, DaRodeBadFileTest, ::testing::Values(
    BadFile{"empty", "", "", 0, true},
    BadFile{"truncated", std::string("EGENC1\x01\x02\x03", 9), "", 0, true},
    BadFile{"random", std::string(300, '\x5a'), "", 0, true},
    BadFile{"list", "", "[1, 2, 3]", 0, true},
    BadFile{"not_json", "", "{\"uuid-a\": ", 0, true},
    BadFile{"record_without_data", "", R"({"uuid-a": {"other": 1}, "uuid-b": {"data": {"date": "d", "score": "3", "time": "t"}}})", 1, false},
    BadFile{"score_not_a_number", "", R"({"uuid-a": {"data": {"date": "d", "score": "many", "time": "t"}}})", 1, false},
    BadFile{"good", "", RECORD, 1, false}),
    [](const ::testing::TestParamInfo<BadFile>& param_info) { return std::string(param_info.param.name); });

TEST_F(DaRodeScoresTest, AFolderInPlaceOfTheFileOrAReadOnlyFolderLosesNothing) {
    open();
    // Puts a folder where the file should go, so the save has nothing it can replace.
    fs::create_directories(path());
    LogLines log;
    EXPECT_FALSE(table()->save_da_rode_dict_json(path(), result("2")));  // a failure is never reported as saved
    EXPECT_TRUE(fs::is_directory(path()));
    EXPECT_TRUE(log.contains("was not saved"));
    // Removes the empty folder. The same table must then save normally, so one failure does not
    // block later saves.
    fs::remove(path());

    EXPECT_TRUE(table()->save_da_rode_dict_json(path(), result("6")));
    const std::string before = bytes_of(path());
    ::chmod(constants().DA_RODE_DIR.c_str(), 0500);
    // Some users, such as root, may write despite mode 0500, and then the failure cannot be
    // provoked. The mode is put back before the skip, which leaves the test at once.
    if (::access((constants().DA_RODE_DIR + ".").c_str(), W_OK) == 0) {
        ::chmod(constants().DA_RODE_DIR.c_str(), 0700);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    // A fresh log, because the first one already holds "was not saved" from the folder case.
    LogLines log2;
    table()->save_da_rode_dict_json(path(), result("9"));
    ::chmod(constants().DA_RODE_DIR.c_str(), 0700);
    EXPECT_TRUE(log2.contains("was not saved"));
    // The failed save must leave the earlier file as it was, byte for byte, with the game of score
    // 6 as its one record.
    EXPECT_EQ(bytes_of(path()), before);
    EXPECT_EQ(stored().size(), 1u);
}

}  // namespace
}  // namespace game
