// A headless scene tree with the services GameMaster reaches for, and GameMaster and
// Constants as autoloads, for the tests of the core services.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/app/clock.hpp"
#include "engine/audio/audio_loaders.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/core_classes.hpp"
#include "engine/physics/physics_loaders.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/theme_loader.hpp"
#include "engine/ui/ui_types.hpp"
#include "game_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/storage/user_data_dir.hpp"

namespace game::testing {

// Builds a SceneTree with a loader, a virtual clock and a user-data folder as services, then adds
// Constants and GameMaster to it, so that a test can call the real objects. The tree owns both
// autoloads; master_ and constants_ only borrow them. Time stands still until a test calls
// frame(), which moves the clock and the tree together. LogCapture stands beside it and keeps the
// log lines of a scope, for tests that check a warning.
class GameMasterEnv {
public:
    GameMasterEnv()
        : dir_(fresh_dir()),
          loader_(EG_RES_DIR),
          clock_(true, 1735689600.0),
          user_dir_("element-garden-tests") {
        register_types_once();
        eg::register_render_loaders(loader_);
        eg::register_audio_loaders(loader_);
        eg::register_physics_loaders(loader_);
        eg::register_ui_loaders(loader_);
        user_dir_.set_path(dir_.string());
        tree_ = std::make_unique<eg::SceneTree>();
        // The services go in before the autoloads, so that they are there for whatever those do on
        // joining the tree. The tree gets bare pointers to members of this object.
        tree_->set_service<eg::ResourceLoader>(&loader_);
        tree_->set_service<eg::Clock>(&clock_);
        tree_->set_service<eg::UserDataDir>(&user_dir_);
        constants_ = static_cast<Constants*>(&tree_->add_autoload(std::make_unique<Constants>()));
        master_ = static_cast<GameMaster*>(&tree_->add_autoload(std::make_unique<GameMaster>()));
    }
    ~GameMasterEnv() {
        // The tree goes first, while its services and the folder still exist; the error_code
        // overload keeps a failed removal from throwing out of the destructor.
        tree_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    eg::SceneTree& tree() { return *tree_; }
    GameMaster& master() { return *master_; }
    Constants& constants() { return *constants_; }
    eg::Clock& clock() { return clock_; }
    std::string dir() const { return dir_.string() + "/"; }

    // One frame on the virtual clock.
    void frame() {
        // The clock moves before the steps, so code run in them reads the new time.
        clock_.advance_frame();
        tree_->physics_step(1.0 / 60.0);
        tree_->process_frame(1.0 / 60.0);
        tree_->flush_end_of_frame();
    }

    static void register_types_once() {
        // A static local is initialised once per process, so many fixtures in one run share a
        // single registration.
        static bool done = [] {
            eg::ClassDB& db = eg::ClassDB::singleton();
            eg::register_core_classes(db);
            eg::register_render_types(db);
            eg::register_ui_types(db);
            eg::register_audio_types(db);
            eg::register_physics_types(db);
            register_game_types(db);
            return true;
        }();
        (void)done;
    }

private:
    // A folder of its own that mkdtemp makes: a name from the process id and an address may
    // be left over from a run that was killed.
    static std::filesystem::path fresh_dir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eg_gm_XXXXXX").string();
        // mkdtemp writes the real name over the X's, which is why it gets the string's own buffer.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        return pattern;
    }

    std::filesystem::path dir_;
    eg::ResourceLoader loader_;
    eg::Clock clock_;
    eg::UserDataDir user_dir_;
    std::unique_ptr<eg::SceneTree> tree_;
    Constants* constants_ = nullptr;
    GameMaster* master_ = nullptr;
};

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture()
        : sink_([this](eg::LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); }) {}
    struct Line {
        eg::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(const std::string& text) const {
        for (const auto& l : lines_)
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<Line> lines_;
    // Declared after lines_, so the sink is gone before the vector it writes to.
    eg::ScopedLogSink sink_;
};

}  // namespace game::testing
