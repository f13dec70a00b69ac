/*
 * Turns WAV data into float samples held in memory and plays them back as stereo frames. Both
 * loaders end in from_samples(), which checks the format and stores the samples as shared,
 * constant data. Each playback then reads that data through its own position, while the loop
 * settings come from a mark shared with the stream.
 */
#include "engine/audio/audio_stream_wav.hpp"

#include <algorithm>
#include <cmath>

#include "audio/cut_short_warning.hpp"
#include "audio/loop_position.hpp"
#include "audio/wav_decoder.hpp"
#include "engine/audio/audio_stream_playback.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"

namespace eg {

EG_REGISTER_CLASS(AudioStreamWAV) {}

namespace {

// Reads the shared float samples; mono is sent to both sides.
class WavPlayback : public AudioStreamPlayback {
public:
    // The length is taken from samples_, since the parameter has already been moved from. It
    // counts frames, so channels must not be 0.
    WavPlayback(std::shared_ptr<const std::vector<float>> samples, int channels, int rate,
                std::shared_ptr<const AudioLoopMark> mark)
        : samples_(std::move(samples)), channels_(channels), rate_(rate), mark_(std::move(mark)),
          length_(static_cast<int64_t>(samples_->size()) / channels_) {}

    // Writes two floats per frame and returns fewer frames than asked only when the sound ends
    // without looping; the rest of out is left untouched. With length 100, loop start 40 and
    // position 90, a read of 30 takes frames 90 to 99, then 40 to 59, and leaves the position at
    // 60.
    int read(float* out, int frames) override {
        int written = 0;
        const float* src = samples_->data();
        while (written < frames) {
            if (position_ >= length_) {
                // An empty sound must stop here even when looping, or the loop would never fill
                // the buffer. The flag is read again at each end, so a change made during playback
                // counts.
                if (length_ == 0 || !mark_->loop.load(std::memory_order_relaxed)) break;
                position_ = loop_start_frames(*mark_, length_, rate_);
            }
            // The minimum is taken in 64 bits and cannot exceed the frames still wanted, so it
            // fits an int.
            int n = static_cast<int>(std::min<int64_t>(frames - written, length_ - position_));
            float* dst = out + static_cast<ptrdiff_t>(written) * 2;
            if (channels_ == 2) {
                std::copy_n(src + position_ * 2, static_cast<size_t>(n) * 2, dst);
            } else {
                for (int i = 0; i < n; ++i) dst[2 * i] = dst[2 * i + 1] = src[position_ + i];
            }
            position_ += n;
            written += n;
        }
        return written;
    }

    void seek(double seconds) override {
        auto frame = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * rate_));
        // A seek past the end lands on length_, where the next read either loops or returns 0.
        position_ = std::clamp<int64_t>(frame, 0, length_);
    }
    int64_t get_position_frames() const override { return position_; }
    int64_t get_length_frames() const override { return length_; }
    int64_t get_loop_start_frames() const override { return loop_start_frames(*mark_, length_, rate_); }
    int get_mix_rate() const override { return rate_; }

private:
    // Shared ownership keeps the samples alive even if the stream is released during playback.
    std::shared_ptr<const std::vector<float>> samples_;
    int channels_;
    int rate_;
    std::shared_ptr<const AudioLoopMark> mark_;
    int64_t length_;
    int64_t position_ = 0;
};

}  // namespace

Ref<AudioStreamWAV> AudioStreamWAV::load_from_memory(std::span<const uint8_t> bytes, const std::string& path) {
    Result<WavData> data = decode_wav(bytes);
    if (!data) {
        log_error("Cannot decode WAV sound '" + path + "': " + data.reason() + ".");
        return nullptr;
    }
    const bool cut_short = data->cut_short;
    auto stream = from_samples(std::move(data->samples), data->channels, data->mix_rate);
    if (stream) stream->set_path(path);
    // The length is worked out from the finished stream, after from_samples() has ruled out a rate
    // of 0.
    if (stream && cut_short)
        warn_cut_short("WAV", path, stream->get_length());
    return stream;
}

Ref<AudioStreamWAV> AudioStreamWAV::load_from_file(const std::string& full_path, const std::string& path) {
    Result<std::vector<uint8_t>> bytes = read_whole_file_bytes(full_path, FileKind::SOUND);
    if (!bytes) {
        log_error("Cannot open WAV sound '" + path + "': " + bytes.reason() + ".");
        return nullptr;
    }
    return load_from_memory(*bytes, path);
}

Ref<AudioStreamWAV> AudioStreamWAV::from_samples(std::vector<float> samples, int channels, int mix_rate) {
    if ((channels != 1 && channels != 2) || mix_rate <= 0) {
        log_error("AudioStreamWAV: " + std::to_string(channels) + " channels at " + std::to_string(mix_rate) +
                  " Hz cannot be played.");
        return nullptr;
    }
    auto stream = std::make_shared<AudioStreamWAV>();
    // Drops a trailing half frame so that stereo reads stay in bounds: 7 samples in 2 channels
    // become 6.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    stream->samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
    stream->channels_ = channels;
    stream->mix_rate_ = mix_rate;
    return stream;
}

std::unique_ptr<AudioStreamPlayback> AudioStreamWAV::instantiate_playback() const {
    return std::make_unique<WavPlayback>(samples_, channels_, mix_rate_, loop_mark());
}

double AudioStreamWAV::get_length() const { return static_cast<double>(get_frame_count()) / mix_rate_; }

}  // namespace eg
