// Anchors: edges at fractions of the parent's size plus offsets, kept when the parent resizes,
// set in code or through a scene file's properties; content that grew past its parent shrinks
// back with it.
#include <gtest/gtest.h>

#include "engine/core/core_classes.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

using AnchorsTest = UiFixture;

TEST_F(AnchorsTest, EdgesFollowFractionsOfTheParentPlusOffsets) {
    auto& parent = add<Control>("parent");
    parent.set_size(Vector2(400, 800));
    auto& footer = add<Control>("footer", &parent);
    footer.set_anchor(Side::Top, 1.0f);
    footer.set_anchor(Side::Right, 1.0f);
    footer.set_anchor(Side::Bottom, 1.0f);
    footer.set_offset(Side::Top, -90.0f);
    EXPECT_EQ(footer.get_rect(), Rect2(0, 710, 400, 90));
    auto& middle = add<Control>("middle", &parent);
    middle.set_anchor(Side::Left, 0.25f);
    middle.set_anchor(Side::Right, 0.75f);
    middle.set_offset(Side::Bottom, 60.0f);
    EXPECT_EQ(middle.get_rect(), Rect2(100, 0, 200, 60));

    parent.set_size(Vector2(800, 1000));
    EXPECT_EQ(footer.get_rect(), Rect2(0, 910, 800, 90));
    EXPECT_EQ(middle.get_rect(), Rect2(200, 0, 400, 60));
    // A direct placement holds until the parent changes again.
    middle.set_position(Vector2(5, 5));
    EXPECT_EQ(middle.get_position(), Vector2(5, 5));
}

TEST_F(AnchorsTest, AtTheTopOfTheSceneTheViewportIsTheParentAndSceneFilesSetThem) {
    register_core_classes(ClassDB::singleton());
    register_render_types(ClassDB::singleton());
    register_ui_types(ClassDB::singleton());
    ResourceLoader loader(EG_FIXTURES_DIR);
    auto packed = PackedScene::from_text(R"({ "root": { "name": "band", "type": "ColorRect",
        "properties": { "anchor_left": 0.1, "anchor_right": 0.9, "anchor_top": 0.5, "anchor_bottom": 0.5,
                        "offset_top": -20, "offset_bottom": 20 } } })",
                                        "band.scene", loader);
    ASSERT_NE(packed, nullptr);
    Node& band = scene->add_child(packed->instantiate());
    EXPECT_EQ(static_cast<Control&>(band).get_rect(), Rect2(32, 264, 256, 40));
}

// Content wider than its panel: a full-rect child grows to its minimum size and overflows
// evenly on both sides instead of hanging off to the right.
TEST_F(AnchorsTest, FullRectContentLargerThanItsParentStaysCentred) {
    auto& panel = add<Control>("panel");
    panel.set_size(Vector2(200, 100));
    auto& content = add<Control>("content", &panel);
    content.set_custom_minimum_size(Vector2(260, 100));
    content.set_full_rect(true);
    EXPECT_EQ(content.get_rect(), Rect2(-30, 0, 260, 100));
    panel.set_size(Vector2(300, 120));  // now roomy: fills it again
    EXPECT_EQ(content.get_rect(), Rect2(0, 0, 300, 120));
}

// A list that follows its page, filled for a long book and then for a short one: it grows
// past the page for the first and comes back to the page's size for the second, at once for a
// free control and at the end of the frame for a container (which measures then).
TEST_F(AnchorsTest, ContentThatGrewPastItsParentShrinksBackWithIt) {
    auto& page = add<Control>("page");
    page.set_size(Vector2(200, 100));
    auto& full = add<Control>("full", &page);
    full.set_full_rect(true);
    auto& band = add<Control>("band", &page);
    band.set_anchor(Side::Right, 1.0f);
    band.set_offset(Side::Bottom, 40.0f);
    for (Control* c : {&full, &band}) {
        SCOPED_TRACE(c->get_name());
        c->set_custom_minimum_size(Vector2(320, 150));
        EXPECT_EQ(c->get_size(), Vector2(320, 150));
        c->set_custom_minimum_size(Vector2(250, 20));
        EXPECT_EQ(c->get_size(), Vector2(250, c == &full ? 100.0f : 40.0f));
        c->set_custom_minimum_size(Vector2());
        EXPECT_EQ(c->get_rect(), c == &full ? Rect2(0, 0, 200, 100) : Rect2(0, 0, 200, 40));
    }
    auto& list = add<VBoxContainer>("list", &page);
    list.set_full_rect(true);
    auto& row = add<Control>("row", &list);
    row.set_custom_minimum_size(Vector2(300, 30));
    end_frame();
    EXPECT_EQ(list.get_size(), Vector2(300, 100));
    row.set_custom_minimum_size(Vector2(120, 30));
    end_frame();
    EXPECT_EQ(list.get_rect(), Rect2(0, 0, 200, 100));
}

}  // namespace
}  // namespace eg::test
