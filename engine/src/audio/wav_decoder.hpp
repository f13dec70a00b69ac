// Parses a RIFF WAVE file into float samples: the formats sound tools write (integer PCM of
// 8, 16, 24 or 32 bits, float of 32 or 64 bits, plain or "extensible" headers).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/result.hpp"

namespace eg {

struct WavData {
    std::vector<float> samples;  // interleaved, `channels` per frame, in -1..1
    int channels = 0;            // 1 or 2 (further channels of the file are dropped)
    int mix_rate = 0;
    bool cut_short = false;      // the data chunk claims more bytes than the file holds
};

// Decodes `bytes`; a failure (ERR_FILE_CORRUPT) with a short reason when they are not a WAV
// file of a format above.
Result<WavData> decode_wav(std::span<const uint8_t> bytes);

}  // namespace eg
