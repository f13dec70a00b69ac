/*
 * Fades a control in, holds it and fades it out once, by tweening its modulate colour. start
 * builds the chain and keeps it in tween_; stop kills it, and the chain's last step clears it,
 * emits finished and queues the node for release.
 */
#include "menus/tween_modulate_a.hpp"

#include "engine/core/class_db.hpp"

namespace game {

EG_REGISTER_CLASS(Tween_Modulate_A) {
    b.field("timer", &Tween_Modulate_A::timer);
    b.field("fade_time", &Tween_Modulate_A::fade_time);
    b.method("start", &Tween_Modulate_A::start);
    b.method("stop", &Tween_Modulate_A::stop);
    b.signal("finished");
}

Tween_Modulate_A::Tween_Modulate_A() {
    // A splash panel is a picture to look at; taps belong to the boot screen's skip.
    set_mouse_filter(eg::MouseFilter::Ignore);
}

void Tween_Modulate_A::set_opacity(float alpha) {
    eg::Color c = get_modulate();
    c.a = alpha;
    set_modulate(c);
}

void Tween_Modulate_A::start() {
    // A restart kills the earlier chain first, or two tweens would drive the same colour.
    stop();
    set_opacity(0.0f);
    show();
    tween_ = create_tween();
    if (!tween_) return;
    // Both target colours keep the panel's own red, green and blue, so only the alpha moves.
    eg::Color opaque = get_modulate();
    opaque.a = 1.0f;
    eg::Color clear = opaque;
    clear.a = 0.0f;
    tween_->tween_property(*this, "modulate", eg::Variant(opaque), fade_time);
    tween_->tween_interval(timer);
    tween_->tween_property(*this, "modulate", eg::Variant(clear), fade_time);
    tween_->tween_callback(
        [this] {
            tween_.reset();
            eg::WeakHandle<Tween_Modulate_A> self(this);
            finished.emit();
            if (self) queue_free();  // a handler may already have taken the panel away
        },
        this);
}

void Tween_Modulate_A::stop() {
    if (tween_) tween_->kill();
    tween_.reset();
}

bool Tween_Modulate_A::is_running() const { return tween_ && tween_->is_valid(); }

}  // namespace game
