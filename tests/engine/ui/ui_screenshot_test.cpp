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

// A sheet of two cells, red on the left and blue on the right: a button shows one cell at the
// left of its content area, as tall as it, and its text moves over to the rest.
TEST_F(UiScreenshotTest, ButtonIconShowsItsCellLeftOfTheText) {
    Ref<Texture2D> sheet = Texture2D::create(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) sheet->set_pixel(x, y, x < 10 ? Color(1, 0, 0) : Color(0, 0, 1));
    auto root = std::make_unique<Node>();
    auto& plain = root->add_new_child<Button>("plain");
    plain.set_text("Go");
    auto& button = root->add_new_child<Button>("button");
    button.set_text("Go");
    button.set_icon(sheet);
    button.set_icon_region(Rect2(10, 0, 10, 10));
    tree.set_current_scene(std::move(root));
    tree.flush_end_of_frame();
    const StyleBox& style = *button.get_current_style();
    const float font_h = button.get_minimum_size().y - style.get_minimum_size().y;
    // Wider by the square cell at the font's height and the separation.
    const float separation = static_cast<float>(button.get_theme_constant("h_separation"));
    EXPECT_FLOAT_EQ(button.get_minimum_size().x - plain.get_minimum_size().x, std::floor(font_h) + separation);
    // A taller custom minimum gives a taller content area and so a wider icon.
    button.set_custom_minimum_size(Vector2(0, 100));
    EXPECT_FLOAT_EQ(button.get_minimum_size().x - plain.get_minimum_size().x, 100.0f - style.get_minimum_size().y + separation);
    button.set_custom_minimum_size(Vector2());

    button.set_position(Vector2(20, 20));
    button.set_size(Vector2(200, 60));
    Ref<Texture2D> shot = frame();
    ASSERT_TRUE(shot);
    const Rect2 content = style.get_content_rect(Rect2(Vector2(20, 20), Vector2(200, 60)));
    const float side = content.size.y;
    const Vector2 icon_middle = content.position + Vector2(side * 0.5f, side * 0.5f);
    EXPECT_TRUE(near(shot->get_pixel(static_cast<int>(icon_middle.x), static_cast<int>(icon_middle.y)), Color(0, 0, 1)));
    // Only the chosen cell: no red anywhere on the button.
    for (int x = 20; x < 220; ++x)
        EXPECT_FALSE(near(shot->get_pixel(x, static_cast<int>(icon_middle.y)), Color(1, 0, 0))) << x;
    // The whole texture without a region: red at the left of the icon, blue at its right.
    button.set_icon_region(Rect2());
    shot = frame();
    const float wide = std::floor(side * 2.0f);
    EXPECT_TRUE(near(shot->get_pixel(static_cast<int>(content.position.x + wide * 0.25f), static_cast<int>(icon_middle.y)), Color(1, 0, 0)));
    EXPECT_TRUE(near(shot->get_pixel(static_cast<int>(content.position.x + wide * 0.75f), static_cast<int>(icon_middle.y)), Color(0, 0, 1)));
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
