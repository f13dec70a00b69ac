// An Ogg Vorbis sound: the compressed bytes are shared, and each voice decodes them as it
// plays with a decoder of its own, so long ambience and narration cost little memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.hpp"

namespace eg {

class AudioStreamOggVorbis : public AudioStream {
    EG_CLASS(AudioStreamOggVorbis, AudioStream)
public:
    // Checks and keeps an Ogg Vorbis file held in memory; null with one error line naming
    // `path` when the bytes do not decode.
    static Ref<AudioStreamOggVorbis> load_from_memory(std::vector<uint8_t> bytes, const std::string& path);
    // Reads the file at `full_path`; `path` (the packaged path) names it. Null on failure.
    static Ref<AudioStreamOggVorbis> load_from_file(const std::string& full_path, const std::string& path);

    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;
    double get_length() const override;
    int get_mix_rate() const override { return mix_rate_; }
    int get_channels() const override { return channels_; }
    // Number of sample frames of one pass.
    int64_t get_frame_count() const { return frame_count_; }
    // The compressed file; valid while the sound lives.
    std::span<const uint8_t> get_data() const { return *data_; }

private:
    std::shared_ptr<const std::vector<uint8_t>> data_ = std::make_shared<const std::vector<uint8_t>>();
    int channels_ = 1;
    int mix_rate_ = 44100;
    int64_t frame_count_ = 0;
};

}  // namespace eg
