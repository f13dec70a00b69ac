/*
 * Plays frame animations from a SpriteFrames resource and draws the current frame. While in the
 * tree, a BeforeProcess hook calls advance(), which adds time to progress_, moves frame_ and emits
 * the signals; _draw() then looks up the texture for animation_ and frame_. progress_ is measured
 * in frames, not seconds, and play(), pause() and stop() differ in how much of this state they
 * keep.
 */
#include "engine/render/animated_sprite_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(AnimatedSprite2D) {
    b.property("sprite_frames", &AnimatedSprite2D::get_sprite_frames, &AnimatedSprite2D::set_sprite_frames);
    b.property("animation", &AnimatedSprite2D::get_animation, &AnimatedSprite2D::set_animation);
    b.property("autoplay", &AnimatedSprite2D::get_autoplay, &AnimatedSprite2D::set_autoplay);
    b.property("frame", &AnimatedSprite2D::get_frame, &AnimatedSprite2D::set_frame);
    b.property("speed_scale", &AnimatedSprite2D::get_speed_scale, &AnimatedSprite2D::set_speed_scale);
    b.property("centered", &AnimatedSprite2D::is_centered, &AnimatedSprite2D::set_centered);
    b.property("offset", &AnimatedSprite2D::get_offset, &AnimatedSprite2D::set_offset);
    b.property("flip_h", &AnimatedSprite2D::is_flipped_h, &AnimatedSprite2D::set_flip_h);
    b.property("flip_v", &AnimatedSprite2D::is_flipped_v, &AnimatedSprite2D::set_flip_v);
    b.property("playing", &AnimatedSprite2D::is_playing, &AnimatedSprite2D::set_playing);
    b.method("play", static_cast<void (AnimatedSprite2D::*)(const std::string&, double, bool)>(&AnimatedSprite2D::play));
    b.method("stop", &AnimatedSprite2D::stop);
    b.method("pause", &AnimatedSprite2D::pause);
    b.method("is_playing", &AnimatedSprite2D::is_playing);
    b.method("get_frame_count", &AnimatedSprite2D::get_frame_count);
    b.signal("animation_changed").signal("animation_finished").signal("animation_looped");
    b.signal("frame_changed").signal("sprite_frames_changed");
}

void AnimatedSprite2D::set_sprite_frames(Ref<SpriteFrames> frames) {
    if (frames == frames_) return;
    frames_ = std::move(frames);
    const int count = get_frame_count();
    // Frame 7 becomes 3 when the new frames have four. With no frames to clamp against, the index
    // is kept for later.
    if (count > 0 && frame_ >= count) frame_ = count - 1;
    sprite_frames_changed.emit();
}

// A missing animation is accepted with a warning, so the name may be set before suitable frames
// are. Playback goes on if it was running.
void AnimatedSprite2D::set_animation(const std::string& name) {
    if (name == animation_) return;
    animation_ = name;
    frame_ = 0;
    progress_ = 0.0;
    if (frames_ && !frames_->has_animation(name))
        log_warning("AnimatedSprite2D '" + get_name() + "': no animation '" + name + "'");
    animation_changed.emit();
}

// An empty name means the current animation. Calling this for the animation already playing
// changes its speed without restarting it, and after pause() it goes on from the same frame and
// progress.
void AnimatedSprite2D::play(const std::string& name, double custom_speed, bool from_end) {
    const std::string target = name.empty() ? animation_ : name;
    const bool changed = target != animation_;
    if (changed) set_animation(target);
    custom_speed_ = custom_speed;
    const int count = get_frame_count();
    const bool backwards = custom_speed_ * speed_scale_ < 0;
    if (changed || !playing_) {
        if (from_end && count > 0) {
            frame_ = count - 1;
            progress_ = 1.0;
        } else if (!changed && !playing_ && frames_ && !frames_->get_animation_loop(animation_)) {
            // A finished one-shot starts again from its first (or last) frame.
            const bool at_end = backwards ? (frame_ == 0 && progress_ <= 0.0) : (frame_ >= count - 1 && progress_ >= 1.0);
            // advance() leaves a one-shot that ran out forwards on its last frame with progress_
            // at 1.0, which tells it apart from one paused midway. With four frames, frame 3 at
            // 1.0 goes back to frame 0 at 0.0.
            if (at_end) {
                frame_ = backwards ? std::max(0, count - 1) : 0;
                progress_ = backwards ? 1.0 : 0.0;
            }
        }
    }
    playing_ = true;
}

// Rewinds to the first frame without emitting frame_changed, whereas pause() keeps the position.
void AnimatedSprite2D::stop() {
    playing_ = false;
    frame_ = 0;
    progress_ = 0.0;
}

