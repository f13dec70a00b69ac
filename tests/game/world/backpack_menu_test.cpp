// The backpack's place and toggle, the mini-game menu's once-only mounting, its buttons out of
// reach under an open screen, and the pause screen: it stops the world, gives it back exactly
// as it stood, or starts a fresh one.
#include <algorithm>
#include <functional>
#include <string>

#include "../support/named_sizes.hpp"
#include "../support/resource_copy.hpp"
#include "core/constants.hpp"
#include "engine/app/node_geometry.hpp"
#include "engine/app/tree_dump.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "world/minigame_selection.hpp"
#include "world/pause_menu.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::LogLines;
using testing::WorldTest;
using eg::Vector2;

// Each test starts in an entered world. The helpers search again at every call instead of keeping
// results, so they follow the fixture's members when a test moves to another world.
class BackpackTest : public WorldTest {
protected:
    void SetUp() override { enter(); }
    MiniGame_Selection* menu() const { return dynamic_cast<MiniGame_Selection*>(backpack->find_child("MiniGame_Selection")); }
    // Looks only at the direct children of Agent_UI, where the menu mounts its screens; each match
    // adds one.
    int count_named(const std::string& name) const {
        int n = 0;
        for (eg::Node* c : agent->get_node("Agent_UI")->get_children()) n += c->get_name() == name;
        return n;
    }
    // Counts the log's entries by stream path. Earlier sounds can be among them, so tests that
    // care about a single tap compare with a count taken before it.
    int voices_of(const std::string& path) const {
        int n = 0;
        for (const auto& v : env->audio().get_voice_log()) n += v.stream_path == path;
        return n;
    }
    // Opens the menu and taps the compass where it is drawn.
    void open_pause() {
        env->tap(backpack_button_centre());
        // A third of a second for the menu to unpack before its button is aimed at. A failed
        // assertion below leaves only this helper, so callers check the paused state or the pause
        // screen themselves.
        env->frames(20);
        ASSERT_TRUE(menu()->is_visible());
        env->tap_control(*menu()->get_button(4));
        env->frame();
    }
};

// Every screen opened from the menu pauses the world under it: the menu's buttons are still
// drawn (under the screen) but no finger reaches them, and the tree dump says they are covered.
TEST_F(BackpackTest, UnderAnOpenScreenTheMenusButtonsAreCoveredAndNoTapReachesThem) {
    eg::NodeGeometry geometry;
    geometry.add_provider(eg::control_screen_rect);
    auto covered_in_dump = [&](const eg::TextureButton& button) {
        const eg::Variant dump = eg::dump_tree(env->tree(), &geometry, 0);
        // A depth-first search by name that accepts a node only if it also carries "covered". It
        // is a std::function because the lambda has to call itself.
        std::function<const eg::Dictionary*(const eg::Dictionary&)> find = [&](const eg::Dictionary& node) -> const eg::Dictionary* {
            if (node.get("name") == eg::Variant(button.get_name()) && node.has("covered")) return &node;
            for (const eg::Variant& c : node.get("children").as_array())
                if (const eg::Dictionary* found = find(c.as_dictionary())) return found;
            return nullptr;
        };
        const eg::Dictionary* entry = find(dump.as_dictionary().get("tree").as_dictionary());
        EXPECT_NE(entry, nullptr) << button.get_name();
        // A missing entry has already failed the expectation above; the check here only keeps the
        // null pointer from being read.
        return entry && entry->get("covered") == eg::Variant(true);
    };
    for (int open = 0; open < 5; ++open) {
        SCOPED_TRACE(MiniGame_Selection::entries()[static_cast<size_t>(open)].guard_name);
        // The screen opened in the round before still lies over the menu, so each entry gets a new
        // world.
        enter();
        env->tap(backpack_button_centre());
        env->frames(20);
        eg::Gui* gui = env->tree().get_service<eg::Gui>();
        ASSERT_NE(gui, nullptr);
        // The state before opening is the baseline: since all five buttons can be reached here, a
        // failure to reach them later comes from the opened screen.
        for (int i = 0; i < 5; ++i) {
            const eg::TextureButton& b = *menu()->get_button(i);
            EXPECT_TRUE(gui->reaches(b, b.get_global_rect().center())) << i;
            EXPECT_FALSE(covered_in_dump(b)) << i;
        }
        env->tap_control(*menu()->get_button(open));
        env->frames(30);
        ASSERT_EQ(count_named(MiniGame_Selection::entries()[static_cast<size_t>(open)].guard_name), 1);
        for (int i = 0; i < 5; ++i) {
            const eg::TextureButton& b = *menu()->get_button(i);
            // The buttons must still be visible, or being out of reach would merely show that the
            // menu was hidden.
            EXPECT_TRUE(b.is_visible_in_tree()) << i;
            EXPECT_FALSE(gui->reaches(b, b.get_global_rect().center())) << i;
            EXPECT_TRUE(covered_in_dump(b)) << i;
        }
    }
}

