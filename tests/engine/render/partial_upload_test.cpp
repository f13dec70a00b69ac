// A picture changed in a region (a glyph added to an atlas page) is uploaded again for that
// region alone; every change since the last draw shows, and a whole-picture change still
// replaces all of it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_2d.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

using test::color_text;
using test::near_color;

const Color RED(1, 0, 0, 1), BLUE(0, 0, 1, 1), GREEN(0, 1, 0, 1);

class PartialUploadTest : public ::testing::Test {
protected:
    static constexpr int W = 16, H = 16;
    std::unique_ptr<Renderer> renderer = Renderer::create_offscreen(Vector2i(W, H));
    SceneTree tree;
    Ref<Texture2D> picture = Texture2D::create(W, H, RED);

    void SetUp() override {
        renderer->attach(tree);
        tree.set_current_scene(std::make_unique<Node>());
        auto& sprite = tree.get_current_scene()->add_new_child<Sprite2D>("sprite");
        sprite.set_texture(picture);
        sprite.set_centered(false);
    }
    void TearDown() override { renderer->detach(tree); }
    Ref<Texture2D> draw() {
        renderer->draw_frame(tree);
        return renderer->capture();
    }
    // Writes the pixels straight (set_pixel would tell a whole change itself).
    void paint(int x0, int y0, int w, int h, Color c) {
        SDL_Surface* s = picture->get_surface();
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = Color::to8(c.r), p[1] = Color::to8(c.g), p[2] = Color::to8(c.b), p[3] = Color::to8(c.a);
            }
    }
};

TEST_F(PartialUploadTest, EveryRegionChangedSinceTheLastDrawShowsAndNothingElseMoves) {
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(near_color(draw()->get_pixel(5, 5), RED));
    // Two regions between draws: both reach the renderer's copy.
    paint(1, 1, 2, 2, BLUE);
    picture->mark_dirty(1, 1, 2, 2);
    paint(10, 12, 3, 1, GREEN);
    picture->mark_dirty(10, 12, 3, 1);
    Ref<Texture2D> frame = draw();
    EXPECT_TRUE(near_color(frame->get_pixel(1, 1), BLUE)) << color_text(frame->get_pixel(1, 1));
    EXPECT_TRUE(near_color(frame->get_pixel(2, 2), BLUE)) << color_text(frame->get_pixel(2, 2));
    EXPECT_TRUE(near_color(frame->get_pixel(12, 12), GREEN)) << color_text(frame->get_pixel(12, 12));
    EXPECT_TRUE(near_color(frame->get_pixel(5, 5), RED)) << color_text(frame->get_pixel(5, 5));
    EXPECT_TRUE(near_color(frame->get_pixel(15, 15), RED)) << color_text(frame->get_pixel(15, 15));
    // A region reaching past the edge is cut to the picture.
    paint(14, 0, 2, 2, GREEN);
    picture->mark_dirty(14, -3, 9, 5);
    frame = draw();
    EXPECT_TRUE(near_color(frame->get_pixel(15, 0), GREEN)) << color_text(frame->get_pixel(15, 0));
    EXPECT_TRUE(near_color(frame->get_pixel(1, 1), BLUE));
}

TEST_F(PartialUploadTest, AWholeChangeAfterARegionReplacesThePictureWhole) {
    ASSERT_TRUE(renderer);
    draw();
    paint(0, 0, 1, 1, BLUE);
    picture->mark_dirty(0, 0, 1, 1);
    paint(0, 0, W, H, GREEN);  // every pixel, told as a whole change
    picture->mark_dirty();
    Ref<Texture2D> frame = draw();
    EXPECT_TRUE(near_color(frame->get_pixel(0, 0), GREEN)) << color_text(frame->get_pixel(0, 0));
    EXPECT_TRUE(near_color(frame->get_pixel(9, 9), GREEN)) << color_text(frame->get_pixel(9, 9));
    // The next region change is again a region alone.
    paint(4, 4, 1, 1, RED);
    picture->mark_dirty(4, 4, 1, 1);
    frame = draw();
    EXPECT_TRUE(near_color(frame->get_pixel(4, 4), RED)) << color_text(frame->get_pixel(4, 4));
    EXPECT_TRUE(near_color(frame->get_pixel(9, 9), GREEN));
}

}  // namespace
}  // namespace eg
