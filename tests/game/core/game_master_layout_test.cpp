// The layout toolkit's worked examples, on real controls and sprites.
#include <gtest/gtest.h>

#include "game_master_env.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace game {
namespace {

using testing::GameMasterEnv;
using testing::LogCapture;

class LayoutTest : public ::testing::Test {
protected:
    GameMasterEnv env;
    eg::Node& scene = env.tree().get_root().add_new_child<eg::Node>("scene");

    void screen(float w, float h) {
        env.master().viewport_size = Vector2(w, h);
        env.master().viewport_center = Vector2(w * 0.5f, 0.0f);
    }
    eg::Control& control(Vector2 size, Vector2 position = {}) {
        auto& c = scene.add_new_child<eg::Control>();
        c.set_size(size);
        c.set_position(position);
        return c;
    }
};

TEST_F(LayoutTest, HeaderIsScaledSizedAndCentred) {
    screen(320, 568);
    eg::Control& logo = control({200, 100});
    env.master().set_header_responsiveness(&logo, 0.45f, 0.05f);
    EXPECT_NEAR(logo.get_scale().x, 0.72f, 1e-5);
    EXPECT_NEAR(logo.get_size().x, 144.0f, 1e-3);
    EXPECT_NEAR(logo.get_size().y, 72.0f, 1e-3);
    EXPECT_NEAR(logo.get_position().x, 108.16f, 1e-3);
    EXPECT_NEAR(logo.get_position().y, 28.4f, 1e-3);
    // The drawn box is 103.68 wide, centred on the viewport.
    eg::Rect2 drawn = logo.get_global_rect();
    EXPECT_NEAR(drawn.size.x, 103.68f, 1e-2);
    EXPECT_NEAR(drawn.center().x, 160.0f, 1e-2);
}

TEST_F(LayoutTest, AdjacentDividedSizeKeepsTheDrawnWidth) {
    screen(320, 568);
    eg::Control& above = control({100, 50}, {0, 40});
    eg::Control& banner = control({320, 100});
    env.master().set_adjacent_responsiveness(&banner, &above, 0.58f, true, 0.0f, 0.2f);
    EXPECT_NEAR(banner.get_scale().x, 0.58f, 1e-5);
    EXPECT_NEAR(banner.get_size().x, 256.0f / 0.58f, 1e-2);
    EXPECT_NEAR(banner.get_size().x * banner.get_scale().x, 256.0f, 1e-2);
    EXPECT_NEAR(banner.get_position().y, 90.0f, 1e-4);  // right below the adjacent control
}

TEST_F(LayoutTest, RightSidedAbsolutePositionHalvesTheHeightShare) {
    screen(320, 568);
    eg::Control& node = control({40, 40});
    env.master().viewport_absolute_position(&node, 1.75f, 0.1f, false);
    EXPECT_NEAR(node.get_position().y, 497.0f, 1e-3);
    EXPECT_NEAR(node.get_position().x, 320.0f - (32.0f + 20.0f), 1e-3);
    env.master().viewport_absolute_position(&node, 1.75f, 0.1f, true);
    EXPECT_GT(node.get_position().y, 568.0f);  // left-sided, the same value lies below the screen
}

TEST_F(LayoutTest, YPositionByMultipleIgnoresHeight) {
    screen(375, 812);
    eg::Control& footer = control({300, 120}, {0, 700});
    EXPECT_NEAR(env.master().viewport_y_position_control(&footer, true, 0.93f), 651.0f, 1e-3);
    EXPECT_NEAR(env.master().viewport_y_position_control(&footer), 820.0f, 1e-3);
}

TEST_F(LayoutTest, ZeroSizeIsNotAppliedAndWarnsOnce) {
    screen(320, 568);
    eg::Control& c = control({50, 60});
    LogCapture log;
    Vector2 result = env.master().viewport_scaled_size(&c, {0, 0}, 1.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(result, Vector2());
    EXPECT_EQ(c.get_size(), Vector2(50, 60));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "scaled_size error: (0, 0)");
}

TEST_F(LayoutTest, BackpackOnAPhoneSitsAtSevenEighthsOfTheHeight) {
    screen(375, 812);
    eg::Control& backpack = control({256, 256});
    env.master().viewport_scale_node(&backpack, 0.085f);
    env.master().viewport_absolute_position(&backpack, 1.75f, 0.13f, false);
    EXPECT_NEAR(backpack.get_position().y, 710.5f, 1e-3);
    float f = (375.0f / 256.0f) * 0.085f;
    EXPECT_NEAR(backpack.get_size().x, 256.0f / f, 1e-2);
}

TEST_F(LayoutTest, OverlapPopupSpansTheWidthFromTheTopNode) {
    screen(375, 812);
    eg::Control& top = control({300, 100}, {10, 120});
    eg::Control& bottom = control({300, 100}, {10, 700});
    eg::Control& popup = control({10, 10}, {5, 0});
    env.master().set_overlap_responsiveness(&popup, &top, &bottom);
    EXPECT_EQ(popup.get_size(), Vector2(375, 700 - (812 - 700) / 2.0f));
    EXPECT_EQ(popup.get_position(), Vector2(5, 120));
}

TEST_F(LayoutTest, SpriteScaleFollowsItsTextureWidth) {
    screen(375, 812);
    auto& sprite = scene.add_new_child<eg::Sprite2D>();
    sprite.set_texture(eg::Texture2D::create(250, 100));
    env.master().set_absolute_sprite_responsiveness(&sprite, 0.5f, 0.25f, 0.1f);
    EXPECT_NEAR(sprite.get_scale().x, 375.0f / 250.0f * 0.5f, 1e-5);
    EXPECT_NEAR(sprite.get_position().x, 37.5f, 1e-4);
    EXPECT_NEAR(sprite.get_position().y, 203.0f, 1e-4);
}

}  // namespace
}  // namespace game
