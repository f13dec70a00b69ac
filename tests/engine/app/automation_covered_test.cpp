// Controls a finger cannot reach: the tree dump marks a shown control covered when a tap at its
// centre would land on another one (on top, or with its own part of the tree paused), and a
// script's tap_node on it fails instead of pressing what lies on top.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app_test_support.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"

namespace eg_test {
namespace {

struct CoveredRun {
    std::vector<std::string> errors;
    int under_presses = 0, over_presses = 0;
    int exit_code = -1;
    eg::Dictionary dump;
};

// A scene of three buttons: "Under" with "Over" drawn on top of it, "Beside" alone, and
// "Asleep" in a part of the tree that stops while the tree is paused. The script runs, the
// tree being paused from frame `pause_at` (never when negative).
CoveredRun run_covered(const std::string& steps, const std::string& name, int pause_at = -1) {
    CoveredRun out;
    eg::ScopedLogSink sink([&out](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) out.errors.emplace_back(m);
    });
    const eg::test::TempDir scratch("eg-covered");
    const std::string dump = scratch.file("dump.json");
    eg::AppOptions o = headless_options();
    o.viewport = eg::Vector2i(400, 300);
    std::string script = "[" + steps + (steps.empty() ? "" : ", ") + R"({"frame": 2, "dump": ")" + dump + R"("}])";
    o.script = write_temp(name, script);
    eg::Application app(o);
    auto scene = std::make_unique<eg::Node>();
    scene->set_name("Main");
    scene->set_process_mode(eg::ProcessMode::Always);
    auto add_button = [&](eg::Node& parent, const char* n, eg::Rect2 r) -> eg::Button& {
        auto& b = parent.add_new_child<eg::Button>(n);
        b.set_position(r.position);
        b.set_size(r.size);
        b.set_owner(scene.get());
        return b;
    };
    eg::Button& under = add_button(*scene, "Under", eg::Rect2(0, 0, 100, 100));
    eg::Button& over = add_button(*scene, "Over", eg::Rect2(0, 0, 100, 100));
    add_button(*scene, "Beside", eg::Rect2(200, 0, 100, 100));
    auto& world = scene->add_new_child<eg::Node>("World");
    world.set_process_mode(eg::ProcessMode::Pausable);
    world.set_owner(scene.get());
    add_button(world, "Asleep", eg::Rect2(0, 200, 100, 100));
    under.pressed.connect([&out] { ++out.under_presses; }, &under);
    over.pressed.connect([&out] { ++out.over_presses; }, &over);
    eg::Node* root = scene.get();
    if (!app.start(std::move(scene))) return out;
    {
        eg::EngineRuntime runtime(app);
        int frame = 0;
        do {
            if (frame == pause_at) root->get_tree()->set_pause(true);
            ++frame;
        } while (app.step());
        app.finish();
    }
    out.exit_code = app.exit_code();
    std::ifstream in(dump);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::optional<eg::Variant> parsed = eg::json::parse(text)) out.dump = parsed->as_dictionary();
    return out;
}

// The dump's entry of the node named `name` under the current scene, or null.
const eg::Dictionary* entry(const eg::Dictionary& node, const std::string& name) {
    if (node.has("name") && node.get("name") == eg::Variant(name)) return &node;
    if (!node.has("children")) return nullptr;
    for (const eg::Variant& c : node.get("children").as_array())
        if (const eg::Dictionary* found = entry(c.as_dictionary(), name)) return found;
    return nullptr;
}

bool covered(const CoveredRun& run, const std::string& name) {
    const eg::Dictionary* e = entry(run.dump.get("tree").as_dictionary(), name);
    EXPECT_NE(e, nullptr) << name;
    EXPECT_TRUE(e && e->has("covered")) << name;
    return e && e->has("covered") && e->get("covered") == eg::Variant(true);
}

TEST(AutomationCovered, TheDumpMarksAControlUnderAnotherOrPausedAsCovered) {
    const CoveredRun awake = run_covered("", "covered_awake.json");
    ASSERT_FALSE(awake.dump.empty());
    EXPECT_TRUE(covered(awake, "Under"));
    EXPECT_FALSE(covered(awake, "Over"));
    EXPECT_FALSE(covered(awake, "Beside"));
    EXPECT_FALSE(covered(awake, "Asleep"));
    const CoveredRun paused = run_covered("", "covered_paused.json", 0);
    ASSERT_FALSE(paused.dump.empty());
    EXPECT_TRUE(covered(paused, "Asleep"));
    EXPECT_FALSE(covered(paused, "Beside"));
}

TEST(AutomationCovered, TapNodeOnACoveredControlFailsTheRunAndPressesNothing) {
    const CoveredRun run = run_covered(R"({"frame": 1, "tap_node": "Under"})", "tap_under.json");
    EXPECT_EQ(run.under_presses, 0);
    EXPECT_EQ(run.over_presses, 0);
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_NE(run.errors[0].find("'Under' is covered there (by 'Over')"), std::string::npos) << run.errors[0];
    EXPECT_EQ(run.exit_code, eg::Application::EXIT_FAILED);
    const CoveredRun paused = run_covered(R"({"frame": 1, "tap_node": "Asleep"})", "tap_asleep.json", 0);
    ASSERT_EQ(paused.errors.size(), 1u);
    EXPECT_NE(paused.errors[0].find("'Asleep' is covered there (it takes no taps now)"), std::string::npos) << paused.errors[0];
    // What is on top is pressed as before.
    const CoveredRun top = run_covered(R"({"frame": 1, "tap_node": "Over"})", "tap_over.json");
    EXPECT_TRUE(top.errors.empty()) << top.errors[0];
    EXPECT_EQ(top.over_presses, 1);
    EXPECT_EQ(top.exit_code, 0);
}

}  // namespace
}  // namespace eg_test
