// Tween_Modulate_A: a splash panel of the boot screen that fades in, holds and fades out once,
// announces its end with `finished` and then releases itself. Opacity is the alpha of the
// panel's modulation, so it applies to everything drawn inside the panel.
#pragma once

#include <memory>

#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"

namespace game {

class Tween_Modulate_A : public eg::Control {
    EG_CLASS(Tween_Modulate_A, eg::Control)
public:
    Tween_Modulate_A();

    double timer = 1.0;      // seconds at full opacity
    double fade_time = 1.0;  // seconds of each fade

    // Runs one cycle: opacity 0 and shown, then 0 -> 1 over fade_time, a hold of timer,
    // 1 -> 0 over fade_time; then emits `finished` and frees itself at the end of that frame.
    // Outside a tree nothing runs (the tween is refused, error logged).
    void start();
    // Stops the running cycle where it is; `finished` will not be emitted. Safe to call twice.
    void stop();
    // True from start() until the cycle ends or is stopped.
    bool is_running() const;
    // Seconds of one whole cycle (fade in, hold, fade out).
    double cycle_seconds() const { return fade_time * 2.0 + timer; }

    eg::Signal<> finished{this, "finished"};

private:
    std::shared_ptr<eg::Tween> tween_;
    void set_opacity(float alpha);
};

}  // namespace game
