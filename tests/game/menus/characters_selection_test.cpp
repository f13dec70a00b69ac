// The character selection: the buttons it wires, the layout factor from the fire figure, a
// press that composes the garden with the character and the dove, the template's earlier
// composition, and the log line of a button that names no character.
#include <gtest/gtest.h>

#include <string>

#include "core/constants.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/node_2d.hpp"
#include "menu_test_env.hpp"
#include "menus/characters_selection.hpp"
#include "menus/start_index.hpp"
#include "menus/texture_selection.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::MENU_SCENE;
using testing::MenuEnv;
using testing::SELECTION_SCENE;
using testing::TEMPLATE_SCENE;

// The garden, the characters and the dove, which come from the world's own scenes.
bool world_scenes_packaged(MenuEnv& menu) {
    const std::string players = Constants::CHARACTERS_DIRECTORY;
    // Only Fire and Air are asked for, because the tests here that enter the garden press just
    // those two buttons. A test that presses another character needs its scene in this list too.
    return menu.packaged({Constants::GARDEN, players + "Fire_Agent", players + "Air_Agent",
                          std::string(Constants::ATTENDANT_DIRECTORY) + "Dove_Agent"});
}

// A null node or one that is no Node2D gives (-1, -1), since dynamic_cast turns both into null. No
// test here expects that position, so a wrong node fails the comparison instead of matching it by
// chance.
eg::Vector2 position_of(eg::Node* node) {
    auto* n2d = dynamic_cast<eg::Node2D*>(node);
    return n2d ? n2d->get_position() : eg::Vector2(-1, -1);
}

TEST(CharactersSelection, TheFactorComesFromTheFireFiguresFirstFrame) {
    MenuEnv menu({1080, 1920});
    auto* selection = dynamic_cast<Characters_Selection*>(menu.open(SELECTION_SCENE));
    ASSERT_NE(selection, nullptr);
    EXPECT_FLOAT_EQ(selection->get_layout_factor(), 1.265625f);  // (1080 / 256) x 0.3
    for (const char* name : Characters_Selection::FIGURES) {
        SCOPED_TRACE(name);
        auto* figure = dynamic_cast<eg::AnimatedSprite2D*>(selection->find_child(name));
        ASSERT_NE(figure, nullptr);
        // The same factor on both axes keeps the figure's proportions.
        EXPECT_EQ(figure->get_scale(), eg::Vector2(1.265625f, 1.265625f));
        EXPECT_TRUE(figure->is_playing());
        EXPECT_EQ(figure->get_animation(), "default");
    }
    for (const char* name : Characters_Selection::BUTTONS) {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<eg::Control*>(selection->find_child(name));
        ASSERT_NE(button, nullptr);
        // 324 is 1080 x 0.3, and also 256 x 1.265625, so each button is as wide as its scaled
        // figure.
        EXPECT_EQ(button->get_custom_minimum_size(), eg::Vector2(324, 324));
    }
}

TEST(CharactersSelection, FindsTheFourButtonsDepthFirstInChildOrder) {
    MenuEnv menu;
    auto* selection = dynamic_cast<Characters_Selection*>(menu.open(SELECTION_SCENE));
    ASSERT_NE(selection, nullptr);
    // The count is asserted first because the loop below reads indexes 0 to 3 unchecked.
    ASSERT_EQ(selection->texture_buttons.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(selection->texture_buttons[i]->get_name(), Characters_Selection::BUTTONS[i]);
}

TEST(CharactersSelection, AnotherButtonAtAnyDepthOnlyLogsItsName) {
    MenuEnv menu;
    LogLines log;
    auto* selection = dynamic_cast<Characters_Selection*>(menu.open_fixture("selection_extra_button.scene"));
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->texture_buttons.size(), 2u);
    // One frame must pass before the tap, because containers place their children only at the end
    // of the first frame.
    menu.frames(1);
    eg::Node* moon = selection->find_child("moon_button");
    menu.env().tap_control(*moon);
    menu.frames(1);
    // Exactly one line also proves that the press was handled once, not once per search level or
    // connection.
    EXPECT_EQ(log.count("Invalid button name: moon_button"), 1);
    // A scene switch waits for the end of the frame, so this check means something only after the
    // frame stepped above.
    EXPECT_EQ(menu.current(), selection);
}

TEST(CharactersSelection, AMissingFigureSkipsTheLayoutWithAWarning) {
    MenuEnv menu;
    // The log has to exist before the scene opens: _ready runs inside open_fixture, and that is
    // where the warning is written.
    LogLines log;
    auto* selection = dynamic_cast<Characters_Selection*>(menu.open_fixture("selection_no_figures.scene"));
    ASSERT_NE(selection, nullptr);
    EXPECT_FLOAT_EQ(selection->get_layout_factor(), 0.0f);
    EXPECT_TRUE(log.contains("layout skipped"));
}

