// The mixer on the headless driver: what plays, for how long, how loud, and when it ends.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.hpp"
#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/scene/project_settings.hpp"

namespace eg {
namespace {

using test::constant_sound;
using test::HeadlessAudio;

// Plays generated or fixture sounds on an AudioServer and moves it on by whole 1/60 s frames with
// run(), so no test waits on the wall clock. What was mixed is then read back from three places:
// the captured samples, the voice's position, and its VoiceRecord, which can still be looked up
// after the voice has ended. Calls such as stop and set_paused shape the output of the frames run
// after them, so the tests run at least one more frame before looking at the samples.
constexpr int RATE = 48000;
// 48000 / 60 = 800 with no remainder, so lengths given in whole frames can be compared exactly.
constexpr int FRAME = RATE / 60;  // mixed per frame of 1/60 s

TEST(AudioServer, HeadlessMixesExactlyTheFramesOfEachFrame) {
    HeadlessAudio audio;
    audio.run(60);
    EXPECT_EQ(audio.driver->get_frames_mixed(), RATE);
    EXPECT_DOUBLE_EQ(audio.server->get_time(), 1.0);
    HeadlessAudio cd_rate(44100);
    cd_rate.run(7);
    // 44100 / 60 = 735 is whole as well, so seven frames mix 5145.
    EXPECT_EQ(cd_rate.driver->get_frames_mixed(), 7 * 735);
}

TEST(AudioServer, ASoundPlaysToItsEndAndThenReportsFinished) {
    HeadlessAudio audio;
    int finished = 0;
    VoiceId id = audio.server->play(constant_sound(0.1), {}, 0.0, [&] { ++finished; });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio.server->is_playing(id));
    audio.run(3);
    // Three frames are 2400 samples, which is 0.05 s at 48000 Hz; the next three reach the sound's
    // 4800th and last sample, and the callback has to come in that same run, not one frame later.
    EXPECT_DOUBLE_EQ(audio.server->get_position(id), 0.05);
    audio.run(3);  // exactly 0.1 s in all
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio.server->is_playing(id));
    const VoiceRecord* r = audio.server->find_voice_record(id);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ended && r->finished);
    EXPECT_EQ(r->frames_mixed, static_cast<uint64_t>(RATE / 10));
    EXPECT_NEAR(r->peak, 0.5f, 1e-6f);
    EXPECT_NEAR(r->rms, 0.5, 0.01);  // the fade-in costs a little
    EXPECT_EQ(audio.server->get_position(id), 0.0);  // gone
    // More frames after the end show that the callback is not repeated.
    audio.run(10);
    EXPECT_EQ(finished, 1);
}

TEST(AudioServer, TwoVoicesOverlapAndAdd) {
    HeadlessAudio audio;
    audio.server->play(constant_sound(0.5, 0.25f), {});
    audio.run(1);
    audio.server->play(constant_sound(0.5, 0.25f), {});
    audio.run(2);
    auto left = audio.left();
    // Looks at samples 400 and 1200, the middle of the first and second frame. The second voice
    // starts at sample 800, so by the middle of its frame its fade-in is over and the sum is the
    // full 0.25 + 0.25.
    EXPECT_NEAR(left[FRAME / 2], 0.25f, 1e-6f);
    EXPECT_NEAR(left[FRAME + FRAME / 2], 0.5f, 1e-6f);
    EXPECT_EQ(audio.server->get_playing_count(), 2);
}

TEST(AudioServer, ALoopHasNoGapAtItsSeamAndNeverFinishes) {
    HeadlessAudio audio;
    // A ramp 0..1 over 1000 frames: any gap or repeat at the seam shows in the differences.
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    auto sound = AudioStreamWAV::from_samples(ramp, 1, RATE);
    sound->set_loop(true);
    int finished = 0;
    VoiceId id = audio.server->play(sound, {}, 0.0, [&] { ++finished; });
    audio.run(30);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(audio.server->is_playing(id));
    auto left = audio.left();
    // Starts two turns in, well past the fade-in, which would scale the ramp. Sound and mixer
    // share one rate, so output sample i is ramp sample i % 1000: 2999 gives 0.999 and 3000 gives
    // 0 again.
    for (size_t i = 2000; i < left.size(); ++i) {
        float expected = ramp[i % ramp.size()];
        ASSERT_FLOAT_EQ(left[i], expected) << "frame " << i;
    }
    double position = audio.server->get_position(id);
    // 30 * 800 = 24000 samples are 24 whole turns, so the expected position is 0: it is counted
    // within the loop, not from the start of playing.
    EXPECT_NEAR(position, (30 * FRAME % 1000) / static_cast<double>(RATE), 1e-9);
}

