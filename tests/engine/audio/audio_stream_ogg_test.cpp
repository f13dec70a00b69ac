// Ogg Vorbis sounds: decoded as they play, one decoder per voice over shared bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio_test_support.hpp"
#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/audio/audio_stream_playback.hpp"

namespace eg {
namespace {

const std::string MONO = std::string(EG_FIXTURES_DIR) + "/audio/tone_mono_22050.ogg";
const std::string STEREO = std::string(EG_FIXTURES_DIR) + "/audio/tone_stereo_48000.ogg";
// 4 s in two audio pages, so that a copy cut off in the second still has the first.
const std::string LONG = std::string(EG_FIXTURES_DIR) + "/audio/tone_mono_22050_long.ogg";
// Found by fuzzing: a comment count that needs more bytes than the packet has, and a comment
// length cut off by the end of the packet.
const std::string COUNT_PAST_PACKET = std::string(EG_FIXTURES_DIR) + "/audio/comment_count_past_packet.ogg";
const std::string LENGTH_CUT_SHORT = std::string(EG_FIXTURES_DIR) + "/audio/comment_length_cut_short.ogg";
// Found by fuzzing: a damaged file in which a seek lands past the frame it decodes.
const std::string SEEK_PAST_FRAME = std::string(EG_FIXTURES_DIR) + "/audio/seek_past_frame.ogg";

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<float> read_all(AudioStreamPlayback& p, int limit) {
    std::vector<float> out(static_cast<size_t>(limit) * 2);
    int got = p.read(out.data(), limit);
    out.resize(static_cast<size_t>(got) * 2);
    return out;
}

// Upward zero crossings per second of one channel.
double frequency(const std::vector<float>& stereo, int channel, int rate) {
    int crossings = 0;
    for (size_t i = 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
    return crossings * static_cast<double>(rate) / (static_cast<double>(stereo.size()) / 2);
}

TEST(AudioStreamOggVorbis, DecodesTheFixtures) {
    auto mono = AudioStreamOggVorbis::load_from_file(MONO, "mono.ogg");
    auto stereo = AudioStreamOggVorbis::load_from_file(STEREO, "stereo.ogg");
    ASSERT_TRUE(mono && stereo);
    EXPECT_EQ(mono->get_channels(), 1);
    EXPECT_EQ(mono->get_mix_rate(), 22050);
    EXPECT_NEAR(mono->get_length(), 0.5, 0.01);
    EXPECT_EQ(stereo->get_channels(), 2);
    EXPECT_NEAR(stereo->get_length(), 1.0, 0.01);

    auto samples = read_all(*stereo->instantiate_playback(), 100000);
    EXPECT_EQ(static_cast<int64_t>(samples.size() / 2), stereo->get_frame_count());
    EXPECT_NEAR(frequency(samples, 0, 48000), 440.0, 5.0);
    EXPECT_NEAR(frequency(samples, 1, 48000), 660.0, 5.0);

    auto mono_samples = read_all(*mono->instantiate_playback(), 100000);
    ASSERT_GT(mono_samples.size(), 1000u);
    for (size_t i = 0; i < mono_samples.size(); i += 2) ASSERT_EQ(mono_samples[i], mono_samples[i + 1]);
    EXPECT_NEAR(frequency(mono_samples, 0, 22050), 440.0, 5.0);
}

TEST(AudioStreamOggVorbis, EachReaderDecodesOnItsOwn) {
    auto stream = AudioStreamOggVorbis::load_from_file(STEREO, "stereo.ogg");
    ASSERT_TRUE(stream);
    auto a = stream->instantiate_playback();
    auto b = stream->instantiate_playback();
    std::vector<float> skip(2000 * 2);
    a->read(skip.data(), 2000);
    std::vector<float> from_a(100 * 2), from_b(100 * 2), fresh(2100 * 2);
    a->read(from_a.data(), 100);
    b->read(from_b.data(), 100);
    stream->instantiate_playback()->read(fresh.data(), 2100);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FLOAT_EQ(from_a[static_cast<size_t>(i)], fresh[4000 + static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(from_b[static_cast<size_t>(i)], fresh[static_cast<size_t>(i)]);
    }
}

TEST(AudioStreamOggVorbis, LoopsSeamlesslyAndSeeksExactly) {
    auto stream = AudioStreamOggVorbis::load_from_file(MONO, "mono.ogg");
    ASSERT_TRUE(stream);
    int64_t n = stream->get_frame_count();
    auto once = read_all(*stream->instantiate_playback(), static_cast<int>(n));
    stream->set_loop(true);
    auto looped = read_all(*stream->instantiate_playback(), static_cast<int>(n * 2 + 10));
    ASSERT_EQ(looped.size(), static_cast<size_t>(n * 2 + 10) * 2);
    for (size_t i = 0; i < once.size(); ++i) ASSERT_FLOAT_EQ(looped[once.size() + i], once[i]) << i;

    auto seeking = stream->instantiate_playback();
    seeking->seek(0.25);
    EXPECT_EQ(seeking->get_position_frames(), 5513);
    std::vector<float> at(4);
    seeking->read(at.data(), 2);
    EXPECT_FLOAT_EQ(at[0], once[5513 * 2]);
    EXPECT_FLOAT_EQ(at[2], once[5514 * 2]);
}

TEST(AudioStreamOggVorbis, UndecodableBytesGiveNoSoundAndOneErrorNamingThePath) {
    auto bytes = std::vector<uint8_t>(500, 7);
    test::LogCapture log;
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_memory(bytes, "assets/Audio/noise.ogg"));
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_file("/nonexistent/x.ogg", "assets/Audio/none.ogg"));
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("assets/Audio/noise.ogg"), std::string::npos);
    EXPECT_NE(log.errors[1].find("assets/Audio/none.ogg"), std::string::npos);
}

// The decoder allocates and fills whatever the comment header's lengths claim, up to gigabytes:
// lengths past the end of their packet mark a damaged file.
TEST(AudioStreamOggVorbis, CommentLengthsPastTheirPacketAreRefused) {
    std::vector<uint8_t> vendor_past = file_bytes(MONO);
    const std::string marker = "\x03vorbis";
    auto at = std::search(vendor_past.begin() + 1, vendor_past.end(), marker.begin(), marker.end());
    ASSERT_NE(at, vendor_past.end());
    at[9] = 0x10;  // vendor length 1 MiB, in a packet of a few dozen bytes
    ASSERT_TRUE(AudioStreamOggVorbis::load_from_memory(file_bytes(MONO), "mono.ogg"));

    test::LogCapture log;
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_memory(vendor_past, "assets/Audio/vendor.ogg"));
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_file(COUNT_PAST_PACKET, "assets/Audio/count.ogg"));
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_file(LENGTH_CUT_SHORT, "assets/Audio/cut.ogg"));
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[0].find("assets/Audio/vendor.ogg"), std::string::npos);
    EXPECT_NE(log.errors[1].find("assets/Audio/count.ogg"), std::string::npos);
    EXPECT_NE(log.errors[2].find("assets/Audio/cut.ogg"), std::string::npos);
}

