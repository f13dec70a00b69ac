// The reader's voice as the mixer plays it: with EG_READER_LISTEN set to a folder, a verse
// spoken on the device (Genesis 2:1) and a packaged one (Genesis 1:1) are narrated in English
// and in Spanish in a headless run and the mixer's output is written there as WAV files.
// Without it the test checks that the spoken verse reaches the mixer at a level close to
// the packaged one.
#include "reader_fixture.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_driver_headless.hpp"

namespace game {
namespace {

using testing::ReaderTest;

void write_wav(const std::string& path, const std::vector<float>& stereo, int rate) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : stereo) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
}

class ReaderListen : public ReaderTest {
protected:
    // The mixer's output while `chapter`'s first verse is narrated in `language`.
    std::vector<float> narrate_first_verse(const std::string& chapter, const std::string& language) {
        if (reader->language != language) reader->pressed_lang_button();
        open_chapter("GENESIS", chapter);
        env->frames(2);
        reader->get_bible_ambient_audio()->stop();  // the voice alone
        auto* driver = dynamic_cast<eg::AudioDriverHeadless*>(&env->audio().get_driver());
        EXPECT_NE(driver, nullptr);
        if (!driver) return {};
        driver->clear_captured();
        driver->set_capture(true);
        reader->pressed_play_verse_audio();
        // Until the second verse starts: the first one whole.
        for (int n = 0; reader->active_audio_index < 2 && n < 3000; ++n) env->frame();
        driver->set_capture(false);
        std::vector<float> out = driver->get_captured();
        reader->pressed_back_nav();
        reader->pressed_back_nav();
        env->frame();
        return out;
    }
    static float peak(const std::vector<float>& s) {
        float p = 0.0f;
        for (float x : s) p = std::max(p, std::fabs(x));
        return p;
    }
};

TEST_F(ReaderListen, ASpokenVerseSoundsAsLoudAsAPackagedOne) {
    open();
    const char* folder = std::getenv("EG_READER_LISTEN");
    for (const char* language : {"english", "spanish"}) {
        SCOPED_TRACE(language);
        const std::vector<float> spoken = narrate_first_verse("2", language);
        const std::vector<float> packaged = narrate_first_verse("1", language);
        ASSERT_FALSE(spoken.empty());
        ASSERT_FALSE(packaged.empty());
        // Both peak near -3 dBFS (the mixer may move it a little).
        EXPECT_NEAR(peak(spoken), peak(packaged), 0.25f);
        if (folder) {
            const int rate = env->audio().get_mix_rate();
            write_wav(std::string(folder) + "/spoken_genesis_2_1_" + language + ".wav", spoken, rate);
            write_wav(std::string(folder) + "/packaged_genesis_1_1_" + language + ".wav", packaged, rate);
        }
    }
}

}  // namespace
}  // namespace game
