// The diagnostic dumps: which warning lines each group writes and in what order, and the
// performance report's figures against the tree, the loader and the renderer they come from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/game_master.hpp"
#include "core/utilities.hpp"
#include "engine/core/process_memory.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/resource_loader.hpp"
#include "../support/game_test_env.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::LogLines;

// Holds the diagnostic dumps of GameMaster against lists of expected labels and against figures
// read directly from the tree, the loader and the renderer. A test opens a LogLines, calls a dump
// and either walks the lines in order or picks out a figure with value_of. A dump leaves a
// Utilities node under the master until the frame ends, so node counts must allow for it and
// repeated dumps run a frame in between.
const std::vector<std::string> JSON_LABELS = {
    "TREE get_record_of_properties_usage: ",  "SCENE get_record_of_properties_usage: ",
    "TREE get_record_of_signal_usage: ",      "SCENE get_record_of_signal_usage: ",
    "TREE get_record_of_method_usage: ",      "SCENE get_record_of_method_usage: ",
    "TREE debug_record_of_incoming_signals: ", "SCENE debug_record_of_incoming_signals: ",
    "TREE get_record_of_meta_usage: ",        "SCENE get_record_of_meta_usage: ",
    "SCENE get_record_of_current_scene_group: ", "TREE get_current_scene_tweens: ",
};

// The order matters twice: it is the order in which the lines must appear, and the tests below
// pick labels by index, such as 1 for the frame time and 9 for nodes outside the tree. A line put
// in the middle shifts every index after it.
const std::vector<std::string> PERFORMANCE_LABELS = {
    "__________DEBUG_SCENE_PERFORMANCE__________",
    "Time it took to complete one frame: ",
    "Time it took to complete one physics frame: ",
    "Static memory currently used (in MB): ",
    "Available static memory (in MB): ",
    "Largest amount of memory the message queue buffer has used (in MB): ",
    "Number of objects currently instantiated (including nodes): ",
    "Number of resources currently used: ",
    "Number of nodes currently instantiated in the scene tree: ",
    "Number of nodes not parented to a node of the scene tree: ",
    "The total number of objects in the last rendered frame (except culled objects): ",
    "The total number of draw calls performed in the last rendered frame (except culled objects): ",
    "The amount of texture memory used (in MB): ",
    "The amount of render buffer memory used (in MB): ",
};

// Appends the lists in the order given and keeps duplicates, so the result can be compared line by
// line with a log.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Six lines of its own and the fourteen of the performance report make twenty. It copies
// PERFORMANCE_LABELS while being initialised, so it must stay below that list in the file.
const std::vector<std::string> NODE_LABELS = joined({
    {"TREE get_of_current_scene_node_count: ", "TREE debug_window_list: ", "SCENE get_last_window: ",
     "TREE viewport window: ", "TREE window: ", "TREE scene: "},
    PERFORMANCE_LABELS,
});

// The value after `label` on the line that starts with it; empty when there is none.
std::string value_of(const LogLines& log, const std::string& label) {
    // The first line with the prefix wins, so a log that spans two dumps would give the figure of
    // the earlier one.
    for (const auto& line : log.lines())
        if (line.text.rfind(label, 0) == 0) return line.text.substr(label.size());
    // atof and atoll turn this empty text into 0, so a missing line fails the checks that ask for
    // more than zero.
    return {};
}

// The dump is a pointer to a member function, which lets one loop run all four groups on the same
// master.
struct DumpCase {
    const char* name;
    void (GameMaster::*dump)();
    std::vector<std::string> labels;
};

