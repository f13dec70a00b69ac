// The first view of a new world: the child and the dove both whole on the screen at every
// named size, the ghost finger between them; the first step or the backpack brings the view
// back onto the child.
#include <algorithm>

#include "../support/named_sizes.hpp"
#include "engine/render/camera_2d.hpp"
#include "world/move_hint.hpp"
#include "world/start_view.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::named_sizes;
using testing::WorldTest;
using eg::Rect2;
using eg::Vector2;

// Where `item` is drawn on the screen, in pixels.
Rect2 on_screen(const eg::CanvasItem& item, Rect2 local) {
    const eg::Transform2D t = item.get_global_transform_with_canvas();
    const Vector2 a = t.xform(local.position), b = t.xform(local.end());
    const Vector2 lo(std::min(a.x, b.x), std::min(a.y, b.y)), hi(std::max(a.x, b.x), std::max(a.y, b.y));
    return Rect2(lo, hi - lo);
}
Rect2 on_screen(const eg::AnimatedSprite2D& sprite) { return on_screen(sprite, sprite.get_rect()); }
Rect2 on_screen(const eg::Sprite2D& sprite) { return on_screen(sprite, sprite.get_rect()); }

bool whole_on(Rect2 r, Vector2 view) {
    return r.size.x > 0.0f && r.position.x >= 0.0f && r.position.y >= 0.0f && r.end().x <= view.x && r.end().y <= view.y;
}

class StartViewTest : public WorldTest {};

TEST_F(StartViewTest, TheFirstViewShowsTheChildAndTheDoveAtEveryNamedSize) {
    for (const auto& size : named_sizes()) {
        SCOPED_TRACE(size.name);
        enter("fire_button", size.size);
        env->frame();
        const Vector2 view = size.size.to_float();
        const Rect2 bird = on_screen(*dove->get_sprite());
        const Rect2 child = on_screen(*agent->get_sprite());
        EXPECT_TRUE(whole_on(bird, view)) << "the dove is drawn at " << bird.position.x << ", " << bird.position.y;
        EXPECT_TRUE(whole_on(child, view)) << "the child is drawn at " << child.position.x << ", " << child.position.y;
        // The ghost finger's ring lies in the room between them, over neither.
        auto* hint = dynamic_cast<Move_Hint*>(agent->find_child("Move_Hint"));
        ASSERT_NE(hint, nullptr);
        auto* ring = dynamic_cast<eg::Sprite2D*>(hint->find_child("hint_ring"));
        ASSERT_NE(ring, nullptr);
        const Rect2 r = on_screen(*ring);
        EXPECT_TRUE(whole_on(r, view));
        EXPECT_FALSE(r.intersects(bird)) << "the ring covers the dove";
        EXPECT_FALSE(r.intersects(child)) << "the ring covers the child";
    }
}

TEST_F(StartViewTest, TheFirstStepGlidesTheViewBackOntoTheChild) {
    enter();
    auto* start = dynamic_cast<Start_View*>(agent->find_child("Start_View"));
    ASSERT_NE(start, nullptr);
    eg::Camera2D* camera = agent->get_camera();
    env->frames(120);  // standing still, the view keeps framing both
    EXPECT_LT(camera->get_offset().y, -30.0f);
    EXPECT_EQ(camera->get_offset(), start->get_framing());
    env->key("Right", true);
    env->frames(10);
    env->key("Right", false);
    env->frames(60);
    EXPECT_EQ(camera->get_offset(), Vector2());
    EXPECT_EQ(start->get_framing(), Vector2());
    // Centred on the child again, wherever it went.
    EXPECT_NEAR(camera->get_screen_center_position().y, agent->get_global_position().y, 0.01f);
}

TEST_F(StartViewTest, OpeningTheBackpackAlsoBringsTheViewBackOntoTheChild) {
    enter();
    eg::Camera2D* camera = agent->get_camera();
    EXPECT_LT(camera->get_offset().y, -30.0f);
    env->tap(backpack_button_centre());
    env->frames(60);
    EXPECT_EQ(camera->get_offset(), Vector2());
    EXPECT_EQ(agent->get_global_position(), Vector2(272, 536));
    // With the menu put away again, the ghost finger is back, below the child now.
    env->tap(backpack_button_centre());
    env->frames(20);
    auto* ring = dynamic_cast<eg::Sprite2D*>(agent->find_child("hint_ring"));
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->is_visible_in_tree());
    const Rect2 r = on_screen(*ring), child = on_screen(*agent->get_sprite());
    EXPECT_TRUE(whole_on(r, Vector2(375, 812)));
    EXPECT_FALSE(r.intersects(child));
    EXPECT_GT(r.position.y, child.position.y);
}

}  // namespace
}  // namespace game
