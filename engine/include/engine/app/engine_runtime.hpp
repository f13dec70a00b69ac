// Plugs every engine module into a started Application: the class registry, the resource
// loaders, the window (or an offscreen picture when headless) and its renderer, the interface
// stage of input, the mixer and the physics server. The game and the demo both run on it.
#pragma once

#include <memory>

#include "engine/app/application.hpp"

namespace eg {

class AudioServer;
class DisplayServer;
class Gui;
class PhysicsServer2D;
class Renderer;

// Registers every engine node and resource class; safe to call more than once.
void register_engine_types(ClassDB& db);

class EngineRuntime {
public:
    // Wires the modules into `app`, which must be started; `app` must outlive this object.
    // Rendering falls back to an offscreen picture, sound to a silent mixer, when the platform
    // has no window or sound card: the run goes on either way.
    explicit EngineRuntime(Application& app);
    // Detaches the services from the tree again, so either may go first.
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    DisplayServer* display() const { return display_.get(); }
    Renderer* renderer() const { return renderer_; }
    AudioServer* audio() const { return audio_.get(); }
    PhysicsServer2D* physics() const { return physics_.get(); }
    Gui* gui() const { return gui_.get(); }

private:
    Application& app_;
    std::unique_ptr<DisplayServer> display_;
    Renderer* renderer_ = nullptr;  // owned by the application's frame renderer
    std::unique_ptr<AudioServer> audio_;
    std::unique_ptr<PhysicsServer2D> physics_;
    std::unique_ptr<Gui> gui_;
};

}  // namespace eg