TEST(CharactersSelection, TappingFireOnTheMenuEntersTheGardenWithFireAndTheDove) {
    MenuEnv menu;
    ASSERT_TRUE(world_scenes_packaged(menu)) << "the garden, a character or the dove is not packaged";
    auto* start = dynamic_cast<Start_Index*>(menu.open(MENU_SCENE));
    ASSERT_NE(start, nullptr);
    menu.frames(1);
    // The handle does not keep the player alive, so it can be asked after the switch whether the
    // node is gone. A raw pointer would dangle there.
    eg::WeakHandle<eg::Node> ambience(static_cast<eg::Node*>(start->get_ambience_player()));
    // The garden's own children are counted on a throwaway instance, which is freed at the end of
    // this statement. The expected count is then this number plus the character and the dove,
    // whatever the garden holds.
    const int template_children = menu.env().scene(Constants::GARDEN)->instantiate()->get_child_count();

    menu.env().tap_control(*start->find_child("fire_button"));
    EXPECT_EQ(menu.current(), start);  // the switch waits for the end of the frame
    menu.frames(1);

    eg::Node* world = menu.current();
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->get_child_count(), template_children + 2);
    // Negative indexes count from the end, so this also fixes the order: the character is added
    // first and the dove last.
    eg::Node* agent = world->get_child(-2);
    eg::Node* dove = world->get_child(-1);
    EXPECT_EQ(agent->get_name(), "Fire_Agent");
    EXPECT_EQ(agent->get_class(), "Agent");
    EXPECT_EQ(dove->get_name(), "Dove_Agent");
    EXPECT_EQ(dove->get_class(), "Attendant_Agent");
    EXPECT_EQ(position_of(agent), eg::Vector2(272, 536));
    // The dove shares the character's x and is placed 136 units above it (536 - 400).
    EXPECT_EQ(position_of(dove), eg::Vector2(272, 400));
    EXPECT_EQ(agent->get_owner(), world);
    EXPECT_FALSE(menu.tree().is_paused());
    EXPECT_FALSE(ambience);  // the menu's loop went with the menu
}

TEST(CharactersSelection, APressInAPausedTreeEntersARunningWorld) {
    MenuEnv menu;
    ASSERT_TRUE(world_scenes_packaged(menu)) << "the garden, a character or the dove is not packaged";
    eg::Node* start = menu.open(MENU_SCENE);
    ASSERT_NE(start, nullptr);
    menu.frames(1);
    // As on the pause screen: the panel keeps working while the tree is paused.
    auto* selection = dynamic_cast<Characters_Selection*>(start->find_child("Characters_Selection"));
    selection->set_process_mode(eg::ProcessMode::Always);
    menu.tree().set_pause(true);
    menu.env().tap_control(*selection->find_child("air_button"));
    menu.frames(1);
    eg::Node* world = menu.current();
    ASSERT_NE(world, start);
    EXPECT_EQ(world->get_child(-2)->get_name(), "Air_Agent");
    // Nothing in the test clears the pause, so the press itself must have done it; otherwise the
    // new world would start frozen.
    EXPECT_FALSE(menu.tree().is_paused());
}

TEST(TextureSelection, APressEntersTheCharacterAloneAtTheOriginAtTheEndOfTheFrame) {
    MenuEnv menu;
    ASSERT_TRUE(world_scenes_packaged(menu)) << "the garden, a character or the dove is not packaged";
    auto* panel = dynamic_cast<Texture_Selection*>(menu.open(TEMPLATE_SCENE));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->texture_buttons.size(), 4u);
    // The mode is set before the pause, as the panel would otherwise stop handling input and the
    // tap below would do nothing.
    panel->set_process_mode(eg::ProcessMode::Always);
    menu.tree().set_pause(true);
    menu.frames(1);
    eg::WeakHandle<eg::Node> alive(panel);
    menu.env().tap_control(*panel->find_child("fire_button"));
    EXPECT_TRUE(alive);  // never replaced inside its own press
    EXPECT_EQ(menu.current(), panel);
    menu.frames(1);
    eg::Node* world = menu.current();
    ASSERT_NE(world, panel);
    eg::Node* agent = world->get_child(-1);
    EXPECT_EQ(agent->get_name(), "Fire_Agent");
    // The origin differs from the (-1, -1) that position_of gives for a wrong node, so this also
    // shows that the character is a Node2D.
    EXPECT_EQ(position_of(agent), eg::Vector2(0, 0));
    EXPECT_EQ(world->find_child("Dove_Agent"), nullptr);
    EXPECT_TRUE(menu.tree().is_paused());  // the template leaves the pause flag alone
}

TEST(TextureSelection, AnUnknownNameLogsAndStays) {
    MenuEnv menu;
    auto* panel = dynamic_cast<Texture_Selection*>(menu.open(TEMPLATE_SCENE));
    ASSERT_NE(panel, nullptr);
    LogLines log;
    // The name is passed in directly, so the template needs no button called moon_button.
    panel->init_world("moon_button");
    menu.frames(1);
    EXPECT_EQ(log.count("Invalid button name: moon_button"), 1);
    EXPECT_EQ(menu.current(), panel);
}

}  // namespace
}  // namespace game
