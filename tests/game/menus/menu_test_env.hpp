// The menu screens in a headless run of the whole game: the shared GameTestEnv with the menu
// types registered, plus helpers to open a packaged or fixture scene as the current scene and
// to step the virtual clock by seconds.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "../support/game_test_env.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "menus/menu_types.hpp"

namespace game::testing {

inline constexpr const char* BOOT_SCENE = "Scenes/App/Pages/Boot/Boot_Index";
inline constexpr const char* MENU_SCENE = "Scenes/App/Pages/Main_Menu/Start_Index";
inline constexpr const char* SELECTION_SCENE =
    "Scenes/App/Components/Composable_Scenes/UI/Player_Interfaces/Selections/Characters_Selection";
inline constexpr const char* TEMPLATE_SCENE =
    "Scenes/App/Components/Composable_Scenes/UI/Player_Interfaces/Templates/Texture_Selection";

class MenuEnv {
public:
    explicit MenuEnv(eg::Vector2i viewport = {375, 812}, std::string res_dir = EG_RES_DIR)
        : env_(viewport, 7, std::move(res_dir)) {
        register_menu_types(eg::ClassDB::singleton());
    }

    GameTestEnv& env() { return env_; }
    eg::SceneTree& tree() { return env_.tree(); }
    GameMaster& master() { return env_.master(); }

    // Makes a new instance of `scene` the current scene (its _ready runs now); null if none.
    eg::Node* open(const eg::Ref<eg::PackedScene>& scene) {
        if (!scene) return nullptr;
        tree().set_current_scene(scene->instantiate());
        return tree().get_current_scene();
    }
    // Opens the packaged scene at `path`.
    eg::Node* open(const std::string& path) { return open(env_.scene(path)); }
    // Opens a scene file of tests/fixtures/game/menus/ by file name.
    eg::Node* open_fixture(const std::string& file) {
        return open(eg::PackedScene::load_file("fixtures/" + file, std::string(EG_FIXTURES_DIR) + "/game/menus/" + file,
                                               env_.app().resources()));
    }
    // True when every packaged scene in `paths` exists.
    bool packaged(const std::vector<std::string>& paths) {
        for (const auto& p : paths)
            if (!env_.app().resources().exists(p)) return false;
        return true;
    }

    // Steps whole frames of 1/60 s covering `seconds`.
    void seconds(double s) { env_.frames(static_cast<int>(std::lround(s * 60.0))); }
    void frames(int n) { env_.frames(n); }
    eg::Node* current() { return tree().get_current_scene(); }

private:
    GameTestEnv env_;
};

}  // namespace game::testing
