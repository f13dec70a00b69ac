// The project's settings (res/project.json): input actions, audio buses, the default gravity,
// the pointer emulation flags, window defaults and the first scene. A flat map of names such
// as "physics/2d/default_gravity" to values, read once at start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace eg {

class ProjectSettings {
public:
    // Names the engine reads.
    static constexpr const char* MAIN_SCENE = "application/run/main_scene";
    // The window's icon, a PNG under the resource root; and the id desktops match the window
    // with its launcher by (the desktop entry's StartupWMClass and file name).
    static constexpr const char* ICON = "application/config/icon";
    static constexpr const char* APP_ID = "application/config/app_id";
    static constexpr const char* VIEWPORT_WIDTH = "display/window/size/viewport_width";
    static constexpr const char* VIEWPORT_HEIGHT = "display/window/size/viewport_height";
    static constexpr const char* DEFAULT_GRAVITY = "physics/2d/default_gravity";
    static constexpr const char* PHYSICS_TICKS = "physics/common/physics_ticks_per_second";
    static constexpr const char* EMULATE_TOUCH_FROM_MOUSE = "input_devices/pointing/emulate_touch_from_mouse";
    static constexpr const char* EMULATE_MOUSE_FROM_TOUCH = "input_devices/pointing/emulate_mouse_from_touch";
    static constexpr const char* AUDIO_BUSES = "audio/buses";
    static constexpr const char* INPUT_ACTIONS = "input";

    // The range of the viewport's width and height, in pixels; a file's values are clamped
    // into it with a warning (a value that is not a number keeps the built-in one).
    static constexpr int64_t MIN_VIEWPORT_SIDE = 128;
    static constexpr int64_t MAX_VIEWPORT_SIDE = 16384;

    // Built-in values for everything the engine reads, so that a project without a file runs.
    ProjectSettings();

    // Reads the settings file at `file_path` over the built-in values; false (with one error
    // line naming the file and the cause) when it cannot be read (missing, not a regular
    // file, over the text cap) or is not a JSON object, and nothing changes.
    bool load(const std::string& file_path);
    // As load, from JSON text; `name` is used in error lines.
    bool load_text(std::string_view text, const std::string& name);

    // The value of `name`, or `fallback` when it is not set.
    Variant get(std::string_view name, const Variant& fallback = {}) const;
    void set(const std::string& name, Variant value) { values_.set(name, std::move(value)); }
    bool has(std::string_view name) const { return values_.has(Variant(name)); }
    // Everything, in file order after the built-in names.
    const Dictionary& values() const { return values_; }

private:
    Dictionary values_;
    void set_viewport_side(const std::string& name, const Variant& value);
};

}  // namespace eg
