// Plays a sound the way the mixer does, for the sound fuzzers: a few thousand frames in
// blocks, a seek chosen by the input, then looping past the end from a chosen offset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_playback.hpp"

namespace eg_fuzz {

constexpr int BLOCK_FRAMES = 512;
constexpr int FRAMES_PER_PASS = 4096;

// Reads up to FRAMES_PER_PASS stereo frames; traps when a read overruns what it was asked.
inline void read_some(eg::AudioStreamPlayback& playback) {
    std::vector<float> block(static_cast<size_t>(BLOCK_FRAMES) * 2);
    for (int done = 0; done < FRAMES_PER_PASS;) {
        int got = playback.read(block.data(), BLOCK_FRAMES);
        if (got < 0 || got > BLOCK_FRAMES) __builtin_trap();
        if (got < BLOCK_FRAMES) return;  // the sound ended
        done += got;
    }
}

// Plays `stream`; `choice` picks the seek point and the loop offset as fractions of its length.
inline void play(eg::AudioStream& stream, uint8_t choice) {
    std::unique_ptr<eg::AudioStreamPlayback> playback = stream.instantiate_playback();
    if (!playback) return;
    read_some(*playback);
    const double length = stream.get_length();
    playback->seek(length * (choice & 0x0F) / 15.0);
    read_some(*playback);
    stream.set_loop(true);
    stream.set_loop_offset(length * (choice >> 4) / 15.0);
    playback->seek(length);
    read_some(*playback);
    // A damaged Ogg file may decode past the length its last page gives; the mixer folds such
    // positions into the loop, so only a negative one is a fault.
    if (playback->get_position_frames() < 0) __builtin_trap();
}

}  // namespace eg_fuzz
