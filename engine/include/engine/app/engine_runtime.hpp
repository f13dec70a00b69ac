// Plugs every engine module into a started Application: the class registry, the resource
// loaders, the window (or an offscreen picture when headless) and its renderer, the interface
// stage of input, the mixer and the physics server. The game and the demo both run on it.
#pragma once

#include <memory>
#include <string>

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
    // Sound falls back to a silent mixer when there is no sound card, and the run goes on.
    // A windowed run with no display to open its window on does not: started() is then
    // false and the application is told to quit with EXIT_NO_DISPLAY.
    explicit EngineRuntime(Application& app);
    // Detaches the services from the tree again, so either may go first.
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    // False when a window was asked for and none could open (see the constructor).
    bool started() const { return started_; }
    DisplayServer* display() const { return display_.get(); }
    Renderer* renderer() const { return renderer_; }
    AudioServer* audio() const { return audio_.get(); }
    PhysicsServer2D* physics() const { return physics_.get(); }
    Gui* gui() const { return gui_.get(); }

private:
    // Sends the headless mixer's output to a WAV file at `path`; false, with one error line,
    // when it cannot (the run then ends with EXIT_FAILED).
    bool record_audio(const std::string& path);
    Application& app_;
    std::unique_ptr<DisplayServer> display_;
    Renderer* renderer_ = nullptr;  // owned by the application's frame renderer
    std::unique_ptr<AudioServer> audio_;
    std::unique_ptr<PhysicsServer2D> physics_;
    std::unique_ptr<Gui> gui_;
    bool started_ = true;
};

}  // namespace eg
