/*
 * Runs timed steps in groups: the steps of one group run together, the groups one after another,
 * and the whole list can loop. The tween_* calls build the groups, and step() then spends each
 * frame's time on the current group and passes what is left to the next. A property step takes its
 * start value when its delay is over, unless from() has set one. Once valid_ is false the tween is
 * over for good, and finished is emitted only when the last loop completes.
 */
#include "engine/core/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"

namespace eg {
namespace {

// A step closer than this to its end counts as ended, so that sixty frames of 1/60 s make a second.
constexpr double kTimeEpsilon = 1e-9;

Variant interpolate(const Variant& a, const Variant& b, double t) {
    using T = Variant::Type;
    if (a.is_number() && b.is_number()) {
        double v = a.as_float() + (b.as_float() - a.as_float()) * t;
        // Two ints give a rounded int, so 0 to 5 at t = 0.5 sets 3; if either side is a float the
        // result stays a float.
        if (a.type() == T::Int && b.type() == T::Int) return static_cast<int64_t>(std::llround(v));
        return v;
    }
    float f = static_cast<float>(t);
    if (a.type() == T::Vector2 || b.type() == T::Vector2) return a.as_vector2().lerp(b.as_vector2(), f);
    if (a.type() == T::Color || b.type() == T::Color) return a.as_color().lerp(b.as_color(), f);
    if (a.type() == T::Rect2 || b.type() == T::Rect2) {
        Rect2 ra = a.as_rect2(), rb = b.as_rect2();
        return Rect2(ra.position.lerp(rb.position, f), ra.size.lerp(rb.size, f));
    }
    return t >= 1.0 ? b : a;  // other types jump at the end
}

// Gives the end value of a relative step. The type of `a`, the start value, picks the sum for
// vectors and colours; a type without a sum yields `b`, so the step then ends at the final value
// itself.
Variant add(const Variant& a, const Variant& b) {
    using T = Variant::Type;
    if (a.is_number() && b.is_number()) {
        if (a.type() == T::Int && b.type() == T::Int) return a.as_int() + b.as_int();
        return a.as_float() + b.as_float();
    }
    if (a.type() == T::Vector2) return a.as_vector2() + b.as_vector2();
    if (a.type() == T::Color) {
        Color x = a.as_color(), y = b.as_color();
        return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
    }
    return b;
}

}  // namespace

EG_REGISTER_CLASS(Tween) {
    b.method("kill", &Tween::kill);
    b.method("is_running", &Tween::is_running);
    b.method("is_valid", &Tween::is_valid);
    b.signal("finished");
}

// --- PropertyTweener ---

PropertyTweener::PropertyTweener(Object& object, std::string property, Variant final_value, double duration)
    : object_(&object), property_(std::move(property)), final_(std::move(final_value)), duration_(std::max(0.0, duration)) {
    failed_ = !object.has_property(property_);  // reported by Tween::tween_property
}

PropertyTweener& PropertyTweener::from(Variant value) {
    start_ = std::move(value);
    has_from_ = true;
    return *this;
}

// Fixes the start at the value the property has now, not the one it will have when the step
// begins.
PropertyTweener& PropertyTweener::from_current() {
    if (Object* o = object_.get()) return from(o->get(property_));
    return *this;
}

PropertyTweener& PropertyTweener::as_relative() {
    relative_ = true;
    return *this;
}

PropertyTweener& PropertyTweener::set_delay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

// `group_time` counts from the start of the group. With a delay of 0.5 and a duration of 2, a
// group time of 1.5 gives local 1.0 and t 0.5.
void PropertyTweener::apply(double group_time) {
    Object* o = object_.get();
    if (!o || failed_) return;
    double local = group_time - delay_;
    if (local < 0.0) return;
    if (!begun_) {
        begun_ = true;
        if (!has_from_) start_ = o->get(property_);
        // Worked out only now, as a relative target needs the start value: start 10 and final 5
        // end at 15.
        target_ = relative_ ? add(start_, final_) : final_;
    }
    double t = duration_ > 0.0 ? std::min(local / duration_, 1.0) : 1.0;
    // An exact 1 makes the last write the target itself, and lets types that cannot be blended
    // make their jump.
    if (duration_ - local < kTimeEpsilon) t = 1.0;
    if (!o->set(property_, interpolate(start_, target_, t))) {
        // Later calls return early, so the error is logged once and not every frame.
        failed_ = true;
        log_error("Tween: cannot set property '" + property_ + "' of " + std::string(o->get_class()) + ".");
    }
}

// --- Tween ---

Tween::Tween() = default;
Tween::~Tween() = default;

double Tween::Group::length() const {
    double out = 0.0;
    for (const Step& s : steps) out = std::max(out, s.length());
    return out;
}

Tween::Step& Tween::add_step(Step step) {
    // The first step has no group to join, so it opens one even in parallel mode.
    bool together = (parallel_all_ || parallel_next_) && !groups_.empty();
    parallel_next_ = false;
    if (!together) groups_.emplace_back();
    groups_.back().steps.push_back(std::move(step));
    return groups_.back().steps.back();
}

PropertyTweener& Tween::tween_property(Object& object, const std::string& property, Variant final_value, double duration) {
    // The step is added all the same, since the caller needs a tweener to chain on; its failed_
    // flag makes apply() do nothing.
    if (!object.has_property(property))
        log_error("Tween: " + std::string(object.get_class()) + " has no property '" + property + "'.");
    Step s;
    // The tweener has its own allocation, so the returned reference holds when steps are moved as
    // their vector grows.
    s.property = std::make_unique<PropertyTweener>(object, property, std::move(final_value), duration);
    return *add_step(std::move(s)).property;
}

Tween& Tween::tween_interval(double seconds) {
    Step s;
    s.interval = std::max(0.0, seconds);
    add_step(std::move(s));
    return *this;
}

Tween& Tween::tween_callback(std::function<void()> callback, Object* lifetime) {
    Step s;
    s.callback = std::move(callback);
    s.callback_lifetime = lifetime;
    // Tells "no lifetime given" from "the object has died", as callback_lifetime is null in both
    // cases.
    s.has_lifetime = lifetime != nullptr;
    add_step(std::move(s));
    return *this;
}

Tween& Tween::set_parallel(bool parallel) {
    parallel_all_ = parallel;
    return *this;
}

Tween& Tween::parallel() {
    parallel_next_ = true;
    return *this;
}

Tween& Tween::chain() {
    parallel_next_ = false;
    // In parallel mode the next step would join the last group, so an empty one is opened for it.
    // Otherwise each step opens its own group anyway.
    if (parallel_all_ && !groups_.empty()) groups_.emplace_back();
    return *this;
}

Tween& Tween::set_loops(int loops) {
    // 0 means no limit, and negative counts become 0.
    loops_ = std::max(0, loops);
    return *this;
}

Tween& Tween::set_pause_mode(PauseMode mode) {
    pause_mode_ = mode;
    return *this;
}

Tween& Tween::bind_node(Node& node) {
    bound_ = &node;
    is_bound_ = true;
    return *this;
}

void Tween::kill() { valid_ = false; }
void Tween::pause() { running_ = false; }
void Tween::play() { running_ = true; }

bool Tween::can_advance(bool tree_paused) const {
    if (pause_mode_ == PauseMode::Process) return true;
    // step() has already ended a tween whose node is gone, so bound_ is not null here.
    if (is_bound_ && pause_mode_ == PauseMode::Bound) return bound_->can_process();
    return !tree_paused;
}

void Tween::run_group(Group& group, double time) {
    for (Step& s : group.steps) {
        if (s.property) {
            s.property->apply(time);
        } else if (s.callback && !s.called) {
            // The group is run again on each frame it lasts, so the mark keeps the callback to one
            // call per round, at the group's start.
            s.called = true;
            if (!s.has_lifetime || s.callback_lifetime) s.callback();
        }
        if (!valid_) return;  // a callback killed the tween
    }
}

// Returns true while the tween must be stepped again, which includes a paused one.
bool Tween::step(double delta_seconds, bool tree_paused) {
    if (!valid_) return false;
    if (is_bound_ && !bound_) {
        valid_ = false;  // the node is gone, and its tween with it
        return false;
    }
    if (!running_ || !can_advance(tree_paused)) return true;
    if (!started_ && groups_.empty()) {
        log_error("Tween: started without any step; it ends.");
        valid_ = false;
        return false;
    }
    started_ = true;
    double left = std::max(0.0, delta_seconds);
    total_elapsed_ += left;
    // Each pass serves one group. With groups of 0.1 s and 0.2 s, a frame of 0.15 s finishes the
    // first and gives the remaining 0.05 s to the second.
    while (valid_) {
        Group& g = groups_[current_];
        if (!g.begun) {
            g.begun = true;
            g.elapsed = 0.0;
            for (Step& s : g.steps) {
                s.called = false;
                if (s.property) s.property->restart();
            }
        }
        double length = g.length();
        double use = std::min(left, std::max(0.0, length - g.elapsed));
        g.elapsed += use;
        left -= use;
        loop_time_ += use;
        bool done = length - g.elapsed < kTimeEpsilon;
        // A finished group gets its exact length, so rounding in the summed frames leaves no step
        // short of its end.
        run_group(g, done ? length : g.elapsed);
        if (!valid_) return false;
        if (!done) break;
        g.begun = false;
        if (++current_ < groups_.size()) continue;
        current_ = 0;
        ++loops_done_;
        if (loops_ != 0 && loops_done_ >= loops_) {
            valid_ = false;
            finished.emit();
            return false;
        }
        // A round that used no time leaves `left` as it was, so going on could keep this loop from
        // ending.
        if (loop_time_ < kTimeEpsilon) {
            log_error("Tween: an endless loop of steps that take no time; the tween ends.");
            valid_ = false;
            return false;
        }
        loop_time_ = 0.0;
        if (left < kTimeEpsilon) break;
    }
    return valid_;
}

}  // namespace eg
