// The driver of tests and headless runs: no output; each frame mixes exactly the frames of
// that frame's time (800 per 1/60 s at 48 kHz), and can keep everything it mixed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_driver.hpp"
#include "engine/audio/wav_recorder.hpp"

namespace eg {

class AudioDriverHeadless : public AudioDriver {
public:
    bool open(int requested_rate) override;
    int get_mix_rate() const override { return mix_rate_; }
    void start(AudioMixer& mixer) override { mixer_ = &mixer; }
    void stop() override { mixer_ = nullptr; }
    // Mixes the frames that `delta_seconds` adds to the clock (rounded on the running total,
    // so no frame is lost or doubled over many frames).
    void advance(double delta_seconds) override;
    const char* get_name() const override { return "headless"; }

    // Keeps (or stops keeping) every mixed stereo frame, for tests to inspect.
    void set_capture(bool capture) { capture_ = capture; }
    // The kept frames, interleaved left, right; valid until the next advance or clear.
    const std::vector<float>& get_captured() const { return captured_; }
    void clear_captured() { captured_.clear(); }
    // Frames mixed since open.
    int64_t get_frames_mixed() const { return frames_mixed_; }
    // Writes everything mixed from now on to `recorder` (none: stops).
    void set_recorder(std::unique_ptr<WavRecorder> recorder) { recorder_ = std::move(recorder); }

private:
    AudioMixer* mixer_ = nullptr;  // not owned; set between start and stop
    int mix_rate_ = 48000;
    double clock_seconds_ = 0.0;
    int64_t frames_mixed_ = 0;
    bool capture_ = false;
    std::vector<float> captured_;
    std::vector<float> scratch_;
    std::unique_ptr<WavRecorder> recorder_;
};

}  // namespace eg
