// Opens an integration screen from the backpack's mini-game menu and closes it with its own
// return (or resume) button, by taps where a child would press, again and again: what the
// repetition test and the memory benchmark share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "../support/game_test_env.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/texture_button.hpp"
#include "world/agent.hpp"
#include "world/backpack.hpp"
#include "world/minigame_selection.hpp"

namespace game::testing {

// One integration screen: its menu entry, its root's name and its way back to the world.
struct IntegrationScreen {
    const char* name;         // the root's name, which the menu guards and the return frees
    int entry;                // index of its button in the mini-game menu
    const char* return_path;  // the return or resume button, from the screen's root
};

inline const std::array<IntegrationScreen, 5>& integration_screens() {
    static const std::array<IntegrationScreen, 5> table{{
        {"One_Two_Three", 0, "control/UI/return_button"},
        {"ABC", 1, "control/UI/return_button"},
        {"DA_Rode", 2, "control/UI/return_button"},
        {"Bible", 3, "ui_app/UI/return_button"},
        {"pause_menu", 4, "Pause_Control/resume_center_container/Resume_Button"},
    }};
    return table;
}

class ScreenCycler {
public:
    // Frames for the backpack's menu to come into view.
    static constexpr int MENU_FRAMES = 60;
    // At most this many frames after the return for the tree to have its count again: the
    // return's tap (under a tenth of a second) plays on the mount point until it ends.
    static constexpr int SETTLE_FRAMES = 30;

    // Enters the world of the fire character and opens the backpack's menu.
    explicit ScreenCycler(GameTestEnv& env) : env_(env) {
        eg::Node* world = env_.enter_world("fire_button");
        if (!world) return;
        auto* agent = dynamic_cast<Agent*>(world->get_child(world->get_child_count() - 2));
        if (!agent) return;
        mount_ = agent->get_node("Agent_UI");
        menu_ = dynamic_cast<MiniGame_Selection*>(agent->get_backpack()->find_child("MiniGame_Selection"));
        env_.tap_control(*agent->get_backpack()->get_button());
        env_.frames(MENU_FRAMES);
        closed_count_ = node_count();
    }

    bool ready() const { return mount_ && menu_ && menu_->is_visible(); }

    // One open and close of `screen`, until the tree has the node count it had with the menu
    // open before the first cycle; an empty text when it went as a child would see it, else
    // what went wrong.
    std::string cycle(const IntegrationScreen& screen) {
        env_.tap_control(*menu_->get_button(screen.entry));
        env_.frames(2);  // the screen's entry, then what it queued to the end of its first frame
        eg::Node* root = mount_->get_node(screen.name);
        if (!root) return std::string("the menu button did not mount '") + screen.name + "'";
        if (env_.tree().get_current_scene()->find_child(screen.name) != root) return "a second screen of that name";
        auto* back = dynamic_cast<eg::Control*>(root->get_node(screen.return_path));
        if (!back) return std::string("no return button at '") + screen.return_path + "'";
        if (!back->is_visible_in_tree()) return "the return button is hidden";
        env_.tap_control(*back);
        env_.frame();
        if (mount_->get_node(screen.name)) return "the return did not free the screen";
        if (env_.tree().is_paused()) return "the world stayed paused";
        for (int i = 0; i < SETTLE_FRAMES && node_count() != closed_count_; ++i) env_.frame();
        if (node_count() != closed_count_)
            return "the tree kept " + std::to_string(node_count() - closed_count_) + " node(s) more than before the first open";
        return {};
    }

    int64_t node_count() const { return env_.tree().get_node_count(); }

private:
    GameTestEnv& env_;
    eg::Node* mount_ = nullptr;
    MiniGame_Selection* menu_ = nullptr;
    int64_t closed_count_ = 0;
};

}  // namespace game::testing
