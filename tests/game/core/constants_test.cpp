// The catalog against the packaged resources and the per-user folder of a run.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/constants.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "../support/game_test_env.hpp"

namespace game {
namespace {

using testing::GameTestEnv;

// Checks the game's constants against what is packaged, against each other and against the folders
// of the current run. The tests that need the loader or the tree start a GameTestEnv, while the
// comparison of the two character tables works on the static data alone. In the scene test a flag
// on the path decides whether an absent scene is a failure or is passed over.
struct ScenePath {
    std::string path;
    bool needed_now;  // the world and its parts; the integration screens come with their Parts
};

TEST(Constants, EveryScenePathNamesAPackagedScene) {
    GameTestEnv env;
    std::vector<ScenePath> paths = {
        {Constants::GARDEN, true},
        {Constants::BACKPACK_HUD, true},
        {Constants::Pause_Scene, true},
        {std::string(Constants::ATTENDANT_DIRECTORY) + "Dove_Agent", true},
        {Constants::DA_RODE, false},
        {Constants::ABC, false},
        {Constants::ONE_TWO_THREE, false},
        {Constants::BIBLE, false},
        {Constants::EQUATION, false},
        {Constants::ROW, false},
        {Constants::COLUMN_CELL, false},
    };
    // A record holds the scene's bare name, so the directory goes in front. These scenes are
    // required, like the garden.
    for (const auto& [button, record] : Constants::AGENT_DICTIONARY())
        paths.push_back({std::string(Constants::CHARACTERS_DIRECTORY) + record.scene, true});
    eg::ResourceLoader& loader = env.app().resources();
    for (const ScenePath& p : paths) {
        SCOPED_TRACE(p.path);
        EXPECT_EQ(p.path.find(eg::ResourceLoader::SCENE_EXTENSION), std::string::npos);  // the loader adds it
        // An optional scene may be absent, but once it is packaged it has to pass the same checks
        // as the required ones.
        if (!p.needed_now && !loader.exists(p.path)) continue;
        EXPECT_TRUE(loader.exists(p.path));
        // Being present is not enough: the resource must also load as a scene.
        EXPECT_TRUE(loader.load_as<eg::PackedScene>(p.path));
    }
}

TEST(Constants, TheTwoCharacterTablesAgreeOnTheFourButtons) {
    const auto& map = Constants::BUTTON_TO_AGENT_MAPPING();
    const auto& table = Constants::AGENT_DICTIONARY();
    // With four entries in each table and the four names below found in both, there is no room for
    // an extra key.
    ASSERT_EQ(map.size(), 4u);
    ASSERT_EQ(table.size(), 4u);
    for (const char* button : {"air_button", "fire_button", "earth_button", "water_button"}) {
        SCOPED_TRACE(button);
        // These two stop the test on a missing key, so that at() is not reached without one.
        ASSERT_EQ(map.count(button), 1u);
        ASSERT_EQ(table.count(button), 1u);
        EXPECT_EQ(map.at(button), table.at(button).scene);
        EXPECT_TRUE(table.at(button).pet.empty());
    }
    // Near misses: an unknown name, another letter case, a missing suffix and an empty key. Keys
    // must match exactly.
    for (const char* other : {"toaster_button", "Fire_button", "fire", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(map.count(other), 0u);
        EXPECT_EQ(table.count(other), 0u);
    }
}

TEST(Constants, HomeAmbiencesArePackagedOggSounds) {
    GameTestEnv env;
    for (const auto& [button, record] : Constants::AGENT_DICTIONARY()) {
        SCOPED_TRACE(button);
        // rfind from position 0 can match only at the very start, so a result of 0 means that the
        // path has this prefix.
        EXPECT_EQ(record.vibe.rfind("assets/Audio/Home_Vibe/", 0), 0u);
        // Needs a path of at least four characters: with fewer, size() - 4 wraps round and substr
        // throws.
        EXPECT_EQ(record.vibe.substr(record.vibe.size() - 4), ".ogg");
        EXPECT_TRUE(env.app().resources().exists(record.vibe));
    }
}

TEST(Constants, TheScoreFileLiesInThisRunsUserFolder) {
    GameTestEnv env;
    // The paths below are members of the autoloaded node, not static names, so they are read from
    // the instance in this run's tree.
    auto* constants = dynamic_cast<Constants*>(env.tree().get_autoload("Constants"));
    ASSERT_NE(constants, nullptr);
    EXPECT_EQ(constants->DA_RODE_DIR, env.user_dir() + "integrations/da_rode/drive/");
    EXPECT_EQ(constants->DA_RODE_PATH, env.user_dir() + "integrations/da_rode/drive/DA_RODE_Highscores.json");
    ASSERT_EQ(constants->PUBLIC_KEY.size(), 33u);
    // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : constants->PUBLIC_KEY) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

}  // namespace
}  // namespace game
