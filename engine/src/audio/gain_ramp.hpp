// A gain that glides linearly to its target over a set number of frames, so level changes
// never click.
#pragma once

namespace eg {

struct GainRamp {
    float value = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int left = 0;

    // Glides from the current value to `to` over `frames` frames (at once when `frames` <= 0).
    void set(float to, int frames) {
        target = to;
        if (frames <= 0 || to == value) {
            value = to;
            left = 0;
            return;
        }
        step = (to - value) / static_cast<float>(frames);
        left = frames;
    }
    // The gain for the next frame.
    float next() {
        if (left > 0) {
            value += step;
            if (--left == 0) value = target;
        }
        return value;
    }
    bool settled() const { return left == 0; }
};

}  // namespace eg