TEST(AudioServer, AnOggLoopFollowsTheMarkSetWhilePlaying) {
    HeadlessAudio audio;
    auto sound = AudioStreamOggVorbis::load_from_file(std::string(EG_FIXTURES_DIR) + "/audio/tone_stereo_48000.ogg", "s.ogg");
    ASSERT_TRUE(sound);
    int finished = 0;
    VoiceId id = audio.server->play(sound, {}, 0.0, [&] { ++finished; });
    // Half a second, while the fixture lasts about one: the mark has to be set before the voice
    // reaches its end.
    audio.run(30);
    sound->set_loop(true);  // the mark on the shared sound reaches the playing voice
    audio.run(120);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(audio.server->is_playing(id));
    // Still sounding in the third second.
    auto left = audio.left();
    float peak = 0.0f;
    // A tenth of a second from 2.0 s on, long enough for many cycles of the tone, so the peak is
    // found wherever the loop happens to stand.
    for (size_t i = 2 * RATE; i < 2 * RATE + 4800; ++i) peak = std::max(peak, std::fabs(left[i]));
    EXPECT_GT(peak, 0.4f);
}

TEST(AudioServer, PitchChangesTheLength) {
    struct Case {
        double pitch;
        int sound_rate;
        double seconds;  // how long it should play
    };
    // The length is 0.5 s divided by the pitch, whatever the sound's own rate. In the last case
    // the voice steps through 96000 / 48000 * 2 = 4 source frames per mixed one, so 48000 source
    // frames last 12000 mixed ones, or 0.25 s.
    for (Case c : {Case{2.0, RATE, 0.25}, Case{0.5, RATE, 1.0}, Case{1.0, 24000, 0.5}, Case{2.0, 96000, 0.25}}) {
        HeadlessAudio audio;
        VoiceParams params;
        params.pitch_scale = c.pitch;
        int finished_at = -1;
        int frame = 0;
        audio.server->play(constant_sound(0.5, 0.5f, c.sound_rate), params, 0.0, [&] { finished_at = frame; });
        // The counter goes up after run(), so the callback sees the number of the frame being
        // mixed: 0.25 s ends in frame 15. The limit of 90 keeps a voice that never ends from
        // hanging the test.
        for (frame = 1; frame <= 90 && finished_at < 0; ++frame) audio.run(1);
        EXPECT_EQ(finished_at, static_cast<int>(std::ceil(c.seconds * 60))) << c.pitch << " " << c.sound_rate;
        const VoiceRecord& r = audio.server->get_voice_log().back();
        EXPECT_NEAR(static_cast<double>(r.frames_mixed), c.seconds * RATE, 2.0) << c.pitch << " " << c.sound_rate;
        EXPECT_DOUBLE_EQ(r.pitch_scale, c.pitch);
    }
}

