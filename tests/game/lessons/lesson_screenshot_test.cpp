// The lessons laid out on five screens, from a 240 x 320 phone to a landscape monitor: every
// part whole on the screen and none over another. With EG_LESSON_SHOTS set to a folder the
// screens are also saved there for review: just opened, scrolling, with strokes drawn by a
// finger, and after erase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "lesson_fixture.hpp"

namespace game {
namespace {

using eg::Rect2;
using eg::Vector2;
using testing::LessonTest;

// Collects the on-screen rectangles of a lesson's parts under short names and checks them for both
// lessons at five screen sizes. Each part must lie inside the viewport, have some area and stay
// clear of the others; the strip must fit the scroll picture's width and the pad must reach its
// least size. When a folder is given, the same open screen is then played, drawn on and erased,
// with a picture saved at each stage, so those steps build on one another in that order.
struct Part {
    std::string name;
    Rect2 rect;
};

class LessonLayoutTest : public LessonTest {
protected:
    // The pad is a sprite placed by its centre, so its rectangle is worked out from texture size
    // and scale. Drawn 200 by 100 at (300, 400), it starts at (200, 350).
    Rect2 pad_rect() const {
        eg::Sprite2D* pad = screen->get_pad();
        const Vector2 size = pad->get_texture()->get_size() * pad->get_scale();
        return Rect2(pad->get_global_position() - size * 0.5f, size);
    }
    std::vector<Part> parts() const {
        std::vector<Part> out{{"logo", screen->get_logo()->get_global_rect()},
                              {"scroll", screen->get_scroll_picture()->get_global_rect()},
                              {"play", screen->get_play_button()->get_global_rect()},
                              {"erase", screen->get_erase_button()->get_global_rect()},
                              {"return", screen->get_return_button()->get_global_rect()},
                              {"pad", pad_rect()}};
        // The numbers lesson hides this container, and a hidden button must not count as covering
        // something, so the list has six parts there and seven for the alphabet.
        if (screen->get_lang_container()->is_visible()) out.push_back({"lang", screen->get_lang_button()->get_global_rect()});
        return out;
    }
    // A finger writing a capital A across the middle of the pad.
    void write_a() {
        // Left leg, right leg and crossbar, as fractions that on_pad() maps inside the paper's
        // margin: 0.2 lands at 0.15 + 0.7 * 0.2 = 0.29 of the pad's width.
        const Vector2 stroke_points[][2] = {{{0.2f, 0.8f}, {0.5f, 0.1f}}, {{0.5f, 0.1f}, {0.8f, 0.8f}}, {{0.32f, 0.5f}, {0.68f, 0.5f}}};
        for (const auto& s : stroke_points) {
            env->touch(on_pad(s[0].x, s[0].y), true);
            // Moves evenly from start to end and lands exactly on the end at i = 24. For the
            // crossbar, i = 12 gives x = 0.32 + 0.36 * 0.5 = 0.5.
            for (int i = 1; i <= 24; ++i) {
                const float t = static_cast<float>(i) / 24.0f;
                env->drag(on_pad(s[0].x + (s[1].x - s[0].x) * t, s[0].y + (s[1].y - s[0].y) * t), Vector2(2, 2));
                // Six frames per stroke, so several drags arrive between frames.
                if (i % 4 == 0) env->frame();
            }
            // Lifting the finger ends the stroke before the next one begins elsewhere on the pad.
            env->touch(on_pad(s[1].x, s[1].y), false);
            env->frame();
        }
    }
};

TEST_F(LessonLayoutTest, EveryPartIsWholeOnScreenAndNoneCoversAnother) {
    // Null when the variable is unset; the layout checks run either way.
    const char* folder = std::getenv("EG_LESSON_SHOTS");
    for (eg::Vector2i size : {eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{810, 1080},
                              eg::Vector2i{1080, 1920}, eg::Vector2i{1920, 1080}}) {
        for (const char* name : {Scroll_Drawing::ABC_NAME, Scroll_Drawing::NUMBERS_NAME}) {
            const std::string label = std::string(name) + " " + std::to_string(size.x) + "x" + std::to_string(size.y);
            SCOPED_TRACE(label);
            ASSERT_NO_FATAL_FAILURE(open(name, size));
            env->frame();
            const Rect2 whole(Vector2(), Vector2(static_cast<float>(size.x), static_cast<float>(size.y)));
            const std::vector<Part> all = parts();
            for (const Part& p : all) {
                EXPECT_GE(p.rect.position.x, -0.5f) << p.name;
                EXPECT_GE(p.rect.position.y, -0.5f) << p.name;
                EXPECT_LE(p.rect.position.x + p.rect.size.x, whole.size.x + 0.5f) << p.name;
                EXPECT_LE(p.rect.position.y + p.rect.size.y, whole.size.y + 0.5f) << p.name;
                // A part collapsed to nothing would pass the bounds above, so its area is checked
                // too.
                EXPECT_GT(p.rect.size.x * p.rect.size.y, 0.0f) << p.name;
            }
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    // Each rectangle is shrunk by 1 on every side, so shared edges and rounding do
                    // not count as covering. Parts spanning 0 to 100 and 99 to 200 become 1 to 99
                    // and 100 to 199 and pass; a second part starting at 96 would fail.
                    const Rect2 a(all[i].rect.position + Vector2(1, 1), all[i].rect.size - Vector2(2, 2));
                    const Rect2 b(all[j].rect.position + Vector2(1, 1), all[j].rect.size - Vector2(2, 2));
                    EXPECT_FALSE(a.intersects(b)) << all[i].name << " and " << all[j].name;
                }
            // The strip's text is drawn inside the scroll picture, and the pad is big enough
            // for a letter drawn by a small finger.
            const Rect2 strip_rect = strip()->get_global_rect();
            const Rect2 scroll = screen->get_scroll_picture()->get_global_rect();
            EXPECT_GE(strip_rect.position.x, scroll.position.x - 0.5f);
            EXPECT_LE(strip_rect.position.x + strip_rect.size.x, scroll.position.x + scroll.size.x + 0.5f);
            // The share is taken of the shorter screen side, so 1080 x 1920 and 1920 x 1080 ask
            // for the same least pad.
            const float least = Scroll_Drawing::LEAST_PAD_SHARE * static_cast<float>(std::min(size.x, size.y));
            EXPECT_GE(std::min(pad_rect().size.x, pad_rect().size.y), least - 0.5f);
            if (!folder) continue;
            // Lesson and size go into the name so that no picture overwrites another, as in
            // ABC_240x320_1_opened.png.
            const std::string base = std::string(folder) + "/" + name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
            EXPECT_TRUE(env->screenshot(base + "_1_opened.png"));
            env->tap_control(*screen->get_play_button());
            env->frames(600);
            EXPECT_TRUE(env->screenshot(base + "_2_scrolling.png"));
            // Drawn after play without stopping it, so the letter is written on a lesson already
            // in use.
            write_a();
            EXPECT_TRUE(env->screenshot(base + "_3_drawn.png"));
            env->tap_control(*screen->get_erase_button());
            env->frame();
            EXPECT_TRUE(env->screenshot(base + "_4_erased.png"));
        }
    }
}

}  // namespace
}  // namespace game
