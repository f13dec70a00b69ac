// DA_Rode: the arithmetic game's integration screen ("DA_Rode" under "Agent_UI"). It takes
// the view and pauses the world, loops its ambience, shows the saved results, and offers
// Play (a game) and Return (back to the garden).
#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {
class AudioStreamPlayer;
class Tween;
class Camera2D;
class Control;
class Label;
class TextureButton;
}  // namespace eg

namespace game {

class DA_Rode_Game_Logic;
class Difficulty_Modal;
class Game_Modal;
class Score_Sprite;

class DA_Rode : public eg::Node2D {
    EG_CLASS(DA_Rode, eg::Node2D)
public:
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";
    static constexpr const char* AMBIENCE = "assets/Audio/Ambience/epic-synth.ogg";

    // The "next" label's position once the layout has settled; the queue is placed from it.
    eg::Vector2 next_position_vector;
    eg::WeakHandle<eg::AudioStreamPlayer> vorbis_loop_audio_player;

    // Return: the world back, this screen freed at the end of the frame, a tap on the parent.
    void pressed_return();
    // Play: a game, and a tap on the parent.
    void pressed_play();
    // The difficulty button: opens the chooser of levels (it taps itself).
    void pressed_difficulty();
    // A level of the chooser: the chooser closes and a game at that level starts.
    void pressed_level(int level);
    // The ambience, then the table filled from the file.
    void init_page_state();
    // Lays the screen out from the viewport metrics.
    void responsive_view();
    // Takes the "next" label's position (at the end of the first frame).
    void label_position();
    // The end of a game: `score` big in the middle of the screen for a moment, popping in and
    // fading out over the results.
    void show_final_score(const std::string& score);
    static constexpr double FINAL_SCORE_SECONDS = 1.8;

    // Parts of the scene; null when missing.
    eg::Camera2D* get_camera() const;
    eg::TextureButton* get_return_button() const;
    eg::TextureButton* get_play_button() const;
    eg::TextureButton* get_difficulty_button() const;
    DA_Rode_Game_Logic* get_game() const;
    Score_Sprite* get_score_spite() const;
    eg::Control* get_logo_sprite() const;
    eg::Label* get_next_label() const;
    Game_Modal* get_game_modal() const;
    Difficulty_Modal* get_difficulty_modal() const;
    eg::Control* get_final_score_view() const;

    void _ready() override;

private:
    std::shared_ptr<eg::Tween> final_score_tween_;
    void play_tap_on_parent();
    // The parts the game's own Parts leave to the scene: panel, line, row and return button.
    void place_panel_and_controls();
    // Play and the results panel share the height below the top band.
    void fit_panel_and_play(eg::TextureButton* play);
    // The difficulty button beside Play, on the same line (the two centred where Play alone
    // would leave it no room).
    void place_difficulty_button(eg::TextureButton& play);
    // The hearts and "next" clear of the logo and of each other: the hearts beside the score
    // where the top band has room, "next" below them and the logo.
    void place_hearts_and_next();
    // Where the logo's picture is drawn (nothing without a logo).
    eg::Rect2 logo_picture_rect() const;
};

}  // namespace game