TEST(AudioServer, ASoundAtHalfTheCdRateKeepsItsPitchAndLength) {
    // Speech is packaged at its voice's 22.05 kHz: a 441 Hz tone must stay 441 Hz when mixed.
    constexpr int SOUND_RATE = 22050;
    std::vector<float> tone(SOUND_RATE);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 441.0 * static_cast<double>(i) / SOUND_RATE));
    HeadlessAudio audio;
    audio.server->play(AudioStreamWAV::from_samples(tone, 1, SOUND_RATE), VoiceParams{}, 0.0, nullptr);
    // 70 frames are about 1.17 s, enough for the one-second tone to end and its record to be
    // complete.
    audio.run(70);
    EXPECT_NEAR(static_cast<double>(audio.server->get_voice_log().back().frames_mixed), RATE, 2.0);  // its second
    const std::vector<float> left = audio.left();
    // Rising zero crossings over the middle half second.
    int rising = 0;
    // Counts samples 12000 to 36000, away from the fades at both ends. Starting one later leaves
    // room for left[i - 1].
    for (size_t i = RATE / 4 + 1; i < RATE * 3 / 4; ++i) rising += left[i - 1] < 0.0f && left[i] >= 0.0f ? 1 : 0;
    // Half a second holds 220.5 cycles and the integer division gives 220; the tolerance of 1
    // covers either count. A tone played at the mixer's rate without conversion would give about
    // 480.
    EXPECT_NEAR(rising, 441 / 2, 1);
}

TEST(AudioServer, StopCutsOffWithinAFewMillisecondsAndNeverReportsFinished) {
    HeadlessAudio audio;
    int finished = 0;
    VoiceId id = audio.server->play(constant_sound(1.0), {}, 0.0, [&] { ++finished; });
    audio.run(3);
    audio.server->stop(id);
    // The voice counts as stopped at once, although its fade-out is still to be mixed by the next
    // run.
    EXPECT_FALSE(audio.server->is_playing(id));
    audio.run(3);
    EXPECT_EQ(finished, 0);
    const VoiceRecord* r = audio.server->find_voice_record(id);
    ASSERT_TRUE(r && r->ended);
    EXPECT_FALSE(r->finished);
    // The most a stopped voice may use: the 2400 samples before the stop, the fade-out, and one
    // mix block of slack.
    EXPECT_LE(r->frames_mixed, static_cast<uint64_t>(3 * FRAME + RATE * RAMP_SECONDS + MIX_BLOCK_FRAMES));
    auto left = audio.left();
    EXPECT_EQ(left.back(), 0.0f);
    // The fade: no jump bigger than a ramp step.
    for (size_t i = 1; i < left.size(); ++i) ASSERT_LT(std::fabs(left[i] - left[i - 1]), 0.01f) << i;
}

TEST(AudioServer, AVoiceStoppedBeforeItIsMixedIsNeverHeard) {
    HeadlessAudio audio;
    VoiceId id = audio.server->play(constant_sound(1.0), {});
    audio.server->stop(id);
    audio.run(2);
    // With nothing heard yet there is nothing to fade, so the voice ends without a single sample
    // being read.
    EXPECT_EQ(audio.server->find_voice_record(id)->frames_mixed, 0u);
    for (float s : audio.left()) ASSERT_EQ(s, 0.0f);
}

TEST(AudioServer, PauseHoldsThePositionAndResumeGoesOn) {
    HeadlessAudio audio;
    VoiceId id = audio.server->play(constant_sound(1.0), {});
    audio.run(6);
    audio.server->set_paused(id, true);
    // The voice keeps reading while it fades out, so the position is taken one frame later, once
    // it stands still. That is why it is expected near 0.1 s plus the ramp and not at 0.1 s.
    audio.run(1);
    double held = audio.server->get_position(id);
    audio.run(30);
    EXPECT_DOUBLE_EQ(audio.server->get_position(id), held);
    EXPECT_NEAR(held, 0.1 + RAMP_SECONDS, 0.006);
    EXPECT_EQ(audio.left().back(), 0.0f);
    audio.server->set_paused(id, false);
    audio.run(6);
    // Resuming goes on from the held position, and the fade-in counts as playing time: six frames
    // add exactly 0.1 s.
    EXPECT_NEAR(audio.server->get_position(id), held + 0.1, 1e-6);
    EXPECT_NEAR(audio.left().back(), 0.5f, 1e-6f);
}

