#include "engine/scene/project_settings.hpp"

#include <fstream>
#include <sstream>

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
    std::ifstream in(file_path, std::ios::binary);
    if (!in) {
        log_error("Project settings '" + file_path + "': file not found.");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return load_text(text.str(), file_path);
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
    for (const auto& [k, v] : parsed->as_dictionary()) values_.set(k, v);
    return true;
}

Variant ProjectSettings::get(std::string_view name, const Variant& fallback) const {
    return values_.get(Variant(name), fallback);
}

}  // namespace eg
