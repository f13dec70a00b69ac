// World composition when a piece is missing: nothing is switched and the log names what
// failed; entries of the piece list that are not nodes are skipped, the others still go in.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "../support/game_test_env.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::LogLines;

// Exercises how GameMaster builds a world from the garden template and a list of nodes, and what
// is left when a piece cannot be used. Pieces are spawned first, generate_packed_scene adds them
// to the template and returns a packed scene, and set_tree_world makes the tree switch, which is
// looked at after a frame has run. The tests then compare the current scene with the "Menu" node,
// or instantiate the packed result and count its children against the bare template. A LogLines
// has to exist before the call whose messages it checks.
const std::string FIRE_AGENT = std::string(Constants::CHARACTERS_DIRECTORY) + "Fire_Agent";
const std::string DOVE_AGENT = std::string(Constants::ATTENDANT_DIRECTORY) + "Dove_Agent";

// A run whose current scene is a plain "Menu" node, so that a switch would show.
class GameMasterCompositionTest : public ::testing::Test {
protected:
    GameTestEnv env;
    // Not an owner: SetUp moves the node into the tree, and this pointer serves to recognise it
    // later.
    Node* menu = nullptr;
    void SetUp() override {
        auto scene = std::make_unique<Node>();
        scene->set_name("Menu");
        // Taken before the move, which leaves scene empty.
        menu = scene.get();
        env.tree().set_current_scene(std::move(scene));
    }
};

// The path decides which outcome is expected; the other field just labels a failure.
struct BrokenPiece {
    const char* what;
    std::string path;
};

// Without its character there is no world to enter; without the dove the world still plays.
// Either way one error line names the path.
TEST(GameMasterCompositionFailure, ACharacterThatCannotBeLoadedSwitchesNothingAndADoveIsLeftOut) {
    for (const BrokenPiece& piece : {BrokenPiece{"character", FIRE_AGENT}, BrokenPiece{"dove", DOVE_AGENT}}) {
        SCOPED_TRACE(piece.what);
        const bool character = piece.path == FIRE_AGENT;
        // A fresh run for each piece, so that the picture cached under the character's path does
        // not also spoil the dove's turn.
        GameTestEnv run;
        auto scene = std::make_unique<Node>();
        scene->set_name("Menu");
        Node* current = scene.get();
        run.tree().set_current_scene(std::move(scene));
        auto garden = run.scene(Constants::GARDEN);
        ASSERT_TRUE(garden);
        // The path now loads as a picture, from which no scene can be made.
        run.app().resources().cache(piece.path, eg::Texture2D::create(1, 1));
        LogLines log;
        // Both outcomes in one line: for the character the result must be null and the comparison
        // true, for the dove there must be a world and the comparison is false.
        EXPECT_EQ(run.master().start_player_world_v2("fire_button", garden, 272, 536) == nullptr, character);
        // Counted before set_tree_world below, which is given the same broken piece while this log
        // is still open.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(piece.path));
        for (const auto& line : log.lines()) EXPECT_EQ(line.level, eg::LogLevel::Error) << line.text;
        run.master().set_tree_world("fire_button", garden, 272, 536);
        run.frame();
        if (character) {
            EXPECT_EQ(run.tree().get_current_scene(), current);
        } else {
            Node* world = run.tree().get_current_scene();
            ASSERT_NE(world, current);
            EXPECT_NE(world->find_child("Fire_Agent"), nullptr);
            EXPECT_EQ(world->find_child("Dove_Agent"), nullptr);
        }
    }
}

TEST_F(GameMasterCompositionTest, AMissingTemplateSwitchesNothing) {
    LogLines log;
    env.master().set_tree_world("fire_button", nullptr, 272, 536);
    env.frame();
    EXPECT_EQ(env.tree().get_current_scene(), menu);
    EXPECT_TRUE(log.contains("world template"));
}