// A sound whose readers count themselves, to see that an ended voice gives its decoder back.
class CountedSound : public AudioStream {
public:
    // The counter is kept by reference here and in the readers, so it must outlive them all.
    CountedSound(Ref<AudioStreamWAV> inner, int& live) : inner_(std::move(inner)), live_(live) {}
    // Wraps a new inner reader on every call, so the counter equals the number of readers now
    // alive. The reader passes everything else through, and the mixer hears the wrapped sound
    // unchanged.
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override {
        struct Reader : AudioStreamPlayback {
            std::unique_ptr<AudioStreamPlayback> inner;
            int& live;
            Reader(std::unique_ptr<AudioStreamPlayback> i, int& l) : inner(std::move(i)), live(l) { ++live; }
            ~Reader() override { --live; }
            int read(float* out, int frames) override { return inner->read(out, frames); }
            void seek(double seconds) override { inner->seek(seconds); }
            int64_t get_position_frames() const override { return inner->get_position_frames(); }
            int64_t get_length_frames() const override { return inner->get_length_frames(); }
            int64_t get_loop_start_frames() const override { return inner->get_loop_start_frames(); }
            int get_mix_rate() const override { return inner->get_mix_rate(); }
        };
        return std::make_unique<Reader>(inner_->instantiate_playback(), live_);
    }
    double get_length() const override { return inner_->get_length(); }
    int get_mix_rate() const override { return inner_->get_mix_rate(); }
    int get_channels() const override { return inner_->get_channels(); }

private:
    Ref<AudioStreamWAV> inner_;
    int& live_;
};

TEST(AudioServer, StoppingAPausedVoiceEndsItAndFreesItsSlotAndDecoder) {
    HeadlessAudio audio;
    int live = 0;
    auto loop = constant_sound(1.0);
    // The mark goes on the wrapped WAV, whose own reader does the reading. A looping voice never
    // reaches an end, so stop is what has to end it here.
    loop->set_loop(true);
    auto sound = std::make_shared<CountedSound>(loop, live);
    // More rounds than there are slots: a voice that never ended would run the mixer out of them.
    for (int round = 0; round < 2 * MAX_VOICES; ++round) {
        VoiceId id = audio.server->play(sound, {});
        ASSERT_NE(id, 0u) << "round " << round;
        audio.run(2);
        audio.server->set_paused(id, true);
        audio.run(2);  // faded out and standing still
        audio.server->stop(id);
        audio.run(1);
        const VoiceRecord* r = audio.server->find_voice_record(id);
        ASSERT_TRUE(r && r->ended) << "round " << round;
        EXPECT_FALSE(r->finished);
        // A record marked as ended is not enough: the count falls to 0 only when the reader itself
        // has been destroyed.
        ASSERT_EQ(live, 0) << "round " << round;
    }
    // Stopped and paused in the same frame, in either order: ends too.
    VoiceId a = audio.server->play(sound, {});
    VoiceId b = audio.server->play(sound, {});
    audio.run(2);
    audio.server->stop(a);
    audio.server->set_paused(a, true);
    audio.server->set_paused(b, true);
    audio.server->stop(b);
    audio.run(2);
    EXPECT_TRUE(audio.server->find_voice_record(a)->ended);
    EXPECT_TRUE(audio.server->find_voice_record(b)->ended);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(audio.server->get_playing_count(), 0);
}

TEST(AudioServer, PlayFromAPosition) {
    HeadlessAudio audio;
    int finished_at = -1;
    int frame = 0;
    VoiceId id = audio.server->play(constant_sound(1.0), {}, 0.75, [&] { finished_at = frame; });
    EXPECT_DOUBLE_EQ(audio.server->get_position(id), 0.75);
    for (frame = 1; frame <= 30 && finished_at < 0; ++frame) audio.run(1);
    // 0.25 s are left after the start at 0.75 s, which is 15 frames.
    EXPECT_EQ(finished_at, 15);
}

