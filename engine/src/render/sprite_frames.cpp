/*
 * Holds named animations, each with its textures, speed and loop flag, and can build the set from
 * parsed data. from_variant fills a new object through the same methods other callers use. Lookups
 * accept an unknown name and return an empty result, while add_frame and the setters create the
 * animation if it is missing.
 */
#include "engine/render/sprite_frames.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {

EG_REGISTER_CLASS(SpriteFrames) {
    b.method("get_frame_count", &SpriteFrames::get_frame_count);
    b.method("has_animation", &SpriteFrames::has_animation);
}

// Returns null only when the animations dictionary is absent. Optional values of the wrong type
// are skipped, which leaves the defaults in place.
Ref<SpriteFrames> SpriteFrames::from_variant(const Variant& data, ResourceLoader& loader, const std::string& path) {
    const Variant& anims = data.as_dictionary().get("animations");
    if (anims.type() != Variant::Type::Dictionary) {
        log_error("SpriteFrames: '" + path + "' has no \"animations\" object");
        return nullptr;
    }
    auto frames = std::make_shared<SpriteFrames>();
    const Variant& scale = data.as_dictionary().get("scale");
    if (scale.is_number()) frames->scale_hint_ = static_cast<float>(scale.as_float());
    for (const auto& [key, value] : anims.as_dictionary()) {
        const std::string name = key.as_string();
        const Dictionary& a = value.as_dictionary();
        frames->add_animation(name);
        // "fps" is preferred, with "speed" read in its absence.
        const Variant& fps = a.get("fps", a.get("speed"));
        if (fps.is_number()) frames->set_animation_speed(name, fps.as_float());
        const Variant& loop = a.get("loop");
        if (loop.type() == Variant::Type::Bool) frames->set_animation_loop(name, loop.as_bool());
        for (const Variant& f : a.get("frames").as_array()) {
            Ref<Texture2D> tex = loader.load_as<Texture2D>(f.as_string());
            // A picture that fails to load still takes up a slot, so later frames keep their
            // index: four listed frames remain four.
            frames->add_frame(name, tex ? tex : Texture2D::create_placeholder());
        }
    }
    return frames;
}

void SpriteFrames::add_animation(const std::string& name) {
    // An existing animation is left untouched, frames included.
    animations_.try_emplace(name);
}

std::vector<std::string> SpriteFrames::get_animation_names() const {
    std::vector<std::string> names;
    for (const auto& [name, anim] : animations_) names.push_back(name);
    return names;
}

void SpriteFrames::add_frame(const std::string& anim, Ref<Texture2D> texture) {
    animations_[anim].frames.push_back(std::move(texture));
}

int SpriteFrames::get_frame_count(const std::string& anim) const {
    auto it = animations_.find(anim);
    // An unknown name and an animation without frames both give 0.
    return it == animations_.end() ? 0 : static_cast<int>(it->second.frames.size());
}

Ref<Texture2D> SpriteFrames::get_frame_texture(const std::string& anim, int index) const {
    auto it = animations_.find(anim);
    // Valid indices run from 0 to the count minus 1. Negative ones are rejected before the cast to
    // size_t, which would turn them into huge values.
    if (it == animations_.end() || index < 0 || index >= static_cast<int>(it->second.frames.size())) return nullptr;
    return it->second.frames[static_cast<size_t>(index)];
}

double SpriteFrames::get_animation_speed(const std::string& anim) const {
    auto it = animations_.find(anim);
    return it == animations_.end() ? 0.0 : it->second.fps;
}

void SpriteFrames::set_animation_speed(const std::string& anim, double fps) {
    // Zero is accepted. A refused speed neither changes nor creates the animation.
    if (fps < 0) {
        log_warning("SpriteFrames: negative speed for '" + anim + "' refused");
        return;
    }
    animations_[anim].fps = fps;
}

bool SpriteFrames::get_animation_loop(const std::string& anim) const {
    auto it = animations_.find(anim);
    // An unknown name counts as not looping.
    return it != animations_.end() && it->second.loop;
}

void SpriteFrames::set_animation_loop(const std::string& anim, bool loop) {
    animations_[anim].loop = loop;
}

}  // namespace eg
