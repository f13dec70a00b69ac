// The sound recording of headless runs: a 16-bit stereo WAV file whose header is whole after
// every write.
#include "engine/audio/wav_recorder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "../storage/temp_dir.hpp"

namespace eg {
namespace {

// Records a few stereo samples to a temporary file and reads the raw bytes back, checking header
// fields and samples at fixed offsets. The file is reread after each write while the recorder is
// still open, so both the sizes in the header and the data must have reached the disk by then. A
// second test covers a folder that does not exist.
std::vector<unsigned char> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Little-endian, with at + 3 inside the buffer. The top byte is cast first, because shifting a
// promoted int by 24 could reach the sign bit.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t s16(const std::vector<unsigned char>& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

TEST(WavRecorder, WritesSixteenBitStereoWithAHeaderTrueAfterEveryWrite) {
    test::TempDir dir("eg-wav");
    const std::string path = dir.file("run.wav");
    Result<std::unique_ptr<WavRecorder>> made = WavRecorder::create(path, 44100);
    ASSERT_TRUE(made);
    std::unique_ptr<WavRecorder> rec = std::move(*made);
    const float first[] = {0.5f, -0.5f, 2.0f, -2.0f};  // beyond full scale is clipped
    rec->write(first, 2);
    std::vector<unsigned char> b = bytes_of(path);  // read while the recording is still open
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own 8 leading bytes: 44 + 8 - 8 = 44, written here as 36 plus
    // the data.
    EXPECT_EQ(u32(b, 4), 36u + 8u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u32(b, 24), 44100u);
    EXPECT_EQ(b[22], 2);   // channels
    EXPECT_EQ(b[34], 16);  // bits
    EXPECT_EQ(u32(b, 40), 8u);
    // With a scale of 32767, 0.5 gives 16383.5, so 16384 needs rounding and not truncation.
    // Clipping is symmetrical, ending at -32767.
    EXPECT_EQ(s16(b, 44), 16384);
    EXPECT_EQ(s16(b, 46), -16384);
    EXPECT_EQ(s16(b, 48), 32767);
    EXPECT_EQ(s16(b, 50), -32767);
    const float second[] = {0.0f, 0.25f};
    rec->write(second, 1);
    EXPECT_EQ(rec->frames_written(), 3);
    b = bytes_of(path);
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(u32(b, 40), 12u);
    // The third frame starts at 44 + 2 x 4 = 52, so its right sample is at 54.
    EXPECT_EQ(s16(b, 54), 8192);
}

TEST(WavRecorder, AFolderThatIsNotThereIsAFailureWithItsReason) {
    Result<std::unique_ptr<WavRecorder>> made = WavRecorder::create("/nonexistent-folder/run.wav", 44100);
    EXPECT_FALSE(made);
    EXPECT_EQ(made.reason(), "No such file or directory");
}

}  // namespace
}  // namespace eg