TEST_F(BackpackTest, SitsNearTheBottomRightOfAPhone) {
    // 710.5 is 0.875 of the height 812, the same share that gives 945 of 1080 in the tablet test.
    EXPECT_FLOAT_EQ(backpack->get_position().y, 710.5f);
    EXPECT_GT(backpack->get_position().x, 375.0f / 2.0f);
    const eg::Rect2 drawn = backpack->get_button()->get_global_rect();
    EXPECT_LE(drawn.position.x + drawn.size.x, 375.0f);
    EXPECT_LE(drawn.position.y + drawn.size.y, 812.0f);
}

TEST_F(BackpackTest, APressOpensTheMenuAndTheNextPutsItAway) {
    eg::AnimationPlayer* anim = backpack->get_menu_animation();
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "close");
    EXPECT_FALSE(menu()->is_visible());
    env->tap(backpack_button_centre());
    // The picture and the assigned animation change with the tap itself, before any frame; the
    // menu's visibility is checked only after the animation has had 20 frames.
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "open");
    EXPECT_EQ(anim->get_assigned_animation(), "unpack");
    env->frames(20);
    EXPECT_TRUE(menu()->is_visible());
    env->tap(backpack_button_centre());
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "close");
    EXPECT_EQ(anim->get_assigned_animation(), "pack");
    env->frames(20);
    EXPECT_FALSE(menu()->is_visible());
    // One sound for each press, so opening and closing give two, and the last entry in the log
    // belongs to the closing press.
    EXPECT_EQ(voices_of(Backpack::BACKPACK_SOUND), 2);
    const auto& last = env->audio().get_voice_log().back();
    EXPECT_EQ(last.bus, "SFX");
    EXPECT_DOUBLE_EQ(last.volume_db, -10.0);
}

TEST(BackpackRoom, TheOpenMenuHidesNothingOfTheCharacterOnAnyScreen) {
    // The camera makes room while the menu is open: the whole character on the screen, above
    // the menu, and the camera back where it was once the menu is put away.
    for (const testing::NamedSize& named : testing::named_sizes()) {
        SCOPED_TRACE(named.name);
        // WorldTest is used here without TEST_F, so that one test can build a separate world for
        // each screen size. The empty TestBody makes the class concrete, and the using lines make
        // the fixture's members public.
        struct World : WorldTest {
            void TestBody() override {}
            using WorldTest::agent;
            using WorldTest::backpack;
            using WorldTest::enter;
            using WorldTest::env;
        } w;
        w.enter("fire_button", named.size);
        // Taken before the menu opens, as the exact place the camera must return to at the end.
        const Vector2 home = w.agent->get_camera()->get_position();
        w.env->tap_control(*w.backpack->get_button());
        // A second and a half, so that the menu is out and the camera has made its room before
        // anything is measured.
        w.env->frames(90);
        const auto* bar = dynamic_cast<const eg::Control*>(w.backpack->find_child("MiniGame_Selection"));
        ASSERT_TRUE(bar->is_visible());
        const eg::Rect2 bar_rect = bar->get_global_rect();
        const eg::AnimatedSprite2D* sprite = w.agent->get_sprite();
        const eg::Rect2 local = sprite->get_rect();
        const eg::Transform2D to_screen = sprite->get_global_transform_with_canvas();
        const Vector2 a = to_screen.xform(local.position), b = to_screen.xform(local.end());
        // A mirrored transform can swap the two corners, so the rectangle is rebuilt from the
        // smaller coordinates and the absolute differences: x values of 200 and 120 give a left
        // edge of 120 and a width of 80.
        const eg::Rect2 character(Vector2(std::min(a.x, b.x), std::min(a.y, b.y)), Vector2(std::abs(b.x - a.x), std::abs(b.y - a.y)));
        EXPECT_FALSE(character.intersects(bar_rect)) << "character y " << character.position.y << "-" << character.end().y
                                                     << ", bar from " << bar_rect.position.y;
        EXPECT_GE(character.position.y, 0.0f);
        EXPECT_LE(character.end().y, static_cast<float>(named.size.y));
        w.env->tap_control(*w.backpack->get_button());
        w.env->frames(30);
        // An exact comparison: the camera must not keep even a small offset, or repeated opening
        // would shift the view bit by bit.
        EXPECT_EQ(w.agent->get_camera()->get_position(), home);
    }
}

