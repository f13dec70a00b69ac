// An uncompressed sound (RIFF WAVE: 8, 16, 24 or 32-bit integer PCM or 32/64-bit float, mono
// or stereo, any rate), decoded once to float samples and shared by all its voices.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.hpp"

namespace eg {

class AudioStreamWAV : public AudioStream {
    EG_CLASS(AudioStreamWAV, AudioStream)
public:
    // Decodes a whole WAV file held in memory; null with one error line naming `path` when the
    // bytes are not a WAV sound we can play.
    static Ref<AudioStreamWAV> load_from_memory(std::span<const uint8_t> bytes, const std::string& path);
    // Reads and decodes the file at `full_path`; `path` (the packaged path) names it in the
    // sound and in the error line. Null on failure.
    static Ref<AudioStreamWAV> load_from_file(const std::string& full_path, const std::string& path);
    // A sound made in code from interleaved samples in -1..1 (`channels` 1 or 2, `mix_rate`
    // frames per second); null (with an error line) for other channel counts or rates <= 0.
    static Ref<AudioStreamWAV> from_samples(std::vector<float> samples, int channels, int mix_rate);

    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;
    double get_length() const override;
    int get_mix_rate() const override { return mix_rate_; }
    int get_channels() const override { return channels_; }
    // Number of sample frames.
    int64_t get_frame_count() const { return static_cast<int64_t>(samples_->size()) / channels_; }
    // The decoded samples, interleaved; valid while the sound lives.
    const std::vector<float>& get_samples() const { return *samples_; }

private:
    std::shared_ptr<const std::vector<float>> samples_ = std::make_shared<const std::vector<float>>();
    int channels_ = 1;
    int mix_rate_ = 44100;
};

}  // namespace eg
