// Speech resampled as it comes in pieces gives the very samples of the whole resampled at once.
#include "reader/speech/resample.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::speech {
namespace {

TEST(Resample, PiecesGiveWhatTheWholeGives) {
    std::vector<float> speech(5000);
    for (size_t i = 0; i < speech.size(); ++i) speech[i] = static_cast<float>(std::sin(0.05 * i) * std::cos(0.0013 * i * i));
    for (int rate : {22050, 16000, 48000, 44100}) {
        SCOPED_TRACE(rate);
        const std::vector<float> whole = resample_to_44100(speech, rate);
        EXPECT_NEAR(static_cast<double>(whole.size()), speech.size() * 44100.0 / rate, 1.0);
        Resampler_To_44100 resampler(rate);
        // Pieces shorter and longer than the kernel's reach, an empty one among them.
        const size_t sizes[] = {1, 0, 31, 32, 33, 500, 1777};
        for (size_t at = 0, k = 0; at < speech.size(); at += sizes[k % 7], ++k) {
            const size_t end = std::min(speech.size(), at + sizes[k % 7]);
            resampler.add(std::vector<float>(speech.begin() + static_cast<long>(at), speech.begin() + static_cast<long>(end)));
        }
        EXPECT_EQ(resampler.finish(), whole);
        // Empty again for the next verse.
        EXPECT_TRUE(resampler.finish().empty());
    }
}

}  // namespace
}  // namespace game::speech