TEST_F(BackpackTest, ASecondPressOfAMenuEntryMountsOneScreenOnly) {
    // Two presses within one frame and a third after it, so the guard must hold both before and
    // after the mounted screen has been through a frame.
    menu()->on_compass_pressed();
    menu()->on_compass_pressed();
    EXPECT_EQ(count_named("pause_menu"), 1);
    env->frame();
    menu()->on_compass_pressed();
    EXPECT_EQ(count_named("pause_menu"), 1);
}

// A package whose alphabet lesson is missing.
class BackpackWithoutAbcTest : public BackpackTest {
protected:
    testing::ResourceCopy copy;
    void SetUp() override {
        // The constant names the scene without its ending, while the file on disk has one. The
        // file goes before the world is entered, so the run starts on a resource folder that
        // already lacks it.
        copy.remove(std::string(Constants::ABC) + ".scene");
        enter("fire_button", {375, 812}, copy.root());
    }
};

TEST_F(BackpackWithoutAbcTest, AScreenThatIsNotPackagedLogsTheLoadersErrorAndOpensNothing) {
    // The precondition of the test: if the scene could still be found, the checks below would say
    // nothing about a failed load.
    ASSERT_FALSE(env->app().resources().exists(Constants::ABC));
    LogLines log;
    menu()->on_abc_pressed();
    EXPECT_TRUE(log.contains(Constants::ABC));
    EXPECT_EQ(count_named("ABC"), 0);
    // A screen that failed to open has no way to resume, so the world must not be left paused.
    EXPECT_FALSE(env->tree().is_paused());
}

TEST_F(BackpackTest, WithoutAgentUiNothingIsMounted) {
    LogLines log;
    // Renamed once the world is complete, so the lookup by name fails at the press and not while
    // the world is being built.
    agent->get_node("Agent_UI")->set_name("Renamed_UI");
    menu()->on_compass_pressed();
    EXPECT_TRUE(log.contains("Parent node not found: Agent_UI"));
    // Searches the whole world, because count_named needs the node that has just been renamed.
    EXPECT_EQ(world->find_child("pause_menu"), nullptr);
}

