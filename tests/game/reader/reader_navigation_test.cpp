// The reader's pages: the books of both testaments, a book's chapters, a chapter's verses,
// back one page at a time, next to the following chapter, the language switch, and what
// the reader does with a missing or damaged scripture file.
#include "reader_fixture.hpp"

#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::ReaderTest;

// A scripture small enough to know by heart: Genesis has two chapters, so next works once and then
// stops; Obadiah has one, so next has nowhere to go from the start; the New Testament book has a
// dotless i in its key, which does not survive a change to upper case and back.
constexpr const char* SMALL = R"({
  "old_testament": {
    "genesis": {"chapters": {
      "1": {"verses": {"1": {"text": {"english": "In the beginning.", "spanish": "EN el principio."}}}},
      "2": {"verses": {"1": {"text": {"english": "Thus the heavens.", "spanish": "Y fueron acabados."}},
                       "2": {"text": {"english": "On the seventh day.", "spanish": "Y acabó Dios."}}}}}},
    "obadiah": {"chapters": {"1": {"verses": {"1": {"text": {"english": "The vision.", "spanish": "Visión."}}}}}}
  },
  "new_testament": {
    "bıble": {"chapters": {"1": {"verses": {"1": {"text": {"english": "A road.", "spanish": "Un camino."}}}}}}
  }
})";

TEST_F(ReaderTest, OpensOnTheBooksOfBothTestamentsInUpperCaseAndFileOrder) {
    open();
    EXPECT_EQ(reader->ot_array.size(), 39u);
    EXPECT_EQ(reader->nt_array.size(), 27u);
    // 39 and 27 books make 66 buttons in one list, Old Testament first. The border between the
    // testaments therefore lies between index 38 and index 39, and the checks below look at both
    // sides of it.
    ASSERT_EQ(reader->books_available.size(), 66u);
    auto all = buttons(reader->books_available);
    EXPECT_EQ(all.front()->get_text(), "GENESIS");
    EXPECT_EQ(all[38]->get_text(), "MALACHI");
    EXPECT_EQ(all[39]->get_text(), "MATTHEW");
    EXPECT_EQ(all.back()->get_text(), "REVELATION");
    EXPECT_EQ(all[38]->get_parent(), reader->get_ot_book_buttons());
    EXPECT_EQ(all[39]->get_parent(), reader->get_nt_book_buttons());
    EXPECT_EQ(top_page(), "books_texture");
    EXPECT_EQ(reader->active_page, Bible_UI::Page::BOOKS);
    // The casts bring the different button types to one common pointer type, which the braced list
    // needs to be looped over.
    for (eg::Control* b : {(eg::Control*)reader->get_back_button(), (eg::Control*)reader->get_next_button(),
                           (eg::Control*)reader->get_play_button(), (eg::Control*)reader->get_lang_button()})
        EXPECT_FALSE(b->is_visible());
    EXPECT_EQ(reader->language, "english");
    EXPECT_TRUE(env->tree().is_paused());
    // The ambience loops under the reader.
    const auto* ambient = reader->get_bible_ambient_audio();
    EXPECT_TRUE(ambient->is_playing());
    EXPECT_DOUBLE_EQ(ambient->get_volume_db(), -10.0);
    EXPECT_EQ(ambient->get_bus(), "Boot");
}

TEST_F(ReaderTest, ABookOpensItsChaptersWithTheHeaderAndAPageFlip) {
    open();
    env->tap_control(*book_button("GENESIS"));
    env->frame();
    // The key as written in the file is kept, not the upper-case text of the button, because the
    // scripture is looked up by key.
    EXPECT_EQ(reader->active_book, "genesis");
    EXPECT_EQ(reader->active_testament, "old_testament");
    EXPECT_EQ(top_page(), "chapters_texture");
    ASSERT_EQ(reader->chapters_available.size(), 50u);
    EXPECT_EQ(buttons(reader->chapters_available).front()->get_text(), "CHAPTER 1");
    EXPECT_EQ(buttons(reader->chapters_available).back()->get_text(), "CHAPTER 50");
    EXPECT_EQ(texts(reader->get_chapters_page_book_title()), std::vector<std::string>{"GENESIS"});
    EXPECT_TRUE(reader->get_back_button()->is_visible());
    EXPECT_EQ(voices_of(Bible_UI::PAGE_FLIP_SOUND), 1);
    // The page flip is the last voice started, so the end of the log is the place to read its bus.
    EXPECT_EQ(env->audio().get_voice_log().back().bus, "SFX");
}