TEST(GameMasterDiagnostics, EachGroupWritesItsLinesInOrderAsWarnings) {
    GameTestEnv env;
    env.enter_world();
    // The expected line counts are 14, 20, 12 and 32. The last group is the JSON lines followed by
    // the node lines, 12 + 20.
    const DumpCase cases[] = {
        {"util_debug_monitor", &GameMaster::util_debug_monitor, PERFORMANCE_LABELS},
        {"util_debug_nodes", &GameMaster::util_debug_nodes, NODE_LABELS},
        {"util_debug_json", &GameMaster::util_debug_json, JSON_LABELS},
        {"util_debug_all", &GameMaster::util_debug_all, joined({JSON_LABELS, NODE_LABELS})},
    };
    for (const DumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the dump, so the check for one extra child does not depend on what the
        // master already holds.
        const int children = env.master().get_child_count();
        LogLines log;
        (env.master().*c.dump)();
        // An exact count, so an extra line fails too. It stops the test because the loop indexes
        // both lists together.
        ASSERT_EQ(log.lines().size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(log.lines()[i].level, eg::LogLevel::Warning) << log.lines()[i].text;
            // Just the start of the line is compared, as the value after the label changes from
            // run to run.
            EXPECT_EQ(log.lines()[i].text.rfind(c.labels[i], 0), 0u) << log.lines()[i].text;
        }
        // The Utilities node made for the dump is gone at the end of the frame.
        EXPECT_EQ(env.master().get_child_count(), children + 1);
        // Ending the frame also brings the child count back for the next group.
        env.frame();
        EXPECT_EQ(env.master().get_child_count(), children);
    }
}

TEST(GameMasterDiagnostics, ThePerformanceReportGivesTheEnginesOwnFigures) {
    GameTestEnv env;
    env.enter_world();
    env.frames(5);
    ASSERT_NE(env.renderer(), nullptr);
    // Drawn last before the dump, so that the statistics copied below and those in the report
    // describe the same picture.
    env.renderer()->draw_frame(env.tree());
    const eg::FrameStats stats = env.renderer()->get_stats();
    // Without the extra one the report would be one higher than the tree's count, since its
    // Utilities node is already in the tree when it counts.
    const int64_t nodes = env.tree().get_node_count() + 1;  // with the Utilities node of the dump
    LogLines log;
    env.master().util_debug_monitor();

    // atof reads the leading number and ignores whatever text follows it.
    const double frame = std::atof(value_of(log, PERFORMANCE_LABELS[1]).c_str());
    const double physics = std::atof(value_of(log, PERFORMANCE_LABELS[2]).c_str());
    EXPECT_GT(frame, 0.0);
    EXPECT_LT(frame, 1.0);
    EXPECT_GT(physics, 0.0);
    EXPECT_LT(physics, 1.0);
    // The resident set: a real figure, near what the system says now (it moves a little).
    ASSERT_TRUE(eg::process_resident_bytes().has_value());
    // Divides by the unit the report uses, not by exactly 1048576, so both figures are on one
    // scale.
    const double resident = *eg::process_resident_bytes() / 1048576.01882;
    EXPECT_GT(resident, 1.0);
    // The two readings are taken at different moments, hence the margin of a fifth: 100 MB here
    // would accept 80 to 120 in the report.
    EXPECT_NEAR(std::atof(value_of(log, PERFORMANCE_LABELS[3]).c_str()), resident, resident * 0.2);
    ASSERT_TRUE(eg::system_available_bytes().has_value());
    EXPECT_GT(std::atof(value_of(log, PERFORMANCE_LABELS[4]).c_str()), 0.0);
    // The engine keeps no message queue to measure.
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[5]), "n/a");
    // Nodes are objects as well, and other objects exist beside them, so the total must be
    // strictly larger.
    EXPECT_GT(std::atoll(value_of(log, PERFORMANCE_LABELS[6]).c_str()), nodes);
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[7]), std::to_string(env.app().resources().cached_count()));
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[8]), std::to_string(nodes));
    // Rules out an empty frame, for which the comparisons below could match as zeros.
    EXPECT_GT(stats.items_drawn, 0);
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[10]), std::to_string(stats.items_drawn));
    // The report's figure is a sum of three renderer counters, so copies and fills count as draw
    // calls too.
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[11]), std::to_string(stats.draw_calls + stats.copies + stats.fills));
    // The world's pictures are on the renderer; the frame is the offscreen picture, 4 bytes a pixel.
    EXPECT_GT(eg::Renderer::get_texture_memory_bytes(), 0u);
    // The expected text goes through the same formatter with its default step, so rounding cannot
    // make the two differ.
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[12]),
              Utilities::megabytes_text(static_cast<double>(eg::Renderer::get_texture_memory_bytes())));
    const eg::Vector2i out = env.renderer()->get_output_size();
    EXPECT_EQ(value_of(log, PERFORMANCE_LABELS[13]), Utilities::megabytes_text(out.x * out.y * 4.0));
}