TEST(AudioServer, VolumesAndBusVolumesApply) {
    HeadlessAudio audio;
    ASSERT_EQ(audio.server->get_bus_count(), 4);
    EXPECT_EQ(audio.server->get_bus_send("SFX"), "Master");
    audio.server->set_bus_volume_db("SFX", -6.0);
    audio.server->set_bus_volume_db("Master", -6.0);
    VoiceParams sfx;
    sfx.bus = "SFX";
    sfx.volume_db = -6.0;
    VoiceId id = audio.server->play(constant_sound(1.0, 0.8f), sfx);
    audio.run(3);
    double g = std::pow(10.0, -6.0 / 20.0);
    // -6 dB is a factor of about 0.501, applied by the voice, by SFX and by Master in turn: 0.8 *
    // 0.501^3 is about 0.101. The peak in the record is taken before the buses, so it has the
    // factor once, about 0.401.
    EXPECT_NEAR(audio.left().back(), 0.8 * g * g * g, 1e-5);
    EXPECT_NEAR(audio.server->find_voice_record(id)->peak, 0.8 * g, 1e-5);  // the voice's own level

    audio.server->set_volume_db(id, 0.0);  // glides, without a jump
    audio.run(1);
    EXPECT_NEAR(audio.left().back(), 0.8 * g * g, 1e-5);
    auto left = audio.left();
    for (size_t i = 1; i < left.size(); ++i) ASSERT_LT(std::fabs(left[i] - left[i - 1]), 0.01f) << i;
}

TEST(AudioServer, BusLayoutFromADescription) {
    HeadlessAudio audio;
    test::LogCapture log;
    // A plain number is a volume in dB; a dictionary can give a volume and a send. Odd sends to a
    // bus listed after it, so it falls back to Master and causes the one warning.
    Dictionary layout{{"Master", -3.0},
                      {"Boot", Dictionary{{"volume_db", -10.0}}},
                      {"Quiet", Dictionary{{"volume_db", -20.0}, {"send", "Boot"}}},
                      {"Odd", Dictionary{{"send", "Later"}}},
                      {"Later", 0.0}};
    ASSERT_TRUE(audio.server->set_bus_layout(layout));
    EXPECT_EQ(audio.server->get_bus_count(), 5);
    EXPECT_EQ(audio.server->get_bus_index("Master"), 0);
    EXPECT_DOUBLE_EQ(audio.server->get_bus_volume_db("Master"), -3.0);
    EXPECT_EQ(audio.server->get_bus_send("Quiet"), "Boot");
    EXPECT_EQ(audio.server->get_bus_send("Odd"), "Master");  // a send must name an earlier bus
    EXPECT_EQ(log.warnings.size(), 1u);

    VoiceParams p;
    p.bus = "Quiet";
    audio.server->play(constant_sound(1.0, 1.0f), p);
    audio.run(2);
    // The levels add up along the sends Quiet, Boot, Master: -20 - 10 - 3 = -33 dB, a factor of
    // about 0.022.
    EXPECT_NEAR(audio.left().back(), std::pow(10.0, -33.0 / 20.0), 1e-5);

    // A description of the wrong type is refused as a whole and the five buses stay as they were.
    EXPECT_FALSE(audio.server->set_bus_layout(Variant(3)));
    EXPECT_EQ(audio.server->get_bus_count(), 5);
}

TEST(AudioServer, TakesItsBusesFromTheProjectSettings) {
    HeadlessAudio audio;
    ProjectSettings settings;
    ASSERT_TRUE(settings.load_text(R"({ "audio/buses": [ { "name": "Master" }, { "name": "SFX", "volume_db": -4.5 },
                                       { "name": "Boot" }, { "name": "Narration", "volume_db": 2 } ] })",
                                   "project.json"));
    test::LogCapture log;
    // Here the buses come as a list of dictionaries with names, not as a dictionary keyed by name;
    // the place in the list becomes the bus index, so Narration is 3.
    ASSERT_TRUE(audio.server->set_bus_layout(settings.get(ProjectSettings::AUDIO_BUSES)));
    EXPECT_TRUE(log.warnings.empty());
    ASSERT_EQ(audio.server->get_bus_count(), 4);
    EXPECT_EQ(audio.server->get_bus_name(3), "Narration");
    EXPECT_DOUBLE_EQ(audio.server->get_bus_volume_db("SFX"), -4.5);
    EXPECT_DOUBLE_EQ(audio.server->get_bus_volume_db("Narration"), 2.0);
    EXPECT_EQ(audio.server->get_bus_send("Narration"), "Master");
}

