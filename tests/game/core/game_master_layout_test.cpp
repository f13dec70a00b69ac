// The layout toolkit's worked examples, on real controls and sprites.
#include <gtest/gtest.h>

#include "game_master_env.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/texture_rect.hpp"

namespace game {
namespace {

using testing::GameMasterEnv;
using testing::LogCapture;

// Checks GameMaster's placement arithmetic by giving it a screen size, a node and shares of that
// screen, then reading back the node's scale, size and position. A test first calls screen(),
// since the placements work from the viewport fields it fills, and then makes nodes under the
// shared scene node. The usual scale is the screen width over the node's width, times a given
// share; a size may then be divided by that scale so that the drawn box comes out as wanted.
// Expected values are worked by hand, with small tolerances for float rounding.
class LayoutTest : public ::testing::Test {
protected:
    GameMasterEnv env;
    eg::Node& scene = env.tree().get_root().add_new_child<eg::Node>("scene");

    // Fills the two fields directly, in place of GameMaster's own viewport setup. The centre holds
    // half the width and a y of 0, so it serves horizontal centring.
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
    // The scale is 320 / 200 * 0.45 = 0.72, and the size is multiplied by it as well, so the scale
    // counts twice in the drawn width: 200 * 0.72 * 0.72 = 103.68. The left edge is then (320 -
    // 103.68) / 2 = 108.16 and the top 568 * 0.05 = 28.4.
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
    // The last share takes 20 % of the screen width off the banner: 320 - 64 = 256. Dividing by
    // the scale of 0.58 makes the raw size about 441, which the scale brings back to 256 on
    // screen.
    env.master().set_adjacent_responsiveness(&banner, &above, 0.58f, true, 0.0f, 0.2f);
    EXPECT_NEAR(banner.get_scale().x, 0.58f, 1e-5);
    EXPECT_NEAR(banner.get_size().x, 256.0f / 0.58f, 1e-2);
    EXPECT_NEAR(banner.get_size().x * banner.get_scale().x, 256.0f, 1e-2);
    EXPECT_NEAR(banner.get_position().y, 90.0f, 1e-4);  // right below the adjacent control
}

TEST_F(LayoutTest, RightSidedAbsolutePositionHalvesTheHeightShare) {
    screen(320, 568);
    eg::Control& node = control({40, 40});
    // Right-sided, the y is 568 * 1.75 / 2 = 497, and the x leaves a margin of 320 * 0.1 = 32 plus
    // half the node's width, 20. Left-sided, the height share is not halved, so 1.75 gives 994.
    env.master().viewport_absolute_position(&node, 1.75f, 0.1f, false);
    EXPECT_NEAR(node.get_position().y, 497.0f, 1e-3);
    EXPECT_NEAR(node.get_position().x, 320.0f - (32.0f + 20.0f), 1e-3);
    env.master().viewport_absolute_position(&node, 1.75f, 0.1f, true);
    EXPECT_GT(node.get_position().y, 568.0f);  // left-sided, the same value lies below the screen
}

TEST_F(LayoutTest, YPositionByMultipleIgnoresHeight) {
    screen(375, 812);
    eg::Control& footer = control({300, 120}, {0, 700});
    // With the flag set the result is the node's y times the factor, 700 * 0.93 = 651. Without it
    // the result is the lower edge, 700 + 120 = 820.
    EXPECT_NEAR(env.master().viewport_y_position_control(&footer, true, 0.93f), 651.0f, 1e-3);
    EXPECT_NEAR(env.master().viewport_y_position_control(&footer), 820.0f, 1e-3);
}

TEST_F(LayoutTest, ZeroSizeIsNotAppliedAndWarnsOnce) {
    screen(320, 568);
    eg::Control& c = control({50, 60});
    LogCapture log;
    // The size to be scaled is the second argument, not the control's own, so a zero there must
    // leave the 50 by 60 control as it was and give back a zero vector.
    Vector2 result = env.master().viewport_scaled_size(&c, {0, 0}, 1.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(result, Vector2());
    EXPECT_EQ(c.get_size(), Vector2(50, 60));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "scaled_size error: (0, 0)");
}

TEST_F(LayoutTest, BackpackOnAPhoneSitsAtSevenEighthsOfTheHeight) {
    screen(375, 812);
    eg::Control& backpack = control({256, 256});
    // The scale comes to 375 / 256 * 0.085, about 0.1245, and the raw size is divided by it, about
    // 2056, so the drawn box stays 256 wide. The y is 812 * 1.75 / 2 = 710.5.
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
    // The width becomes the full 375 and the height 700 - 56 = 644, where 56 is half the space
    // below the bottom node's top edge. The y comes from the top node, while the popup's own x of
    // 5 is kept.
    env.master().set_overlap_responsiveness(&popup, &top, &bottom);
    EXPECT_EQ(popup.get_size(), Vector2(375, 700 - (812 - 700) / 2.0f));
    EXPECT_EQ(popup.get_position(), Vector2(5, 120));
}

// Each placement on a 320 x 568 screen, below an adjacent control at y 100, 50 high. The
// spacings differ so that a swapped argument shows; f = 0.5 so that a swapped divide shows.
struct PlacementCase {
    const char* name;
    void (*place)(GameMaster&, eg::Control&, eg::Control&);
    Vector2 size;
    Vector2 position;
};

TEST_F(LayoutTest, PlacementsTakeTheirArgumentsInOrder) {
    // The heights fit 40 / 0.5 + 568 * 0.1 = 136.8 and the widths (160 - 320 * 0.25) / 0.5 = 160.
    // That is 80 drawn, so centring puts x at (320 - 80) / 2 = 120. The square case starts its
    // height from the width: 160 / 0.5 + 56.8 = 376.8. A y of 150 is the adjacent's lower edge,
    // and 90 is its y times 0.9.
    const PlacementCase cases[] = {
        {"square below the adjacent",
         [](GameMaster& gm, eg::Control& c, eg::Control& a) { gm.set_square_adjacent_responsiveness(&c, &a, 0.25f, true, 0.1f, 0.25f); },
         {160, 376.8f}, {120, 150}},
        {"at a multiple of the adjacent's y",
         [](GameMaster& gm, eg::Control& c, eg::Control& a) { gm.set_position_responsiveness(&c, &a, 0.25f, 0.9f, true, 0.1f, 0.25f); },
         {160, 136.8f}, {120, 90}},
        {"spaced by its own size, subtracted",
         [](GameMaster& gm, eg::Control& c, eg::Control& a) {
             // Here the shares are of the node's own size: 0.25 takes 40 off the width, (160 - 40)
             // / 0.5 = 240, and 0.5 takes 20 off the height, 40 / 0.5 - 20 = 60.
             gm.set_adjusted_adjacent_responsiveness(&c, &a, 0.25f, true, false, 0.5f, 0.25f);
         },
         {240, 60}, {100, 150}},
        {"aligned right",
         [](GameMaster& gm, eg::Control& c, eg::Control& a) { gm.set_aligned_adjacent_responsiveness(&c, &a, 0.25f, true, 0.9f, 0.1f); },
         {320, 80}, {128, 90}},
        {"absolute, left-sided",
         [](GameMaster& gm, eg::Control& c, eg::Control&) { gm.set_absolute_responsiveness(&c, 0.25f, true, 0.25f, 0.1f, true); },
         {320, 80}, {32, 142}},
        {"absolute, right-sided",
         [](GameMaster& gm, eg::Control& c, eg::Control&) { gm.set_absolute_responsiveness(&c, 0.25f, true, 0.25f, 0.1f, false); },
         {320, 80}, {128, 71}},
        {"portrait, by a multiple",
         [](GameMaster& gm, eg::Control& c, eg::Control& a) {
             // This call takes the width share before the height share, the reverse of the square
             // and multiple cases, yet lands on the same size and place as the second case.
             gm.set_portrait_control_responsiveness(&c, &a, 0.25f, 0.25f, 0.1f, true, false, 0.9f);
         },
         {160, 136.8f}, {120, 90}},
    };
    screen(320, 568);
    eg::Control& adjacent = control({300, 50}, {0, 100});
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Placing rewrites a node's size and scale, so each case gets a fresh one; the adjacent
        // control is shared.
        eg::Control& node = control({160, 40});
        c.place(env.master(), node, adjacent);
        EXPECT_NEAR(node.get_scale().x, 0.5f, 1e-5);
        EXPECT_NEAR(node.get_size().x, c.size.x, 1e-3);
        EXPECT_NEAR(node.get_size().y, c.size.y, 1e-3);
        EXPECT_NEAR(node.get_position().x, c.position.x, 1e-3);
        EXPECT_NEAR(node.get_position().y, c.position.y, 1e-3);
    }
}

TEST_F(LayoutTest, AdjustedSpriteHangsBelowOrAboveTheAdjacentByItsDrawnHeight) {
    screen(320, 568);
    eg::Control& adjacent = control({300, 50}, {0, 100});
    for (bool above : {false, true}) {
        SCOPED_TRACE(above ? "above" : "below");
        auto& sprite = scene.add_new_child<eg::Sprite2D>();
        sprite.set_texture(eg::Texture2D::create(100, 50));
        // The texture gives 320 / 100 * 0.5 = 1.6, and the two shares stretch it to 1.6 * 1.1 =
        // 1.76 across and 1.6 * 1.2 = 1.92 down, so 50 pixels of texture are drawn 96 high.
        env.master().set_adjusted_adjacent_sprite_responsiveness(&sprite, &adjacent, 0.5f, true, 0.2f, 0.1f, above);
        EXPECT_NEAR(sprite.get_scale().x, 1.76f, 1e-5);
        EXPECT_NEAR(sprite.get_scale().y, 1.92f, 1e-5);
        // Drawn height 96, k = 568 / 96.
        const float k = 568.0f / 96.0f;
        EXPECT_NEAR(sprite.get_position().x, 160.0f, 1e-4);
        // Below, the offset is (568 - 150) / k, about 70.6, which puts the sprite near 220.6;
        // above, it is 50 / k, about 8.5, which puts it near 141.5.
        EXPECT_NEAR(sprite.get_position().y, above ? 150.0f - 50.0f / k : 150.0f + 418.0f / k, 1e-3);
    }
}

TEST_F(LayoutTest, AZeroSizeStopsOnlyThePortraitPlacement) {
    screen(320, 568);
    eg::Control& adjacent = control({300, 50}, {0, 100});
    eg::Control& portrait = control({0, 40}, {7, 7});
    eg::Control& banner = control({0, 40}, {7, 7});
    LogCapture log;
    // The portrait placement gives up before it writes size or position. The adjacent one skips
    // the size and still positions: x = (320 - 0) / 2 = 160, y = 100 + 50 = 150.
    env.master().set_portrait_control_responsiveness(&portrait, &adjacent, 0.5f);
    EXPECT_EQ(portrait.get_size(), Vector2(0, 40));
    EXPECT_EQ(portrait.get_position(), Vector2(7, 7));
    env.master().set_adjacent_responsiveness(&banner, &adjacent, 0.5f);
    EXPECT_EQ(banner.get_size(), Vector2(0, 40));
    EXPECT_EQ(banner.get_position(), Vector2(160, 150));  // placed with the zero width
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(LayoutTest, SpriteScaleFollowsItsTextureWidth) {
    screen(375, 812);
    auto& sprite = scene.add_new_child<eg::Sprite2D>();
    sprite.set_texture(eg::Texture2D::create(250, 100));
    // The order is scale share, height share, width share: 375 / 250 * 0.5 = 0.75, y = 812 * 0.25
    // = 203, x = 375 * 0.1 = 37.5.
    env.master().set_absolute_sprite_responsiveness(&sprite, 0.5f, 0.25f, 0.1f);
    EXPECT_NEAR(sprite.get_scale().x, 375.0f / 250.0f * 0.5f, 1e-5);
    EXPECT_NEAR(sprite.get_position().x, 37.5f, 1e-4);
    EXPECT_NEAR(sprite.get_position().y, 203.0f, 1e-4);
}

TEST_F(LayoutTest, NodesAreReachedAsControlsOr2DNodes) {
    screen(320, 568);
    // A plain 2D node takes scale and position like a sprite.
    auto& marker = scene.add_new_child<eg::Node2D>();
    // A bare Node2D has no width of its own, so the caller names one: 320 / 160 * 0.5 = 1.
    EXPECT_NEAR(env.master().viewport_scale_factor(&marker, 160.0f, 0.5f), 1.0f, 1e-6);
    EXPECT_EQ(marker.get_scale(), Vector2(1.0f, 1.0f));
    env.master().viewport_center_sprite_position(&marker, 40.0f);
    EXPECT_EQ(marker.get_position(), Vector2(160, 40));
    // Right-sided, a sprite is measured by its texture and a control by its size.
    auto& sprite = scene.add_new_child<eg::Sprite2D>();
    sprite.set_texture(eg::Texture2D::create(64, 32));
    // Both nodes land at y = 568 * 1 / 2 = 284; x is 256 for the sprite and 248 for the picture.
    env.master().viewport_absolute_position(&sprite, 1.0f, 0.1f, false);
    EXPECT_EQ(sprite.get_position(), Vector2(320 - (32 + 32), 284));
    auto& picture = scene.add_new_child<eg::TextureRect>();
    picture.set_size(Vector2(80, 20));
    env.master().viewport_absolute_position(&picture, 1.0f, 0.1f, false);
    EXPECT_EQ(picture.get_position(), Vector2(320 - (32 + 40), 284));
    // A canvas item of neither kind has no place: said so, nothing else happens.
    auto& bare = scene.add_new_child<eg::CanvasItem>("bare");
    LogCapture log;
    env.master().viewport_center_sprite_position(&bare, 40.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"bare\" is neither a control nor a 2D node"));
}

}  // namespace
}  // namespace game
