// WAV sounds: every sample encoding decodes to the same values; bad files give one error line.
#include <unistd.h>
#include <gtest/gtest.h>

#include <fstream>

#include "../storage/temp_dir.hpp"
#include "audio_test_support.hpp"
#include "engine/audio/audio_stream_playback.hpp"

namespace eg {
namespace {

using test::make_wav;
using test::WavFormat;

// Builds WAV files in memory, decodes them and compares samples, frame counts and log lines with
// what was written. A table of cases runs one parameterised test over each encoding, and the tests
// after it read through playbacks, loop from an offset and load broken, truncated or streamed
// files. Damage that leaves no usable sound must give a null stream and one error, while a cut
// data chunk still gives a sound and a warning.
struct FormatCase {
    const char* name;
    WavFormat format;
    float tolerance;
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

// Six samples divide evenly into mono and stereo, giving 6 or 3 frames. The tolerance follows the
// encoding: an 8-bit step is about 0.008 and the writer truncates, so 0.02 is allowed there, while
// the float formats have to match almost exactly.
TEST_P(WavFormats, DecodeToTheWrittenValues) {
    const FormatCase& c = GetParam();
    std::vector<double> values = {0.0, 0.5, -0.5, 0.25, -0.99, 0.75};
    auto stream = AudioStreamWAV::load_from_memory(make_wav(values, c.format), "x.wav");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->get_channels(), c.format.channels);
    EXPECT_EQ(stream->get_mix_rate(), c.format.rate);
    EXPECT_EQ(stream->get_frame_count(), static_cast<int64_t>(values.size()) / c.format.channels);
    ASSERT_EQ(stream->get_samples().size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(stream->get_samples()[i], values[i], c.tolerance) << i;
}

// The numbers in braces are tag, bits, channels and rate. The two extensible cases add the real
// format as a fifth, 1 for PCM and 3 for float, which the decoder has to take from the extended
// header.
INSTANTIATE_TEST_SUITE_P(
    AllEncodings, WavFormats,
    ::testing::Values(FormatCase{"pcm8", {1, 8, 1, 22050}, 0.02f}, FormatCase{"pcm16", {1, 16, 2, 44100}, 1e-4f},
                      FormatCase{"pcm24", {1, 24, 1, 48000}, 1e-6f}, FormatCase{"pcm32", {1, 32, 2, 8000}, 1e-6f},
                      FormatCase{"float32", {3, 32, 1, 48000}, 1e-7f}, FormatCase{"float64", {3, 64, 2, 96000}, 1e-7f},
                      FormatCase{"extensible16", {0xFFFE, 16, 2, 44100, 1}, 1e-4f},
                      FormatCase{"extensible_float", {0xFFFE, 32, 1, 44100, 3}, 1e-7f}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The playback writes stereo pairs whatever the source has, so 5 requested frames need 10 floats.
// It returns 3, the frames it really had, and then 0. The last sound frame fills out[4] and
// out[5].
TEST(AudioStreamWAV, MonoPlaysOnBothSidesAndEndsAtItsLength) {
    auto stream = AudioStreamWAV::from_samples({0.1f, 0.2f, 0.3f}, 1, 48000);
    auto playback = stream->instantiate_playback();
    float out[10] = {};
    EXPECT_EQ(playback->read(out, 5), 3);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], 0.1f);
    EXPECT_FLOAT_EQ(out[5], 0.3f);
    EXPECT_EQ(playback->read(out, 5), 0);
}

TEST(AudioStreamWAV, TheLoopMarkOnTheSharedSoundLoopsEveryReaderFromTheOffset) {
    auto stream = AudioStreamWAV::from_samples({0.0f, 0.1f, 0.2f, 0.3f}, 1, 10);
    // Both playbacks exist before the loop is switched on, so the test passes only if they consult
    // the shared sound while reading and not a copy made at the start.
    auto first = stream->instantiate_playback();
    auto second = stream->instantiate_playback();
    stream->set_loop(true);
    // The offset is in seconds: 0.2 s at a rate of 10 is frame 2. After frame 3 the reader goes
    // back there, hence 0.3 followed by 0.2.
    stream->set_loop_offset(0.2);  // frame 2
    float out[20] = {};
    ASSERT_EQ(first->read(out, 8), 8);
    const float expected[8] = {0.0f, 0.1f, 0.2f, 0.3f, 0.2f, 0.3f, 0.2f, 0.3f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
    EXPECT_EQ(second->read(out, 10), 10);
}

TEST(AudioStreamWAV, BadBytesGiveNoSoundAndOneErrorNamingThePath) {
    std::vector<uint8_t> good = make_wav({0.5, 0.5}, WavFormat{});
    std::vector<uint8_t> no_data(good.begin(), good.begin() + 44);  // RIFF, LIST and fmt only
    std::vector<uint8_t> adpcm = make_wav({0.5, 0.5}, WavFormat{2, 4, 1, 8000});
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'R', 'I', 'F', 'F'}, no_data, adpcm}) {
        // A new capture for each input keeps the counts apart, so each must log exactly one error
        // of its own.
        test::LogCapture log;
        EXPECT_FALSE(AudioStreamWAV::load_from_memory(bytes, "assets/Audio/bad.wav"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("assets/Audio/bad.wav"), std::string::npos) << log.errors[0];
    }
}

TEST(AudioStreamWAV, ACutOffDataChunkKeepsTheWholeFramesItHas) {
    std::vector<uint8_t> bytes = make_wav({0.5, 0.5, 0.5, 0.5}, WavFormat{1, 16, 2, 48000});
    // The data is 8 bytes, two stereo frames of 4. With 5 bytes left there is one whole frame and
    // a stray byte, which must be dropped.
    bytes.resize(bytes.size() - 3);  // half a frame and a byte gone
    test::LogCapture log;
    auto stream = AudioStreamWAV::load_from_memory(bytes, "assets/Audio/cut.wav");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->get_frame_count(), 1);
    EXPECT_TRUE(log.errors.empty());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("'assets/Audio/cut.wav' is cut short"), std::string::npos) << log.warnings[0];
}

