// One damaged part of the main menu (the credits panel's scene, a character's figure) must not
// keep the game on the boot screen: the menu opens without that part, with its error line.
#include <gtest/gtest.h>

#include <string>

#include "../support/resource_copy.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "menu_test_env.hpp"
#include "menus/characters_selection.hpp"
#include "menus/start_index.hpp"

namespace game {
namespace {

using testing::BOOT_SCENE;
using testing::LogLines;
using testing::MenuEnv;
using testing::ResourceCopy;

constexpr const char* POPUP_FILE = "Scenes/App/Components/Composable_Scenes/UI/Player_Interfaces/Modals/Popup_Modal.scene";
constexpr const char* FIRE_FIGURE_FILE = "assets/UI/Characters_Selection/fire_ui.json";
constexpr const char* DOVE_FILE = "Scenes/App/Components/Composable_Scenes/Game_System/Agents/Attendants/Campanions/Dove_Agent.scene";

// Runs the boot screen to its end; the main menu, or null when the boot never leaves.
Start_Index* boot_to_menu(MenuEnv& menu) {
    if (!menu.open(BOOT_SCENE)) return nullptr;
    for (int second = 0; second < 30; ++second) {
        if (auto* start = dynamic_cast<Start_Index*>(menu.current())) return start;
        menu.seconds(1.0);
    }
    return dynamic_cast<Start_Index*>(menu.current());
}

struct DamageCase {
    const char* name;
    const char* file;
    const char* content;
};

class DamagedMenuPart : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedMenuPart, TheMenuStillOpensAndItsCharactersStillPlay) {
    const DamageCase& c = GetParam();
    ResourceCopy copy;
    copy.write(c.file, c.content);
    MenuEnv menu({375, 812}, copy.root());
    LogLines log;
    Start_Index* start = boot_to_menu(menu);
    ASSERT_NE(start, nullptr) << "the boot screen did not leave";
    // The damaged file is named in an error line.
    bool named = false;
    for (const auto& line : log.lines())
        named = named || (line.level == eg::LogLevel::Error && line.text.find(c.file) != std::string::npos);
    EXPECT_TRUE(named) << c.file;

    // The four characters are there, laid out, and a press still leaves for the garden.
    auto* selection = dynamic_cast<Characters_Selection*>(start->find_child("Characters_Selection"));
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->texture_buttons.size(), 4u);
    EXPECT_GT(selection->get_layout_factor(), 0.0f);
    menu.frames(1);
    menu.env().tap_control(*start->find_child("water_button"));
    menu.frames(1);
    ASSERT_NE(menu.current(), nullptr);
    EXPECT_EQ(menu.current()->find_child("Water_Agent") != nullptr, true);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedMenuPart, ::testing::Values(
    DamageCase{"credits_panel_not_json", POPUP_FILE, "{ \"root\": { \"name\": \"Popup_Modal\", "},
    DamageCase{"credits_panel_unknown_type", POPUP_FILE, R"({ "root": { "name": "Popup_Modal", "type": "No_Such_Panel" } })"},
    DamageCase{"fire_figure_not_json", FIRE_FIGURE_FILE, "\x89PNG garbage"}),
    [](const ::testing::TestParamInfo<DamageCase>& param_info) { return std::string(param_info.param.name); });

class DamagedDove : public ::testing::TestWithParam<const char*> {};

// The dove only keeps the child company: without it the chosen character still enters the
// garden, with one error line naming the dove's file.
TEST_P(DamagedDove, TheCharacterEntersTheGardenWithoutIt) {
    ResourceCopy copy;
    copy.write(DOVE_FILE, GetParam());
    MenuEnv menu({375, 812}, copy.root());
    Start_Index* start = boot_to_menu(menu);
    ASSERT_NE(start, nullptr);
    menu.frames(1);
    LogLines log;
    menu.env().tap_control(*start->find_child("water_button"));
    menu.frames(2);
    ASSERT_NE(menu.current(), nullptr);
    EXPECT_NE(menu.current()->find_child("Water_Agent"), nullptr);
    EXPECT_EQ(menu.current()->find_child("Dove_Agent"), nullptr);
    std::vector<std::string> errors;
    std::string all;
    for (const auto& line : log.lines())
        if (line.level == eg::LogLevel::Error) errors.push_back(line.text), all += line.text + "\n";
    ASSERT_EQ(errors.size(), 1u) << all;
    EXPECT_NE(errors[0].find("Dove_Agent.scene"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedDove, ::testing::Values(
    "{ \"root\": { \"name\": \"Dove_Agent\", ", R"({ "root": { "name": "Dove_Agent", "type": "No_Such_Bird" } })", ""));

TEST(DamagedMenuPart, WithoutItsCreditsPanelTheMenuSaysTheCreditsAreUnreachable) {
    ResourceCopy copy;
    copy.write(POPUP_FILE, "not a scene");
    MenuEnv menu({375, 812}, copy.root());
    LogLines log;
    Start_Index* start = boot_to_menu(menu);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->find_child("Popup_Modal"), nullptr);
    EXPECT_TRUE(log.contains("the node is left out"));
    EXPECT_TRUE(log.contains("credits are unreachable"));
    // The rest of the menu is laid out: the selection sits below the banner, centred.
    auto* selection = dynamic_cast<eg::Control*>(start->find_child("Characters_Selection"));
    auto* banner = dynamic_cast<eg::Control*>(start->find_child("choose_avatar_margin_container"));
    ASSERT_TRUE(selection && banner);
    EXPECT_NEAR(selection->get_position().y, banner->get_position().y + banner->get_size().y, 1.0f);
    EXPECT_NEAR(selection->get_position().x + selection->get_size().x / 2, 375.0f / 2, 1.0f);
}

TEST(DamagedMenuPart, ADamagedFireFigureLeavesTheOtherFiguresSizedFromTheirOwnFrames) {
    ResourceCopy copy;
    copy.write(FIRE_FIGURE_FILE, "[]");
    MenuEnv menu({1080, 1920}, copy.root());
    LogLines log;
    Start_Index* start = boot_to_menu(menu);
    ASSERT_NE(start, nullptr);
    auto* fire = dynamic_cast<eg::AnimatedSprite2D*>(start->find_child("fire_ui"));
    auto* water = dynamic_cast<eg::AnimatedSprite2D*>(start->find_child("water_ui"));
    ASSERT_TRUE(fire && water);
    EXPECT_EQ(fire->get_sprite_frames(), nullptr);
    EXPECT_TRUE(log.contains("the figures are sized from water_ui"));
    // Water's frames are as large as fire's: the same factor as with every figure whole.
    auto* selection = dynamic_cast<Characters_Selection*>(start->find_child("Characters_Selection"));
    EXPECT_FLOAT_EQ(selection->get_layout_factor(), 1.265625f);
}

}  // namespace
}  // namespace game
