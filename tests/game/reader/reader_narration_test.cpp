// The reader's narration through the headless mixer: packaged clips one after another, the
// column scrolled by each ended verse's block, back and language ending it, and verses
// without a clip spoken on the device.
#include "reader_fixture.hpp"

#include <cmath>
#include <filesystem>

#include "engine/audio/audio_stream_player.hpp"
#include "engine/scene/resource_loader.hpp"
#include "reader/speech/narration_path.hpp"
#include "reader/verse_synthesizer.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::ReaderTest;

// Runs frames until the narration is over (at most `limit`).
int narrate_to_the_end(testing::GameTestEnv& env, Bible_UI& reader, int limit = 20000) {
    // The limit keeps a narration that hangs from looping here for good. The count of frames comes
    // back, so a caller can tell the two endings apart: with a limit of 3000, a result below 3000
    // means the queue ran out in time.
    int n = 0;
    while (reader.is_narrating() && n < limit) {
        env.frame();
        ++n;
    }
    return n;
}

// A chapter of `count` verses, each `english` or, with `long_even`, every second one a verse
// of several lines, so that an ended verse and the one starting differ in height.
std::string many_short_verses(int count, const std::string& english = "Amen.", bool long_even = false) {
    const std::string long_verse = "And the evening and the morning were the first day, and God saw that it was good, "
                                   "and the waters were gathered together unto one place.";
    std::string verses;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) verses += ",";
        // The verse number decides, not the loop's position from zero: with a count of 4 and
        // `long_even`, verses 2 and 4 are long and verses 1 and 3 hold `english`.
        const std::string& text = long_even && i % 2 == 0 ? long_verse : english;
        // The text goes into the JSON as it is, without escaping, so `english` must hold no
        // quotes, backslashes or line breaks. The Spanish stays one short word even in the long
        // verses.
        verses += "\"" + std::to_string(i) + "\": {\"text\": {\"english\": \"" + text + "\", \"spanish\": \"Amén.\"}}";
    }
    // Besides the generated chapter 1 there is a fixed chapter 2 with a single verse, which the
    // one-verse test opens whatever `count` was.
    return R"({"old_testament": {"psalms": {"chapters": {"1": {"verses": {)" + verses +
           R"(}}, "2": {"verses": {"1": {"text": {"english": "Praise.", "spanish": "Alabad."}}}}}}}, "new_testament": {}})";
}

TEST_F(ReaderTest, EveryPackagedClipIsFoundByTheReadersPath) {
    open();
    eg::ResourceLoader* loader = env->tree().get_service<eg::ResourceLoader>();
    // 31, 6 and 51 verses in two languages make 176 paths. They are built by the same function the
    // reader uses, so a clip that is renamed or left out of the package shows up here with its
    // book, chapter, verse and language.
    for (auto [book, chapter, count] : {std::tuple{"genesis", "1", 31}, {"psalms", "23", 6}, {"john", "1", 51}})
        for (int v = 1; v <= count; ++v)
            for (const char* language : {"english", "spanish"})
                EXPECT_TRUE(loader->exists(speech::verse_audio_path(book, chapter, std::to_string(v), language)))
                    << book << " " << chapter << ":" << v << " " << language;
}

