// The automation interface: scripted taps, drags, keys and node taps through the real input
// pipeline; tree dumps; malformed scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "../storage/temp_dir.hpp"
#include "app_test_support.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"

namespace eg_test {
namespace {

using eg::Application;

// What a finished run leaves for the assertions. The probe pointer owns nothing: its node belongs
// to the scene that the application takes over, so read it only while app is alive.
struct ScriptRun {
    std::unique_ptr<Application> app;
    Probe* probe = nullptr;
    std::vector<std::string> errors;
    // Counts the step() calls that returned true; the call that ends the run is not included.
    int steps = 0;
};

// Runs `script` headless on a scene holding a Probe (and a node "Button" with a rectangle).
std::unique_ptr<ScriptRun> run_script(const std::string& script_text, const std::string& name) {
    auto run = std::make_unique<ScriptRun>();
    // The sink captures the address of the heap object, which stays the same when the unique_ptr
    // is returned. It must be in place before the application exists, so that errors from start()
    // are collected too.
    eg::ScopedLogSink sink([r = run.get()](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) r->errors.emplace_back(m);
    });
    eg::AppOptions o = headless_options();
    o.script = write_temp(name, script_text);
    run->app = std::make_unique<Application>(o);
    auto scene = std::make_unique<eg::Node>();
    scene->set_name("Main");
    auto probe = std::make_unique<Probe>();
    // The address has to be taken now, because add_child below moves the pointer away and leaves
    // it empty.
    run->probe = probe.get();
    eg::Node& holder = scene->add_new_child<eg::Node>("Panel");
    holder.set_owner(scene.get());
    eg::Node& button = holder.add_new_child<eg::Node>("Button");
    button.set_owner(scene.get());
    eg::Node& below = holder.add_new_child<eg::Node>("Below");  // scrolled out of view
    below.set_owner(scene.get());
    scene->add_child(std::move(probe));
    // These nodes are plain ones, so the rectangles that tap_node and the dump work with come from
    // here. Button's centre is (100 + 50 / 2, 200 + 20 / 2) = (125, 210). Below's is (125, 2010),
    // far under the 812 units of the default viewport. Every other node, Panel included, has no
    // rectangle.
    run->app->geometry().add_provider([](const eg::Node& n) -> std::optional<eg::Rect2> {
        if (n.get_name() == "Button") return eg::Rect2(100, 200, 50, 20);
        if (n.get_name() == "Below") return eg::Rect2(100, 2000, 50, 20);
        return std::nullopt;
    });
    // A refused start returns early with steps still 0; the caller then finds the reason in errors
    // and the exit code.
    if (!run->app->start(std::move(scene))) return run;
    while (run->app->step()) ++run->steps;
    // Runs while the sink is still listening, so an error logged on the way out counts as well.
    run->app->finish();
    return run;
}

TEST(Automation, ATapIsATouchPressAndReleaseWithTheEmulatedMouseEvents) {
    auto run = run_script(R"([{"frame": 2, "tap": [40, 50]}])", "tap.json");
    ASSERT_TRUE(run->errors.empty());
    // The comparison is exact, so order matters: each touch event comes directly before the mouse
    // event emulated from it. Press and release both belong to frame 2, and one closing frame
    // follows.
    EXPECT_EQ(run->probe->events, (std::vector<std::string>{
        "ScreenTouch 0 pressed at (40, 50)", "MouseButton 1 pressed at (40, 50)",
        "ScreenTouch 0 released at (40, 50)", "MouseButton 1 released at (40, 50)"}));
    // Ends one frame after the last step: frames 0, 1, 2 and 3 ran.
    EXPECT_EQ(run->app->get_frame(), 4);
}

TEST(Automation, ADragPressesMovesOnceAFrameAndReleases) {
    // Three points take four frames: press at the first point in frame 0, moves in frames 1 and 2,
    // release at the last point in frame 3.
    auto run = run_script(R"([{"frame": 0, "drag": [[10, 10], [20, 10], [20, 30]]}])", "drag.json");
    ASSERT_TRUE(run->errors.empty());
    std::vector<std::string> touch_events;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It drops the emulated mouse events. In what remains, "relative" is the distance from the
    // previous point: (20, 30) - (20, 10) = (0, 20).
    for (const std::string& e : run->probe->events)
        if (e.rfind("Screen", 0) == 0) touch_events.push_back(e);
    EXPECT_EQ(touch_events, (std::vector<std::string>{
        "ScreenTouch 0 pressed at (10, 10)", "ScreenDrag 0 at (20, 10) relative (10, 0)",
        "ScreenDrag 0 at (20, 30) relative (0, 20)", "ScreenTouch 0 released at (20, 30)"}));
    EXPECT_EQ(run->app->get_frame(), 5);  // the release at frame 3, then one more frame
}

TEST(Automation, KeysByActionOrNameAndHeldKeys) {
    // A key step without "down" or "up" presses and releases at once. With "down" the key stays
    // held until a later step lets it go.
    auto run = run_script(R"([
        {"frame": 0, "key": "ui_skip"},
        {"frame": 1, "key": "Left", "down": true},
        {"frame": 3, "key": "Left", "up": true}
    ])", "keys.json");
    ASSERT_TRUE(run->errors.empty());
    // ui_skip is an action and arrives as the Space key, while Left is taken as a key's own name.
    // Left is held from frame 1 to frame 3 yet appears as pressed once, so holding a key adds no
    // repeats.
    EXPECT_EQ(run->probe->events, (std::vector<std::string>{"Key Space pressed", "Key Space released",
                                                           "Key Left pressed", "Key Left released"}));
}