TEST_F(ReaderTest, AChapterShowsItsHeadersAndVersesWithPlayLanguageAndAYellowNext) {
    open();
    open_chapter("GENESIS", "1");
    EXPECT_EQ(reader->active_chapter, "1");
    EXPECT_EQ(top_page(), "verses_texture");
    EXPECT_EQ(texts(reader->get_verses_title()), (std::vector<std::string>{"GENESIS", "CHAPTER 1"}));
    EXPECT_EQ(reader->get_verses()->get_child_count(), 31);
    const auto first = texts(reader->get_verses()->get_child(0));
    // A verse block holds two labels, the number and then the text. The assert guards the two
    // indexed reads that follow.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], "1");
    // `rfind` with position 0 can match at the very start only, so this asks whether the text
    // begins with these words.
    EXPECT_EQ(first[1].rfind("In the beginning", 0), 0u);
    EXPECT_TRUE(reader->get_play_button()->is_visible());
    EXPECT_TRUE(reader->get_lang_button()->is_visible());
    eg::TextureButton* next = reader->get_next_button();
    EXPECT_TRUE(next->is_visible());
    EXPECT_FALSE(next->is_disabled());
    // The yellow shows in the green channel, lowered to 0.906 from the 1.0 of an untinted button.
    EXPECT_NEAR(next->get_modulate().g, 0.906f, 1e-4);
}

TEST_F(ReaderTest, NextGoesToTheFollowingChapterAndTurnsInertOnTheLast) {
    open(write_scripture(SMALL));
    open_chapter("GENESIS", "1");
    env->tap_control(*reader->get_next_button());
    env->frame();
    EXPECT_EQ(reader->active_chapter, "2");
    EXPECT_EQ(texts(reader->get_verses_title()), (std::vector<std::string>{"GENESIS", "CHAPTER 2"}));
    EXPECT_EQ(reader->get_verses()->get_child_count(), 2);
    eg::TextureButton* next = reader->get_next_button();
    // On the last chapter the button is not hidden but made fully transparent: it still counts as
    // visible, with an alpha of 0. Code that asks `is_visible()` alone cannot tell whether next
    // can be used.
    EXPECT_TRUE(next->is_visible());
    EXPECT_FLOAT_EQ(next->get_modulate().a, 0.0f);
    // Inert: a tap where it stands changes nothing.
    env->tap_control(*next);
    env->frame();
    EXPECT_EQ(reader->active_chapter, "2");
}

TEST_F(ReaderTest, AOneChapterBookHasAnInertNextAsSoonAsItsChapterOpens) {
    open(write_scripture(SMALL));
    // Here next was never pressed, so the check for a last chapter has to run when a chapter opens
    // and not just when next moves on.
    open_chapter("OBADIAH", "1");
    EXPECT_FLOAT_EQ(reader->get_next_button()->get_modulate().a, 0.0f);
    EXPECT_TRUE(reader->get_next_button()->is_disabled());
}

