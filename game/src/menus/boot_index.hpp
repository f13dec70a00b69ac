// Boot_Index: the first screen. Sets the viewport metrics, plays the fanfare, fades the splash
// panels of "splash_container" one after another (last child first), lets "ui_skip" (a key or a
// tap) skip the panel on screen, then switches to the main menu at the end of the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/control.hpp"
#include "menus/tween_modulate_a.hpp"

namespace game {

class Utilities;

class Boot_Index : public eg::Control {
    EG_CLASS(Boot_Index, eg::Control)
public:
    static constexpr const char* MAIN_MENU = "Scenes/App/Pages/Main_Menu/Start_Index";
    static constexpr const char* FANFARE = "assets/Audio/Start_Title/trumpet_start.wav";
    static constexpr double initial_delay = 0.5;  // seconds before the first panel starts
    static constexpr float PANEL_SHARE = 0.85f;   // a panel's side over the screen's shorter side

    Boot_Index();

    // What the screen loads at entry (the defaults above; scene files may point elsewhere).
    std::string main_menu_path = MAIN_MENU;
    std::string fanfare_path = FANFARE;

    // The panels not yet started, in child order; the last one starts next.
    std::vector<eg::WeakHandle<Tween_Modulate_A>> splash_screens;

    // Hides every child of the splash container and appends it to splash_screens; children
    // that are not Tween_Modulate_A are hidden and left out (warning logged).
    void hide_and_collect_splashscreens();
    // Gives every collected panel a square of PANEL_SHARE of the shorter side of `view` (px).
    void size_splash_panels(eg::Vector2 view);
    // Starts the last panel not yet started, or, when none is left, schedules the main menu.
    void start_splash_screen();
    // One press of "ui_skip": removes the panel on screen at once and moves on. During the
    // initial delay it ends the wait instead (the first panel starts now, the delay's timeout
    // later starts nothing). Does nothing once no panel is left.
    void skip();

    // The panel on screen, or null.
    Tween_Modulate_A* get_current_splash() const { return current_.get(); }
    // True while the initial delay runs.
    bool is_waiting() const { return waiting_; }
    // True once the switch to the main menu has been asked for.
    bool is_switching() const { return switching_; }
    // The service node made at entry, or null once it is gone.
    Utilities* get_util() const;

    void _ready() override;
    void _process(double delta_seconds) override;
    void _exit_tree() override;
    void _input(const eg::Ref<eg::InputEvent>& event) override;

private:
    eg::Ref<eg::PackedScene> main_menu_;
    eg::Ref<eg::AudioStream> fanfare_;
    eg::WeakHandle<eg::Node> splash_container_;
    eg::WeakHandle<eg::Node> util_;
    eg::WeakHandle<Tween_Modulate_A> current_;
    bool waiting_ = false;
    bool switching_ = false;
    bool menu_loaded_ = false;
    int64_t entry_frame_ = 0;

    void init_scene();
    void on_initial_delay();
    void on_splash_finished();
    void switch_to_main_menu();
    // Loads the main menu scene once; the first boot frame is drawn before it (its pictures
    // take longer to read than a frame lasts).
    void load_main_menu();
};

}  // namespace game