TEST_F(BackpackTest, TheCompassPausesTheWorldAndResumeGivesItBackAsItStood) {
    // Walk and let the dove fly, so there is motion and sound to stop; the compass is pressed
    // by its handler here, since a touch would end the walk first.
    env->frame();  // the first change of animation ("idle") makes the footstep player
    env->key("Right", true);
    env->frames(30);
    menu()->on_compass_pressed();
    env->frame();
    auto* pause = dynamic_cast<Pause_Menu*>(world->find_child("pause_menu"));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(env->tree().is_paused());
    // The pause screen brings its own camera, which takes over from the agent's until the world
    // resumes.
    EXPECT_TRUE(pause->get_camera()->is_current());
    EXPECT_FALSE(agent->get_camera()->is_current());

    // These values are read when the pause is already in force. The 90 frames that follow, a
    // second and a half, must change none of them, and so they are compared exactly.
    const Vector2 agent_at = agent->get_position();
    const Vector2 dove_at = dove->get_position();
    const double steps_at = agent->get_walk_audio()->get_playback_position();
    const double flaps_at = dove->get_flap_audio()->get_playback_position();
    const double vibe_at = agent->get_vibe_player()->get_playback_position();
    env->frames(90);
    EXPECT_EQ(agent->get_position(), agent_at);
    EXPECT_EQ(dove->get_position(), dove_at);
    EXPECT_DOUBLE_EQ(agent->get_walk_audio()->get_playback_position(), steps_at);
    EXPECT_DOUBLE_EQ(dove->get_flap_audio()->get_playback_position(), flaps_at);
    EXPECT_DOUBLE_EQ(agent->get_vibe_player()->get_playback_position(), vibe_at);

    const int taps_before = voices_of(Pause_Menu::TAP_SOUND);
    env->tap_control(*pause->get_resume_button());
    // Resuming takes effect within the tap. The positions are checked before the next frame can
    // move anything, whereas the pause screen is gone only after that frame.
    EXPECT_FALSE(env->tree().is_paused());
    EXPECT_TRUE(agent->get_camera()->is_current());
    EXPECT_EQ(agent->get_position(), agent_at);
    EXPECT_EQ(dove->get_position(), dove_at);
    env->frame();
    EXPECT_EQ(world->find_child("pause_menu"), nullptr);
    EXPECT_EQ(voices_of(Pause_Menu::TAP_SOUND), taps_before + 1);
    // The world runs on: the held key still walks the agent, the sounds go on.
    env->frames(10);
    // The Right key has been held since before the pause, so the walk goes on without a new key
    // event.
    EXPECT_GT(agent->get_position().x, agent_at.x);
    EXPECT_GT(agent->get_walk_audio()->get_playback_position(), steps_at);
    EXPECT_GT(dove->get_flap_audio()->get_playback_position(), flaps_at);
    EXPECT_GT(agent->get_vibe_player()->get_playback_position(), vibe_at);
}

TEST_F(BackpackTest, TheCompassTappedOnTheMenuOpensThePauseScreenAndResumeKeepsTheMenu) {
    open_pause();
    auto* pause = dynamic_cast<Pause_Menu*>(world->find_child("pause_menu"));
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(env->tree().is_paused());
    env->tap_control(*pause->get_resume_button());
    env->frame();
    EXPECT_EQ(world->find_child("pause_menu"), nullptr);
    // Resuming takes away the pause screen alone: the menu it was opened from is still out, and
    // the backpack is still drawn open.
    EXPECT_TRUE(menu()->is_visible());
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "open");
}

TEST_F(BackpackTest, CancelOnThePauseScreenAddsOneMoreReturnHandler) {
    open_pause();
    auto* pause = dynamic_cast<Pause_Menu*>(world->find_child("pause_menu"));
    ASSERT_NE(pause, nullptr);
    auto cancel = std::make_shared<eg::InputEventAction>();
    cancel->action = "ui_cancel";
    cancel->pressed = true;
    cancel->set_action_map(env->app().input().get_map());
    // The event goes straight to the handler, past the input layer. It connects the resume action
    // a second time, so the single tap below plays the tap sound twice, where the plain resume
    // test hears it once.
    pause->HUD_pause_event(cancel);
    const int taps_before = voices_of(Pause_Menu::TAP_SOUND);
    env->tap_control(*pause->get_resume_button());
    env->frame();
    EXPECT_EQ(voices_of(Pause_Menu::TAP_SOUND), taps_before + 2);
}