TEST(GameMasterDiagnostics, NodesOutsideTheTreeAreCounted) {
    GameTestEnv env;
    env.enter_world();
    // Each call has its own log, so value_of cannot find an older line, and runs a frame so that
    // the Utilities node of one dump is gone before the next.
    auto outside = [&] {
        LogLines log;
        env.master().util_debug_monitor();
        env.frame();
        return std::atoll(value_of(log, PERFORMANCE_LABELS[9]).c_str());
    };
    // The engine may already hold nodes outside the tree, so the test looks at the difference and
    // not at the total.
    const int64_t before = outside();
    EXPECT_GE(before, 0);
    {
        // An orphan with two children: three nodes that no tree holds.
        eg::Node orphan;
        orphan.add_child(std::make_unique<eg::Node>());
        orphan.add_child(std::make_unique<eg::Node>());
        EXPECT_EQ(outside(), before + 3);
    }
    // The orphan lives on the stack and owns its children, so leaving the block destroys all three
    // and the count falls back.
    EXPECT_EQ(outside(), before);
}

TEST(GameMasterDiagnostics, AHeadlessRunHasNoWindows) {
    GameTestEnv env;
    LogLines log;
    env.master().util_debug_nodes();
    // An empty list is still written as a pair of brackets, which tells it apart from a missing
    // line, where value_of gives empty text.
    EXPECT_EQ(value_of(log, "TREE debug_window_list: "), "[]");
}

TEST(GameMasterDiagnostics, FrameTimesAreMeasuredWhileTheWorldIsPaused) {
    GameTestEnv env;
    env.enter_world();
    // Paused after the world is entered, so the frame below runs with the world in place but
    // stopped.
    env.tree().set_pause(true);
    env.frame();
    EXPECT_GT(env.master().get_last_frame_seconds(), 0.0);
    EXPECT_GT(env.master().get_last_physics_step_seconds(), 0.0);
}

TEST(GameMasterDiagnostics, MegabytesDivideByTheReportsOwnUnitAndRoundToTheStep) {
    struct Case {
        double bytes;
        double step;
        const char* text;
    };
    // The bytes are divided by 1048576.01882 and rounded to the nearest step, which also sets the
    // decimals shown: 0.074 gives 0.07, 0.076 gives 0.08, and 0.00016 with a step of 0.0001 gives
    // 0.0002. The last row comes to about 63.999999, which rounds to 64.00.
    const Case cases[] = {
        {0.0, 0.01, "0.00"},
        {1048576.01882, 0.01, "1.00"},
        {1048576.01882 * 1.5, 0.01, "1.50"},
        {1048576.01882 * 0.074, 0.01, "0.07"},
        {1048576.01882 * 0.076, 0.01, "0.08"},
        {1048576.01882 * 0.00012, 0.0001, "0.0001"},
        {1048576.01882 * 0.00016, 0.0001, "0.0002"},
        {64.0 * 1024 * 1024, 0.01, "64.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Utilities::megabytes_text(c.bytes, c.step), c.text);
    }
    // 1048576 bytes are a little under one of the report's megabytes.
    EXPECT_LT(Utilities::to_megabytes(1048576.0, 1e-12), 1.0);
}

}  // namespace
}  // namespace game
