// GameMaster's audio, overlay-screen and composition operations in a whole headless run.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/display_server.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/packed_scene.hpp"
#include "../support/game_test_env.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::LogLines;

// Drives GameMaster through a running tree: sounds are started, frames are stepped, and the voice
// log, the node tree and the display are read back. A started sound is a player node under the
// given parent, so its life is tied to that parent, and child counts show players come and go.
// Screens are packed scenes mounted in the current scene, and the tree is paused while one of them
// holds the view. Freed nodes leave as frames run, so the tests step frames before they check for
// them. The two paths here name a short wave sound and an Ogg one.
constexpr const char* TAP = "assets/Audio/Effects/button tap.wav";
constexpr const char* LOOP = "assets/Audio/Start_Title/avatar_select.ogg";

// Gives the newest voice, or null while nothing has been played. Tests copy the id out at once and
// look the record up by it later, as the log grows with the next sound.
const eg::VoiceRecord* last_voice(const eg::AudioServer& audio) {
    return audio.get_voice_log().empty() ? nullptr : &audio.get_voice_log().back();
}

// One run of the viewport setup. An unset launch_size means that no size was given at launch;
// given is the size handed to production_viewport, which uses it for responsive testing and
// ignores it for the plain screen.
struct ViewportCase {
    const char* name;
    std::optional<Vector2i> launch_size;  // --viewport
    bool production;
    bool responsive_testing;
    Vector2i given;
    Vector2i expected;
};

TEST(GameMasterViewport, TheBootsSetupPicksItsModeAndMakesOneUnitOnePixel) {
    const ViewportCase cases[] = {
        // This is a debug build: a development run keeps the window the launcher opened.
        {"development run", std::nullopt, true, false, {}, {375, 812}},
        {"named test size", std::nullopt, false, true, {320, 568}, {320, 568}},
        {"the screen", std::nullopt, false, false, {320, 568}, {375, 812}},
        {"--viewport wins", Vector2i{412, 732}, true, false, {}, {412, 732}},
    };
    for (const ViewportCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestEnv env({375, 812});
        // Cleared first, so that the sizes checked below come from the call under test and not
        // from the environment's own setup.
        env.master().viewport_size = Vector2();
        env.master().viewport_center = Vector2();
        // The launch size has to be stored before production_viewport runs, because that is where
        // the choice falls: a launch size beats the production flag, responsive testing takes the
        // given size, and with neither of them the given 320 x 568 gives way to the screen's 375 x
        // 812.
        env.master().set_launch_test_viewport(c.launch_size);
        env.master().production_viewport(c.production, c.responsive_testing, c.given);
        EXPECT_EQ(env.master().viewport_size, c.expected.to_float());
        EXPECT_EQ(env.master().viewport_center, Vector2(c.expected.x * 0.5f, 0.0f));
        auto* display = env.tree().get_service<eg::DisplayServer>();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->window_get_size(), c.expected);
        ASSERT_NE(env.renderer(), nullptr);
        // The renderer's base size equals the window size, so nothing is stretched between them.
        // For 412 x 732 the centre checked above is (206, 0).
        EXPECT_EQ(env.renderer()->get_base_size(), c.expected);
    }
}

TEST(GameMasterAudio, ATapOnAFreedScreenIsCutOffButOnItsParentPlaysToItsEnd) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("Agent_UI");
    Node& screen = parent.add_new_child<Node>("Screen");
    auto tap = env.master().load_audiostream(TAP);
    ASSERT_TRUE(tap);

    // The same sound goes to two parents, so the parent's life is the one difference between the
    // two voices.
    env.master().play_one_time_wav_stream(&screen, tap, 0.0, "SFX");
    eg::VoiceId on_screen = last_voice(env.audio())->id;
    env.master().play_one_time_wav_stream(&parent, tap, 0.0, "SFX");
    eg::VoiceId on_parent = last_voice(env.audio())->id;
    // Freeing the screen takes its player child with it; the player under the parent is out of its
    // reach.
    screen.queue_free();
    env.frames(30);  // half a second: the tap is 90 ms long

    const eg::VoiceRecord* cut = env.audio().find_voice_record(on_screen);
    const eg::VoiceRecord* whole = env.audio().find_voice_record(on_parent);
    ASSERT_TRUE(cut && whole);
    // A voice cut short keeps its record but is not marked finished, so the flag tells a natural
    // end from a stop.
    EXPECT_FALSE(cut->finished);
    EXPECT_TRUE(whole->finished);
    EXPECT_GT(whole->frames_mixed, cut->frames_mixed);
    EXPECT_EQ(whole->bus, "SFX");
    EXPECT_EQ(parent.get_child_count(), 0);  // the one-shot player released itself
}

