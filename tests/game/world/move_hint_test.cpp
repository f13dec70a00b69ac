// The ghost finger that shows how to walk: on screen in the first view, gone at the first step.
#include "world/move_hint.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::WorldTest;

class MoveHintTest : public WorldTest {
protected:
    void SetUp() override { enter(); }
    Move_Hint* hint() const { return dynamic_cast<Move_Hint*>(agent->find_child("Move_Hint")); }
};

TEST_F(MoveHintTest, ShowsOnTheScreenUntilTheFirstStepAndThenGoes) {
    env->frames(90);  // standing still, it stays
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(hint()->is_showing());
    EXPECT_TRUE(hint()->is_visible_in_tree());
    const eg::Vector2 at = hint()->get_position();
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 375.0f);
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 812.0f);
    // The backpack's menu open over it hides it; closed again, it is back.
    env->tap(backpack_button_centre());
    env->frames(20);
    EXPECT_FALSE(hint()->is_visible_in_tree());
    env->tap(backpack_button_centre());
    env->frames(20);
    EXPECT_TRUE(hint()->is_visible_in_tree());
    env->key("Right", true);
    env->frames(10);
    env->key("Right", false);
    env->frame();
    EXPECT_EQ(hint(), nullptr);
}

}  // namespace
}  // namespace game