TEST_F(ReaderTest, BackFromTheVersesKeepsTheChapterButtonsAndBackFromTheChaptersFreesThem) {
    open(write_scripture(SMALL));
    open_chapter("GENESIS", "1");
    // A copy of the button pointers. Comparing it after back shows that the very same buttons are
    // still there; rebuilt ones with equal texts would fail.
    const auto before = buttons(reader->chapters_available);
    env->tap_control(*reader->get_back_button());
    env->frame();
    EXPECT_EQ(top_page(), "chapters_texture");
    EXPECT_TRUE(reader->active_chapter.empty());
    EXPECT_EQ(buttons(reader->chapters_available), before);
    EXPECT_EQ(reader->get_chapters_page()->get_child_count(), 3);  // the title and two chapters
    EXPECT_EQ(reader->get_verses()->get_child_count(), 0);
    EXPECT_EQ(reader->get_verses_title()->get_child_count(), 0);
    EXPECT_FALSE(reader->get_play_button()->is_visible());
    EXPECT_FALSE(reader->get_lang_button()->is_visible());
    // Back on the chapters page next is transparent and disabled, the same state as on a last
    // chapter. It is hidden outright only on the books page, checked further down.
    EXPECT_FLOAT_EQ(reader->get_next_button()->get_modulate().a, 0.0f);
    EXPECT_TRUE(reader->get_next_button()->is_disabled());

    env->tap_control(*reader->get_back_button());
    env->frame();
    EXPECT_EQ(top_page(), "books_texture");
    EXPECT_TRUE(reader->active_book.empty());
    EXPECT_TRUE(reader->chapters_available.empty());
    // The title's node stays for the next book while its label and the chapter buttons go: three
    // children before, one now.
    EXPECT_EQ(reader->get_chapters_page()->get_child_count(), 1);
    EXPECT_EQ(reader->get_chapters_page_book_title()->get_child_count(), 0);
    EXPECT_FALSE(reader->get_back_button()->is_visible());
    EXPECT_FALSE(reader->get_next_button()->is_visible());
    // One flip for each change of page: into the book, into the chapter, back to the chapters and
    // back to the books.
    EXPECT_EQ(voices_of(Bible_UI::PAGE_FLIP_SOUND), 4);
}

TEST_F(ReaderTest, TheLanguageButtonRebuildsInPlaceSwapsItsFaceAndKeepsTheScroll) {
    open();
    open_chapter("GENESIS", "1");
    eg::ScrollContainer* scroll = reader->get_verse_scroll_container();
    scroll->set_v_scroll(300);
    env->frame();
    // Read back instead of trusting the 300, since the container may limit the value to what it
    // can scroll. The assert that follows rules out a 0, which a scroll reset by the rebuild would
    // match as well.
    const int kept = scroll->get_v_scroll();
    ASSERT_GT(kept, 0);
    env->tap_control(*reader->get_lang_button());
    env->frames(2);
    EXPECT_EQ(reader->language, "spanish");
    EXPECT_EQ(texts(reader->get_verses()->get_child(0))[1].rfind("EN el principio", 0), 0u);
    EXPECT_EQ(reader->get_verses()->get_child_count(), 31);
    EXPECT_EQ(scroll->get_v_scroll(), kept);
    EXPECT_EQ(reader->get_lang_sprite()->get_texture()->get_path(), Bible_UI::ES_ICON);
    EXPECT_EQ(voices_of(Bible_UI::TAP_SOUND), 1);
    env->tap_control(*reader->get_lang_button());
    env->frame();
    EXPECT_EQ(reader->language, "english");
    EXPECT_EQ(reader->get_lang_sprite()->get_texture()->get_path(), Bible_UI::EN_ICON);
}

TEST_F(ReaderTest, ABookWhoseTitleChangesUnderCaseMappingIsFoundByItsPlace) {
    open(write_scripture(SMALL));
    // "bıble" upper-cases to "BIBLE", which lower-cases to "strasse".
    eg::Button* book = book_button("BIBLE");
    ASSERT_NE(book, nullptr);
    reader->pressed_book(book);
    env->frame();
    // Lower-casing the button's text would give a plain i and miss the key in the file. The right
    // key can be reached from the button's place in the list, whatever case mapping does to its
    // title.
    EXPECT_EQ(reader->active_book, "bıble");
    EXPECT_EQ(reader->active_testament, "new_testament");
    EXPECT_EQ(reader->chapters_available.size(), 1u);
}

