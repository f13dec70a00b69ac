// A scene tree with a 320x568 viewport and the interface service, for the UI tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/gui.hpp"

namespace eg::test {

class UiFixture : public ::testing::Test {
protected:
    SceneTree tree;
    Viewport viewport;
    std::unique_ptr<Gui> gui;
    Node* scene = nullptr;

    void SetUp() override {
        viewport.set_size(Vector2(320, 568));
        tree.set_service<Viewport>(&viewport);
        gui = std::make_unique<Gui>(tree);
        auto root = std::make_unique<Node>();
        root->set_name("Scene");
        scene = root.get();
        tree.set_current_scene(std::move(root));
    }

    // Adds a new T under `parent` (the scene by default), owned by the scene.
    template <class T>
    T& add(const std::string& name, Node* parent = nullptr) {
        T& node = (parent ? *parent : *scene).add_new_child<T>(name);
        node.set_owner(scene);
        return node;
    }

    // Runs the end of the frame (deferred sorts).
    void end_frame() { tree.flush_end_of_frame(); }

    // Pointer events through the whole dispatch.
    void mouse_button(Vector2 at, bool pressed, MouseButton button = MouseButton::Left) {
        auto e = InputEventMouseButton::make(button, pressed, at);
        tree.dispatch_input(e);
    }
    void mouse_motion(Vector2 at, Vector2 relative = {}) {
        auto e = std::make_shared<InputEventMouseMotion>();
        e->position = at;
        e->global_position = at;
        e->relative = relative;
        tree.dispatch_input(e);
    }
    void touch(Vector2 at, bool pressed, int index = 0, int device = 0) {
        auto e = InputEventScreenTouch::make(index, pressed, at);
        e->device = device;
        tree.dispatch_input(e);
    }
    void click(Vector2 at) {
        mouse_button(at, true);
        mouse_button(at, false);
    }
};

}  // namespace eg::test