TEST(GameMasterAudio, OneShotsRefuseOggAndCallbackPlayersBehaveAsTold) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("parent");
    auto tap = env.master().load_audiostream(TAP);
    auto loop = env.master().load_audiostream(LOOP);
    ASSERT_TRUE(tap && loop);

    env.master().play_one_time_wav_stream(&parent, loop);  // silently nothing
    EXPECT_EQ(parent.get_child_count(), 0);
    {
        LogLines log;
        // This variant returns a handle, so its refusal shows as an empty handle and a log line.
        EXPECT_FALSE(env.master().get_play_one_time_wav_stream_call(&parent, loop));
        EXPECT_TRUE(log.contains("not wave stream"));
    }

    // Starts at -1, a count no parent can have, so a callback that did not run cannot pass for one
    // that did.
    int children_at_callback = -1;
    // The one-shot comes back as a weak handle because its player frees itself after the sound.
    // The reusable one below is a plain pointer, as it stays for as long as its parent does.
    eg::WeakHandle<eg::AudioStreamPlayer> one_shot = env.master().get_play_one_time_wav_stream_call(
        &parent, tap, 0.0, [&] { children_at_callback = parent.get_child_count(); });
    ASSERT_TRUE(one_shot);
    EXPECT_TRUE(one_shot->is_playing());
    auto* reusable = env.master().get_play_wav_stream_call(&parent, tap, 0.0, [] {});
    ASSERT_NE(reusable, nullptr);
    // Half a second outlasts both taps. At the callback the parent holds two children, the
    // one-shot and the reusable player.
    env.frames(30);
    EXPECT_EQ(children_at_callback, 2);          // still a child while its callback runs
    EXPECT_EQ(parent.get_child_count(), 1);      // then gone; the reusable one stays
    EXPECT_EQ(parent.get_child(0), reusable);
    EXPECT_FALSE(one_shot);  // the handle knows its player freed itself
}

TEST(GameMasterAudio, LoopsMarkTheSharedSoundAndNeverFinish) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("parent");
    auto loop = env.master().load_audiostream(LOOP);
    ASSERT_TRUE(loop);
    // The loop flag is set on the stream, not on the player, so it is shared by whatever else
    // plays that stream.
    auto* player = env.master().get_loop_ogg_stream(&parent, loop, 0.0, "Boot");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(loop->has_loop());
    EXPECT_TRUE(player->is_playing());
    // The same setup without the start, for a caller that plays it later; with no bus named it
    // goes to Master.
    auto* unplayed = env.master().get_unplayed_loop_ogg_stream(&parent, loop, -20.0);
    ASSERT_NE(unplayed, nullptr);
    EXPECT_FALSE(unplayed->is_playing());
    EXPECT_EQ(unplayed->get_bus(), "Master");
    LogLines log;
    env.master().set_ogg_audio_loop(player, "");
    EXPECT_TRUE(log.contains("audio_file_path not provided."));
}