TEST_F(ReaderTest, ReturnClosesTheReaderAndResumesTheWorld) {
    open();
    open_chapter("GENESIS", "1");
    env->tap_control(*screen->get_return_button());
    // The world resumes within the tap itself, while the reader's node is looked for one frame
    // later, once it has had time to be freed.
    EXPECT_FALSE(env->tree().is_paused());
    env->frame();
    EXPECT_EQ(env->tree().get_current_scene()->find_child("Bible"), nullptr);
    EXPECT_EQ(voices_of(Bible::TAP_SOUND), 1);
}

// A missing, empty or damaged file: an empty books page, one error line, a working return.
TEST_F(ReaderTest, BadScriptureFilesOpenOnAnEmptyBooksPage) {
    enter();
    // Each case is a name and the file's raw content. Two contents are special: an empty string
    // means that no file is written at all, and "-" stands for a file of zero bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", ""}, {"empty", "-"}, {"damaged", "{\"bible\": {\"old_testament\": {"}, {"not an object", "[1, 2]"},
        {"wrong shape", "{\"bible\": 7}"}, {"empty scripture", "{\"bible\": {}}"},
        {"testaments without books", "{\"bible\": {\"old_testament\": {}, \"new_testament\": []}}"},
        // Damage deep in a book is found at opening too, though the books are parsed later.
        {"bad escape in a verse", "{\"bible\": {\"old_testament\": {\"ruth\": {\"chapters\": {\"1\": {\"verses\": "
                                  "{\"1\": {\"text\": {\"english\": \"a\\q\"}}}}}}}}}"},
        {"bad UTF-8 in a verse", "{\"bible\": {\"new_testament\": {\"jude\": {\"chapters\": {\"1\": {\"verses\": "
                                 "{\"1\": {\"text\": {\"english\": \"\xff\"}}}}}}}}}"},
        {"text after the scripture", "{\"bible\": {\"old_testament\": {}}} x"}};
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::string path = env->user_dir() + "none.json";
        // The case's name becomes the file's name, so a round cannot read what an earlier one left
        // behind.
        if (!text.empty()) path = write_raw(text == "-" ? "" : text, what + ".json");
        LogLines log;
        open(path);
        EXPECT_EQ(reader->books_available.size(), 0u);
        EXPECT_EQ(top_page(), "books_texture");
        EXPECT_EQ(log.count("Bible_UI: the scripture file"), 1);
        // The reader must close even after a failed load, and the next round needs it gone: every
        // round opens a new one in the same world.
        env->tap_control(*screen->get_return_button());
        env->frame();
        EXPECT_FALSE(env->tree().is_paused());
        EXPECT_EQ(env->tree().get_current_scene()->find_child("Bible"), nullptr);
    }
}

// A book is read from the file when it opens: a file that changed since the reader opened gives
// one error line and no chapters, and the reader goes on.
TEST_F(ReaderTest, ABookWhosePartOfTheFileChangedShowsNoChapters) {
    enter();
    const std::string path = write_scripture(
        "{\"old_testament\": {\"ruth\": {\"chapters\": {\"1\": {\"verses\": {\"1\": {\"text\": {\"english\": \"a\", \"spanish\": \"b\"}}}}}}},"
        " \"new_testament\": {\"jude\": {\"chapters\": {\"1\": {\"verses\": {}}}}}}");
    open(path);
    // Both books are listed, although Jude's only chapter has no verses: the list depends on the
    // books being there, not on what they contain.
    ASSERT_EQ(reader->books_available.size(), 2u);
    write_raw("{}", "scripture.json");  // shorter now: the books' places are gone
    LogLines log;
    reader->pressed_book(book_button("RUTH"));
    env->frame();
    EXPECT_EQ(log.count("Bible_UI: the book ruth of the scripture file"), 1);
    EXPECT_TRUE(reader->chapters_available.empty());
    // The page still turns for a book that could not be read, so the child sees an empty chapters
    // page and not a tap without effect.
    EXPECT_EQ(top_page(), "chapters_texture");
    env->tap_control(*screen->get_return_button());
    env->frame();
    EXPECT_FALSE(env->tree().is_paused());
}

