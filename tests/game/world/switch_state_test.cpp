// The interaction switch's charge, and the player-state record with its test screen.
#include <cmath>
#include <filesystem>

#include "engine/physics/area_2d.hpp"
#include "engine/ui/label.hpp"
#include "world/agent_interface_switch.hpp"
#include "world/state_model.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::LogLines;
using testing::WorldTest;
using eg::Vector2;

// SetUp puts one switch into the world that enter() builds, 164 units below the agent's start at
// (272, 536), so a test begins with the agent clear of it.
class SwitchTest : public WorldTest {
protected:
    Agent_Interface_Switch* sw = nullptr;
    void SetUp() override {
        enter();
        auto node = env->scene("Scenes/App/Components/Composable_Scenes/Game_System/Agents/Interactions/Agent_Interface_Switch")
                        ->instantiate();
        // The raw pointer is taken before node is moved into the world. From then on the world
        // owns the switch, and sw is usable only as long as that world lives.
        sw = dynamic_cast<Agent_Interface_Switch*>(node.get());
        ASSERT_NE(sw, nullptr);
        sw->set_position(Vector2(272, 700));
        world->add_child(std::move(node));
        env->frame();
    }
};

TEST_F(SwitchTest, ChargesWhileTheAgentStandsOnItAndStartsAgainOnEachArrival) {
    EXPECT_EQ(sw->current_state, Agent_Interface_Switch::off);
    agent->set_position(Vector2(272, 700));
    env->frame();
    ASSERT_EQ(sw->current_state, Agent_Interface_Switch::on);
    EXPECT_EQ(sw->get_sprite()->get_animation(), "on");
    env->frames(60);
    // The charge starts near 1 on arrival and gains about 1 in 60 frames, so it is near 2 here.
    // The animation plays at that same number as its speed.
    EXPECT_NEAR(sw->charge_amount, 2.0, 0.05);
    EXPECT_NEAR(sw->get_sprite()->get_speed_scale(), sw->charge_amount, 1e-9);
    env->frames(4 * 60);
    EXPECT_GE(sw->charge_amount, Agent_Interface_Switch::MAX_CHARGE);
    // One frame adds about 1/60, or 0.017, so the last step may pass MAX_CHARGE by a little less
    // than 0.02; the frames after it must add nothing.
    EXPECT_LT(sw->charge_amount, Agent_Interface_Switch::MAX_CHARGE + 0.02);

    agent->set_position(Vector2(272, 536));
    env->frame();
    EXPECT_EQ(sw->current_state, Agent_Interface_Switch::off);
    EXPECT_EQ(sw->get_sprite()->get_animation(), "off");
    EXPECT_DOUBLE_EQ(sw->get_sprite()->get_speed_scale(), 1.0);
    agent->set_position(Vector2(272, 700));
    env->frame();
    // A charge kept from the first visit would still be near MAX_CHARGE. A value within one
    // frame's gain of 1 shows that arriving starts it over.
    EXPECT_NEAR(sw->charge_amount, 1.0, 0.02);
}

// The agent stays at its start, so of the two only the dove is on the switch, and it must not turn
// it on.
TEST_F(SwitchTest, OtherBodiesAreIgnored) {
    dove->set_collision_layer(1);
    dove->current_state = Attendant_Agent::ATTENDANT_STATE::IDLE;
    dove->set_position(Vector2(272, 700));
    env->frame();
    EXPECT_EQ(sw->current_state, Agent_Interface_Switch::off);
}

class StateModelTest : public ::testing::Test {
protected:
    GameTestEnv env;
    State_Model* model = nullptr;
    void SetUp() override {
        auto node = env.scene("Scenes/App/Components/Composable_Scenes/Game_System/Agents/States/State_Model")->instantiate();
        model = dynamic_cast<State_Model*>(node.get());
        ASSERT_NE(model, nullptr);
        // The tree takes ownership of the scene, so model is a plain pointer into it.
        env.tree().set_current_scene(std::move(node));
        env.frame();
    }
    eg::Node* button(const char* name) const { return model->get_node(std::string("buttons/") + name); }
};

TEST_F(StateModelTest, ThreePowerPressesAddUpAndTheLabelShowsIt) {
    EXPECT_TRUE(std::filesystem::is_directory(env.user_dir() + "save/"));
    for (int i = 0; i < 3; ++i) env.tap_control(*button("power_button"));
    const double expected = 0.0000000000001 + 0.0000000000001 + 0.0000000000001 + 0.000000000000000001;
    // The sum is 3.00001e-13: 1e-13 for each press, plus 1e-18 counted once however many presses
    // there are. Doubles of this size lie about 5e-29 apart, so the tolerance leaves room for
    // rounding only.
    EXPECT_NEAR(model->player_data->power, expected, 1e-28);
    EXPECT_EQ(model->get_label()->get_text(), "Power Level : " + power_text(model->player_data->power));
    EXPECT_EQ(power_text(model->player_data->power).substr(0, 7), "3.00001");
}

TEST_F(StateModelTest, SaveThenLoadGivesAFreshCopyOfTheRecord) {
    env.tap_control(*button("power_button"));
    env.tap_control(*button("letter_button"));
    env.tap_control(*button("save_button"));
    EXPECT_TRUE(std::filesystem::is_regular_file(env.user_dir() + "save/Player_State"));
    // Holding the old record keeps it alive, so the loaded one cannot land at the same address and
    // the comparison after the load means something.
    const eg::Ref<AuthResource> saved = model->player_data;
    saved->exchange_power(5.0);  // changes after the save are not in the file
    env.tap_control(*button("load_button"));
    ASSERT_NE(model->player_data, saved);
    EXPECT_DOUBLE_EQ(model->player_data->power, 0.0000000000001 + 0.000000000000000001);
    ASSERT_EQ(model->player_data->inventory.size(), 1u);
    EXPECT_EQ(model->player_data->inventory[0]->item_letter, "placeholder");
}

TEST_F(StateModelTest, LoadingWithoutASaveFileKeepsTheRecord) {
    LogLines log;
    const eg::Ref<AuthResource> before = model->player_data;
    env.tap_control(*button("load_button"));
    // Compares the references, not the contents: a failed load must leave the very same record in
    // place, not an equal or empty new one.
    EXPECT_EQ(model->player_data, before);
    EXPECT_TRUE(log.contains("no player state to load"));
}

TEST(ItemResource, ALetterIsUndefinedUnlessGiven) {
    EXPECT_EQ(ItemResource().item_letter, "undefined");
    EXPECT_EQ(ItemResource("a").item_letter, "a");
}

}  // namespace
}  // namespace game
