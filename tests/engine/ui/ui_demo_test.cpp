// The demo's controls react to taps and scroll, as a person would use them.
#include <gtest/gtest.h>

#include "engine/render/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "examples/ui_demo.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

using UiDemoTest = UiFixture;

TEST_F(UiDemoTest, ButtonsReactAndTheListScrolls) {
    CanvasLayer& layer = add_ui_demo(*scene, Vector2(320, 568));
    end_frame();
    auto* counter = dynamic_cast<Button*>(scene->find_child("count_button"));
    auto* sun = dynamic_cast<TextureButton*>(scene->find_child("sun_button"));
    auto* scroll = dynamic_cast<ScrollContainer*>(scene->find_child("scroll"));
    ASSERT_TRUE(counter && sun && scroll);
    EXPECT_EQ(&layer, scene->find_child("ui_demo"));

    // Tap the middle of each button where it is drawn.
    const Vector2 at = counter->get_global_rect().center();
    touch(at, true);
    touch(at, false);
    end_frame();
    EXPECT_EQ(counter->get_text(), "Pressed once");
    click(at);
    EXPECT_EQ(counter->get_text(), "Pressed 2 times");
    click(sun->get_global_rect().center());
    EXPECT_TRUE(sun->is_pressed());

    // The list is taller than its view: the bar's maximum is the list's height.
    Control* rows = scroll->get_content();
    ASSERT_TRUE(rows);
    EXPECT_EQ(scroll->get_v_scroll_bar()->get_max(), rows->get_size().y);
    EXPECT_GT(rows->get_size().y, scroll->get_size().y);
    mouse_button(scroll->get_global_rect().center(), true, MouseButton::WheelDown);
    EXPECT_GT(scroll->get_v_scroll(), 0);
    EXPECT_EQ(control_screen_rect(*scroll), scroll->get_global_rect());
    EXPECT_FALSE(control_screen_rect(layer));
}

}  // namespace
}  // namespace eg::test
