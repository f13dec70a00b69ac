/*
 * Checks sprites without a renderer: their measured rectangles, the vertices they hand to a
 * recording sink, and the frame an animated sprite shows as time passes. The animation tests share
 * a fixture that puts one sprite in a tree, counts its signals and steps the tree in frames of
 * 1/60 s. Both animations run at 10 fps, so six tree frames advance them by one picture.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

TEST(Sprite2D, IsMeasuredByItsTexture) {
    Sprite2D sprite;
    EXPECT_EQ(sprite.get_rect(), Rect2());
    sprite.set_texture(Texture2D::create(40, 20));
    EXPECT_EQ(sprite.get_rect(), Rect2(-20, -10, 40, 20));  // centred on the position
    sprite.set_centered(false);
    sprite.set_offset(Vector2(5, 5));
    EXPECT_EQ(sprite.get_rect(), Rect2(5, 5, 40, 20));
    // Four columns and two rows cut the 40x20 sheet into 10x10 frames, numbered 0 to 7.
    sprite.set_hframes(4);
    sprite.set_vframes(2);
    EXPECT_EQ(sprite.get_rect().size, Vector2(10, 10));  // one frame of the sheet
    sprite.set_frame(8);                                 // refused: only 8 frames
    EXPECT_EQ(sprite.get_frame(), 0);
}

TEST(Sprite2D, ScaleGrowsFromThePositionAndFlipMirrorsTheSource) {
    Sprite2D sprite;
    sprite.set_texture(Texture2D::create(10, 10));
    sprite.set_centered(false);
    sprite.set_position(Vector2(100, 100));
    sprite.set_scale(Vector2(2, 2));
    sprite.set_flip_h(true);
    test::RecordingSink sink;
    // The sprite is drawn by hand here, so the drawer is given its global transform and the sink
    // records global positions: corner (10, 10) becomes 100 + 2 * 10 = 120.
    CanvasDrawer drawer(sink, sprite.get_global_transform(), Color());
    sprite._draw(drawer);
    ASSERT_EQ(sink.calls.size(), 1u);
    const auto& v = sink.calls[0].vertices;
    EXPECT_EQ(v[0].position, Vector2(100, 100));
    EXPECT_EQ(v[2].position, Vector2(120, 120));
    // Only the texture coordinates swap sides; the corner positions above are those of an
    // unflipped sprite.
    EXPECT_EQ(v[0].uv, Vector2(1, 0));  // mirrored left-right
    EXPECT_EQ(v[2].uv, Vector2(0, 1));
}

class AnimatedSpriteTest : public ::testing::Test {
protected:
    SceneTree tree;
    Ref<SpriteFrames> frames = std::make_shared<SpriteFrames>();
    // Owned by the tree, so it dangles once the node has been freed.
    AnimatedSprite2D* sprite = nullptr;
    int changed = 0, finished = 0, looped = 0;

    void SetUp() override {
        // Widths 8, 9, 10 and 11 let a test tell from the measured size which frame is current.
        for (int i = 0; i < 4; ++i) frames->add_frame("walk", Texture2D::create(8 + i, 8));
        frames->set_animation_speed("walk", 10);
        for (int i = 0; i < 3; ++i) frames->add_frame("open", Texture2D::create(16, 16));
        frames->set_animation_speed("open", 10);
        frames->set_animation_loop("open", false);
        tree.set_current_scene(std::make_unique<Node>());
        sprite = &tree.get_current_scene()->add_new_child<AnimatedSprite2D>("sprite");
        sprite->set_sprite_frames(frames);
        sprite->animation_changed.connect([this] { ++changed; });
        sprite->animation_finished.connect([this] { ++finished; });
        sprite->animation_looped.connect([this] { ++looped; });
    }
    // Each step includes the end-of-frame flush, so queued work such as queue_free is carried out
    // as in a running program.
    void frames_of(int n) {
        for (int i = 0; i < n; ++i) {
            tree.process_frame(1.0 / 60.0);
            tree.flush_end_of_frame();
        }
    }
};

TEST_F(AnimatedSpriteTest, AnimationChangedOnlyOnRealChange) {
    sprite->play("walk");
    EXPECT_EQ(changed, 1);
    sprite->play("walk");
    sprite->set_animation("walk");
    EXPECT_EQ(changed, 1);
    sprite->play("open");
    EXPECT_EQ(changed, 2);
    // Setting the property by name must also stay silent when the value is unchanged.
    sprite->set("animation", Variant("open"));
    EXPECT_EQ(changed, 2);
}

TEST_F(AnimatedSpriteTest, AdvancesAtItsSpeedLoopsAndMeasuresByTheCurrentFrame) {
    sprite->play("walk");
    // Lands exactly on the step to the next picture, which leaves no slack for rounding in the
    // accumulated time.
    frames_of(6);  // 0.1 s at 10 fps: one frame on
    EXPECT_EQ(sprite->get_frame(), 1);
    EXPECT_EQ(sprite->get_rect().size, Vector2(9, 8));
    frames_of(18);  // 0.4 s total: back to frame 0 after frame 3
    EXPECT_EQ(sprite->get_frame(), 0);
    EXPECT_EQ(looped, 1);
    sprite->set_speed_scale(2.0);
    // At double speed a picture lasts 0.05 s, which is three tree frames.
    frames_of(3);
    EXPECT_EQ(sprite->get_frame(), 1);
}

TEST_F(AnimatedSpriteTest, OneShotFinishesOnItsLastFrameAndCanRestart) {
    sprite->play("open");
    // One second, far beyond the 0.3 s the three pictures take, so a repeated finished signal
    // would show in the count.
    frames_of(60);
    EXPECT_EQ(sprite->get_frame(), 2);
    EXPECT_FALSE(sprite->is_playing());
    EXPECT_EQ(finished, 1);
    sprite->play();
    EXPECT_EQ(sprite->get_frame(), 0);
    EXPECT_TRUE(sprite->is_playing());
}

TEST_F(AnimatedSpriteTest, StandsStillWhilePaused) {
    sprite->play("walk");
    tree.set_pause(true);
    frames_of(30);
    EXPECT_EQ(sprite->get_frame(), 0);
    // The tree stays paused; only this node now ignores it. Ending on frame 1 shows that the 30
    // paused frames were not made up.
    sprite->set_process_mode(ProcessMode::Always);
    frames_of(6);
    EXPECT_EQ(sprite->get_frame(), 1);
}

TEST_F(AnimatedSpriteTest, StopsAdvancingWhenFreed) {
    sprite->play("walk");
    sprite->queue_free();
    frames_of(10);  // the frame hook must not touch the freed node
    // Asks the root, as the sprite pointer is no longer valid.
    EXPECT_EQ(tree.get_current_scene()->get_child_count(), 0);
}

}  // namespace
}  // namespace eg
