// GameMaster: the diagnostic dumps (through a short-lived Utilities node) and signal
// connections with a check against double connection.
#include "core/game_master.hpp"
#include "core/utilities.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/timer.hpp"

namespace game {

namespace {
std::string node_name_of(eg::Object* object) {
    auto* node = dynamic_cast<Node*>(object);
    return node ? node->get_name() : std::string(object ? object->get_class() : "null");
}

// Runs `dump` on a Utilities node made for it under `master`, freed at the end of the frame.
void with_utilities(GameMaster& master, const std::function<void(Utilities&)>& dump) {
    auto* util = master.new_base_node<Utilities>(&master);
    if (!util) return;
    dump(*util);
    util->queue_free();
}
}  // namespace

// --- Frame timings ---

void GameMaster::on_enter_tree() {
    Node::on_enter_tree();
    // First among the autoloads that process, so the passes are timed from their start; it
    // does nothing else per frame, and keeps timing while the world is paused.
    set_process_mode(eg::ProcessMode::Always);
    set_physics_process(true);
    set_process_internal(true);
    timings_.attach(*get_tree());
}

void GameMaster::on_exit_tree() {
    timings_.detach();
    Node::on_exit_tree();
}

void GameMaster::_physics_process(double /*delta_seconds*/) { timings_.physics_started(); }

void GameMaster::internal_process(double /*delta_seconds*/) { timings_.frame_started(); }

// --- Dumps ---

void GameMaster::util_debug_all() { with_utilities(*this, [](Utilities& u) { u.debug_all(); }); }
void GameMaster::util_debug_json() { with_utilities(*this, [](Utilities& u) { u.debug_json(); }); }
void GameMaster::util_debug_nodes() { with_utilities(*this, [](Utilities& u) { u.debug_nodes(); }); }
void GameMaster::util_debug_monitor() { with_utilities(*this, [](Utilities& u) { u.debug_monitor(); }); }

void GameMaster::util_debug_monitor_performance(const std::string& method_name, const std::string& monitor_name, Object* target) {
    Object* t = target ? target : this;
    with_utilities(*this, [&](Utilities& u) { u.check_performance_monitor(method_name, monitor_name, t); });
}

eg::Timer* GameMaster::process_debug_snapshots(Node* parent, const Callback& callback) {
    auto* timer = new_base_node<eg::Timer>(parent);
    if (timer && callback) timer->timeout.connect([callback] { callback(); }, timer);
    return timer;
}

namespace {
// Connects by name after an optional check; `try_after_warning` makes a found duplicate still
// go to the platform, so that its refusal is logged too. True when the connection existed.
bool connect_checked(eg::Object* emitter, const std::string& signal_name, eg::Object* target,
                     const std::string& method_name, bool check, bool try_after_warning) {
    eg::SignalBase* signal = emitter ? emitter->find_signal(signal_name) : nullptr;
    bool existed = signal && signal->is_connected_by_name(target, method_name);
    if (check && existed) {
        if (dynamic_cast<Node*>(target))
            eg::log_warning("Signal '" + signal_name + "' is already connected to method '" + method_name + "' on " +
                            node_name_of(target) + ".");
        if (!try_after_warning) return true;
    }
    eg::Error err = signal ? signal->connect_by_name(target, method_name) : eg::Error::ERR_INVALID_PARAMETER;
    if (err != eg::Error::OK && dynamic_cast<Node*>(emitter) && dynamic_cast<Node*>(target))
        eg::log_error("Failed to connect signal '" + signal_name + "' from " + node_name_of(emitter) + " to method '" +
                      method_name + "' on " + node_name_of(target) + ". Error: " + std::to_string(eg::error_code(err)) +
                      " (" + eg::error_text(err) + ").");
    return existed;
}
}  // namespace

void GameMaster::connect_signal_with_error_handling(Object* emitter, const std::string& signal_name, Object* target,
                                                    const std::string& method_name, bool check) {
    connect_checked(emitter, signal_name, target, method_name, check, false);
}

bool GameMaster::confirm_connect_signal(Object* emitter, const std::string& signal_name, Object* target,
                                        const std::string& method_name, bool check) {
    return connect_checked(emitter, signal_name, target, method_name, check, true);
}

}  // namespace game
