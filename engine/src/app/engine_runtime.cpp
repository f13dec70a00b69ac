#include "engine/app/engine_runtime.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/app/tile_map_physics.hpp"
#include "engine/audio/audio_driver_headless.hpp"
#include "engine/audio/audio_loaders.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/core_classes.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_loaders.hpp"
#include "engine/physics/physics_server_2d.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/display_server.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/theme_loader.hpp"
#include "engine/ui/ui_types.hpp"

namespace eg {
namespace {

// The main loop's view of the renderer. Headless, nobody sees a frame unless it is saved, so
// frames are drawn `on_demand`: a frame only notes its tree, and a screenshot draws that tree
// first (the tree is as the frame left it, so the picture is the same).
class RendererFrames : public FrameRenderer {
public:
    RendererFrames(std::unique_ptr<Renderer> renderer, bool on_demand)
        : renderer_(std::move(renderer)), on_demand_(on_demand) {}
    bool is_available() const override { return renderer_ != nullptr; }
    void draw(SceneTree& tree) override {
        if (on_demand_) {
            undrawn_ = &tree;
            return;
        }
        renderer_->draw_frame(tree);
    }
    void present() override {
        if (!on_demand_) renderer_->present();
    }
    bool save_screenshot(const std::string& path) override {
        if (undrawn_) {
            renderer_->draw_frame(*undrawn_);
            undrawn_ = nullptr;
        }
        return renderer_->save_png(path);
    }
    // SDL's logical scaling gives mouse positions in base units and fingers from 0 to 1 of the
    // base area, so fingers are scaled by the base size, never the window's pixel size.
    Vector2 get_input_size() const override { return renderer_->get_base_size().to_float(); }
    Renderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<Renderer> renderer_;
    bool on_demand_;
    SceneTree* undrawn_ = nullptr;  // the tree of the last frame, when it is not drawn yet
};

// A canvas item's drawn rectangle on screen, for tapping nodes by name and tree dumps.
std::optional<Rect2> screen_rect_of(const Node& node) {
    auto* item = dynamic_cast<const CanvasItem*>(&node);
    if (!item || !item->is_inside_tree()) return std::nullopt;
    std::optional<Rect2> local = item->get_draw_rect();
    if (!local) return std::nullopt;
    Transform2D t = item->get_global_transform_with_canvas();
    Vector2 corners[4] = {t.xform(local->position), t.xform(local->position + Vector2(local->size.x, 0)),
                          t.xform(local->position + Vector2(0, local->size.y)), t.xform(local->end())};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = Vector2(std::max(hi.x, c.x), std::max(hi.y, c.y));
    }
    return Rect2(lo, hi - lo);
}

}  // namespace

void register_engine_types(ClassDB& db) {
    register_core_classes(db);
    register_render_types(db);
    register_ui_types(db);
    register_audio_types(db);
    register_physics_types(db);
}

EngineRuntime::EngineRuntime(Application& app) : app_(app) {
    register_engine_types(ClassDB::singleton());
    SceneTree& tree = app.tree();
    ResourceLoader& loader = app.resources();
    const bool headless = app.options().headless;

    DisplayOptions display_options;
    display_options.headless = headless;
    display_options.window_size = app.viewport_size();
    display_options.app_id = app.settings().get(ProjectSettings::APP_ID).as_string();
    const std::string icon = app.settings().get(ProjectSettings::ICON).as_string();
    if (!icon.empty()) display_options.icon_path = loader.resolve(icon);
    display_ = DisplayServer::create(display_options);
    if (!headless && !display_) {
        // Nothing else starts: the run ends here, without the sound device's own chatter.
        started_ = false;
        app.quit(Application::EXIT_NO_DISPLAY);
        return;
    }
    std::unique_ptr<Renderer> renderer;
    if (display_) renderer = Renderer::create(*display_);
    if (!renderer) renderer = Renderer::create_offscreen(app.viewport_size());
    if (renderer) {
        renderer->set_base_size(app.viewport_size());
        register_render_loaders(loader, *renderer);
        renderer->attach(tree);
        renderer_ = renderer.get();
        app.set_renderer(std::make_unique<RendererFrames>(std::move(renderer), headless));
    } else {
        register_render_loaders(loader);
        log_error("No renderer could start; the run goes on without pictures.");
    }
    if (display_) tree.set_service<DisplayServer>(display_.get());

    register_ui_loaders(loader);
    gui_ = std::make_unique<Gui>(tree);

    register_audio_loaders(loader);
    audio_ = AudioServer::create(headless ? AudioDriverKind::Headless : AudioDriverKind::Device);
    if (audio_) {
        audio_->set_bus_layout(app.settings().get("audio/buses", AudioServer::default_bus_layout()));
        audio_->attach(tree);
        if (!app.options().record_audio.empty() && !record_audio(app.options().record_audio))
            app.quit(Application::EXIT_FAILED);
    }

    register_physics_loaders(loader);
    physics_ = std::make_unique<PhysicsServer2D>();
    physics_->load_settings(app.settings());
    hand_tile_maps_to(*physics_);
    physics_->attach(tree);

    // Controls know their drawn rectangle best; other canvas items are measured generically.
    app.geometry().add_provider(control_screen_rect);
    app.geometry().add_provider(screen_rect_of);
}

bool EngineRuntime::record_audio(const std::string& path) {
    auto* headless = dynamic_cast<AudioDriverHeadless*>(&audio_->get_driver());
    Result<std::unique_ptr<WavRecorder>> recorder =
        headless ? WavRecorder::create(path, headless->get_mix_rate()) : Failure{Error::ERR_UNAVAILABLE, "no headless mixer"};
    if (!recorder) {
        log_error("The sound cannot be recorded to " + path + " (" + recorder.reason() + ").");
        return false;
    }
    headless->set_recorder(std::move(*recorder));
    return true;
}

EngineRuntime::~EngineRuntime() {
    SceneTree& tree = app_.tree();
    // The scene's nodes leave while the services they registered with still exist.
    tree.set_current_scene(nullptr);
    if (physics_) physics_->detach();
    if (audio_) audio_->detach();
    gui_.reset();
    if (renderer_) {
        renderer_->detach(tree);
        app_.set_renderer(nullptr);  // the renderer goes before the window it draws into
        renderer_ = nullptr;
    }
    if (tree.get_service<DisplayServer>() == display_.get()) tree.set_service<DisplayServer>(nullptr);
}

}  // namespace eg
