// Controls built from a scene file: properties set by name, pictures and the theme loaded
// through the resource loader, the layout done at the end of the first frame.
#include <gtest/gtest.h>

#include "engine/core/class_db.hpp"
#include "engine/core/core_classes.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/theme_loader.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

class SceneFileTest : public UiFixture {
protected:
    ResourceLoader loader{EG_FIXTURES_DIR};

    // The types and loaders are registered before any test body runs, because scenes and objects
    // are made from type names. The class database is a singleton while the loader belongs to the
    // fixture, so each test fills a loader of its own.
    void SetUp() override {
        register_core_classes(ClassDB::singleton());
        register_render_types(ClassDB::singleton());
        register_ui_types(ClassDB::singleton());
        register_render_loaders(loader);
        register_ui_loaders(loader);
        UiFixture::SetUp();
    }
};

TEST_F(SceneFileTest, BuildsControlsWithTheirPropertiesAndTheme) {
    Ref<PackedScene> packed = loader.load_as<PackedScene>("ui/menu");
    ASSERT_TRUE(packed);
    std::unique_ptr<Node> menu = packed->instantiate();
    ASSERT_TRUE(menu);
    // The tree takes ownership, and the reference returned is used from here on. The frame must
    // end before sizes and positions are read, since the layout is done then.
    Node& root = scene->add_child(std::move(menu));
    end_frame();

    auto* title = dynamic_cast<Label*>(root.find_child("title"));
    auto* fire = dynamic_cast<TextureButton*>(root.find_child("fire_button"));
    auto* play = dynamic_cast<Button*>(root.find_child("play"));
    auto* box = dynamic_cast<VBoxContainer*>(root.find_child("v_box_container"));
    // The cast gives null both for a name that is not found and for a node of another type, so
    // this one check covers both.
    ASSERT_TRUE(title && fire && play && box);
    EXPECT_EQ(title->get_text(), "Element Garden");
    EXPECT_EQ(title->get_horizontal_alignment(), Label::HorizontalAlignment::Center);
    EXPECT_EQ(title->get_mouse_filter(), MouseFilter::Ignore);
    ASSERT_TRUE(fire->get_texture_normal());
    EXPECT_EQ(fire->get_texture_normal()->get_size(), Vector2(48, 32));
    EXPECT_EQ(fire->get_stretch_mode(), StretchMode::KeepAspectCentered);
    // The control is twice the size of its 48 x 32 picture, so this size does not come from the
    // texture alone.
    EXPECT_EQ(fire->get_size(), Vector2(96, 64));

    // The theme file set on the root reaches every control below it.
    EXPECT_EQ(play->get_theme_font_size("font_size"), 30);
    auto style = std::dynamic_pointer_cast<FlatStyleBox>(play->get_current_style());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->get_bg_color(), Color::from_hex("8e6cd9"));
    EXPECT_EQ(box->get_separation(), 12);

    // The centring container placed the column in the middle of the screen.
    const Rect2 column = box->get_global_rect();
    // The point (160, 284) is the middle of a 320 x 568 area. One pixel of tolerance leaves room
    // for rounding in the layout.
    EXPECT_NEAR(column.center().x, 160.0f, 1.0f);
    EXPECT_NEAR(column.center().y, 284.0f, 1.0f);
    // The button comes right below the title in the column: the title's height plus the separation
    // of 12 checked above.
    EXPECT_EQ(fire->get_position().y, title->get_size().y + 12);

    // A tap where the button is drawn presses it.
    int pressed = 0;
    play->pressed.connect([&] { ++pressed; });
    click(play->get_global_rect().center());
    EXPECT_EQ(pressed, 1);
}

// The button is made by type name and never enters a tree, so properties must work by name without
// a parent, a theme or a frame.
TEST_F(SceneFileTest, ControlPropertiesBySetAndGet) {
    std::unique_ptr<Object> made = ClassDB::singleton().instantiate("Button");
    auto* button = dynamic_cast<Button*>(made.get());
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->set("text", Variant("Hola")));
    EXPECT_TRUE(button->set("custom_minimum_size", Variant(Vector2(200, 60))));
    // An enum property takes its integer value; 1 reads back as Pass below.
    EXPECT_TRUE(button->set("mouse_filter", Variant(1)));
    EXPECT_TRUE(button->set("scale", Variant(Vector2(0.5f, 0.5f))));
    EXPECT_TRUE(button->set("disabled", Variant(true)));
    EXPECT_EQ(button->get_text(), "Hola");
    EXPECT_EQ(button->get_mouse_filter(), MouseFilter::Pass);
    // No size was set: the custom minimum alone raised it to 200 x 60. The scale of 0.5 does not
    // change it.
    EXPECT_EQ(button->get("size").as_vector2(), Vector2(200, 60));
    EXPECT_TRUE(button->is_disabled());
    // Every type listed must be known to the class database by this exact name; a failure prints
    // the name that was not found.
    for (const char* type : {"Control", "CenterContainer", "MarginContainer", "HBoxContainer", "VBoxContainer",
                             "GridContainer", "ScrollContainer", "ColorRect", "Panel", "PanelContainer", "TextureRect",
                             "Label", "Button", "TextureButton", "Theme", "FlatStyleBox", "TextureStyleBox"})
        EXPECT_TRUE(ClassDB::singleton().find(type)) << type;
}

}  // namespace
}  // namespace eg::test