// Found by fuzzing: a rate past INT_MAX turned into a negative mix rate.
TEST(AudioStreamOggVorbis, RatesNoSoundToolWritesAreRefused) {
    for (uint32_t rate : {384001u, 0x80000000u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> bytes = file_bytes(MONO);
        for (int i = 0; i < 4; ++i) bytes[40 + i] = static_cast<uint8_t>(rate >> (8 * i));  // in the first page
        test::LogCapture log;
        EXPECT_FALSE(AudioStreamOggVorbis::load_from_memory(bytes, "assets/Audio/rate.ogg")) << rate;
        ASSERT_EQ(log.errors.size(), 1u) << rate;
        EXPECT_NE(log.errors[0].find("Hz cannot be played"), std::string::npos) << log.errors[0];
    }
}

// Found by fuzzing: set-up headers whose codebooks claim millions of entries, which the decoder
// would allocate and expand (up to 206 MB and a second for a 7 KB file). Each is refused with
// one error line that says why in words.
TEST(AudioStreamOggVorbis, DamagedSetUpHeadersAreRefusedWithOneLine) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(EG_FIXTURES_DIR) + "/audio/damaged")) {
        ++files;
        const std::string name = entry.path().filename().string();
        test::LogCapture log;
        EXPECT_FALSE(AudioStreamOggVorbis::load_from_memory(file_bytes(entry.path().string()), "assets/Audio/" + name))
            << name;
        ASSERT_EQ(log.errors.size(), 1u) << name;
        EXPECT_TRUE(log.warnings.empty()) << name;
        EXPECT_NE(log.errors[0].find("'assets/Audio/" + name + "': "), std::string::npos) << log.errors[0];
    }
    EXPECT_GE(files, 10);
    test::LogCapture log;
    const std::string damaged = std::string(EG_FIXTURES_DIR) + "/audio/damaged/codebooks_195_mb.ogg";
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_file(damaged, "big.ogg"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("more memory than a sound may take"), std::string::npos) << log.errors[0];
}