TEST(AudioServer, AnUnknownBusPlaysOnMasterWithOneWarning) {
    HeadlessAudio audio;
    test::LogCapture log;
    VoiceParams p;
    p.bus = "Nowhere";
    audio.server->play(constant_sound(0.2), p);
    audio.server->play(constant_sound(0.2), p);
    audio.run(2);
    EXPECT_EQ(log.warnings.size(), 1u);
    // Both voices sound at their full 0.5 and add up to 1.0; the second play on the same unknown
    // bus adds no warning.
    EXPECT_NEAR(audio.left().back(), 1.0f, 1e-6f);
}

TEST(AudioServer, PositionalGainAndBalance) {
    HeadlessAudio audio;
    VoiceParams p;
    p.attenuation = 0.5f;
    p.pan = 0.5f;  // to the right: the left side drops
    VoiceId id = audio.server->play(constant_sound(1.0, 1.0f), p);
    audio.run(2);
    const auto& c = audio.driver->get_captured();
    // The capture is interleaved, so its last two values are left and right. Attenuation halves
    // both sides and the pan halves the left once more: 0.25 and 0.5.
    EXPECT_NEAR(c[c.size() - 2], 0.25f, 1e-6f);
    EXPECT_NEAR(c[c.size() - 1], 0.5f, 1e-6f);
    audio.server->set_spatial(id, 0.0f, 0.0f);
    audio.run(1);
    EXPECT_EQ(audio.driver->get_captured().back(), 0.0f);
    EXPECT_TRUE(audio.server->is_playing(id));  // silent, still going
}

TEST(AudioServer, TooManyVoicesRefuseTheRestWithAWarning) {
    HeadlessAudio audio;
    auto sound = constant_sound(1.0, 0.001f);
    for (int i = 0; i < MAX_VOICES; ++i) ASSERT_NE(audio.server->play(sound, {}), 0u);
    // Capturing starts once the slots are full, so the one warning belongs to the refused voice,
    // whose id is 0.
    test::LogCapture log;
    EXPECT_EQ(audio.server->play(sound, {}), 0u);
    EXPECT_EQ(log.warnings.size(), 1u);
    // One frame more than the sound's second, so that the voices have ended.
    audio.run(61);
    EXPECT_NE(audio.server->play(sound, {}), 0u);  // ended voices free their slots
}

TEST(AudioServer, AStartedVoiceIsLoggedWithPathBusVolumeAndPitch) {
    HeadlessAudio audio;
    audio.run(3);
    VoiceParams p;
    p.bus = "Boot";
    p.volume_db = -15.0;
    p.pitch_scale = 1.5;
    audio.server->play(constant_sound(0.1, 0.5f, RATE, "assets/Audio/x.wav"), p);
    ASSERT_EQ(audio.server->get_voice_log().size(), 1u);
    const VoiceRecord& r = audio.server->get_voice_log().front();
    EXPECT_EQ(r.stream_path, "assets/Audio/x.wav");
    EXPECT_EQ(r.bus, "Boot");
    EXPECT_DOUBLE_EQ(r.volume_db, -15.0);
    EXPECT_DOUBLE_EQ(r.pitch_scale, 1.5);
    // Server time at the call to play: three frames of 1/60 s.
    EXPECT_DOUBLE_EQ(r.started_at, 0.05);
}

TEST(AudioServer, AFinishedCallbackMayStopAVoiceWhoseEndIsAlreadyQueued) {
    HeadlessAudio audio;
    int second_finished = 0;
    VoiceId second = 0;
    // Takes second by reference, because its id is known only after the next play. Both sounds
    // last three frames and end in the same mix, so this callback stops a voice whose own end is
    // waiting to be reported; the stop must still suppress that report.
    audio.server->play(constant_sound(0.05), {}, 0.0, [&] { audio.server->stop(second); });
    second = audio.server->play(constant_sound(0.05), {}, 0.0, [&] { ++second_finished; });
    audio.run(4);
    EXPECT_EQ(second_finished, 0);
}

}  // namespace
}  // namespace eg