// Tools that write as they record put "up to the end" (all ones) in the data chunk's length.
TEST(AudioStreamWAV, AStreamedDataChunkPlaysWholeWithoutAWarning) {
    std::vector<uint8_t> bytes = make_wav({0.5, 0.5, 0.5, 0.5}, WavFormat{});
    // The four length bytes sit directly before the 8 bytes of sample data at the end of the file.
    for (size_t i = bytes.size() - 8 - 4; i < bytes.size() - 8; ++i) bytes[i] = 0xFF;  // the data chunk's length
    test::LogCapture log;
    auto stream = AudioStreamWAV::load_from_memory(bytes, "streamed.wav");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->get_frame_count(), 4);
    // The message after << is evaluated only on failure, so the empty list is not indexed when the
    // check holds.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings[0];
}

TEST(AudioStreamWAV, LoadsFromAFileAndReportsAMissingOne) {
    const test::TempDir scratch("eg-tone");
    ASSERT_FALSE(scratch.path().empty());
    const std::string file = scratch.file("tone.wav");
    auto bytes = make_wav({0.5, -0.5}, WavFormat{});
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto stream = AudioStreamWAV::load_from_file(file, "assets/tone.wav");
    ASSERT_TRUE(stream);
    // The sound carries the second argument as its path, not the place on disk; the error for a
    // missing file names it too.
    EXPECT_EQ(stream->get_path(), "assets/tone.wav");

    test::LogCapture log;
    EXPECT_FALSE(AudioStreamWAV::load_from_file(file + ".missing", "assets/missing.wav"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("assets/missing.wav"), std::string::npos);
}

}  // namespace
}  // namespace eg