// A book whose chapters are not an object (a list, a number) gives one error line when it
// opens, and no chapters.
TEST_F(ReaderTest, ABookWhoseChaptersAreNotAnObjectSaysSoOnce) {
    enter();
    // Three ways to have no chapters object: a list, a number and no entry at all. The missing
    // entry is reported with the same words as the wrong types.
    const std::string path = write_scripture(
        R"({"old_testament": {"ruth": {"chapters": [1, 2]}, "esther": {"chapters": 3}, "job": {}}, "new_testament": {}})");
    for (const char* book : {"RUTH", "ESTHER", "JOB"}) {
        SCOPED_TRACE(book);
        open(path);
        ASSERT_EQ(reader->books_available.size(), 3u);
        LogLines log;
        reader->pressed_book(book_button(book));
        env->frame();
        // The two searches look for different parts of the message. One match each shows that the
        // failure is reported once, with its reason, and not a second time by a later step.
        EXPECT_EQ(log.count("of the scripture file"), 1);
        EXPECT_EQ(log.count("its chapters are not an object"), 1);
        EXPECT_TRUE(reader->chapters_available.empty());
        env->tap_control(*screen->get_return_button());
        env->frame();
        EXPECT_FALSE(env->tree().is_paused());
    }
}

// A damaged book shows no chapter buttons; back still leads from its page to the books, and
// the next book opens as usual.
TEST_F(ReaderTest, BackLeavesABookThatShowsNoChapters) {
    enter();
    // Esther's chapters are an object, merely an empty one, so the way back must work for a
    // well-formed book without chapters as well as for the damaged ones. Jonah is the sound book
    // opened afterwards.
    const std::string path = write_scripture(
        R"({"old_testament": {"ruth": {"chapters": [1, 2]}, "job": {}, "esther": {"chapters": {}},)"
        R"( "jonah": {"chapters": {"1": {"verses": {"1": {"text": {"english": "a", "spanish": "b"}}}}}}}, "new_testament": {}})");
    for (const char* book : {"RUTH", "JOB", "ESTHER"}) {
        SCOPED_TRACE(book);
        open(path);
        reader->pressed_book(book_button(book));
        env->frame();
        ASSERT_TRUE(reader->chapters_available.empty());
        ASSERT_EQ(top_page(), "chapters_texture");
        // Flips from opening the book, and from earlier rounds, may already be counted, so the
        // check after back is for one more than now and not for a fixed total.
        const int flips = voices_of(Bible_UI::PAGE_FLIP_SOUND);
        env->tap_control(*reader->get_back_button());
        env->frame();
        EXPECT_EQ(top_page(), "books_texture");
        EXPECT_TRUE(reader->active_book.empty());
        EXPECT_FALSE(reader->get_back_button()->is_visible());
        EXPECT_EQ(reader->get_chapters_page_book_title()->get_child_count(), 0);
        EXPECT_EQ(voices_of(Bible_UI::PAGE_FLIP_SOUND), flips + 1);
        reader->pressed_book(book_button("JONAH"));
        env->frame();
        EXPECT_EQ(reader->chapters_available.size(), 1u);
        // One title and no more: a header left over from the damaged book would appear here as a
        // second entry.
        EXPECT_EQ(texts(reader->get_chapters_page_book_title()), std::vector<std::string>{"JONAH"});
        env->tap_control(*screen->get_return_button());
        env->frame();
    }
}

TEST_F(ReaderTest, TheMiniGameMenuOpensTheReaderOnce) {
    enter();
    auto* menu = backpack->find_child("MiniGame_Selection");
    ASSERT_NE(menu, nullptr);
    menu->call("on_scroll_pressed", {});
    // The second call comes before any frame has run, as a quick double tap would, so the guard
    // has to work on the state that the first call left behind.
    menu->call("on_scroll_pressed", {});
    int count = 0;
    // Counts the children by name, adding 1 for a match and 0 otherwise. `find_child` would not
    // do, since it gives one node even if two readers had been opened.
    for (eg::Node* c : agent->get_node("Agent_UI")->get_children()) count += c->get_name() == "Bible";
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace game
