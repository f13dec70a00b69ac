/*
 * Plays animations on a sprite and checks the properties they write. Tracks address their target
 * by a node path from the scene plus a property, and the player applies them as the tree processes
 * frames, so the tests advance time with frames_of and then read the sprite. Names sent by
 * animation_finished collect in finished, which tells an animation that ended from one that loops.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/render/sprite_2d.hpp"

namespace eg {
namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    SceneTree tree;
    Sprite2D* sprite = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> finished;

    void SetUp() override {
        tree.set_current_scene(std::make_unique<Node>());
        Node& scene = *tree.get_current_scene();
        sprite = &scene.add_new_child<Sprite2D>("sprite");
        player = &scene.add_new_child<AnimationPlayer>("player");
        player->animation_finished.connect([this](std::string name) { finished.push_back(name); });
    }
    // Fixed steps of 1/60 s make n frames worth n / 60 s of animation time.
    void frames_of(int n) {
        for (int i = 0; i < n; ++i) tree.process_frame(1.0 / 60.0);
    }
};

TEST_F(AnimationPlayerTest, LinearKeysDrivePropertiesAndComponents) {
    auto anim = std::make_shared<Animation>();
    anim->set_length(1.0);
    int pos = anim->add_track("sprite:position");
    anim->track_insert_key(pos, 0.0, Vector2(0, 0));
    anim->track_insert_key(pos, 1.0, Vector2(60, 30));
    int alpha = anim->add_track("sprite:modulate:a");
    anim->track_insert_key(alpha, 0.0, 1.0);
    anim->track_insert_key(alpha, 1.0, 0.0);
    int flip = anim->add_track("sprite:flip_h");
    anim->track_insert_key(flip, 0.0, false);
    anim->track_insert_key(flip, 0.5, true);
    player->add_animation("slide", anim);

    player->play("slide");
    EXPECT_EQ(player->get_current_animation(), "slide");
    frames_of(33);  // 0.55 s
    // At 0.55 of the way x is 60 * 0.55 = 33, y is 30 * 0.55 = 16.5 and alpha is 1 - 0.55 = 0.45.
    EXPECT_NEAR(sprite->get_position().x, 33.0f, 1e-3f);
    EXPECT_NEAR(sprite->get_position().y, 16.5f, 1e-3f);
    EXPECT_NEAR(sprite->get_modulate().a, 0.45f, 1e-3f);
    EXPECT_TRUE(sprite->is_flipped_h());  // held, not blended
    // 63 frames are 1.05 s, past the length of 1 s: the sprite must rest exactly on the last key,
    // and the end is signalled once.
    frames_of(30);
    EXPECT_EQ(sprite->get_position(), Vector2(60, 30));
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(player->get_current_animation(), "");
    EXPECT_EQ(finished, std::vector<std::string>{"slide"});
}

TEST_F(AnimationPlayerTest, LoadsFromSceneDataAndLoops) {
    Dictionary anims;
    // A track is a path and a list of keys, each key a pair of time and value; the position is
    // written as an array of two numbers.
    anims.set("bob", Dictionary{{"length", 0.5}, {"loop", true},
                                {"tracks", Array{Dictionary{{"path", "sprite:position"},
                                                            {"keys", Array{Array{0.0, Array{0, 0}}, Array{0.5, Array{0, 10}}}}}}}});
    ASSERT_TRUE(player->set("animations", Variant(anims)));
    ASSERT_TRUE(player->has_animation("bob"));
    player->play("bob");
    frames_of(45);  // 0.75 s: a quarter into the second loop
    // 0.25 s into a pass of 0.5 s is halfway between y = 0 and y = 10.
    EXPECT_NEAR(sprite->get_position().y, 5.0f, 1e-3f);
    EXPECT_TRUE(player->is_playing());
    EXPECT_TRUE(finished.empty());

    // Packing gives the same data back.
    Variant packed = player->get("animations");
    EXPECT_EQ(packed.as_dictionary().get("bob").as_dictionary().get("loop").as_bool(), true);
}

TEST_F(AnimationPlayerTest, UnknownAnimationIsRefusedAndPauseHoldsIt) {
    player->play("nothing");
    EXPECT_FALSE(player->is_playing());

    auto anim = std::make_shared<Animation>();
    int pos = anim->add_track("sprite:position");
    anim->track_insert_key(pos, 0.0, Vector2(0, 0));
    anim->track_insert_key(pos, 1.0, Vector2(100, 0));
    player->add_animation("move", anim);
    player->play("move");
    tree.set_pause(true);
    // Paused frames must not count: the 30 after the pause give 0.5 s and x = 50, whereas all 60
    // together would reach 100.
    frames_of(30);
    EXPECT_EQ(sprite->get_position(), Vector2(0, 0));
    tree.set_pause(false);
    frames_of(30);
    EXPECT_NEAR(sprite->get_position().x, 50.0f, 1e-3f);
}

TEST(Animation, MalformedDataIsRefused) {
    // The first has no tracks; in the second the path has no ':' before a property, and the track
    // has no keys.
    EXPECT_EQ(Animation::from_variant(Dictionary{{"length", 1}}, "a"), nullptr);
    EXPECT_EQ(Animation::from_variant(Dictionary{{"tracks", Array{Dictionary{{"path", "no_property"}}}}}, "b"), nullptr);
}

}  // namespace
}  // namespace eg
