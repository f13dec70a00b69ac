#include "audio/resampler.hpp"

#include <algorithm>

#include "engine/audio/audio_stream_playback.hpp"

namespace eg {

void Resampler::reset() {
    window_.fill(0.0f);
    count_ = 1;  // a silent frame of history before the first one
    real_end_ = 0;
    pos_ = 1;
    frac_ = 0.0;
    consumed_ = 0.0;
    source_ended_ = false;
    finished_ = false;
}

void Resampler::refill(AudioStreamPlayback& source) {
    int keep_from = pos_ - 1;
    if (keep_from > count_) {  // a high ratio jumped past the window: drop the frames between
        int skip = keep_from - count_;
        while (skip > 0 && !source_ended_) {
            int n = std::min(skip, WINDOW);
            int got = source.read(window_.data(), n);
            skip -= got;
            if (got < n) source_ended_ = true;
        }
        keep_from = count_ = 0;
        real_end_ = 0;
    }
    int kept = count_ - keep_from;
    std::copy(window_.begin() + keep_from * 2, window_.begin() + count_ * 2, window_.begin());
    pos_ = 1;
    count_ = kept;
    if (source_ended_) {
        real_end_ -= keep_from;
    } else {
        int want = WINDOW - count_;
        int got = source.read(window_.data() + count_ * 2, want);
        count_ += got;
        if (got < want) {
            source_ended_ = true;
            real_end_ = count_;
        }
    }
    if (source_ended_) {  // pad with silence so interpolation can run past the end
        std::fill(window_.begin() + count_ * 2, window_.end(), 0.0f);
        count_ = WINDOW;
    }
}

int Resampler::render(AudioStreamPlayback& source, double ratio, float* out, int frames) {
    int written = 0;
    while (written < frames) {
        if (source_ended_ && pos_ >= real_end_) {
            finished_ = true;
            break;
        }
        if (pos_ + 2 >= count_) {
            refill(source);
            continue;
        }
        const float* p = window_.data() + (pos_ - 1) * 2;
        if (frac_ == 0.0 && ratio == 1.0) {  // the common case: same rate, no pitch
            int n = std::min({frames - written, count_ - 2 - pos_, source_ended_ ? real_end_ - pos_ : WINDOW});
            std::copy_n(p + 2, n * 2, out + written * 2);
            written += n;
            pos_ += n;
            consumed_ += n;
            continue;
        }
        // As many frames as the window holds, with the state in locals.
        const int limit = std::min(count_ - 2, source_ended_ ? real_end_ : count_);
        int pos = pos_;
        double frac = frac_;
        int made = 0;
        float* dst = out + written * 2;
        while (made < frames - written && pos < limit) {
            const float* q = window_.data() + (pos - 1) * 2;
            auto t = static_cast<float>(frac);
            for (int c = 0; c < 2; ++c) {
                float p0 = q[c], p1 = q[2 + c], p2 = q[4 + c], p3 = q[6 + c];
                float c1 = 0.5f * (p2 - p0);
                float c2 = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
                float c3 = 0.5f * (p3 - p0) + 1.5f * (p1 - p2);
                dst[made * 2 + c] = ((c3 * t + c2) * t + c1) * t + p1;
            }
            ++made;
            frac += ratio;
            auto advance = static_cast<int>(frac);
            pos += advance;
            frac -= advance;
        }
        pos_ = pos;
        frac_ = frac;
        written += made;
        consumed_ += made * ratio;
    }
    // Look ahead, so that a sound ending exactly at the end of this block ends now.
    if (!source_ended_ && pos_ + 2 >= count_) refill(source);
    if (source_ended_ && pos_ >= real_end_) finished_ = true;
    return written;
}

}  // namespace eg
