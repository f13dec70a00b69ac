#include <gtest/gtest.h>

#include "engine/render/display_server.hpp"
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