TEST_F(GameMasterCompositionTest, AListEntryThatIsNotANodeIsSkippedAndTheOthersAreAppended) {
    auto garden = env.scene(Constants::GARDEN);
    ASSERT_TRUE(garden);
    // Counted on a throwaway instance, so the expectations below hold however many children the
    // garden has.
    const int template_children = garden->instantiate()->get_child_count();
    Node* agent = env.master().spawn_agent_v2("water_button", 10, 20);
    Node* dove = env.master().spawn_dove_attendant_agent(272, 400);
    ASSERT_TRUE(agent && dove);
    // Kept in a variable because the expected message quotes its type code.
    const Variant number(42);
    LogLines log;
    Ref<eg::PackedScene> packed =
        env.master().generate_packed_scene(garden, Array{number, Variant(static_cast<eg::Object*>(agent)), Variant("text"),
                                                         Variant(static_cast<eg::Object*>(dove))});
    ASSERT_TRUE(packed);
    // One message for 42 and one for "text". They stand before and between the nodes, so the loop
    // must carry on after a skip.
    EXPECT_EQ(log.count("Invalid node type in world_primitives: Type = "), 2);
    EXPECT_TRUE(log.contains("Invalid node type in world_primitives: Type = " + std::to_string(number.type_code())));
    EXPECT_TRUE(log.contains("42"));
    EXPECT_TRUE(log.contains("text"));

    std::unique_ptr<Node> world = packed->instantiate();
    // Four entries less two skipped leaves two additions. The test stops on a wrong count, as the
    // children are then read by position.
    ASSERT_EQ(world->get_child_count(), template_children + 2);
    // Negative indexes count from the end: -1 is the dove and -2 the agent, so the order of the
    // list is kept.
    EXPECT_EQ(world->get_child(-2)->get_name(), "Water_Agent");
    // The position given to spawn_agent_v2 is stored in the packed scene and comes back with the
    // new instance.
    EXPECT_EQ(world->get_child(-2)->get("position").as_vector2(), Vector2(10, 20));
    EXPECT_EQ(world->get_child(-1)->get_name(), "Dove_Agent");
    // The pieces are temporaries of this frame: the prepared world does not need them.
    eg::WeakHandle<Node> agent_handle(agent);
    env.frame();
    // The weak handle turns empty when the agent is destroyed. Instantiating again after that
    // shows that the packed scene holds its own data and no pointer to the spawned nodes.
    EXPECT_FALSE(agent_handle);
    EXPECT_EQ(packed->instantiate()->get_child_count(), template_children + 2);
}

TEST_F(GameMasterCompositionTest, ANodeOfTheRunningSceneIsNotTakenIntoTheWorld) {
    auto garden = env.scene(Constants::GARDEN);
    ASSERT_TRUE(garden);
    const int template_children = garden->instantiate()->get_child_count();
    // This node already has a parent in the current scene, unlike a freshly spawned piece. Taking
    // it would pull it out of the game that is running.
    Node& live = menu->add_new_child<eg::Node2D>("Live");
    Node* dove = env.master().spawn_dove_attendant_agent(272, 400);
    LogLines log;
    Ref<eg::PackedScene> packed =
        env.master().generate_packed_scene(garden, Array{Variant(static_cast<eg::Object*>(&live)), Variant(static_cast<eg::Object*>(dove))});
    ASSERT_TRUE(packed);
    EXPECT_TRUE(log.contains("'Live'"));
    EXPECT_EQ(live.get_parent(), menu);
    env.frame();
    ASSERT_EQ(menu->get_child_count(), 1);  // still there after the temporaries are gone
    EXPECT_EQ(menu->get_child(0)->get_name(), "Live");
    std::unique_ptr<Node> world = packed->instantiate();
    // Two entries were passed: the live node is refused and the dove goes in, which makes one
    // addition.
    ASSERT_EQ(world->get_child_count(), template_children + 1);
    EXPECT_EQ(world->get_child(-1)->get_name(), "Dove_Agent");
}

TEST_F(GameMasterCompositionTest, TheEarlierCompositionPutsTheCharacterAloneAtTheOrigin) {
    auto garden = env.scene(Constants::GARDEN);
    ASSERT_TRUE(garden);
    const int template_children = garden->instantiate()->get_child_count();
    // This call takes the directory and the scene name separately and no coordinates, which is why
    // the position below is the zero vector.
    Ref<eg::PackedScene> packed = env.master().start_player_world(Constants::CHARACTERS_DIRECTORY, "Air_Agent", garden);
    ASSERT_TRUE(packed);
    std::unique_ptr<Node> world = packed->instantiate();
    // One addition: the character, with no dove beside it.
    ASSERT_EQ(world->get_child_count(), template_children + 1);
    EXPECT_EQ(world->get_child(-1)->get_name(), "Air_Agent");
    EXPECT_EQ(world->get_child(-1)->get("position").as_vector2(), Vector2());

    LogLines log;
    // The template is good and the name is unknown, so the null result comes from the character
    // alone.
    EXPECT_EQ(env.master().start_player_world(Constants::CHARACTERS_DIRECTORY, "Nobody_Agent", garden), nullptr);
    EXPECT_TRUE(log.contains("start_player_world"));
}

}  // namespace
}  // namespace game
