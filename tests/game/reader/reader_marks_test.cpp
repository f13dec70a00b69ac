// The follow-along marks against the sound the mixer really played: the verse mark moves in
// the frame that holds its verse's first sample, and the word mark moves with the word onsets
// heard in the recording (ambience off, written as --record-audio writes it), for packaged
// clips and verses spoken on the device (the worker and the thread-free kind),
// in both languages.
#include "reader_fixture.hpp"

#include "../support/resource_copy.hpp"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_driver_headless.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/ui/panel.hpp"
#include "reader/speech/narration_path.hpp"
#include "reader/speech/word_timing.hpp"
#include "reader/verse_synthesizer.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::ReaderTest;

constexpr int FRAME_SAMPLES = 735;  // 44.1 kHz at 60 frames a second
constexpr double RATE = 44100.0;

struct Move {
    int64_t frame;
    eg::Rect2 rect;
};

struct Narration {
    std::vector<float> mono;          // the recording from the frame play was pressed
    std::vector<Move> word_moves;     // frames (from that frame) where the word mark moved
    std::vector<int64_t> verse_moves;
    int verses_started_in_their_frame = 0;
    int verses = 0;
};

// The mono sound of a 16-bit stereo WAV recording (as --record-audio writes it).
std::vector<float> read_recording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> mono;
    for (size_t at = 44; at + 4 <= bytes.size(); at += 4) {
        const auto left = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
        const auto right = static_cast<int16_t>(static_cast<uint8_t>(bytes[at + 2]) | (static_cast<uint8_t>(bytes[at + 3]) << 8));
        mono.push_back((left + right) / 65536.0f);
    }
    return mono;
}

// Narrates the open chapter to its end with the ambience off, recording the mixer to `wav`
// from the frame play is pressed.
Narration narrate(testing::GameTestEnv& env, Bible_UI& reader, const std::string& wav) {
    Narration n;
    auto* driver = dynamic_cast<eg::AudioDriverHeadless*>(&env.audio().get_driver());
    if (!driver) return n;
    reader.get_bible_ambient_audio()->stop();
    env.audio().set_bus_volume_db("SFX", -80.0);  // the play button's tap
    eg::Result<std::unique_ptr<eg::WavRecorder>> recorder = eg::WavRecorder::create(wav, driver->get_mix_rate());
    if (!recorder) return n;
    driver->set_recorder(std::move(*recorder));
    reader.pressed_play_verse_audio();
    eg::Control* last_verse = nullptr;
    eg::Rect2 last_rect;
    bool last_shown = false;
    for (int64_t f = 0; reader.is_narrating() && f < 60 * 400; ++f) {
        env.frame();
        if (eg::Control* v = reader.get_marked_verse(); v && v != last_verse) {
            n.verse_moves.push_back(f);
            last_verse = v;
            ++n.verses;
            // The verse's first sample lies in this frame's sound.
            const double played = reader.playing_verse_player->get_playback_position() * RATE;
            n.verses_started_in_their_frame += played > 0.0 && played <= FRAME_SAMPLES + 0.5;
        }
        eg::Control* mark = reader.get_word_mark();
        const bool shown = mark && mark->is_visible_in_tree();
        const eg::Rect2 rect = shown ? mark->get_global_rect() : eg::Rect2();
        if (shown && (!last_shown || !(rect == last_rect))) n.word_moves.push_back(Move{f, rect});
        last_shown = shown;
        last_rect = rect;
    }
    env.audio().set_bus_volume_db("SFX", 0.0);
    driver->set_recorder(nullptr);
    n.mono = read_recording(wav);
    return n;
}

// Onsets in the sound: where it rises above -36 dBFS after at least 60 ms below -46 dBFS (a
// word after a pause), in samples.
std::vector<int64_t> onsets(const std::vector<float>& mono) {
    constexpr size_t HOP = 220;  // 5 ms
    std::vector<int64_t> out;
    size_t quiet = 0;
    for (size_t at = 0; at + HOP <= mono.size(); at += HOP) {
        double sum = 0.0;
        for (size_t i = at; i < at + HOP; ++i) sum += mono[i] * mono[i];
        const double db = 10.0 * std::log10(sum / HOP + 1e-12);
        if (db < -46.0) {
            ++quiet;
        } else {
            if (db > -36.0 && quiet * HOP >= 0.06 * RATE) out.push_back(static_cast<int64_t>(at));
            if (db > -36.0) quiet = 0;
        }
    }
    return out;
}

struct Fit {
    int onsets = 0, matched = 0;
    int moves = 0, moves_in_voice = 0;
};

// How many onsets have a word-mark move within 80 ms, and how many moves land where the voice
// sounds (within 80 ms).
Fit fit(const Narration& n) {
    Fit out;
    const auto tolerance = static_cast<int64_t>(0.08 * RATE);
    const std::vector<int64_t> heard = onsets(n.mono);
    for (int64_t onset : heard) {
        ++out.onsets;
        for (const Move& m : n.word_moves)
            if (std::llabs(m.frame * FRAME_SAMPLES - onset) <= tolerance) {
                ++out.matched;
                break;
            }
    }
    for (const Move& m : n.word_moves) {
        ++out.moves;
        const int64_t from = std::max<int64_t>(0, m.frame * FRAME_SAMPLES - tolerance);
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(n.mono.size()), m.frame * FRAME_SAMPLES + tolerance);
        bool voice = false;
        for (int64_t i = from; i < to && !voice; ++i) voice = std::fabs(n.mono[static_cast<size_t>(i)]) > 0.01f;
        out.moves_in_voice += voice;
    }
    return out;
}

