// A sprite that plays one of its SpriteFrames' animations. Advances before the per-frame
// calls of each frame and stands still while it cannot process (pause, disabled).
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/node_2d.hpp"
#include "engine/render/sprite_frames.hpp"

namespace eg {

class AnimatedSprite2D : public Node2D {
    EG_CLASS(AnimatedSprite2D, Node2D)
public:
    const Ref<SpriteFrames>& get_sprite_frames() const { return frames_; }
    // Sets the animations; the frame is clamped to the current animation's length.
    void set_sprite_frames(Ref<SpriteFrames> frames);

    // The current animation's name (default "default").
    const std::string& get_animation() const { return animation_; }
    // Switches animation: frame 0, progress 0; emits animation_changed only when the name
    // differs. Playing goes on.
    void set_animation(const std::string& name);
    // Plays `name` (empty: the current one) at `custom_speed` times the animation's fps; from
    // the last frame backwards when `from_end`. Restarts a finished one-shot animation.
    void play(const std::string& name = "", double custom_speed = 1.0, bool from_end = false);
    // Plays backwards from the end.
    void play_backwards(const std::string& name = "") { play(name, -1.0, true); }
    // Stops and rewinds to frame 0.
    void stop();
    // Stops where it is.
    void pause();
    bool is_playing() const { return playing_; }
    // True plays the current animation, false pauses it (for scene files).
    void set_playing(bool playing) { playing ? play() : pause(); }

    int get_frame() const { return frame_; }
    // Shows frame `frame` (clamped); emits frame_changed when it differs.
    void set_frame(int frame);
    // Time into the current frame, 0..1.
    double get_frame_progress() const { return progress_; }
    // Number of frames of the current animation (0 when unknown).
    int get_frame_count() const;
    // Multiplies the animation's speed (negative plays backwards).
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double scale) { speed_scale_ = scale; }
    // Animation started when the node enters the tree (empty: none).
    const std::string& get_autoplay() const { return autoplay_; }
    void set_autoplay(const std::string& name) { autoplay_ = name; }

    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }

    // Advances by `delta_seconds` (the tree calls this each frame; tests may call it).
    void advance(double delta_seconds);

    // The current frame's picture, or null.
    Ref<Texture2D> get_current_texture() const;
    // The local rectangle of the current frame (as Sprite2D's); empty without a frame.
    Rect2 get_rect() const;
    std::optional<Rect2> get_draw_rect() const override { return get_rect(); }
    void _draw(CanvasDrawer& drawer) override;

    Signal<> animation_changed{this, "animation_changed"};
    Signal<> animation_finished{this, "animation_finished"};
    Signal<> animation_looped{this, "animation_looped"};
    Signal<> frame_changed{this, "frame_changed"};
    Signal<> sprite_frames_changed{this, "sprite_frames_changed"};

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    Ref<SpriteFrames> frames_;
    std::string animation_ = "default";
    std::string autoplay_;
    int frame_ = 0;
    double progress_ = 0.0;
    double speed_scale_ = 1.0;
    double custom_speed_ = 1.0;
    bool playing_ = false;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    uint64_t hook_ = 0;
};

}  // namespace eg
