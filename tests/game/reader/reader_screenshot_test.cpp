// Pictures of the reader for review: with EG_READER_SHOTS set to a folder, the books page,
// the chapters of Psalms, Genesis 1 in English and in Spanish and Psalm 119 scrolled half-way
// during its narration are saved there for five screens. Without it the test only checks
// that every control a child needs is whole on the screen and big enough for a finger.
#include "reader_fixture.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_stream_player.hpp"

namespace game {
namespace {

using testing::ReaderTest;

class ReaderScreens : public ReaderTest, public ::testing::WithParamInterface<eg::Vector2i> {
protected:
    void expect_finger_sized(const eg::Control* control, eg::Vector2i view) {
        const eg::Rect2 r = control->get_global_rect();
        const float least = std::max(44.0f, 0.1f * static_cast<float>(std::min(view.x, view.y)));
        EXPECT_GE(r.position.x, 0.0f) << control->get_name();
        EXPECT_GE(r.position.y, 0.0f) << control->get_name();
        EXPECT_LE(r.position.x + r.size.x, static_cast<float>(view.x) + 0.5f) << control->get_name();
        EXPECT_LE(r.position.y + r.size.y, static_cast<float>(view.y) + 0.5f) << control->get_name();
        EXPECT_GE(std::min(r.size.x, r.size.y) + 0.5f, std::min(least, static_cast<float>(view.x) / 5.3f)) << control->get_name();
    }
};

TEST_P(ReaderScreens, EveryPageOnEveryScreen) {
    const eg::Vector2i view = GetParam();
    const char* folder = std::getenv("EG_READER_SHOTS");
    enter("fire_button", view);
    open();
    const std::string base = folder ? std::string(folder) + "/reader_" + std::to_string(view.x) + "x" + std::to_string(view.y) : "";
    auto shot = [&](const std::string& name) {
        env->frames(2);
        if (folder) {
            EXPECT_TRUE(env->screenshot(base + "_" + name + ".png"));
        }
    };
    shot("books");
    open_chapter("GENESIS", "1");
    for (const eg::Control* c : {(const eg::Control*)screen->get_return_button(), (const eg::Control*)reader->get_back_button(),
                                 (const eg::Control*)reader->get_play_button(), (const eg::Control*)reader->get_lang_button(),
                                 (const eg::Control*)reader->get_next_button()})
        expect_finger_sized(c, view);
    shot("genesis_1_en");
    reader->pressed_lang_button();
    shot("genesis_1_es");
    reader->pressed_lang_button();
    reader->pressed_back_nav();
    reader->pressed_back_nav();
    reader->pressed_book(book_button("PSALMS"));
    shot("psalms");
    reader->pressed_chapter(chapter_button("119"));
    env->frame();
    reader->pressed_play_verse_audio();
    // Half-way through: each verse's end is given at once, as its sound would.
    for (int i = 0; i < 88 && reader->is_narrating(); ++i) {
        env->frames(1);
        if (auto* p = reader->playing_verse_player.get()) p->stop();
        reader->on_audio_finished();
    }
    env->frames(3);
    EXPECT_TRUE(reader->is_narrating());
    EXPECT_GT(reader->get_verse_scroll_container()->get_v_scroll(), 0);
    shot("psalm_119_narrating");
}

INSTANTIATE_TEST_SUITE_P(Screens, ReaderScreens,
                         ::testing::Values(eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{810, 1080},
                                           eg::Vector2i{1080, 1920}, eg::Vector2i{1920, 1080}));

}  // namespace
}  // namespace game
