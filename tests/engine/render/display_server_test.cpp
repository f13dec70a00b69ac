/*
 * Creates displays and renderers from options and checks the sizes that pass between them. A
 * DisplayServer comes first and the Renderer is built on it, taking its output and base size from
 * the window. The last test follows that path to the pixels: it draws a node, captures the frame
 * and shows that content laid out for the first window size stretches with a larger one.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/render/display_server.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/renderer.hpp"

namespace eg {
namespace {

TEST(DisplayServer, HeadlessUsesTheRequestedSizeAsScreenAndWindow) {
    DisplayOptions options;
    options.headless = true;
    options.window_size = Vector2i(320, 568);
    auto display = DisplayServer::create(options);
    ASSERT_TRUE(display);
    EXPECT_TRUE(display->is_headless());
    EXPECT_EQ(display->screen_get_size(), Vector2i(320, 568));
    EXPECT_EQ(display->window_get_drawable_size(), Vector2i(320, 568));
    EXPECT_FLOAT_EQ(display->screen_get_scale(), 1.0f);
    // One zero side is enough to refuse the whole size; the valid height of 10 is not taken over
    // either.
    display->window_set_size(Vector2i(0, 10));  // refused
    EXPECT_EQ(display->window_get_size(), Vector2i(320, 568));

    auto renderer = Renderer::create(*display);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->get_output_size(), Vector2i(320, 568));
    EXPECT_EQ(renderer->get_viewport().get_size(), Vector2(320, 568));
}

TEST(DisplayServer, DummyDriverWindowGetsTheSoftwareRenderer) {
    DisplayOptions options;
    options.window_size = Vector2i(240, 320);
    auto display = DisplayServer::create(options);  // SDL_VIDEODRIVER=dummy in tests
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->is_headless());
    EXPECT_EQ(display->window_get_size(), Vector2i(240, 320));
    auto renderer = Renderer::create(*display);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->get_driver_name(), "software");
    EXPECT_EQ(renderer->get_base_size(), Vector2i(240, 320));
    display->mouse_set_visible(false);
    EXPECT_FALSE(display->mouse_is_visible());
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

TEST(Renderer, BaseResolutionIsScaledToAResizedWindow) {
    DisplayOptions options;
    options.window_size = Vector2i(100, 200);
    auto display = DisplayServer::create(options);
    ASSERT_TRUE(display);
    auto renderer = Renderer::create(*display);
    ASSERT_TRUE(renderer);
    SceneTree tree;
    renderer->attach(tree);
    // Black as the clear colour gives the uncovered right half a known value to test against.
    renderer->set_clear_color(Color(0, 0, 0));
    tree.set_current_scene(std::make_unique<Node>());
    class Half : public Node2D {
    public:
        // Covers the left half of the 100 x 200 base, x from 0 to 50.
        void _draw(CanvasDrawer& d) override { d.draw_rect(Rect2(0, 0, 50, 200), Color(1, 1, 1)); }
    };
    tree.get_current_scene()->add_new_child<Half>("half");

    display->window_set_size(Vector2i(200, 400));  // twice as large: the content follows
    renderer->draw_frame(tree);
    EXPECT_EQ(renderer->get_output_size(), Vector2i(200, 400));
    Ref<Texture2D> frame = renderer->capture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->get_width(), 200);
    // At scale 2 the edge lies at x = 100, so 90 is white and 110 is black. Row 300 is base row
    // 150; unscaled, the box would end at row 200.
    EXPECT_GT(frame->get_pixel(90, 300).r, 0.9f);  // the left half of the base
    EXPECT_LT(frame->get_pixel(110, 300).r, 0.1f);
    // Detached while renderer and tree both still exist.
    renderer->detach(tree);
}

}  // namespace
}  // namespace eg