TEST_F(ReaderTest, PlayNarratesThePackagedVersesInOrderUnderAQuieterAmbience) {
    open();
    open_chapter("PSALMS", "23");
    // Emptied before the tap, so that the counts and the order read further down come from this
    // narration alone and not from the taps and page flips that led to the chapter.
    env->audio().clear_voice_log();
    env->tap_control(*reader->get_play_button());
    EXPECT_TRUE(reader->is_narrating());
    // The whole chapter is queued by the press itself, before any frame runs: Psalm 23 has six
    // verses, so six entries.
    EXPECT_EQ(reader->audio_queue.size(), 6u);
    EXPECT_DOUBLE_EQ(reader->get_bible_ambient_audio()->get_volume_db(), -35.0);
    // A second press does nothing, not even a tap.
    reader->pressed_play_verse_audio();
    EXPECT_EQ(voices_of(Bible_UI::TAP_SOUND), 1);
    EXPECT_EQ(reader->audio_queue.size(), 6u);
    narrate_to_the_end(*env, *reader);
    EXPECT_FALSE(reader->is_narrating());
    std::vector<std::string> order;
    // The log also holds voices of other buses, such as the button's tap, so the verses are picked
    // out by the Narration bus. Log order is the order in which they started.
    for (const auto& v : env->audio().get_voice_log())
        if (v.bus == "Narration") order.push_back(v.stream_path);
    // An assert, not an expectation: the loop below indexes six entries and must not run on a
    // shorter list.
    ASSERT_EQ(order.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], speech::verse_audio_path("psalms", "23", std::to_string(i + 1), "english"));
    for (const auto& v : env->audio().get_voice_log())
        if (v.bus == "Narration") {
            // A verse cut off by the start of the next one would still be logged in the right
            // order; the finished flag shows that it was heard to its end.
            EXPECT_TRUE(v.finished);
        }
    EXPECT_DOUBLE_EQ(reader->get_bible_ambient_audio()->get_volume_db(), -10.0);
    EXPECT_TRUE(reader->audio_queue.empty());
}

TEST_F(ReaderTest, TheColumnStepsByEachEndedVersesBlockAndBackToTheSumAfterATouch) {
    enter();
    open(write_scripture(many_short_verses(40, "Amen.", true)));
    open_chapter("PSALMS", "1");
    reader->pressed_play_verse_audio();
    eg::ScrollContainer* scroll = reader->get_verse_scroll_container();
    const auto* second_text = dynamic_cast<const eg::Label*>(reader->get_verses()->get_child(1)->find_children_by_kind("Label").at(1));
    // Without a clear difference in height, a step by the wrong verse's block could land on the
    // right number by chance.
    ASSERT_GE(second_text->get_line_count(), 3);  // a short verse, then one of three lines or more
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    auto until_verse = [&](int64_t index) {
        // `active_audio_index` counts from one here: when it reaches 2, one verse has ended and
        // the column should have moved by block 0 alone. The cap of 3000 frames lets a stuck
        // narration fail in the expectations instead of hanging.
        for (int n = 0; reader->active_audio_index < index && n < 3000; ++n) env->frame();
        env->frames(2);  // the step runs in the next frame and lands at its end
    };
    // Heights are cut to whole pixels one by one, before they are added. Blocks of 40.6 and 81.7
    // would give 40 + 81 = 121, while cutting their sum would give 122.
    auto height = [&](int i) { return static_cast<int>(std::trunc(dynamic_cast<eg::Control*>(reader->get_verses()->get_child(i))->get_size().y)); };
    until_verse(2);
    ASSERT_GT(height(0), 0);
    EXPECT_EQ(scroll->get_v_scroll(), height(0));
    until_verse(3);
    EXPECT_EQ(scroll->get_v_scroll(), height(0) + height(1));
    // The child scrolls away and touches the column: the sound goes on, and the next step
    // puts the column back at the sum of the narrated blocks.
    scroll->set_v_scroll(3);
    const eg::Rect2 r = scroll->get_global_rect();
    env->touch(r.position + r.size * 0.5f, true);
    env->touch(r.position + r.size * 0.5f, false);
    EXPECT_TRUE(reader->paused_touched);
    EXPECT_TRUE(reader->playing_verse_player->is_playing());
    until_verse(4);
    // The step goes to the running total and is not added to where the column stands. Had it been
    // added to the 3 set above, the column would end near the top, far from the sum of three
    // blocks.
    EXPECT_EQ(scroll->get_v_scroll(), static_cast<int>(std::trunc(reader->total_node_height)));
    EXPECT_EQ(scroll->get_v_scroll(), height(0) + height(1) + height(2));
    EXPECT_FALSE(reader->paused_touched);
}

