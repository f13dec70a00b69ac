// Player nodes in a scene tree on the headless mixer: a sound belongs to its node, stands
// still with it, and raises "finished" on the main thread, never for a loop or a freed player.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/audio_stream_player_2d.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/viewport.hpp"

namespace eg {
namespace {

using test::constant_sound;

// Drives audio players frame by frame through a scene tree and checks the mixer's voice log,
// playing count and captured samples, plus the "finished" signals. The fixture attaches a headless
// server to a tree, and its frame helper first runs the frame's work, mixing included, then an
// optional callback, then the end-of-frame flush that delivers signals and frees nodes. At 48000
// Hz one frame of 1/60 s mixes 800 sample frames, and the expected counts and positions follow
// from that. The closing lifetime test builds its own server and tree, to destroy them in either
// order.
constexpr int RATE = 48000;

// The tree owns the scene and, through it, the players, so the raw pointers and references used in
// the tests stay valid until the node concerned is removed or freed. The server and the tree are
// separate objects joined by attach, which is why a test can detach the mixer and keep the tree.
class PlayerTest : public ::testing::Test {
protected:
    test::HeadlessAudio audio;
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();
    Node* scene = nullptr;
    // 0.1 s at 48000 Hz is 4800 sample frames, which is six frames of 800. Tests that count frames
    // to the end of a tap depend on this length.
    Ref<AudioStreamWAV> tap = constant_sound(0.1, 0.5f, RATE, "assets/Audio/Effects/button tap.wav");