TEST_F(BackpackTest, ACharacterChosenWhilePausedBuildsAFreshRunningWorld) {
    env->key("Right", true);
    // Half a second of walking takes the agent away from its start, so finding it at (272, 536)
    // later proves that the world is new. The key is released so that it does not walk on there.
    env->frames(30);
    env->key("Right", false);
    open_pause();
    ASSERT_TRUE(env->tree().is_paused());
    // The character already played, chosen on the pause screen's panel.
    eg::Node* fire = world->find_child("pause_menu")->find_child("fire_button");
    ASSERT_NE(fire, nullptr);
    env->tap_control(*fire);
    env->frame();
    // The choice has replaced the world, so the fixture's pointers must be taken afresh before
    // agent, dove or world is used again.
    pick_up();
    EXPECT_FALSE(env->tree().is_paused());
    EXPECT_EQ(agent->get_position(), Vector2(272, 536));
    EXPECT_EQ(dove->get_position(), Vector2(272, 400));
    EXPECT_EQ(world->find_child("pause_menu"), nullptr);
    EXPECT_TRUE(agent->get_camera()->is_current());
    // Being unpaused is not enough: the new world must also answer to input.
    env->key("Left", true);
    env->frames(10);
    EXPECT_LT(agent->get_position().x, 272.0f);
}

TEST(BackpackTablet, UsesTheTabletPlacement) {
    GameTestEnv env({810, 1080});
    eg::Node* world = env.enter_world();
    auto* backpack = dynamic_cast<Agent*>(world->find_child("Fire_Agent"))->get_backpack();
    // For a width of 810 this is 11.25 * 0.18 = 2.025. The expected x below is then 810 - (81 +
    // 35.56 / 2), about 711.2.
    const float f = (810.0f / 72.0f) * 0.18f;
    EXPECT_NEAR(backpack->get_scale().x, f, 1e-4);
    EXPECT_NEAR(backpack->get_position().x, 810.0f - (0.1f * 810.0f + (72.0f / f) / 2.0f), 1e-3);
    EXPECT_FLOAT_EQ(backpack->get_position().y, 945.0f);
}

TEST(BackpackTablet, TheButtonsPictureIsCappedOnTabletsAndStaysWholeAndLargeEnough) {
    struct Case {
        eg::Vector2i view;
        bool capped;  // the layout's own scale would draw it past the cap
    };
    for (const Case& c : {Case{{810, 1080}, true}, Case{{1080, 1920}, true}, Case{{1920, 1080}, true},
                          Case{{1280, 800}, true}, Case{{375, 812}, false}}) {
        SCOPED_TRACE(std::to_string(c.view.x) + "x" + std::to_string(c.view.y));
        GameTestEnv env(c.view);
        eg::Node* world = env.enter_world();
        auto* backpack = dynamic_cast<Agent*>(world->find_child("Fire_Agent"))->get_backpack();
        const eg::Rect2 drawn = backpack->get_button()->get_global_rect();
        // The cap follows the shorter side, so turning a tablet does not change it: 1080 by 1920
        // and 1920 by 1080 both give 0.24 * 1080 = 259.2 pixels.
        const float shorter = static_cast<float>(std::min(c.view.x, c.view.y));
        // The width the button would have from the backpack's scale alone, to compare with the
        // width really drawn.
        const float by_layout = backpack->get_button()->get_size().x * backpack->get_scale().x;
        // At most about a quarter of the shorter side, and where the layout asks for more the
        // button is shrunk to that cap; never smaller than a child's fingertip needs.
        EXPECT_LE(drawn.size.x, 0.24f * shorter + 0.5f);
        if (c.capped) {
            // More than a pixel below the layout's width, so it is clearly the cap and not the
            // layout that sets the size here.
            EXPECT_LT(drawn.size.x, by_layout - 1.0f);
            EXPECT_NEAR(drawn.size.x, 0.24f * shorter, 0.5f);
        } else {
            EXPECT_NEAR(drawn.size.x, by_layout, 0.5f);
        }
        // The fixed 44 decides on the phone, where a tenth of 375 is only 37.5; on a shorter side
        // of 1080 the tenth decides, with 108.
        EXPECT_GE(drawn.size.x, std::max(44.0f, 0.1f * shorter));
        EXPECT_GE(drawn.position.x, 0.0f);
        EXPECT_GE(drawn.position.y, 0.0f);
        EXPECT_LE(drawn.position.x + drawn.size.x, static_cast<float>(c.view.x));
        EXPECT_LE(drawn.position.y + drawn.size.y, static_cast<float>(c.view.y));
    }
}

}  // namespace
}  // namespace game
