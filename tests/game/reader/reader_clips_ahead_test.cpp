// The open chapter's verse clips looked for ahead of play, where the loader downloads them on
// demand (the browser): a clip on its way is looked for until it is there, one that is neither
// there nor on its way is given up, and looked for once more only when something arrives. A
// first verse whose clip is on its way is not spoken on the device ahead of play.
#include <map>

#include "engine/scene/resource_loader.hpp"
#include "reader/speech/narration_path.hpp"
#include "reader/verse_synthesizer.hpp"
#include "reader_fixture.hpp"

namespace game {
namespace {

using testing::ReaderTest;

class ReaderClipsAheadTest : public ReaderTest {
protected:
    std::map<std::string, int> looks;  // per clip path: the times the reader asked whether it is coming
    std::string downloading;           // the one clip on its way (empty: none)
    uint64_t arrivals = 0;

    void SetUp() override {
        ReaderTest::SetUp();
        enter("fire_button", {375, 812});
        eg::ResourceLoader* loader = env->tree().get_service<eg::ResourceLoader>();
        loader->set_on_its_way_check([this](const std::string& path) {
            if (path.find("Bible_Audio/") == std::string::npos) return false;
            ++looks[path];
            return path == downloading;
        });
        loader->set_arrivals_check([this] { return arrivals; });
    }
    static std::string clip(int verse) { return speech::verse_audio_path("genesis", "2", std::to_string(verse), "english"); }
};

// Genesis 2 has no packaged clips: its verses are spoken on the device.
TEST_F(ReaderClipsAheadTest, ClipsThatAreNotComingAreGivenUpUntilSomethingArrives) {
    open();
    downloading = clip(3);
    open_chapter("GENESIS", "2");
    env->frames(20);
    const int verses = static_cast<int>(reader->get_verses()->get_child_count());
    ASSERT_EQ(verses, 25);
    const std::map<std::string, int> first = looks;
    for (int v = 1; v <= verses; ++v) EXPECT_GE(first.count(clip(v)), 1u) << "verse " << v;
    env->frames(20);
    for (int v = 1; v <= verses; ++v) {
        if (v == 3) continue;
        EXPECT_EQ(looks[clip(v)], first.at(clip(v))) << "verse " << v << " is given up";
    }
    EXPECT_GE(looks[clip(3)], first.at(clip(3)) + 10) << "the clip on its way is looked for again and again";

    // Its download failed: the page counts it as arrived, and every clip is looked for once more.
    downloading.clear();
    ++arrivals;
    env->frames(20);
    for (int v = 1; v <= verses; ++v) {
        if (v == 3) continue;
        EXPECT_EQ(looks[clip(v)], first.at(clip(v)) + 1) << "verse " << v;
    }
    const int last = looks[clip(3)];
    env->frames(20);
    EXPECT_EQ(looks[clip(3)], last) << "given up too";

    // Play still narrates: the first verse is spoken on the device.
    env->audio().clear_voice_log();
    reader->pressed_play_verse_audio();
    env->frames(2);
    EXPECT_EQ(voices_of(clip(1)), 1);
}

TEST_F(ReaderClipsAheadTest, TheFirstVerseIsSpokenAheadOnlyWhenItsClipIsNotOnItsWay) {
    for (const bool coming : {false, true}) {
        SCOPED_TRACE(coming ? "its clip on its way" : "no clip coming");
        open();
        std::vector<std::string> spoken;
        reader->use_synthesizer(Verse_Synthesizer::create(
            Verse_Synthesizer::Kind::WORKER_LOCKSTEP, [&spoken](const std::string& text, const std::string&, const std::atomic<bool>&) {
                spoken.push_back(text);
                Verse_Synthesizer::Result r;
                r.samples.assign(2205, 0.1f);
                r.rate = 22050;
                return r;
            }));
        downloading = coming ? clip(1) : std::string();
        open_chapter("GENESIS", "2");
        env->frames(5);
        EXPECT_EQ(spoken.size(), coming ? 0u : 1u);
        env->tap_control(*screen->get_return_button());
        env->frame();
    }
}

}  // namespace
}  // namespace game
