// Utilities: a small service node for the boot screen's input switches and the developer's
// diagnostic dumps of the scene tree and the performance figures (written to the warning log).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/node.hpp"

namespace game {

class Utilities : public eg::Node {
    EG_CLASS(Utilities, eg::Node)
public:
    Utilities();

    // Hides the mouse cursor and stops input reaching this node.
    void disable_input();
    // Shows the mouse cursor and lets input reach this node again.
    void enable_input();

    // Dumps, each a few warning lines: the quoted label followed by the value.
    void debug_record_of_properties_usage();
    void debug_record_of_signal_usage();
    void debug_record_of_method_usage();
    void debug_record_of_incoming_signals();
    void debug_record_of_meta_usage();
    void debug_record_of_current_scene_group();
    void debug_current_scene_tweens();
    void debug_of_current_scene_node_count();
    void debug_window_list();
    void debug_last_window();
    void debug_node_context();
    void debug_2d_scene_performance();

    // Groups of dumps.
    void debug_monitor();
    void debug_nodes();
    void debug_json();
    void debug_all();

    // Registers a custom performance figure `monitor_name`: the result of calling
    // `method_name` on `target`, which must be a positive whole or real number.
    void check_performance_monitor(const std::string& method_name, const std::string& monitor_name, eg::Object* target);

    // A figure in bytes as megabytes (bytes / 1048576.01882), rounded to a multiple of `step`.
    static double to_megabytes(double bytes, double step = 0.01);
    // The same as text with the step's decimals ("1.50", or "0.0001" for a step of 0.0001).
    static std::string megabytes_text(double bytes, double step = 0.01);
    // The same for a figure the platform may not have; NOT_AVAILABLE without one.
    static std::string megabytes_text(std::optional<uint64_t> bytes, double step = 0.01);
    // What a figure reads when the platform does not measure it.
    static constexpr const char* NOT_AVAILABLE = "n/a";
};

}  // namespace game
