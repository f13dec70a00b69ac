// GameMaster: integration screens mounted over the running world. A screen takes the view with
// its own camera and pauses the world; its return gives the view back, resumes the world and
// frees the screen by its root name.
#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {

void GameMaster::add_node_to_current_scene(const std::string& parent_name, const Ref<eg::PackedScene>& scene) {
    // Without a tree or a current scene the parent stays null, so those cases end in the same
    // error line as a name that is not found.
    Node* current = get_tree() ? get_tree()->get_current_scene() : nullptr;
    Node* parent = current ? current->find_child(parent_name) : nullptr;
    if (!parent) {
        eg::log_error("Parent node not found: " + parent_name);
        return;
    }
    node_instantiate(parent, scene);
}

// The pause does not depend on the camera: a screen that passes null still stops the world and
// keeps the present view.
void GameMaster::next_camera_scene(eg::Camera2D* camera) {
    if (camera) {
        camera->set_enabled(true);
        camera->make_current();
    }
    if (get_tree()) get_tree()->set_pause(true);
}

// The camera is switched off even outside the tree; the pause and the lookup need one. The pause
// is cleared before the lookup, so the world resumes even when no node bears the name.
void GameMaster::return_to_main_camera_scene(eg::Camera2D* camera, const std::string& name) {
    if (camera) camera->set_enabled(false);
    if (!get_tree()) return;
    get_tree()->set_pause(false);
    Node* current = get_tree()->get_current_scene();
    // queue_free puts the release off to the end of the frame, so a return button inside the
    // screen can finish its handler, callback included.
    if (Node* screen = current ? current->find_child(name) : nullptr) screen->queue_free();
}

void GameMaster::set_game_view(Node* screen_root, eg::Camera2D* camera) {
    // The mode must be Always, or the pause set by next_camera_scene would stop the screen along
    // with the world.
    if (screen_root) screen_root->set_process_mode(eg::ProcessMode::Always);
    next_camera_scene(camera);
}

// Only the callbacks are wired here. The view and the pause come back only if return_callback sees
// to it, for instance through world_return.
void GameMaster::set_game_navigation(eg::BaseButton* return_button, const Callback& return_callback,
                                     eg::BaseButton* play_button, const Callback& play_callback) {
    if (return_button && return_callback) return_button->pressed.connect([return_callback] { return_callback(); }, return_button);
    if (play_button && play_callback) play_button->pressed.connect([play_callback] { play_callback(); }, play_button);
}

// The screen is found again by its root name, so that name should be unique within the current
// scene.
void GameMaster::world_return(Node* screen_root, eg::Camera2D* camera) {
    return_to_main_camera_scene(camera, screen_root ? screen_root->get_name() : std::string());
}

namespace {
// The shared opening: the screen keeps running while paused, takes the view, and its return
// button gives it back (then runs the callback).
void open_with_return(GameMaster& master, Node* screen_root, eg::Camera2D* camera, eg::BaseButton* button,
                      const Callback& callback) {
    if (screen_root) screen_root->set_process_mode(eg::ProcessMode::Always);
    master.next_camera_scene(camera);
    // Without a button the screen is open and the world paused all the same; something else must
    // then call world_return.
    if (!button) return;
    // The button can be pressed after any of these nodes is gone, so each is held weakly and
    // looked up at the press. A lost screen or camera is passed on as null and the world still
    // resumes; a lost GameMaster ends the handler before the callback.
    eg::WeakHandle<Node> screen(screen_root);
    eg::WeakHandle<Node> cam(camera);
    eg::WeakHandle<Node> self(&master);
    button->pressed.connect(
        [self, screen, cam, callback] {
            auto* gm = static_cast<GameMaster*>(self.get());
            if (!gm) return;
            gm->world_return(screen.get(), static_cast<eg::Camera2D*>(cam.get()));
            if (callback) callback();
        },
        button);
}
}  // namespace

void GameMaster::set_return_and_game_view_call(Node* screen_root, eg::Camera2D* camera, eg::TextureButton* return_button,
                                               const Callback& callback) {
    open_with_return(*this, screen_root, camera, return_button, callback);
}

void GameMaster::set_resume_button_and_game_view_call(Node* screen_root, eg::Camera2D* camera, eg::Button* resume_button,
                                                      const Callback& callback) {
    open_with_return(*this, screen_root, camera, resume_button, callback);
}

}  // namespace game
