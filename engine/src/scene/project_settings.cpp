/*
 * Holds the project's settings as keys and values, filled with built-in defaults and then overlaid
 * by a JSON object. The whole text is parsed and checked to be an object before any key is stored,
 * so input that cannot be read or parsed leaves the earlier values in place. Keys the text leaves
 * out keep their values too, and keys unknown to the constructor are stored as they come. Only the
 * two viewport sides are checked on the way in.
 */
#include "engine/scene/project_settings.hpp"

#include <algorithm>

#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"

namespace eg {

ProjectSettings::ProjectSettings() {
    values_.set(MAIN_SCENE, "");
    values_.set(VIEWPORT_WIDTH, 375);
    values_.set(VIEWPORT_HEIGHT, 812);
    values_.set(DEFAULT_GRAVITY, 1.0);
    values_.set(PHYSICS_TICKS, 60);
    // A desktop mouse drag steers like a finger; on a phone the mouse-reading scroll
    // containers follow the finger.
    values_.set(EMULATE_TOUCH_FROM_MOUSE, true);
    values_.set(EMULATE_MOUSE_FROM_TOUCH, true);
    Array buses;
    for (const char* name : {"Master", "SFX", "Boot", "Narration"})
        buses.push_back(Dictionary{{"name", name}, {"volume_db", 0.0}});
    values_.set(AUDIO_BUSES, buses);
}

bool ProjectSettings::load(const std::string& file_path) {
    Result<std::string> text = read_whole_file(file_path, FileKind::TEXT);
    if (!text) {
        log_error("Project settings '" + file_path + "': " + text.reason() + ".");
        return false;
    }
    return load_text(*text, file_path);
}

bool ProjectSettings::load_text(std::string_view text, const std::string& name) {
    std::string error;
    std::optional<Variant> parsed = json::parse(text, &error);
    if (!parsed) {
        log_error("Project settings '" + name + "': not JSON (" + error + ").");
        return false;
    }
    if (parsed->type() != Variant::Type::Dictionary) {
        log_error("Project settings '" + name + "': expected an object of settings.");
        return false;
    }
    for (const auto& [k, v] : parsed->as_dictionary()) {
        if (k.to_string() == VIEWPORT_WIDTH || k.to_string() == VIEWPORT_HEIGHT) set_viewport_side(k.to_string(), v);
        else values_.set(k, v);
    }
    return true;
}

void ProjectSettings::set_viewport_side(const std::string& name, const Variant& value) {
    const std::string rule = std::string("The setting \"") + name + "\" must be a whole number of pixels from " +
                             std::to_string(MIN_VIEWPORT_SIDE) + " to " + std::to_string(MAX_VIEWPORT_SIDE);
    if (!value.is_number()) {
        // A value that is not a number leaves the side as the constructor or an earlier load set
        // it.
        log_warning(rule + "; keeping " + values_.get(Variant(name)).to_string() + ".");
        return;
    }
    // A window of a few pixels, or one no renderer can make, leaves no usable screen.
    const int64_t whole = value.as_int();
    const int64_t side = std::clamp<int64_t>(whole, MIN_VIEWPORT_SIDE, MAX_VIEWPORT_SIDE);
    // Warns when the clamp moved the number or when it had a fraction. 375.5 equals no whole
    // number, so it warns even if the clamp changes nothing, while 375.0 matches 375 and, within
    // the range, is stored silently.
    if (side != whole || (value.type() == Variant::Type::Float && value.as_float() != static_cast<double>(whole)))
        log_warning(rule + "; " + value.to_string() + " becomes " + std::to_string(side) + ".");
    values_.set(name, side);
}

Variant ProjectSettings::get(std::string_view name, const Variant& fallback) const {
    return values_.get(Variant(name), fallback);
}

}  // namespace eg