void AnimatedSprite2D::pause() {
    playing_ = false;
}

void AnimatedSprite2D::set_frame(int frame) {
    const int count = get_frame_count();
    // Without frames yet (a scene file may set the frame first) the value waits to be clamped.
    frame = count == 0 ? std::max(0, frame) : std::clamp(frame, 0, count - 1);
    // Progress restarts even when the frame stays the same, so the chosen frame gets its full
    // time.
    progress_ = 0.0;
    if (frame == frame_) return;
    frame_ = frame;
    frame_changed.emit();
}

int AnimatedSprite2D::get_frame_count() const {
    return frames_ ? frames_->get_frame_count(animation_) : 0;
}

void AnimatedSprite2D::advance(double delta) {
    if (!playing_ || !frames_) return;
    const int count = get_frame_count();
    if (count == 0) return;
    const double fps = frames_->get_animation_speed(animation_) * speed_scale_ * custom_speed_;
    if (fps == 0.0) return;
    const bool loop = frames_->get_animation_loop(animation_);
    // At 10 frames per second a 1/60 s step adds about 0.167, so a frame lasts six steps. The
    // direction is kept apart in step.
    progress_ += delta * std::fabs(fps);
    const int step = fps > 0 ? 1 : -1;
    // Each whole unit of progress is one frame shown for 1/fps seconds; the tolerance keeps
    // sums of 1/60 s steps from missing a frame boundary by a rounding error.
    constexpr double EPSILON = 1e-9;
    // A long delta can cross several frames: 0.1 s at 30 frames per second moves three, with
    // frame_changed emitted for each.
    while (progress_ >= 1.0 - EPSILON) {
        const int next = frame_ + step;
        if (next >= 0 && next < count) {
            // The tolerance lets the loop run with progress_ slightly under 1, so the difference
            // could be a tiny negative number.
            progress_ = std::max(0.0, progress_ - 1.0);
            frame_ = next;
            frame_changed.emit();
        } else if (loop) {
            progress_ = std::max(0.0, progress_ - 1.0);
            frame_ = step > 0 ? 0 : count - 1;
            animation_looped.emit();
            frame_changed.emit();
        } else {
            progress_ = 1.0;
            // Cleared before the signal, so a handler that calls play() is not overruled
            // afterwards.
            playing_ = false;
            animation_finished.emit();
            break;
        }
        if (!playing_) break;  // a handler stopped it
    }
}

Ref<Texture2D> AnimatedSprite2D::get_current_texture() const {
    return frames_ ? frames_->get_frame_texture(animation_, frame_) : nullptr;
}

Rect2 AnimatedSprite2D::get_rect() const {
    Ref<Texture2D> tex = get_current_texture();
    if (!tex) return {};
    const Vector2 size = tex->get_size();
    Vector2 pos = offset_;
    // A centred 32 by 16 texture with no offset starts at (-16, -8).
    if (centered_) pos -= size * 0.5f;
    return Rect2(pos, size);
}

void AnimatedSprite2D::_draw(CanvasDrawer& drawer) {
    Ref<Texture2D> tex = get_current_texture();
    if (!tex) return;
    Rect2 src(Vector2(), tex->get_size());
    // A flip starts at the far edge and uses a negative size: 32 by 16 becomes (32, 0, -32, 16).
    // The vertical flip below keeps the x values already set, so both can be combined.
    if (flip_h_) src = Rect2(src.size.x, 0, -src.size.x, src.size.y);
    if (flip_v_) src = Rect2(src.position.x, src.size.y, src.size.x, -src.size.y);
    drawer.draw_texture_rect_region(tex, get_rect(), src);
}

void AnimatedSprite2D::on_enter_tree() {
    Node2D::on_enter_tree();
    // The hook holds a weak handle instead of this, so a call after the sprite is gone does
    // nothing.
    WeakHandle<AnimatedSprite2D> self(this);
    hook_ = get_tree()->add_frame_hook(SceneTree::Phase::BeforeProcess, [self](double delta) {
        AnimatedSprite2D* sprite = self.get();
        if (sprite && sprite->can_process()) sprite->advance(delta);
    });
    // A sprite that is already playing when it enters the tree goes on with its animation instead
    // of switching to the autoplay one.
    if (!autoplay_.empty() && !playing_) play(autoplay_);
}

void AnimatedSprite2D::on_exit_tree() {
    if (hook_ && get_tree()) get_tree()->remove_frame_hook(hook_);
    hook_ = 0;
    Node2D::on_exit_tree();
}

}  // namespace eg