TEST(GameMasterAudio, TwoQuickTapsPlayOverlappingAndLeaveOneByOne) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("parent");
    auto tap = env.master().load_audiostream(TAP);
    ASSERT_TRUE(tap);
    // Each call makes its own player, so a second tap neither restarts nor silences the first. The
    // frame between them sets their ends apart.
    env.master().play_one_time_wav_stream(&parent, tap, 0.0, "SFX");
    env.frame();
    env.master().play_one_time_wav_stream(&parent, tap, 0.0, "SFX");
    EXPECT_EQ(parent.get_child_count(), 2);
    // Children stand in the order they were added, so child 0 is the earlier tap.
    auto* first = dynamic_cast<eg::AudioStreamPlayer*>(parent.get_child(0));
    auto* second = dynamic_cast<eg::AudioStreamPlayer*>(parent.get_child(1));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->is_playing());
    EXPECT_TRUE(second->is_playing());
    // The first ends one frame before the second.
    int frames = 0;
    while (parent.get_child_count() == 2 && frames++ < 60) env.frame();
    // The loop above gives up after 60 frames, so a player that stays too long fails here instead
    // of hanging the run.
    ASSERT_EQ(parent.get_child_count(), 1);
    EXPECT_EQ(parent.get_child(0), second);
    // Two frames cover the one-frame lag of the second tap.
    env.frames(2);
    EXPECT_EQ(parent.get_child_count(), 0);
}

TEST(GameMasterAudio, ASoundWhoseParentIsFreedNeverCallsBack) {
    GameTestEnv env;
    Node& screen = env.tree().get_root().add_new_child<Node>("screen");
    auto tap = env.master().load_audiostream(TAP);
    ASSERT_TRUE(tap);
    int calls = 0;
    // Both kinds of player share one counter, so a stray callback from either shows.
    ASSERT_TRUE(env.master().get_play_one_time_wav_stream_call(&screen, tap, 0.0, [&] { ++calls; }));
    ASSERT_NE(env.master().get_play_wav_stream_call(&screen, tap, 0.0, [&] { ++calls; }), nullptr);
    screen.queue_free();
    // Waits well past the 90 ms at which the sounds would have ended.
    env.frames(30);
    EXPECT_EQ(calls, 0);
}

TEST(GameMasterAudio, AReusablePlayerStaysAfterItsSoundAndPlaysAgain) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("parent");
    auto tap = env.master().load_audiostream(TAP);
    ASSERT_TRUE(tap);
    int finished = 0;
    // The callback stays connected after it has run: it is passed in once and still counts the
    // second play, which the test starts directly on the player.
    auto* player = env.master().get_play_wav_stream_call(&parent, tap, -3.0, [&] { ++finished; });
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->get_bus(), "Master");
    env.frames(30);
    EXPECT_EQ(finished, 1);
    // Unlike a one-shot, the player is still a child after its end, silent but ready.
    ASSERT_EQ(parent.get_child_count(), 1);
    EXPECT_FALSE(player->is_playing());
    player->play();
    EXPECT_TRUE(player->is_playing());
    env.frames(30);
    EXPECT_EQ(finished, 2);
}

TEST(GameMasterAudio, SetOggAudioLoopRefusesASoundThatIsNotOgg) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("parent");
    auto loop = env.master().load_audiostream(LOOP);
    auto* player = env.master().get_unplayed_loop_ogg_stream(&parent, loop, -20.0);
    ASSERT_NE(player, nullptr);
    {
        LogLines log;
        // The sound is checked before the player is changed: the old stream, the -20 dB, the
        // Master bus and the silence all stay, though the call names other values. Writing one of
        // them first would leave the player half changed.
        env.master().set_ogg_audio_loop(player, TAP, -10.0, "Boot");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, eg::LogLevel::Warning);
        EXPECT_TRUE(log.contains(TAP));
        EXPECT_EQ(player->get_stream(), loop);
        EXPECT_DOUBLE_EQ(player->get_volume_db(), -20.0);
        EXPECT_EQ(player->get_bus(), "Master");
        EXPECT_FALSE(player->is_playing());
    }
    // An Ogg sound is looped, set with its volume and bus, and started.
    env.master().set_ogg_audio_loop(player, LOOP, -10.0, "Boot");
    EXPECT_TRUE(player->get_stream()->has_loop());
    EXPECT_DOUBLE_EQ(player->get_volume_db(), -10.0);
    EXPECT_EQ(player->get_bus(), "Boot");
    EXPECT_TRUE(player->is_playing());
}