// A copy cut off midway plays up to its last whole page, and says so once.
TEST(AudioStreamOggVorbis, ACutOffFilePlaysWhatItHasWithOneWarning) {
    const std::vector<uint8_t> whole = file_bytes(LONG);
    {
        test::LogCapture log;
        auto stream = AudioStreamOggVorbis::load_from_memory(whole, "whole.ogg");
        ASSERT_TRUE(stream);
        EXPECT_NEAR(stream->get_length(), 4.0, 0.01);
        EXPECT_TRUE(log.warnings.empty() && log.errors.empty());
    }
    const std::string page = "OggS";
    const auto last_page = std::find_end(whole.begin(), whole.end(), page.begin(), page.end()) - whole.begin();
    // Without the last page 3.7 s are left; a last page short of its final byte still says 4 s.
    for (auto cut : {last_page, last_page + 40, static_cast<std::ptrdiff_t>(whole.size()) - 1}) {
        const std::string seconds = cut + 1 == static_cast<std::ptrdiff_t>(whole.size()) ? "4.0" : "3.7";
        std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
        test::LogCapture log;
        auto stream = AudioStreamOggVorbis::load_from_memory(part, "assets/Audio/cut.ogg");
        ASSERT_TRUE(stream) << cut;
        EXPECT_TRUE(log.errors.empty()) << log.errors[0];
        ASSERT_EQ(log.warnings.size(), 1u) << cut;
        EXPECT_NE(log.warnings[0].find("'assets/Audio/cut.ogg' is cut short: only its first " + seconds + " s play"),
                  std::string::npos)
            << log.warnings[0];
        auto samples = read_all(*stream->instantiate_playback(), 200000);
        EXPECT_EQ(static_cast<int64_t>(samples.size() / 2), stream->get_frame_count()) << cut;
        EXPECT_NEAR(frequency(samples, 0, 22050), 440.0, 5.0);
    }
}

TEST(AudioStreamOggVorbis, ReadsOfADamagedFileStayInTheirBuffer) {
    auto stream = AudioStreamOggVorbis::load_from_file(SEEK_PAST_FRAME, "damaged.ogg");
    ASSERT_TRUE(stream);
    auto playback = stream->instantiate_playback();
    ASSERT_TRUE(playback);
    constexpr int BLOCK = 512;
    constexpr float GUARD = 12345.0f;
    std::vector<float> buffer(BLOCK * 2 + 64, GUARD);
    auto read_blocks = [&] {
        for (int i = 0; i < 8; ++i) {
            int got = playback->read(buffer.data(), BLOCK);
            ASSERT_GE(got, 0);
            ASSERT_LE(got, BLOCK);
            for (size_t g = BLOCK * 2; g < buffer.size(); ++g) ASSERT_EQ(buffer[g], GUARD) << "block " << i;
            if (got < BLOCK) return;
        }
    };
    read_blocks();
    playback->seek(stream->get_length() * 10 / 15);
    read_blocks();
    stream->set_loop(true);
    stream->set_loop_offset(stream->get_length() * 5 / 15);
    playback->seek(stream->get_length());
    read_blocks();
}

}  // namespace
}  // namespace eg
