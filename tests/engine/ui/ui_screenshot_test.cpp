// The demo's controls as the software renderer draws them: button colours by state, text,
// and a scroll container's content clipped to its view.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/scroll_container.hpp"
#include "examples/render_demo.hpp"
#include "examples/ui_demo.hpp"

namespace eg::test {
namespace {

bool near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

class UiScreenshotTest : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> renderer = Renderer::create_offscreen(Vector2i(320, 568));
    ResourceLoader loader{EG_RES_DIR};
    SceneTree tree;
    std::unique_ptr<Gui> gui;

    void SetUp() override {
        ASSERT_TRUE(renderer);
        renderer->set_base_size(Vector2i(320, 568));
        register_render_loaders(loader, *renderer);
        tree.set_service<ResourceLoader>(&loader);
        renderer->attach(tree);
        gui = std::make_unique<Gui>(tree);
    }
    void TearDown() override {
        gui.reset();
        renderer->detach(tree);
    }
    Ref<Texture2D> frame() {
        tree.flush_end_of_frame();
        renderer->draw_frame(tree);
        return renderer->capture();
    }
};

TEST_F(UiScreenshotTest, ButtonChangesColourWhenPressed) {
    std::unique_ptr<Node> demo = make_render_demo(loader, Vector2(320, 568));
    Node& root = *demo;
    add_ui_demo(root, Vector2(320, 568));
    tree.set_current_scene(std::move(demo));
    auto* button = dynamic_cast<Button*>(root.find_child("count_button"));
    ASSERT_TRUE(button);
    tree.flush_end_of_frame();
    const Rect2 r = button->get_global_rect();
    const int x = static_cast<int>(r.position.x + 6), y = static_cast<int>(r.center().y);

    Ref<Texture2D> before = frame();
    ASSERT_TRUE(before);
    EXPECT_TRUE(near(before->get_pixel(x, y), Color::from_rgba8(0x3a, 0xa8, 0xb5)));
    if (const char* dir = std::getenv("EG_SCREENSHOT_DIR")) renderer->save_png(std::string(dir) + "/ui_demo.png");

    // Held down: the pressed style (orange).
    tree.dispatch_input(InputEventMouseButton::make(MouseButton::Left, true, r.center()));
    Ref<Texture2D> held = frame();
    EXPECT_TRUE(near(held->get_pixel(x, y), Color::from_rgba8(0xf2, 0x9e, 0x38)));
    // Released: the counted press gives the next colour.
    tree.dispatch_input(InputEventMouseButton::make(MouseButton::Left, false, r.center()));
    tree.dispatch_input(std::make_shared<InputEventMouseMotion>());  // pointer away: no hover
    Ref<Texture2D> after = frame();
    EXPECT_EQ(button->get_text(), "Pressed once");
    // The longer text widened the button and the row centred it again.
    const Rect2 wider = button->get_global_rect();
    EXPECT_GT(wider.size.x, r.size.x);
    EXPECT_TRUE(near(after->get_pixel(static_cast<int>(wider.position.x + 6), y), Color::from_rgba8(0x8e, 0x6c, 0xd9)));
    if (const char* dir = std::getenv("EG_SCREENSHOT_DIR")) renderer->save_png(std::string(dir) + "/ui_demo_pressed.png");
}

TEST_F(UiScreenshotTest, ScrollContentIsClippedToTheView) {
    auto root = std::make_unique<Node>();
    auto& scroll = root->add_new_child<ScrollContainer>("scroll");
    scroll.set_position(Vector2(20, 20));
    scroll.set_size(Vector2(100, 100));
    scroll.set_vertical_scroll_mode(ScrollContainer::ScrollMode::ShowNever);
    auto& column = scroll.add_new_child<VBoxContainer>("column");
    column.set_separation(0);
    const Color red(1, 0, 0), blue(0, 0, 1);
    for (Color c : {red, blue, red}) {
        auto& rect = column.add_new_child<ColorRect>("rect");
        rect.set_color(c);
        rect.set_custom_minimum_size(Vector2(100, 80));
    }
    tree.set_current_scene(std::move(root));
    Ref<Texture2D> f = frame();
    EXPECT_TRUE(near(f->get_pixel(50, 50), red));
    EXPECT_TRUE(near(f->get_pixel(50, 110), blue));
    EXPECT_FALSE(near(f->get_pixel(50, 130), blue));  // below the view: clipped
    scroll.set_v_scroll(100);
    f = frame();
    EXPECT_TRUE(near(f->get_pixel(50, 30), blue));  // blue spans 80..160 of the column
    EXPECT_TRUE(near(f->get_pixel(50, 90), red));
    EXPECT_FALSE(near(f->get_pixel(50, 10), blue));  // above the view: clipped
}

}  // namespace
}  // namespace eg::test