TEST_F(ReaderTest, BackDuringANarrationSilencesItAndFreesTheQueue) {
    open();
    open_chapter("PSALMS", "23");
    reader->pressed_play_verse_audio();
    env->frames(30);
    ASSERT_TRUE(reader->is_narrating());
    // A weak handle, because the player is freed during this test: the handle can be asked
    // afterwards whether its node still exists, where a plain pointer would dangle.
    eg::WeakHandle<eg::AudioStreamPlayer> playing = reader->playing_verse_player;
    ASSERT_TRUE(playing);
    EXPECT_TRUE(playing->is_playing());
    reader->pressed_back_nav();
    EXPECT_FALSE(reader->is_narrating());
    EXPECT_TRUE(reader->audio_queue.empty());
    // The player has left the queue's node as soon as back returns, but its release is checked
    // after one more frame, which leaves room for the node to be freed at the frame's end.
    EXPECT_EQ(reader->get_sound_queue_node()->get_child_count(), 0);
    EXPECT_DOUBLE_EQ(reader->get_bible_ambient_audio()->get_volume_db(), -10.0);
    env->frame();
    EXPECT_FALSE(playing);
    EXPECT_EQ(top_page(), "chapters_texture");
}

TEST_F(ReaderTest, AfterALanguageSwitchPlayNarratesFromTheOtherFolder) {
    open();
    open_chapter("PSALMS", "23");
    reader->pressed_play_verse_audio();
    env->frames(10);
    reader->pressed_lang_button();
    EXPECT_FALSE(reader->is_narrating());
    env->frame();
    // Cleared after the switch, so that a Spanish first verse in the log can come from the second
    // press and from nothing before it.
    env->audio().clear_voice_log();
    reader->pressed_play_verse_audio();
    env->frame();
    ASSERT_FALSE(env->audio().get_voice_log().empty());
    bool spanish = false;
    for (const auto& v : env->audio().get_voice_log())
        spanish = spanish || v.stream_path == speech::verse_audio_path("psalms", "23", "1", "spanish");
    EXPECT_TRUE(spanish);
}

TEST_F(ReaderTest, VersesWithoutAClipAreSpokenOnTheDeviceInBothLanguages) {
    open();
    for (const char* lang : {"english", "spanish"}) {
        SCOPED_TRACE(lang);
        // The language stays with the reader between the rounds, so the button is pressed only
        // when it differs: not in the English round, once in the Spanish one.
        if (reader->language != lang) reader->pressed_lang_button();
        open_chapter("GENESIS", "2");
        env->frames(2);
        env->audio().clear_voice_log();
        reader->pressed_play_verse_audio();
        env->frames(2);
        // A spoken verse is logged under the path its clip would have had, although no such clip
        // is packaged. That lets the test look it up in the same way as a recorded one.
        const std::string path = speech::verse_audio_path("genesis", "2", "1", lang);
        const eg::VoiceRecord* spoken = nullptr;
        for (const auto& v : env->audio().get_voice_log())
            if (v.stream_path == path) spoken = &v;
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->bus, "Narration");
        env->frames(30);
        // Looked up afresh: the log may have changed during the 30 frames, so the earlier pointer
        // is not used again. By now enough sound has been mixed for the peak to tell speech from
        // silence.
        spoken = nullptr;
        for (const auto& v : env->audio().get_voice_log())
            if (v.stream_path == path) spoken = &v;
        ASSERT_NE(spoken, nullptr);
        EXPECT_GT(spoken->peak, 0.3f);
        // Two steps back, from the verses to the chapters and on to the books, because the next
        // round opens its chapter from the books page.
        reader->pressed_back_nav();
        reader->pressed_back_nav();
        env->frame();
    }
}

// Without threads the first verse would load espeak-ng's voice inside the chapter tap's frame:
// the voice is loaded ahead, in a frame after the reader opens or the language changes, and
// before any verse is asked for.
TEST_F(ReaderTest, TheThreadFreeKindLoadsTheVoiceAheadInAFrameOfItsOwn) {
    open();
    reader->use_synthesizer(Verse_Synthesizer::create(Verse_Synthesizer::Kind::SLICED));
    const Verse_Synthesizer* synth = reader->get_synthesizer();
    env->frame();
    EXPECT_EQ(synth->loaded_voice(), "") << "not in the frame that has its own work";
    env->frame();
    EXPECT_EQ(synth->loaded_voice(), "english");
    // Nothing is waiting to be spoken, so the voice was loaded for its own sake and not on behalf
    // of a verse.
    EXPECT_EQ(synth->pending(), 0u);
    reader->pressed_lang_button();
    env->frame();
    EXPECT_EQ(synth->loaded_voice(), "english");
    env->frame();
    EXPECT_EQ(synth->loaded_voice(), "spanish");
    // And the chapter's first verse is then spoken as before.
    open_chapter("GENESIS", "2");
    env->frames(60);
    env->audio().clear_voice_log();
    reader->pressed_play_verse_audio();
    env->frames(2);
    int started = 0;
    // Each comparison adds 0 or 1, so this counts the starts of verse 1. Exactly one is wanted: a
    // second start would mean that the verse was queued or played twice.
    for (const auto& v : env->audio().get_voice_log()) started += v.stream_path == speech::verse_audio_path("genesis", "2", "1", "spanish");
    EXPECT_EQ(started, 1);
}

