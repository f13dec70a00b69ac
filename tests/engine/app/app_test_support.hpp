// Helpers for the main-loop tests: a headless application over the source resources, and a
// node that records the events and frames it sees.
#pragma once

#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "../storage/temp_dir.hpp"
#include "engine/app/application.hpp"
#include "engine/core/class_db.hpp"
#include "engine/input/input_event.hpp"

namespace eg_test {

inline const std::string kSourceRes = std::string(EG_FIXTURES_DIR) + "/../../res";

// Records "<event text>" for input and counts frames and physics steps.
class Probe : public eg::Node {
    EG_CLASS(Probe, eg::Node)
public:
    Probe() {
        set_name("Probe");
        set_process(true);
        set_physics_process(true);
        set_process_unhandled_input(true);
    }
    void _process(double delta) override {
        ++frames;
        last_delta = delta;
    }
    void _physics_process(double) override { ++physics_steps; }
    void _unhandled_input(const eg::Ref<eg::InputEvent>& event) override { events.push_back(event->as_text()); }

    int frames = 0;
    int physics_steps = 0;
    double last_delta = 0.0;
    std::vector<std::string> events;
};

// Options for a headless run over the source resources.
inline eg::AppOptions headless_options() {
    eg::AppOptions o;
    o.headless = true;
    o.res_dir = kSourceRes;
    o.seed = 7;
    o.start_time = 1700000000;
    return o;
}

// Writes `text` to a file named `name` in a folder of this process's own (the tests run in
// parallel), removed when the process ends, and returns its path.
inline std::string write_temp(const std::string& name, const std::string& text) {
    static const eg::test::TempDir folder("eg-app-test");
    std::string path = folder.file(name);
    std::ofstream(path) << text;
    return path;
}

}  // namespace eg_test