TEST(Automation, TapNodeTapsTheCentreOfItsRectangle) {
    // The first two steps reach the same node, once by path and once by bare name. The last two
    // share a frame and both fail, which shows that one failing step does not keep the next from
    // running.
    auto run = run_script(R"([
        {"frame": 0, "tap_node": "Panel/Button"},
        {"frame": 1, "tap_node": "Button"},
        {"frame": 2, "tap_node": "Nowhere"},
        {"frame": 2, "tap_node": "Panel"}
    ])", "tap_node.json");
    int presses = 0;
    // The comparison adds 1 for a press exactly at Button's centre and 0 for any other event.
    for (const std::string& e : run->probe->events) presses += e == "ScreenTouch 0 pressed at (125, 210)";
    EXPECT_EQ(presses, 2);
    ASSERT_EQ(run->errors.size(), 2u);  // no such node; a node without a rectangle
    EXPECT_NE(run->errors[0].find("no node 'Nowhere'"), std::string::npos);
    EXPECT_NE(run->errors[1].find("Panel"), std::string::npos);
    // A tap that found nothing is a failed run: the test that asked for it must not pass.
    EXPECT_EQ(run->app->exit_code(), Application::EXIT_FAILED);
    // The counterpart: a tap that finds its node leaves status 0, so the failure above comes from
    // the two misses.
    EXPECT_EQ(run_script(R"([{"frame": 0, "tap_node": "Button"}])", "tap_found.json")->app->exit_code(), 0);
}

// A node scrolled out of view exists and has a rectangle, but no finger could press it: a tap
// there would land on nothing and the script would carry on as if it had pressed it.
TEST(Automation, TapNodeOnANodeOffTheScreenFailsTheRunWithoutATap) {
    auto run = run_script(R"([{"frame": 0, "tap_node": "Panel/Below"}])", "tap_below.json");
    // Looks at touch and mouse events alike, since both kinds say "pressed" in their text.
    for (const std::string& e : run->probe->events) EXPECT_EQ(e.find("pressed"), std::string::npos) << e;
    ASSERT_EQ(run->errors.size(), 1u);
    // The message repeats the path as the script wrote it and gives the centre that was worked
    // out, 2000 + 20 / 2 = 2010.
    EXPECT_NE(run->errors[0].find("'Panel/Below' lies off the screen (its centre is at (125, 2010))"), std::string::npos)
        << run->errors[0];
    EXPECT_EQ(run->app->exit_code(), Application::EXIT_FAILED);
}

