// The scroll container: offsets clamped to the content, bars whose maximum is the content's
// size, clipping, the wheel, and the scroll modes.
#include <gtest/gtest.h>

#include "engine/ui/scroll_container.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

class ScrollTest : public UiFixture {
protected:
    ScrollContainer* scroll = nullptr;
    Control* content = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        scroll = &add<ScrollContainer>("scroll");
        scroll->set_size(Vector2(100, 200));
        content = &add<Control>("content", scroll);
        content->set_custom_minimum_size(Vector2(300, 1000));
        end_frame();
    }
};

TEST_F(ScrollTest, BarsRangeOverTheContent) {
    VScrollBar* v = scroll->get_v_scroll_bar();
    HScrollBar* h = scroll->get_h_scroll_bar();
    EXPECT_EQ(v->get_max(), content->get_size().y);
    EXPECT_EQ(h->get_max(), content->get_size().x);
    // Both bars show, so the visible area is the size less their thickness.
    const Rect2 view = scroll->get_view_rect();
    EXPECT_EQ(view.size, Vector2(100 - v->get_thickness(), 200 - h->get_thickness()));
    EXPECT_EQ(v->get_page(), view.size.y);
    EXPECT_EQ(scroll->get_children_clip_rect(), view);
}

TEST_F(ScrollTest, OffsetsAreClampedToTheContentRange) {
    const Rect2 view = scroll->get_view_rect();
    struct Case {
        int wanted_v, expected_v;
    };
    const int max_v = static_cast<int>(1000 - view.size.y);
    for (const Case c : {Case{50, 50}, Case{-10, 0}, Case{5000, max_v}, Case{max_v, max_v}}) {
        scroll->set_v_scroll(c.wanted_v);
        EXPECT_EQ(scroll->get_v_scroll(), c.expected_v) << c.wanted_v;
        EXPECT_EQ(content->get_position().y, -static_cast<float>(c.expected_v));
    }
    scroll->set_h_scroll(10000);
    EXPECT_EQ(scroll->get_h_scroll(), static_cast<int>(300 - view.size.x));
    // Writing the bar's value scrolls just the same.
    scroll->get_h_scroll_bar()->set_value(20.5);
    EXPECT_EQ(scroll->get_h_scroll(), 20);
    EXPECT_EQ(content->get_position().x, -20.0f);
}

TEST_F(ScrollTest, ShrinkingContentPullsTheOffsetBack) {
    scroll->set_v_scroll(700);
    content->set_custom_minimum_size(Vector2(300, 400));
    content->set_size(Vector2(300, 400));
    end_frame();
    EXPECT_EQ(scroll->get_v_scroll_bar()->get_max(), 400.0);
    EXPECT_EQ(scroll->get_v_scroll(), static_cast<int>(400 - scroll->get_view_rect().size.y));
    // Content that fits: no vertical bar, no offset.
    content->set_custom_minimum_size(Vector2(300, 50));
    content->set_size(Vector2(300, 50));
    end_frame();
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    EXPECT_EQ(scroll->get_view_rect().size.x, 100.0f);
}

TEST_F(ScrollTest, WheelScrollsAndIsConsumed) {
    mouse_button(Vector2(50, 50), true, MouseButton::WheelDown);
    EXPECT_GT(scroll->get_v_scroll(), 0);
    EXPECT_TRUE(tree.is_input_handled());
    const int after_one = scroll->get_v_scroll();
    mouse_button(Vector2(50, 50), true, MouseButton::WheelUp);
    EXPECT_EQ(scroll->get_v_scroll(), 0);
    EXPECT_GT(after_one, 0);
    // Outside the container the wheel does nothing to it.
    mouse_button(Vector2(250, 50), true, MouseButton::WheelDown);
    EXPECT_EQ(scroll->get_v_scroll(), 0);
}

TEST_F(ScrollTest, DisabledAxisFitsTheContentAndNeverScrolls) {
    scroll->set_horizontal_scroll_mode(ScrollContainer::ScrollMode::Disabled);
    content->set_custom_minimum_size(Vector2(50, 1000));
    end_frame();
    EXPECT_EQ(content->get_size().x, scroll->get_view_rect().size.x);
    scroll->set_h_scroll(30);
    EXPECT_EQ(scroll->get_h_scroll(), 0);
    // The content's minimum width becomes the container's.
    content->set_custom_minimum_size(Vector2(150, 1000));
    end_frame();
    EXPECT_GE(scroll->get_combined_minimum_size().x, 150.0f);
}

TEST_F(ScrollTest, ShowNeverScrollsWithoutTakingRoom) {
    scroll->set_vertical_scroll_mode(ScrollContainer::ScrollMode::ShowNever);
    scroll->set_horizontal_scroll_mode(ScrollContainer::ScrollMode::ShowNever);
    end_frame();
    EXPECT_EQ(scroll->get_view_rect().size, Vector2(100, 200));
    scroll->set_v_scroll(100);
    EXPECT_EQ(scroll->get_v_scroll(), 100);
}

TEST_F(ScrollTest, ContentOutsideTheViewIsNotPicked) {
    auto& button_like = add<Control>("target", content);
    button_like.set_position(Vector2(0, 500));
    button_like.set_size(Vector2(50, 50));
    // Drawn at y 500..550, far below the 200-pixel view: not under the pointer there.
    EXPECT_NE(gui->find_control_at(Vector2(10, 510)), &button_like);
    scroll->set_v_scroll(450);
    EXPECT_EQ(gui->find_control_at(Vector2(10, 60)), &button_like);
}

}  // namespace
}  // namespace eg::test
