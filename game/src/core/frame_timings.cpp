/*
 * Times each pass from its start mark to the tree's hook at its end; a hook that finds no pending
 * mark leaves the last figure alone.
 */
#include "core/frame_timings.hpp"

#include "engine/core/scene_tree.hpp"

namespace game {

void FrameTimings::attach(eg::SceneTree& tree) {
    // Must come first: the ids below are overwritten, and the old hooks could then no longer be
    // removed.
    detach();
    tree_ = &tree;
    physics_hook_ = tree.add_frame_hook(eg::SceneTree::Phase::Physics, [this](double) {
        if (!physics_running_) return;
        physics_running_ = false;
        physics_seconds_ = std::chrono::duration<double>(Clock::now() - physics_start_).count();
    });
    frame_hook_ = tree.add_frame_hook(eg::SceneTree::Phase::AfterFrame, [this](double) {
        if (!frame_running_) return;
        frame_running_ = false;
        frame_seconds_ = std::chrono::duration<double>(Clock::now() - frame_start_).count();
    });
}

void FrameTimings::detach() {
    if (!tree_) return;
    tree_->remove_frame_hook(physics_hook_);
    tree_->remove_frame_hook(frame_hook_);
    tree_ = nullptr;
    physics_running_ = false;
    frame_running_ = false;
}

}  // namespace game