void expect_follows(const Narration& n, size_t verses, size_t min_words) {
    EXPECT_EQ(n.verse_moves.size(), verses);
    EXPECT_EQ(n.verses_started_in_their_frame, n.verses);
    EXPECT_GE(n.word_moves.size(), min_words);
    const Fit f = fit(n);
    ASSERT_GT(f.onsets, 3);
    EXPECT_GE(f.matched * 100, f.onsets * 95) << f.matched << " of " << f.onsets << " onsets";
    EXPECT_EQ(f.moves_in_voice, f.moves);
}

TEST_F(ReaderTest, TheMarksFollowThePackagedClipsInBothLanguages) {
    open();
    for (const char* lang : {"english", "spanish"}) {
        SCOPED_TRACE(lang);
        if (reader->language != lang) reader->pressed_lang_button();
        open_chapter("PSALMS", "23");
        const Narration n = narrate(*env, *reader, scratch_.file(std::string(lang) + ".wav"));
        expect_follows(n, 6, 80);
        // Back to silence: the marks are hidden.
        EXPECT_EQ(reader->get_marked_verse(), nullptr);
        for (eg::Node* plate : reader->get_verses()->find_children_by_kind("Panel"))
            EXPECT_FALSE(dynamic_cast<eg::Control*>(plate)->is_visible());
        reader->pressed_back_nav();
        reader->pressed_back_nav();
        env->frame();
    }
}

TEST_F(ReaderTest, TheMarksFollowVersesSpokenOnTheDeviceInBothLanguages) {
    enter();
    open(write_scripture(R"({"old_testament": {"job": {"chapters": {"1": {"verses": {
        "1": {"text": {"english": "There was a man in the land of Uz, whose name was Job.", "spanish": "HUBO un varón en tierra de Hus, llamado Job."}},
        "2": {"text": {"english": "And there were born unto him seven sons and three daughters.", "spanish": "Y naciéronle siete hijos y tres hijas."}},
        "3": {"text": {"english": "His substance also was seven thousand sheep, and three thousand camels.", "spanish": "Y su hacienda era siete mil ovejas, y tres mil camellos."}}}}}}},
        "new_testament": {}})"));
    // The worker in lockstep, and the thread-free kind of the browser build.
    for (auto kind : {Verse_Synthesizer::Kind::WORKER_LOCKSTEP, Verse_Synthesizer::Kind::SLICED}) {
        reader->use_synthesizer(Verse_Synthesizer::create(kind));
        for (const char* lang : {"english", "spanish"}) {
            SCOPED_TRACE(std::string(lang) + (kind == Verse_Synthesizer::Kind::SLICED ? ", sliced" : ", worker"));
            if (reader->language != lang) reader->pressed_lang_button();
            open_chapter("JOB", "1");
            const Narration n = narrate(*env, *reader, scratch_.file(std::string(lang) + ".wav"));
            expect_follows(n, 3, 20);
            reader->pressed_back_nav();
            reader->pressed_back_nav();
            env->frame();
        }
    }
}

// A packaged clip whose word timings are damaged, missing or made for another text: one line
// each, and the word mark still walks that verse's words, spread evenly over its sound.
TEST_F(ReaderTest, DamagedWordTimingsOfAClipGiveOneLineAndAnEvenMark) {
    testing::ResourceCopy copy;
    const auto timings = [](int verse) {
        return speech::word_timings_path(speech::verse_audio_path("psalms", "23", std::to_string(verse), "english"));
    };
    copy.write(timings(1), "not numbers\n");
    copy.remove(timings(2));
    copy.write(timings(3), "0 0 1\n");  // a single word: another verse's
    enter("fire_button", {375, 812}, copy.root());
    open();
    open_chapter("PSALMS", "23");
    LogLines log;
    const Narration n = narrate(*env, *reader, scratch_.file("damaged.wav"));
    EXPECT_EQ(log.count("do not fit the verse"), 2);
    EXPECT_EQ(log.count("has no word timings"), 1);
    EXPECT_EQ(log.count("Bible_UI"), 3);
    EXPECT_EQ(n.verse_moves.size(), 6u);
    EXPECT_GE(n.word_moves.size(), 80u);
    // The first three verses' marks move on through their words too.
    for (size_t v = 0; v < 3; ++v) {
        int moves = 0;
        const int64_t end = v + 1 < n.verse_moves.size() ? n.verse_moves[v + 1] : INT64_MAX;
        for (const Move& m : n.word_moves) moves += m.frame >= n.verse_moves[v] && m.frame < end;
        EXPECT_GE(moves, 5) << "verse " << v + 1;
    }
}

// The plate is the block's first child and leaves the column's heights alone.
TEST_F(ReaderTest, EveryVerseBlockHasAHiddenPlateFirst) {
    open();
    open_chapter("PSALMS", "23");
    for (int i = 0; i < reader->get_verses()->get_child_count(); ++i) {
        eg::Node* block = reader->get_verses()->get_child(i);
        auto* plate = dynamic_cast<eg::Panel*>(block->get_child(0));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->get_name(), Bible_UI::VERSE_MARK);
        EXPECT_FALSE(plate->is_visible());
    }
}

}  // namespace
}  // namespace game
