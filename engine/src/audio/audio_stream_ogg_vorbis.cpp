#include "engine/audio/audio_stream_ogg_vorbis.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "audio/cut_short_warning.hpp"
#include "audio/loop_position.hpp"
#include "audio/ogg_stream_end.hpp"
#include "audio/vorbis_comment_check.hpp"
#include "audio/vorbis_decoder.hpp"
#include "engine/audio/audio_stream_playback.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"

namespace eg {

EG_REGISTER_CLASS(AudioStreamOggVorbis) {}

namespace {

constexpr unsigned MAX_MIX_RATE = 384000;  // the highest rate sound tools write, as for WAV

struct VorbisCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

// The most the decoder's set-up may take. A sound of ours needs under 200 KB; a damaged
// header can claim codebooks of millions of entries, which stb_vorbis would allocate, fill and
// expand (seen: 195 MB and over a second for a 3 KB file). With the tables in one block of this
// size the set-up stops where the block ends, and pages never reached are never touched.
constexpr int SETUP_MEMORY_CAP = 4 << 20;

bool lengths_fit(const std::vector<uint8_t>& data, int& error) {
    error = 0;
    if (data.empty() || data.size() > static_cast<size_t>(INT_MAX)) {
        error = VORBIS_unexpected_eof;
        return false;
    }
    if (!vorbis_comment_lengths_fit(data)) {
        error = VORBIS_invalid_setup;
        return false;
    }
    return true;
}

// What a decoder's error code means, for the log line.
std::string vorbis_error_text(int error) {
    switch (error) {
    case VORBIS_outofmem:
        return "its set-up tables would need more memory than a sound may take";
    case VORBIS_feature_not_supported:
        return "it uses a Vorbis feature the decoder lacks (floor 0)";
    case VORBIS_too_many_channels:
        return "it has too many channels";
    case VORBIS_unexpected_eof:
        return "it ends inside its headers";
    case VORBIS_invalid_setup:
        return "its set-up header is damaged";
    case VORBIS_invalid_stream:
        return "its audio data is damaged";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_stream_structure_version:
    case VORBIS_continued_packet_flag_invalid:
    case VORBIS_incorrect_stream_serial_number:
    case VORBIS_invalid_first_page:
        return "it is not an Ogg stream or its pages are damaged";
    case VORBIS_bad_packet_type:
        return "its headers are not those of Vorbis";
    case VORBIS_cant_find_last_page:
        return "its last page cannot be found";
    case VORBIS_ogg_skeleton_not_supported:
        return "it carries an Ogg skeleton stream";
    default:
        return "the decoder refused it";
    }
}

std::string decode_failure(const std::string& path, int error) {
    return "Cannot decode Ogg Vorbis sound '" + path + "': " + vorbis_error_text(error) + " (decoder error " +
           std::to_string(error) + ").";
}

// A decoder whose tables lie in a block of its own; closed before the block goes.
struct CappedVorbis {
    std::unique_ptr<char[]> block;
    VorbisHandle vorbis;
};

CappedVorbis open_vorbis_capped(const std::vector<uint8_t>& data, int& error) {
    CappedVorbis capped;
    if (!lengths_fit(data, error)) return capped;
    capped.block.reset(new char[SETUP_MEMORY_CAP]);  // not cleared: untouched pages cost nothing
    stb_vorbis_alloc alloc{capped.block.get(), SETUP_MEMORY_CAP};
    capped.vorbis.reset(stb_vorbis_open_memory(data.data(), static_cast<int>(data.size()), &error, &alloc));
    return capped;
}

// A decoder for bytes that opened under the cap: the same bytes take the same set-up.
VorbisHandle open_vorbis(const std::vector<uint8_t>& data, int& error) {
    if (!lengths_fit(data, error)) return nullptr;
    return VorbisHandle(stb_vorbis_open_memory(data.data(), static_cast<int>(data.size()), &error, nullptr));
}

// Decodes as it plays, with its own decoder over the shared compressed bytes.
class OggPlayback : public AudioStreamPlayback {
public:
    OggPlayback(std::shared_ptr<const std::vector<uint8_t>> data, VorbisHandle vorbis, int channels, int rate,
                int64_t length, std::shared_ptr<const AudioLoopMark> mark)
        : data_(std::move(data)), vorbis_(std::move(vorbis)), channels_(std::min(channels, 2)), rate_(rate),
          length_(length), mark_(std::move(mark)) {}

    // Hands out the decoder's frames from its own buffers. stb_vorbis's interleaved reader is
    // not used: after a seek in a damaged file it can write past the buffer it is given.
    int read(float* out, int frames) override {
        int written = 0;
        bool restarted = false;  // a loop that yields nothing after its restart would spin
        while (written < frames) {
            if (frame_at_ < frame_size_) {
                int n = std::min(frames - written, frame_size_ - frame_at_);
                const float* left = frame_[0] + frame_at_;
                const float* right = (frame_channels_ > 1 ? frame_[1] : frame_[0]) + frame_at_;
                float* dst = out + static_cast<ptrdiff_t>(written) * 2;
                for (int i = 0; i < n; ++i) {
                    dst[2 * i] = left[i];
                    dst[2 * i + 1] = channels_ == 1 ? left[i] : right[i];
                }
                frame_at_ += n;
                written += n;
                position_ += n;
                restarted = false;
                continue;
            }
            if (!at_end_ && next_frame()) continue;
            if (restarted || !mark_->loop.load(std::memory_order_relaxed)) break;
            seek_frame(loop_start_frames(*mark_, length_, rate_));
            restarted = true;
        }
        return written;
    }

