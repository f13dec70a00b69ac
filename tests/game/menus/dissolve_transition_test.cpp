// The dissolve layer: covers the view with its animation, switches the scene once covered and
// uncovers the new one by playing the animation backwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/animation_player.hpp"
#include "engine/ui/color_rect.hpp"
#include "menu_test_env.hpp"
#include "menus/dissolve_transition.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::MenuEnv;

constexpr const char* DISSOLVE_SCENE = "Scenes/App/Components/Composable_Scenes/UI/Transitions/Dissolve_Transition";

// A scene of one plain node named `name`.
eg::Ref<eg::PackedScene> plain_scene(MenuEnv& menu, const std::string& name) {
    // The name is pasted into the JSON unescaped, so it must hold no quote or backslash. "first"
    // becomes {"root": {"name": "first", "type": "Node"}}.
    return eg::PackedScene::from_text(R"({"root": {"name": ")" + name + R"(", "type": "Node"}})", "test/" + name,
                                      menu.env().app().resources());
}

// The packaged layer, placed under the root beside the autoloads so that it outlives the switch.
Dissolve_Transition* add_layer(MenuEnv& menu) {
    auto packed = menu.env().scene(DISSOLVE_SCENE);
    if (!packed) return nullptr;
    std::unique_ptr<eg::Node> layer = packed->instantiate();
    // The typed pointer is taken before the move, since `layer` is empty afterwards. The root then
    // owns the node and the caller only borrows it. If the cast fails, the instance is freed on
    // return and the caller gets null.
    auto* out = dynamic_cast<Dissolve_Transition*>(layer.get());
    if (out) menu.tree().get_root().add_child(std::move(layer));
    return out;
}

float cover_alpha(const Dissolve_Transition& layer) {
    auto* rect = layer.get_node_as<eg::ColorRect>("dissolve_rect");
    // -1 lies below any real alpha, so a missing rect fails the "greater than" checks.
    return rect ? rect->get_modulate().a : -1.0f;
}

TEST(DissolveTransition, CoversSwitchesAndUncovers) {
    MenuEnv menu;
    menu.open(plain_scene(menu, "old_screen"));
    Dissolve_Transition* layer = add_layer(menu);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->is_visible());
    // The length is read from the scene, so the steps below still fit when the animation is made
    // longer or shorter.
    const double length = layer->get_node_as<eg::AnimationPlayer>("animation_player")
                              ->get_animation(Dissolve_Transition::ANIMATION)
                              ->get_length();
    ASSERT_GT(length, 0.0);

    layer->change_scene(plain_scene(menu, "new_screen"));
    EXPECT_TRUE(layer->is_transitioning());
    EXPECT_TRUE(layer->is_visible());
    menu.seconds(length / 2);
    EXPECT_EQ(menu.current()->get_name(), "old_screen");
    // The bounds around one half are wide because the clock moves in whole frames of 1/60 s and
    // the curve need not be linear.
    EXPECT_GT(cover_alpha(*layer), 0.2f);
    EXPECT_LT(cover_alpha(*layer), 0.8f);

    // Covered: the switch comes at the end of that frame, then the cover thins again.
    menu.seconds(length / 2 + 2.0 / 60.0);
    ASSERT_NE(menu.current(), nullptr);
    EXPECT_EQ(menu.current()->get_name(), "new_screen");
    // At most a few frames of the backward run have passed, so the new scene is still almost
    // hidden.
    EXPECT_GT(cover_alpha(*layer), 0.8f);
    EXPECT_TRUE(layer->is_transitioning());

    // Uncovering takes the full length again; the two extra frames absorb rounding and the frame
    // in which the layer ends.
    menu.seconds(length + 2.0 / 60.0);
    EXPECT_FALSE(layer->is_transitioning());
    EXPECT_FALSE(layer->is_visible());
    EXPECT_LT(cover_alpha(*layer), 0.05f);
    EXPECT_EQ(menu.current()->get_name(), "new_screen");
}

TEST(DissolveTransition, TheCoverFillsTheWholeScreenAtEverySize) {
    for (eg::Vector2i view : {eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{810, 1080},
                              eg::Vector2i{1080, 1920}, eg::Vector2i{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(view.x) + "x" + std::to_string(view.y));
        // The viewport is fixed when the environment is built, so each size needs a new one.
        MenuEnv menu(view);
        menu.open(testing::MENU_SCENE);
        Dissolve_Transition* layer = add_layer(menu);
        ASSERT_NE(layer, nullptr);
        layer->change_scene(plain_scene(menu, "new_screen"));
        menu.frames(1);
        auto* rect = layer->get_node_as<eg::ColorRect>("dissolve_rect");
        ASSERT_NE(rect, nullptr);
        const eg::Rect2 r = rect->get_global_rect();
        // The global rect is compared exactly: an offset or a shorter side would leave a strip of
        // the old screen showing during the switch.
        EXPECT_EQ(r.position, eg::Vector2(0, 0));
        EXPECT_EQ(r.size, eg::Vector2(static_cast<float>(view.x), static_cast<float>(view.y)));
        // Pictures are taken only when the variable names a folder, and no check depends on them.
        // 0.3 s is 18 frames into the change.
        if (const char* folder = std::getenv("EG_WORLD_SHOTS")) {
            menu.seconds(0.3);
            menu.env().screenshot(std::string(folder) + "/dissolve_" + std::to_string(view.x) + "x" +
                                  std::to_string(view.y) + ".png");
        }
    }
}

TEST(DissolveTransition, RefusesASecondChangeWhileOneRunsAndANullScene) {
    MenuEnv menu;
    menu.open(plain_scene(menu, "old_screen"));
    Dissolve_Transition* layer = add_layer(menu);
    ASSERT_NE(layer, nullptr);
    {
        LogLines log;
        layer->change_scene(nullptr);
        EXPECT_TRUE(log.contains("no scene to change to"));
        // A refused null must not leave the layer marked as busy, or the valid change below would
        // be refused as well.
        EXPECT_FALSE(layer->is_transitioning());
    }
    layer->change_scene(plain_scene(menu, "first"));
    LogLines log;
    layer->change_scene(plain_scene(menu, "second"));
    EXPECT_TRUE(log.contains("a transition is already running"));
    // Three seconds are 180 frames, time for the first change to finish and for a wrongly queued
    // second one to show itself.
    menu.seconds(3.0);
    EXPECT_EQ(menu.current()->get_name(), "first");
    EXPECT_FALSE(layer->is_transitioning());
}

TEST(DissolveTransition, WithoutItsAnimationTheSceneStillChanges) {
    MenuEnv menu;
    menu.open(plain_scene(menu, "old_screen"));
    // Built directly instead of from its packaged scene, the layer has no animation to play.
    auto bare = std::make_unique<Dissolve_Transition>();
    Dissolve_Transition* layer = bare.get();
    menu.tree().get_root().add_child(std::move(bare));
    LogLines log;
    layer->change_scene(plain_scene(menu, "new_screen"));
    EXPECT_TRUE(log.contains("the scene changes without the dissolve"));
    // Even without the dissolve the switch waits for the end of the frame, so one frame has to
    // pass.
    menu.frames(1);
    EXPECT_EQ(menu.current()->get_name(), "new_screen");
    EXPECT_FALSE(layer->is_transitioning());
}

}  // namespace
}  // namespace game