TEST_F(ReaderTest, AVerseThatCannotBeSpokenIsSkippedWithOneLineAndTheQueueGoesOn) {
    enter();
    const std::string path = write_scripture(R"({"old_testament": {"job": {"chapters": {"1": {"verses": {
        "1": {"text": {"english": "", "spanish": ""}},
        "2": {"text": {"english": "Amen.", "spanish": "Amén."}}}}}}}, "new_testament": {}})");
    open(path);
    open_chapter("JOB", "1");
    LogLines log;
    reader->pressed_play_verse_audio();
    narrate_to_the_end(*env, *reader, 2000);
    EXPECT_EQ(log.count("has no text: there is nothing to speak; skipped"), 1);
    // The wider search also finds the line counted above, so a total of one means that the reader
    // logged nothing else, neither for the skipped verse nor for the one after it.
    EXPECT_EQ(log.count("Bible_UI"), 1);
    int second = 0;
    for (const auto& v : env->audio().get_voice_log())
        second += v.stream_path == speech::verse_audio_path("job", "1", "2", "english") && v.finished;
    EXPECT_EQ(second, 1);
}

TEST_F(ReaderTest, VersesWithNumbersAreSpokenOnTheDeviceInBothLanguages) {
    enter();
    open(write_scripture(R"({"old_testament": {"job": {"chapters": {"1": {"verses": {
        "1": {"text": {"english": "In the 600th year, on day 2a of a_b.", "spanish": "En el año 600, el día 12."}},
        "2": {"text": {"english": "Amen.", "spanish": "Amén."}}}}}}}, "new_testament": {}})"));
    for (const char* lang : {"english", "spanish"}) {
        SCOPED_TRACE(lang);
        if (reader->language != lang) reader->pressed_lang_button();
        open_chapter("JOB", "1");
        LogLines log;
        reader->pressed_play_verse_audio();
        // The returned count doubles as the check that the narration ended by itself; at the limit
        // it would be 3000 and fail.
        EXPECT_LT(narrate_to_the_end(*env, *reader, 3000), 3000);
        EXPECT_EQ(log.count("cannot be spoken"), 0);
        float peak = 0.0f;
        // The loudest record of the verse is taken, so the check does not depend on how many
        // voices were logged under its path.
        for (const auto& v : env->audio().get_voice_log())
            if (v.stream_path == speech::verse_audio_path("job", "1", "1", lang)) peak = std::max(peak, v.peak);
        EXPECT_GT(peak, 0.3f);
        reader->pressed_back_nav();
        reader->pressed_back_nav();
        env->frame();
    }
}

TEST_F(ReaderTest, AChapterOfOneVerseIsNarratedOnceWithoutScrolling) {
    enter();
    open(write_scripture(many_short_verses(3)));
    open_chapter("PSALMS", "2");
    reader->pressed_play_verse_audio();
    narrate_to_the_end(*env, *reader, 2000);
    EXPECT_FALSE(reader->is_narrating());
    EXPECT_EQ(voices_of(speech::verse_audio_path("psalms", "2", "1", "english")), 1);
    // The column moves when a verse ends and another one starts. With a single verse there is no
    // such moment, so it stays at the top.
    EXPECT_EQ(reader->get_verse_scroll_container()->get_v_scroll(), 0);
    EXPECT_DOUBLE_EQ(reader->get_bible_ambient_audio()->get_volume_db(), -10.0);
}

}  // namespace
}  // namespace game
