// The project settings file and what the engine reads from it.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/project_settings.hpp"

namespace eg {
namespace {

// The path climbs two levels from the fixtures folder to the project's own res folder, so the
// first test reads the real settings file: a change to a value checked there must be made here
// too.
const std::string kProjectFile = std::string(EG_FIXTURES_DIR) + "/../../res/project.json";

TEST(ProjectSettingsFile, HoldsActionsBusesGravityEmulationAndWindow) {
    ProjectSettings settings;
    ASSERT_TRUE(settings.load(kProjectFile));
    EXPECT_EQ(settings.get(ProjectSettings::DEFAULT_GRAVITY), Variant(1));
    EXPECT_EQ(settings.get(ProjectSettings::VIEWPORT_WIDTH), Variant(375));
    EXPECT_EQ(settings.get(ProjectSettings::VIEWPORT_HEIGHT), Variant(812));
    EXPECT_TRUE(settings.get(ProjectSettings::EMULATE_TOUCH_FROM_MOUSE).as_bool());
    EXPECT_TRUE(settings.get(ProjectSettings::EMULATE_MOUSE_FROM_TOUCH).as_bool());
    // Only asks that some scene is named, so the main scene can change without touching this test.
    EXPECT_FALSE(settings.get(ProjectSettings::MAIN_SCENE).as_string().empty());
    std::vector<std::string> buses;
    for (const Variant& b : settings.get(ProjectSettings::AUDIO_BUSES).as_array())
        buses.push_back(b.as_dictionary().get("name").as_string());
    // Vector equality covers order and count as well: a bus added, dropped or moved in the project
    // file fails here.
    EXPECT_EQ(buses, (std::vector<std::string>{"Master", "SFX", "Boot", "Narration"}));

    // The actions themselves are read by the input map (tested with the main loop).
    const Dictionary& actions = settings.get(ProjectSettings::INPUT_ACTIONS).as_dictionary();
    for (const char* action : {"ui_left", "ui_right", "ui_up", "ui_down", "ui_run", "ui_skip", "ui_cancel"})
        EXPECT_TRUE(actions.has(action)) << action;
}

// One settings object goes through three failed loads: a missing path, text that is not JSON, and
// valid JSON with an array at the top instead of an object. Together they must log exactly three
// errors, and the built-in values must still answer afterwards.
TEST(ProjectSettingsFile, MissingOrBrokenKeepsTheBuiltInValues) {
    int errors = 0;
    ScopedLogSink sink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    ProjectSettings settings;
    EXPECT_FALSE(settings.load("/nonexistent/project.json"));
    EXPECT_FALSE(settings.load_text("{ nope", "broken"));
    EXPECT_FALSE(settings.load_text("[1, 2]", "array"));
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(settings.get(ProjectSettings::PHYSICS_TICKS), Variant(60));
    // An unknown name gives back the fallback passed as the second argument.
    EXPECT_EQ(settings.get("no/such/setting", Variant(5)), Variant(5));
}

TEST(ProjectSettingsFile, ViewportValuesAreClampedWithAWarning) {
    // The value is pasted as it stands into the JSON, so a row can hold a number, a string or
    // null. Whole numbers pass, even when written 400.0; 400.5 becomes 400, 0 is raised to 128,
    // 1e300 is lowered to 16384, and a value that is no number gives 375.
    struct Case {
        const char* value;
        int64_t width;
        bool warned;
    } cases[] = {
        {"400", 400, false},     {"400.0", 400, false},      {"-5", ProjectSettings::MIN_VIEWPORT_SIDE, true},
        {"0", 128, true},        {"1e300", 16384, true},     {"99999999999999999999", 16384, true},
        {"\"wide\"", 375, true}, {"null", 375, true},        {"400.5", 400, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        ScopedLogSink sink([&](LogLevel level, std::string_view m) {
            if (level == LogLevel::Warning) warnings.emplace_back(m);
        });
        ProjectSettings settings;
        const std::string text = std::string("{\"") + ProjectSettings::VIEWPORT_WIDTH + "\": " + c.value + "}";
        ASSERT_TRUE(settings.load_text(text, "project.json")) << c.value;
        EXPECT_EQ(settings.get(ProjectSettings::VIEWPORT_WIDTH), Variant(c.width)) << c.value;
        // The type is checked too, since 400.0 and 1e300 are not written as integers: the stored
        // width must be an Int whatever the file held.
        EXPECT_EQ(settings.get(ProjectSettings::VIEWPORT_WIDTH).type(), Variant::Type::Int) << c.value;
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.value;
        if (c.warned) {
            EXPECT_NE(warnings[0].find(ProjectSettings::VIEWPORT_WIDTH), std::string::npos) << warnings[0];
        }
    }
    ProjectSettings settings;
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    ASSERT_TRUE(settings.load_text(std::string("{\"") + ProjectSettings::VIEWPORT_HEIGHT + "\": 1e300}", "p"));
    EXPECT_EQ(settings.get(ProjectSettings::VIEWPORT_HEIGHT), Variant(ProjectSettings::MAX_VIEWPORT_SIDE));
}

TEST(ProjectSettingsFile, AFolderInTheFilesPlaceIsNamedAsSuch) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    ProjectSettings settings;
    // The fixtures folder exists, so the error must say what is wrong with it rather than call it
    // missing.
    EXPECT_FALSE(settings.load(EG_FIXTURES_DIR));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a regular file (a folder)"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace eg