TEST(Automation, DumpsAndScreenshotsWithoutARenderer) {
    const eg::test::TempDir scratch("eg-automation");
    ASSERT_FALSE(scratch.path().empty());
    const std::string dump = scratch.file("dump_at_1.json");
    // The raw literals stop just after an opening JSON quote and resume with the closing one, so
    // each path lands inside a JSON string. Both steps fall in frame 1, and only the screenshot
    // may fail.
    auto run = run_script(R"([{"frame": 1, "dump": ")" + dump + R"("}, {"frame": 1, "screenshot": ")" +
                              scratch.file("x.png") + R"("}])",
                          "dump.json");
    ASSERT_EQ(run->errors.size(), 1u);
    EXPECT_NE(run->errors[0].find("not available"), std::string::npos);
    EXPECT_EQ(run->app->exit_code(), Application::EXIT_FAILED) << "a picture asked for and not made is a failed run";
    std::ifstream in(dump);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<eg::Variant> parsed = eg::json::parse(text);
    ASSERT_TRUE(parsed);
    const eg::Dictionary& d = parsed->as_dictionary();
    EXPECT_EQ(d.get("frame"), eg::Variant(1));
    EXPECT_EQ(d.get("paused"), eg::Variant(false));
    EXPECT_EQ(d.get("current_scene"), eg::Variant("Main"));
    // These references point into parsed, which must outlive them. The [0] indexes rely on the
    // order in which run_script adds nodes: the scene under the root, Panel before the probe,
    // Button before Below.
    const eg::Dictionary& root = d.get("tree").as_dictionary();
    EXPECT_EQ(root.get("name"), eg::Variant("root"));
    const eg::Dictionary& main = root.get("children").as_array()[0].as_dictionary();
    EXPECT_EQ(main.get("name"), eg::Variant("Main"));
    const eg::Dictionary& panel = main.get("children").as_array()[0].as_dictionary();
    const eg::Dictionary& button = panel.get("children").as_array()[0].as_dictionary();
    EXPECT_EQ(button.get("type"), eg::Variant("Node"));
    EXPECT_EQ(button.get("global_rect").as_rect2(), eg::Rect2(100, 200, 50, 20));
    // A node without a rectangle has no such key at all, rather than an empty rectangle.
    EXPECT_FALSE(panel.has("global_rect"));
}

TEST(Automation, ADumpThatCannotBeWrittenFailsTheRunButTheRunGoesOn) {
    const eg::test::TempDir scratch("eg-automation");
    ASSERT_FALSE(scratch.path().empty());
    const std::string good = scratch.file("dump_after.json");
    // The first dump names a folder that does not exist; the second, a frame later, shows whether
    // the script carried on.
    auto run = run_script(R"([{"frame": 1, "dump": "/nonexistent/dir/d.json"}, {"frame": 2, "dump": ")" + good + R"("}])",
                          "bad_dump.json");
    ASSERT_EQ(run->errors.size(), 1u);
    EXPECT_NE(run->errors[0].find("/nonexistent/dir/d.json"), std::string::npos);
    // The failure sticks: the later dump succeeds but does not bring the status back to 0.
    EXPECT_EQ(run->app->exit_code(), Application::EXIT_FAILED);
    EXPECT_TRUE(std::ifstream(good).good()) << "later steps still run";
    // Writes to the same path with no bad step before it, to show that a dump by itself ends with
    // status 0.
    auto clean = run_script(R"([{"frame": 1, "dump": ")" + good + R"("}])", "good_dump.json");
    EXPECT_EQ(clean->app->exit_code(), 0);
}

// A script and a fragment that its error message must contain. Bare pointers are enough because
// the table holds string literals, which live as long as the program.
struct BadScript {
    const char* text;
    const char* fault;
};

class MalformedScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(MalformedScripts, GiveOneErrorLineAndExitStatusTwo) {
    std::vector<std::string> errors;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) errors.emplace_back(m);
    });
    eg::AppOptions o = headless_options();
    // Every row uses the same file name; opening it for writing empties it first, so nothing of an
    // earlier row's text remains.
    o.script = write_temp("bad.json", GetParam().text);
    Application app(o);
    // The refusal comes from start(), before any frame, so no step of a faulty script is carried
    // out.
    EXPECT_FALSE(app.start());
    EXPECT_EQ(app.exit_code(), Application::EXIT_BAD_SCRIPT);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().fault), std::string::npos) << errors[0];
}

// Each row becomes a test of its own. Frames may go up to 100000000, so 100000001 is the first
// refused, and "exactly one" covers a step with no action as well as one with two. The last row
// shows that messages count steps from 1.
INSTANTIATE_TEST_SUITE_P(Table, MalformedScripts, ::testing::Values(
    BadScript{"[{\"frame\": 0, \"tap\": [1, 2]", "not JSON"},
    BadScript{"{\"frame\": 0}", "list of steps"},
    BadScript{"[{\"tap\": [1, 2]}]", "\"frame\""},
    BadScript{"[{\"frame\": -1, \"tap\": [1, 2]}]", "\"frame\""},
    // Near the end of the integers the frame arithmetic would overflow.
    BadScript{"[{\"frame\": 9223372036854775807, \"tap\": [1, 2]}]", "from 0 to 100000000"},
    BadScript{"[{\"frame\": 9223372036854775000, \"drag\": [[1, 2], [3, 4]]}]", "from 0 to 100000000"},
    BadScript{"[{\"frame\": 100000001, \"key\": \"Left\"}]", "from 0 to 100000000"},
    BadScript{"[{\"frame\": 0}]", "exactly one"},
    BadScript{"[{\"frame\": 0, \"tap\": [1, 2], \"key\": \"Left\"}]", "exactly one"},
    BadScript{"[{\"frame\": 0, \"tap\": [1]}]", "[x, y]"},
    BadScript{"[{\"frame\": 0, \"drag\": [[1, 2]]}]", "two points"},
    BadScript{"[{\"frame\": 0, \"key\": \"ui_fly\"}]", "ui_fly"},
    BadScript{"[{\"frame\": 0, \"key\": \"Left\", \"down\": true, \"up\": true}]", "together"},
    BadScript{"[{\"frame\": 0, \"key\": \"Left\", \"down\": \"yes\"}]", "\"down\" must be true or false, not yes"},
    BadScript{"[{\"frame\": 0, \"key\": \"Left\", \"up\": 1}]", "\"up\" must be true or false"},
    BadScript{"[{\"frame\": 0, \"dump\": 5}]", "\"dump\""},
    BadScript{"[5]", "step 1"}));

TEST(Automation, MissingScriptFileIsMalformed) {
    // The error is expected here, so the sink takes it and drops it.
    eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {});
    eg::AppOptions o = headless_options();
    o.script = "/nonexistent/script.json";
    Application app(o);
    EXPECT_FALSE(app.start());
    EXPECT_EQ(app.exit_code(), Application::EXIT_BAD_SCRIPT);
}

TEST(Automation, TheSameSeedAndScriptRepeatExactly) {
    std::vector<uint32_t> draws[2];
    // Each pass builds a fresh application from the same options, so seed and start time are equal
    // and nothing carries over.
    for (auto& d : draws) {
        eg::AppOptions o = headless_options();
        Application app(o);
        ASSERT_TRUE(app.start());
        for (int i = 0; i < 5; ++i) {
            app.step();
            // Drawing between frames also catches a frame that uses up random numbers differently
            // from one run to the next.
            d.push_back(app.random().randi());
        }
        // The clock reading goes in as a last element, so the single comparison below covers time
        // as well as random numbers.
        d.push_back(static_cast<uint32_t>(app.clock().get_ticks_usec()));
    }
    EXPECT_EQ(draws[0], draws[1]);
}

}  // namespace
}  // namespace eg_test