    // The server is attached before the scene is set, so a player entering the tree later finds a
    // mixer there.
    void SetUp() override {
        audio.server->attach(*tree);
        auto root = std::make_unique<Node>();
        root->set_name("Scene");
        // The pointer is taken before the move, since the tree owns the node afterwards and the
        // local unique_ptr is empty.
        scene = root.get();
        tree->set_current_scene(std::move(root));
    }
    // Runs after the test body has returned, when locals captured by reference in "finished"
    // handlers are already gone. The mixer is detached first and the tree destroyed second, while
    // the server still exists.
    void TearDown() override {
        audio.server->detach();
        tree.reset();
    }
    // One frame of 1/60 s; `during` runs in it, after the per-frame work, before the frees.
    void frame(const std::function<void()>& during = {}) {
        // The mix happens inside this call, so a sound started in the callback gets its first
        // samples in the next frame, while one started before the call is mixed at once.
        tree->process_frame(1.0 / 60.0);
        if (during) during();
        tree->flush_end_of_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Adds the player to the parent before giving it a stream and a bus, and leaves it silent
    // until the test calls play. The parent owns the result, so the returned reference ends with
    // the parent or with the player's removal.
    AudioStreamPlayer& player_on(Node& parent, const Ref<AudioStream>& stream, const std::string& bus = "Master") {
        auto& p = parent.add_new_child<AudioStreamPlayer>();
        p.set_owner(&parent);
        p.set_stream(stream);
        p.set_bus(bus);
        return p;
    }
    // Voices are logged in the order they started, so this is the latest one, whether it still
    // plays or has ended. At least one sound must have been started, because back() on an empty
    // log is undefined.
    const VoiceRecord& last_voice() const { return audio.server->get_voice_log().back(); }
};

// Both taps start after this frame's mix. The screen is freed in the flush of that same frame, so
// its voice ends with 0 sample frames mixed, while the tap on the scene gets its full 6 x 800 =
// 4800 in the following frames.
TEST_F(PlayerTest, ATapOnANodeFreedInTheSameFrameIsCutOffAndOnItsParentPlaysToItsEnd) {
    Node& screen = scene->add_new_child<Node>("screen");
    int on_screen_finished = 0, on_parent_finished = 0;
    frame([&] {
        AudioStreamPlayer& doomed = player_on(screen, tap, "SFX");
        doomed.finished.connect([&] { ++on_screen_finished; });
        doomed.play();
        AudioStreamPlayer& kept = player_on(*scene, tap, "SFX");
        kept.finished.connect([&] { ++on_parent_finished; });
        kept.play();
        screen.queue_free();
    });
    // Ten frames are more than the six a tap needs, so a late signal from the freed player would
    // show up too.
    frames(10);
    ASSERT_EQ(audio.server->get_voice_log().size(), 2u);
    const VoiceRecord& cut = audio.server->get_voice_log()[0];
    const VoiceRecord& whole = audio.server->get_voice_log()[1];
    EXPECT_TRUE(cut.ended);
    EXPECT_FALSE(cut.finished);
    EXPECT_EQ(cut.frames_mixed, 0u);
    EXPECT_TRUE(whole.finished);
    EXPECT_EQ(whole.frames_mixed, static_cast<uint64_t>(RATE / 10));
    EXPECT_EQ(on_screen_finished, 0);
    EXPECT_EQ(on_parent_finished, 1);
}

// The first tap starts after the mix of frame 1 and is mixed in frames 2 to 7. The second starts
// one frame later and is mixed in frames 3 to 8. Both therefore sound after frame 3, and they
// leave the scene one frame apart.
TEST_F(PlayerTest, TwoTapsMakeTwoPlayersThatOverlapAndGoOneByOne) {
    std::vector<std::string> gone;
    auto one_shot = [&](const std::string& name) {
        AudioStreamPlayer& p = player_on(*scene, tap, "SFX");
        p.set_name(name);
        // The handler outlives this lambda call, so it captures the pointer and the name by value;
        // the test's own locals may be captured by reference.
        AudioStreamPlayer* self = &p;
        p.finished.connect([&, self, name] {  // the one-shot pattern: out of the parent at once, freed later
            gone.push_back(name);
            std::shared_ptr<Node> detached = scene->remove_child(*self);
            // The handler runs while the player is raising its signal, so the player must not be
            // destroyed here. The empty deferred call holds it until the queue lets go of it. A
            // shared_ptr is used because it keeps the lambda copyable, which a captured unique_ptr
            // would not.
            tree->call_deferred([detached] {});
        });
        p.play();
    };
    frame([&] { one_shot("first"); });
    frame([&] { one_shot("second"); });
    frame();
    EXPECT_EQ(audio.server->get_playing_count(), 2);
    frames(4);  // the first ends in the 7th frame's mix
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_EQ(scene->get_child_count(), 1);
    frame();
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(scene->get_child_count(), 0);
    EXPECT_EQ(audio.server->get_playing_count(), 0);
}

// The tap starts before the first frame, so the sixth mix completes it: five frames give 4000 of
// its 4800 sample frames. The handler records whether the deferred call had already run, which
// fixes the order within the flush.
TEST_F(PlayerTest, FinishedArrivesAtTheEndOfTheFrameAfterTheDeferredCalls) {
    AudioStreamPlayer& p = player_on(*scene, tap);
    bool deferred_ran = false;
    std::vector<bool> seen;
    p.finished.connect([&] { seen.push_back(deferred_ran); });
    p.play();
    frames(5);
    EXPECT_TRUE(seen.empty());
    frame([&] {
        EXPECT_TRUE(seen.empty());  // mixed to its end already, not yet delivered
        tree->call_deferred([&] { deferred_ran = true; });
    });
    EXPECT_EQ(seen, std::vector<bool>{true});
}

// The loop is 0.05 s, or 2400 sample frames, so 120 frames play it 40 times over. The voice counts
// everything mixed, 120 x 800 = 96000, and does not start again at each pass.
TEST_F(PlayerTest, ALoopingSoundNeverRaisesFinished) {
    auto loop = constant_sound(0.05);
    loop->set_loop(true);
    AudioStreamPlayer& p = player_on(*scene, loop);
    int finished = 0;
    p.finished.connect([&] { ++finished; });
    p.play();
    frames(120);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(p.is_playing());
    EXPECT_EQ(last_voice().frames_mixed, static_cast<uint64_t>(2 * RATE));
}

TEST_F(PlayerTest, FinishedIsNeverRaisedForAPlayerFreedBeforeItsEndIsDelivered) {
    // Two sounds end in the same mix; the first one's handler destroys the second player at once.
    AudioStreamPlayer& a = player_on(*scene, tap);
    AudioStreamPlayer& b = player_on(*scene, tap);
    int b_finished = 0;
    AudioStreamPlayer* b_ptr = &b;
    // Resetting the returned pointer destroys the second player on the spot, while its own end
    // from the same mix is still waiting to be delivered. Delivery therefore has to cope with a
    // player that vanished in between.
    a.finished.connect([&, b_ptr] { scene->remove_child(*b_ptr).reset(); });
    b.finished.connect([&] { ++b_finished; });
    a.play();
    b.play();
    frames(10);
    EXPECT_EQ(b_finished, 0);
    // The first player is still a child, since its handler removed the other one and not itself.
    EXPECT_EQ(scene->get_child_count(), 1);

    // And a player freed while it plays stops at once, with no "finished" later.
    AudioStreamPlayer& c = player_on(*scene, constant_sound(0.2));
    int c_finished = 0;
    c.finished.connect([&] { ++c_finished; });
    c.play();
    frames(2);
    c.queue_free();  // gone at the end of the next frame
    frames(20);
    EXPECT_EQ(c_finished, 0);
    EXPECT_FALSE(last_voice().finished);
    // Two frames were mixed before the free was queued and a third before it took effect, so 3 x
    // 800 = 2400 sample frames are expected at most, with 512 more as allowance. The whole sound
    // would be 9600.
    EXPECT_LE(last_voice().frames_mixed, static_cast<uint64_t>(3 * RATE / 60 + 512));
}

TEST_F(PlayerTest, APlayerThatLeavesTheTreeStopsAtOnce) {
    AudioStreamPlayer& p = player_on(*scene, constant_sound(1.0));
    p.play();
    frames(2);
    // Keeping the returned owner alive keeps the reference to the player valid, so the checks
    // below concern leaving the tree and not destruction.
    std::unique_ptr<Node> out = scene->remove_child(p);
    EXPECT_FALSE(p.is_playing());
    frames(2);
    EXPECT_TRUE(last_voice().ended);
    EXPECT_EQ(audio.server->get_playing_count(), 0);
}

// The players inherit their behaviour from the parents, one pausable and one that always
// processes. A held player still counts as playing; its position stands still and goes on from the
// same point afterwards.
TEST_F(PlayerTest, APausedTreeHoldsPausablePlayersAndResumesThem) {
    Node& world = scene->add_new_child<Node>("world");
    world.set_process_mode(ProcessMode::Pausable);
    Node& screen = scene->add_new_child<Node>("screen");
    screen.set_process_mode(ProcessMode::Always);
    AudioStreamPlayer& steps = player_on(world, constant_sound(2.0));
    AudioStreamPlayer& music = player_on(screen, constant_sound(2.0));
    steps.play();
    music.play();
    frames(6);
    tree->set_pause(true);
    frames(2);  // the hold fades within the first of these
    // Read after the fade, because the position may still move while the hold takes effect.
    double held = steps.get_playback_position();
    frames(30);
    EXPECT_DOUBLE_EQ(steps.get_playback_position(), held);
    EXPECT_TRUE(steps.is_playing());
    // The music ran through all 6 + 2 + 30 = 38 frames, the paused ones included.
    EXPECT_NEAR(music.get_playback_position(), 38.0 / 60.0, 1e-6);
    tree->set_pause(false);
    frames(6);
    EXPECT_NEAR(steps.get_playback_position(), held + 0.1, 1e-6);
}

// Starting at 0.5 s and running six frames of 1/60 s gives position 0.6. As with a tree pause, the
// held position is read a few frames after the pause and then compared with a later one.
TEST_F(PlayerTest, StreamPausedPlayFromAndStreamChanges) {
    AudioStreamPlayer& p = player_on(*scene, constant_sound(1.0));
    p.play(0.5);
    frames(6);
    EXPECT_NEAR(p.get_playback_position(), 0.6, 1e-6);
    p.set_stream_paused(true);
    frames(3);
    double held = p.get_playback_position();
    frames(3);
    EXPECT_DOUBLE_EQ(p.get_playback_position(), held);
    p.set_stream_paused(false);
    p.set_stream(constant_sound(1.0));  // a new sound stops the old one
    EXPECT_FALSE(p.is_playing());
    EXPECT_EQ(p.get_playback_position(), 0.0);
}

// A play call made outside the tree is remembered and carried out on entering, as autoplay is. No
// voice is logged before that point.
TEST_F(PlayerTest, PlayOutsideTheTreeAndAutoplayStartOnEntering) {
    auto waiting = std::make_unique<AudioStreamPlayer>();
    waiting->set_stream(tap);
    waiting->play();
    auto automatic = std::make_unique<AudioStreamPlayer>();
    automatic->set_stream(tap);
    automatic->set_autoplay(true);
    EXPECT_TRUE(audio.server->get_voice_log().empty());
    scene->add_child(std::move(waiting));
    scene->add_child(std::move(automatic));
    EXPECT_EQ(audio.server->get_voice_log().size(), 2u);
    EXPECT_EQ(audio.server->get_playing_count(), 2);
}

TEST_F(PlayerTest, PositionalPlayerFollowsDistanceAndDirectionFromTheCamera) {
    Viewport viewport;  // 375 x 812
    // The service is a pointer to a local of this test, so it is cleared again on the last line;
    // the tree lives on until TearDown.
    tree->set_service<Viewport>(&viewport);
    auto& camera = scene->add_new_child<Camera2D>("camera");
    camera.set_position(Vector2(272, 400));
    camera.make_current();

    // At level 1.0 the captured samples equal the gains themselves, and the loop keeps the sound
    // going through every step of the test.
    auto loop = constant_sound(0.5, 1.0f);
    loop->set_loop(true);
    auto& dove = scene->add_new_child<AudioStreamPlayer2D>("wings");
    dove.set_stream(loop);
    dove.set_max_distance(250.0);
    dove.set_panning_strength(3.0);
    dove.set_position(Vector2(272 + 30, 400 + 40));  // 50 px away, to the right
    dove.play();
    frames(2);
    // The distance is 50 of 250, so attenuation is 1 - 50/250 = 0.8. Pan is 30/375 x 3 = 0.24,
    // which lowers the left side to 0.8 x 0.76 = 0.608 and leaves the right side at 0.8.
    auto [attenuation, pan] = dove.compute_spatial();
    EXPECT_NEAR(attenuation, 0.8f, 1e-5f);
    EXPECT_NEAR(pan, 30.0f / 375.0f * 3.0f, 1e-5f);
    const auto& out = audio.driver->get_captured();
    EXPECT_NEAR(out[out.size() - 1], 0.8f, 1e-5f);               // right
    EXPECT_NEAR(out[out.size() - 2], 0.8f * (1.0f - pan), 1e-5f);  // left, quieter

    dove.set_position(Vector2(272, 400 + 251));  // beyond its distance: silent, still playing
    frames(2);
    EXPECT_EQ(audio.driver->get_captured().back(), 0.0f);
    EXPECT_TRUE(dove.is_playing());

    {
        test::LogCapture log;  // a distance of 0 would make it silent everywhere: refused
        dove.set_max_distance(0.0);
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_DOUBLE_EQ(dove.get_max_distance(), 250.0);
    }
    camera.set_position(Vector2(272, 600));  // the listener moves with the camera
    frames(2);
    // The dove stayed at y = 651 and the camera is now at y = 600, so the distance is 51 and the
    // gain 1 - 51/250 = 0.796.
    EXPECT_NEAR(audio.driver->get_captured().back(), 1.0f - 51.0f / 250.0f, 1e-4f);
    tree->set_service<Viewport>(nullptr);
}

// Sets the properties by name through the generic object interface, as data-driven code would, and
// then reads them back through the typed getters, so a property bound to the wrong setter is
// caught.
TEST_F(PlayerTest, TheTypesAreRegisteredWithTheirProperties) {
    ClassDB& db = ClassDB::singleton();
    register_audio_types(db);
    for (const char* name : {"AudioStreamPlayer", "AudioStreamPlayer2D", "AudioStreamWAV", "AudioStreamOggVorbis"})
        EXPECT_TRUE(db.find(name)) << name;
    auto object = db.instantiate("AudioStreamPlayer2D");
    ASSERT_TRUE(object);
    EXPECT_TRUE(object->set("stream", Variant(std::static_pointer_cast<Resource>(tap))));
    EXPECT_TRUE(object->set("volume_db", -12.0));
    EXPECT_TRUE(object->set("bus", "SFX"));
    EXPECT_TRUE(object->set("max_distance", 250.0));
    EXPECT_TRUE(object->set("panning_strength", 3.0));
    auto* player = dynamic_cast<AudioStreamPlayer2D*>(object.get());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->get_stream(), tap);
    EXPECT_DOUBLE_EQ(player->get_volume_db(), -12.0);
    EXPECT_EQ(player->get_bus(), "SFX");
    EXPECT_DOUBLE_EQ(player->get_max_distance(), 250.0);
    EXPECT_EQ(object->get("playing").as_bool(), false);
    EXPECT_TRUE(object->find_signal("finished"));
    EXPECT_TRUE(object->has_method("play"));
}

TEST_F(PlayerTest, ASoundTheMixerRefusesEndsAtOnceSoItsOneShotPlayerGoes) {
    auto busy = constant_sound(10.0, 0.001f);
    // Takes up every voice with long, very quiet sounds, so that the next request is refused. A
    // play that succeeds returns a nonzero id.
    for (int i = 0; i < MAX_VOICES; ++i) ASSERT_NE(audio.server->play(busy, {}), 0u);
    test::LogCapture log;
    // The one-shot pattern: out of the parent at once when it ends, freed at the end of the frame.
    AudioStreamPlayer& refused = player_on(*scene, tap);
    int finished = 0;
    // The weak handle tests false once the node is destroyed, which shows that the player was
    // really freed and not merely detached.
    WeakHandle<Node> gone(&refused);
    AudioStreamPlayer* self = &refused;
    refused.finished.connect([&, self] {
        ++finished;
        std::shared_ptr<Node> detached = scene->remove_child(*self);
        tree->call_deferred([detached] {});
    });
    // The refused player gets no voice, yet "finished" still arrives in this frame's flush.
    // Without it a one-shot player would stay in the scene for good.
    frame([&] { refused.play(); });
    EXPECT_EQ(finished, 1);
    frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(scene->get_child_count(), 0);
    EXPECT_EQ(log.warnings.size(), 1u);

    // Stopped before the end of that frame, it raises nothing, as a stop never does.
    AudioStreamPlayer& stopped = player_on(*scene, tap);
    int stopped_finished = 0;
    stopped.finished.connect([&] { ++stopped_finished; });
    frame([&] {
        stopped.play();
        stopped.stop();
    });
    frames(2);
    EXPECT_EQ(stopped_finished, 0);
}

// Players must cope with a tree that has no mixer: one warning, and no playing state left behind.
// TearDown detaches again, so detach has to accept a second call.
TEST_F(PlayerTest, NoMixerInTheTreeWarnsAndPlaysNothing) {
    audio.server->detach();
    test::LogCapture log;
    AudioStreamPlayer& p = player_on(*scene, tap);
    p.play();
    EXPECT_FALSE(p.is_playing());
    EXPECT_EQ(log.warnings.size(), 1u);
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

// In the first block the tree goes while the mixer lives, in the second the mixer goes first. Each
// side must drop its link to the other, or the survivor would use a dangling pointer.
TEST(AudioServerLifetime, EitherTheTreeOrTheMixerMayGoFirst) {
    auto sound = test::constant_sound(1.0);
    {
        test::HeadlessAudio audio;
        auto tree = std::make_unique<SceneTree>();
        audio.server->attach(*tree);
        tree->get_root().add_new_child<AudioStreamPlayer>("p").set_stream(sound);
        tree->get_root().get_node_as<AudioStreamPlayer>("p")->play();
        tree.reset();  // the player stops; the server forgets the tree
        EXPECT_EQ(audio.server->get_playing_count(), 0);
    }
    {
        auto tree = std::make_unique<SceneTree>();
        auto audio = std::make_unique<test::HeadlessAudio>();
        audio->server->attach(*tree);
        auto& p = tree->get_root().add_new_child<AudioStreamPlayer>("p");
        p.set_stream(sound);
        p.play();
        audio.reset();  // the player is left without a mixer, and says so by not playing
        EXPECT_FALSE(p.is_playing());
        EXPECT_FALSE(tree->get_service<AudioServer>());
        // A frame must still run with a player in the tree and the mixer gone.
        tree->process_frame(1.0 / 60.0);
        tree.reset();
    }
}

}  // namespace
}  // namespace eg