TEST(GameMasterAudio, SetStreamAudioLoadsWithoutStarting) {
    GameTestEnv env;
    Node& parent = env.tree().get_root().add_new_child<Node>("parent");
    // new_base_node makes a node from its class name and returns it as a general type, hence the
    // cast, which also gives null if another class came back.
    auto* player = dynamic_cast<eg::AudioStreamPlayer*>(env.master().new_base_node(&parent, "AudioStreamPlayer"));
    ASSERT_NE(player, nullptr);
    env.master().set_stream_audio(player, TAP, -6.0, "Narration");
    ASSERT_TRUE(player->get_stream());
    // Loading the same path again compares equal, so the player was given the sound that the
    // loader hands out.
    EXPECT_EQ(player->get_stream(), env.master().load_audiostream(TAP));
    EXPECT_DOUBLE_EQ(player->get_volume_db(), -6.0);
    EXPECT_EQ(player->get_bus(), "Narration");
    EXPECT_FALSE(player->is_playing());
    // A path that names no sound leaves the player without one; the loader reports it.
    LogLines log;
    // The old sound is dropped even though the new one fails, so a bad path ends in silence and
    // not in the previous sound.
    env.master().set_stream_audio(player, "assets/Audio/none.ogg");
    EXPECT_FALSE(player->get_stream());
    EXPECT_TRUE(log.contains("assets/Audio/none.ogg"));
}

TEST(GameMasterScreens, MountingNeedsTheMountPoint) {
    GameTestEnv env;
    auto scene = std::make_unique<Node>();
    scene->set_name("World");
    // The scene has no child named Agent_UI, and the call must find a parent by that name before
    // it can mount anything.
    env.tree().set_current_scene(std::move(scene));
    eg::Node screen_root;
    screen_root.set_name("DA_Rode");
    auto packed = eg::PackedScene::pack(screen_root);
    LogLines log;
    env.master().add_node_to_current_scene("Agent_UI", packed);
    EXPECT_TRUE(log.contains("Parent node not found: Agent_UI"));
}

TEST(GameMasterScreens, AScreenTakesTheViewAndGivesItBack) {
    GameTestEnv env;
    auto world = std::make_unique<Node>();
    world->set_name("World");
    auto& player_camera = world->add_new_child<eg::Camera2D>("agent_camera");
    player_camera.set_owner(world.get());
    auto& mount = world->add_new_child<Node>("Agent_UI");
    mount.set_owner(world.get());
    // Taken before the move, since world is empty afterwards; the last check compares it with the
    // current scene.
    Node* world_root = world.get();
    env.tree().set_current_scene(std::move(world));
    player_camera.make_current();

    eg::Node screen_template;
    screen_template.set_name("pause_menu");
    auto& cam = screen_template.add_new_child<eg::Camera2D>("camera_2d");
    cam.set_owner(&screen_template);
    env.master().add_node_to_current_scene("Agent_UI", eg::PackedScene::pack(screen_template));
    ASSERT_EQ(mount.get_child_count(), 1);
    Node* screen = mount.get_child(0);
    // The mounted screen is an instance of the packed template, so its camera is another object
    // than cam and has to be looked up.
    auto* screen_camera = dynamic_cast<eg::Camera2D*>(screen->get_node("camera_2d"));
    ASSERT_NE(screen_camera, nullptr);

    // The pause would stop the screen too, so its process mode is set to Always, which lets it run
    // while the world stands still.
    env.master().set_game_view(screen, screen_camera);
    EXPECT_TRUE(env.tree().is_paused());
    EXPECT_TRUE(screen_camera->is_current());
    EXPECT_EQ(screen->get_process_mode(), eg::ProcessMode::Always);

    env.master().world_return(screen, screen_camera);
    EXPECT_FALSE(env.tree().is_paused());
    EXPECT_FALSE(screen_camera->is_enabled());
    EXPECT_EQ(mount.get_child_count(), 1);  // freed at the end of the frame
    // With the screen's camera disabled and then freed, the view falls back to the player's camera
    // without a call that names it.
    env.frame();
    EXPECT_EQ(mount.get_child_count(), 0);
    EXPECT_TRUE(player_camera.is_current());
    EXPECT_EQ(env.tree().get_current_scene(), world_root);
}

