// Named animations of pictures for AnimatedSprite2D: frames, speed in frames per second, loop.
//
// File format (".sprites", or the pictures' "animations.json"; JSON):
//   { "animations": {
//       "walk": { "fps": 10, "loop": true, "frames": ["assets/Characters/Fire/walk_0.png", ...] },
//       "open": { "fps": 8, "loop": false, "frames": [...] } },
//     "scale": 0.25 }            // optional, a hint for the node that shows the frames
// Frame paths are packaged paths, loaded through the resource loader.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/resource.hpp"
#include "engine/core/variant.hpp"
#include "engine/render/texture.hpp"

namespace eg {

class ResourceLoader;

class SpriteFrames : public Resource {
    EG_CLASS(SpriteFrames, Resource)
public:
    // Builds from the file format above, read as `data`; pictures come from `loader`. Null
    // with an error naming `path` when `data` has no "animations" object. A frame that does
    // not load is kept as the placeholder picture.
    static Ref<SpriteFrames> from_variant(const Variant& data, ResourceLoader& loader, const std::string& path);

    // Adds an empty animation (5 fps, looping); an existing one is kept.
    void add_animation(const std::string& name);
    bool has_animation(const std::string& name) const { return animations_.count(name) != 0; }
    void remove_animation(const std::string& name) { animations_.erase(name); }
    // Names of every animation, sorted.
    std::vector<std::string> get_animation_names() const;

    // Appends a frame (a null texture is kept as an empty frame); adds the animation if needed.
    void add_frame(const std::string& anim, Ref<Texture2D> texture);
    // Number of frames; 0 for an unknown animation.
    int get_frame_count(const std::string& anim) const;
    // The frame's picture; null for an unknown animation or index.
    Ref<Texture2D> get_frame_texture(const std::string& anim, int index) const;

    // Frames per second (default 5); negative values are refused with a warning.
    double get_animation_speed(const std::string& anim) const;
    void set_animation_speed(const std::string& anim, double fps);
    // Whether the animation starts over after its last frame (default true).
    bool get_animation_loop(const std::string& anim) const;
    void set_animation_loop(const std::string& anim, bool loop);

    // The "scale" hint of the file, 1 when absent.
    float get_scale_hint() const { return scale_hint_; }
    void set_scale_hint(float scale) { scale_hint_ = scale; }

private:
    struct Animation {
        std::vector<Ref<Texture2D>> frames;
        double fps = 5.0;
        bool loop = true;
    };
    std::map<std::string, Animation> animations_;
    float scale_hint_ = 1.0f;
};

}  // namespace eg