    void seek(double seconds) override {
        auto frame = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * rate_));
        seek_frame(std::clamp<int64_t>(frame, 0, length_));
    }
    int64_t get_position_frames() const override { return position_; }
    int64_t get_length_frames() const override { return length_; }
    int64_t get_loop_start_frames() const override { return loop_start_frames(*mark_, length_, rate_); }
    int get_mix_rate() const override { return rate_; }

private:
    std::shared_ptr<const std::vector<uint8_t>> data_;  // the decoder reads from these bytes
    VorbisHandle vorbis_;
    int channels_;
    int rate_;
    int64_t length_;
    std::shared_ptr<const AudioLoopMark> mark_;
    int64_t position_ = 0;

    bool at_end_ = false;  // sought to the very end: nothing left to decode

    // The decoded frame being handed out: per-channel samples owned by the decoder.
    float** frame_ = nullptr;
    int frame_channels_ = 0;
    int frame_size_ = 0;
    int frame_at_ = 0;

    // Decodes the next frame; false at the end of the sound or on a decoding fault.
    bool next_frame() {
        frame_at_ = 0;
        frame_size_ = stb_vorbis_get_frame_float(vorbis_.get(), &frame_channels_, &frame_);
        if (frame_size_ <= 0 || frame_channels_ < 1 || !frame_) frame_size_ = 0;
        return frame_size_ > 0;
    }

    void seek_frame(int64_t frame) {
        frame = std::clamp<int64_t>(frame, 0, length_);
        at_end_ = frame >= length_;
        frame_size_ = frame_at_ = 0;
        if (frame == 0) {
            stb_vorbis_seek_start(vorbis_.get());
        } else if (!at_end_ && stb_vorbis_seek_frame(vorbis_.get(), static_cast<unsigned>(frame))) {
            // The next frame holds `frame`; skip its samples before it (as stb_vorbis_seek
            // does, but within the frame even when a damaged file misplaces it).
            int64_t frame_start = stb_vorbis_get_sample_offset(vorbis_.get());
            if (next_frame() && frame_start >= 0)
                frame_at_ = static_cast<int>(std::clamp<int64_t>(frame - frame_start, 0, frame_size_));
        }
        position_ = frame;
    }
};

}  // namespace

Ref<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_memory(std::vector<uint8_t> bytes, const std::string& path) {
    int error = 0;
    CappedVorbis capped = open_vorbis_capped(bytes, error);
    stb_vorbis* probe = capped.vorbis.get();
    if (!probe) {
        log_error(decode_failure(path, error));
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(probe);
    unsigned length = stb_vorbis_stream_length_in_samples(probe);
    if (info.channels < 1 || info.sample_rate == 0 || length == 0) {
        log_error("Cannot decode Ogg Vorbis sound '" + path + "': no samples.");
        return nullptr;
    }
    if (info.sample_rate > MAX_MIX_RATE) {  // past INT_MAX it would even turn negative
        log_error("Cannot decode Ogg Vorbis sound '" + path + "': a rate of " + std::to_string(info.sample_rate) +
                  " Hz cannot be played.");
        return nullptr;
    }
    if (ogg_stream_cut_short(bytes)) warn_cut_short("Ogg Vorbis", path, static_cast<double>(length) / info.sample_rate);
    auto stream = std::make_shared<AudioStreamOggVorbis>();
    stream->data_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    stream->channels_ = std::min(info.channels, 2);
    stream->mix_rate_ = static_cast<int>(info.sample_rate);
    stream->frame_count_ = length;
    stream->set_path(path);
    return stream;
}

Ref<AudioStreamOggVorbis> AudioStreamOggVorbis::load_from_file(const std::string& full_path, const std::string& path) {
    Result<std::vector<uint8_t>> bytes = read_whole_file_bytes(full_path, FileKind::SOUND);
    if (!bytes) {
        log_error("Cannot open Ogg Vorbis sound '" + path + "': " + bytes.reason() + ".");
        return nullptr;
    }
    return load_from_memory(std::move(*bytes), path);
}

std::unique_ptr<AudioStreamPlayback> AudioStreamOggVorbis::instantiate_playback() const {
    int error = 0;
    VorbisHandle vorbis = open_vorbis(*data_, error);
    if (!vorbis) {
        log_error(decode_failure(get_path(), error));
        return nullptr;
    }
    return std::make_unique<OggPlayback>(data_, std::move(vorbis), channels_, mix_rate_, frame_count_, loop_mark());
}

double AudioStreamOggVorbis::get_length() const { return static_cast<double>(frame_count_) / mix_rate_; }

}  // namespace eg