TEST(GameMasterScreens, AReturnWhoseScreenIsNotFoundStillGivesTheViewBackAndFreesNothing) {
    GameTestEnv env;
    auto world = std::make_unique<Node>();
    world->set_name("World");
    auto& player_camera = world->add_new_child<eg::Camera2D>("agent_camera");
    player_camera.set_owner(world.get());
    auto& mount = world->add_new_child<Node>("Agent_UI");
    mount.set_owner(world.get());
    auto& screen_camera = mount.add_new_child<eg::Camera2D>("camera_2d");
    screen_camera.set_owner(world.get());
    env.tree().set_current_scene(std::move(world));
    player_camera.make_current();
    // Pauses the tree and switches the view, which is the state that the return has to undo.
    env.master().next_camera_scene(&screen_camera);
    ASSERT_TRUE(env.tree().is_paused());
    ASSERT_TRUE(screen_camera.is_current());

    // No child of the mount is called DA_Rode. Unpausing and giving up the camera must not hang on
    // that lookup, or the player would be stuck in front of a paused tree.
    env.master().return_to_main_camera_scene(&screen_camera, "DA_Rode");
    EXPECT_FALSE(env.tree().is_paused());
    EXPECT_FALSE(screen_camera.is_enabled());
    env.frame();
    EXPECT_TRUE(player_camera.is_current());
    EXPECT_EQ(mount.get_child_count(), 1);  // nothing was freed
}

TEST(GameMasterComposition, FireButtonAppendsTheCharacterThenTheDoveAndUnpauses) {
    GameTestEnv env;
    auto garden = env.scene(Constants::GARDEN);
    ASSERT_NE(garden, nullptr) << "the garden scene is not packaged";
    // A spare instance is made just for its child count, so the test still holds when the garden
    // gains or loses nodes.
    size_t template_children = garden->instantiate()->get_child_count();
    // Paused beforehand, so that the unpausing shows.
    env.tree().set_pause(true);
    env.master().set_tree_world("fire_button", garden, 272, 536);
    env.frame();
    Node* world = env.tree().get_current_scene();
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(env.tree().is_paused());  // unlike a plain scene change
    ASSERT_EQ(static_cast<size_t>(world->get_child_count()), template_children + 2);
    // Negative indexes count from the end: -2 is the character and -1 the dove, so the dove was
    // added last. It shares the x of 272 and stands at y 400, which is 136 higher on the screen
    // than the character's 536.
    Node* agent = world->get_child(-2);
    Node* dove = world->get_child(-1);
    EXPECT_EQ(agent->get_scene_file_path().find("Fire_Agent") != std::string::npos, true) << agent->get_scene_file_path();
    EXPECT_EQ(agent->get("position").as_vector2(), Vector2(272, 536));
    EXPECT_EQ(dove->get_scene_file_path().find("Dove_Agent") != std::string::npos, true) << dove->get_scene_file_path();
    EXPECT_EQ(dove->get("position").as_vector2(), Vector2(272, 400));
}

TEST(GameMasterComposition, AnUnknownCharacterComposesNothing) {
    GameTestEnv env;
    auto garden = env.scene(Constants::GARDEN);
    ASSERT_NE(garden, nullptr) << "the garden scene is not packaged";
    Node* before = env.tree().get_current_scene();
    LogLines log;
    // The name picks the character, and this one matches none. The garden itself loads, so the
    // refusal comes from the name, and it has to fall before the current scene is replaced.
    env.master().set_tree_world("toaster_button", garden, 272, 536);
    env.frame();
    EXPECT_EQ(env.tree().get_current_scene(), before);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace game
