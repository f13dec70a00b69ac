// Scroll_Drawing: a tracing lesson over the paused world. The reading strip scrolls its text
// when play is pressed (narrated on the alphabet screen), the child copies it on the tracing
// pad, erase clears the pad, and return gives the world back. ABC_Draw and One_Two_Three_Draw
// add only their text and clips; the screen's node name ("ABC" or "One_Two_Three") tells them
// apart here.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/resource.hpp"
#include "engine/render/node_2d.hpp"
#include "lessons/reading_pace.hpp"

namespace eg {
class AudioStream;
class AudioStreamPlayer;
class Camera2D;
class CenterContainer;
class Control;
class Label;
class MarginContainer;
class Panel;
class Sprite2D;
class TextureButton;
class TextureRect;
}  // namespace eg

namespace game {

class Draw_Area2D;
class GameMaster;
class gui_scroll_container;

class Scroll_Drawing : public eg::Node2D {
    EG_CLASS(Scroll_Drawing, eg::Node2D)
public:
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";
    static constexpr const char* ERASE_SOUND = "assets/Audio/Effects/erase_fade.wav";
    static constexpr const char* ENGLISH_FACE = "assets/UI/Game_Icons/EN.png";
    static constexpr const char* SPANISH_FACE = "assets/UI/Game_Icons/ES.png";
    static constexpr const char* ABC_NAME = "ABC";
    static constexpr const char* NUMBERS_NAME = "One_Two_Three";
    // A pad a finger can trace a letter on has its shorter side at least this share of the
    // screen's shorter side (the layout gives more wherever the screen has room).
    static constexpr float LEAST_PAD_SHARE = 0.4f;

    std::string root_node_name;
    eg::WeakHandle<eg::AudioStreamPlayer> audio_player;  // the narration player, made on first need
    bool audio_playing = false;
    std::string language = "english";
    eg::Ref<eg::AudioStream> english_abc_stream;
    eg::Ref<eg::AudioStream> spanish_abc_stream;
    eg::Vector2 marquee_texture_size;

    // The start-up of both lessons; `play_action` runs at every press of play.
    void prepare_draw(std::function<void()> play_action = {});
    // Takes the view and pauses the world.
    void start_game();
    // Button actions.
    void return_to_world();
    void pressed_play();
    void pressed_erase();
    void pressed_lang_button();
    // Layout, once, at opening.
    void prepare_draw_positions();
    void responsive_view();
    void read_scroll_corrections();
    // The strip's pace; hides the language button on the numbers screen.
    void set_scroll_speed();
    // Narration.
    void lang_change_draw();
    void change_stream(const eg::Ref<eg::AudioStream>& clip);
    void reset_state();
    void audio_state(const eg::Ref<eg::AudioStream>& clip, double volume_db = 0.0);

    // The scene's nodes by their paths; null when missing.
    eg::Camera2D* get_camera() const;
    eg::Control* get_logo() const;
    eg::TextureButton* get_return_button() const;
    eg::TextureButton* get_erase_button() const;
    eg::TextureButton* get_play_button() const;
    eg::CenterContainer* get_lang_container() const;
    eg::TextureButton* get_lang_button() const;
    eg::TextureRect* get_scroll_picture() const;
    eg::Control* get_read_scroll() const;
    eg::MarginContainer* get_strip_margins() const;
    gui_scroll_container* get_strip() const;
    eg::Label* get_scroll_text() const;
    eg::Sprite2D* get_pad() const;
    Draw_Area2D* get_draw_area() const;
    // The alphabet's letter pairs, each in a label placed by the time its name is said
    // ("letter_cells" beside the text label, which then stays hidden); null elsewhere.
    eg::Control* get_letter_cells() const;
    // The soft frame at the reading point of the alphabet strip; null elsewhere.
    eg::Panel* get_reading_mark() const;
    // Where the pair being said stands: pixels from the visible strip's left edge, in the
    // strip's own pixels.
    double get_reading_point() const { return reading_point_; }
    // The names of the narration in use, as the strip's text is placed by them.
    // True while the alphabet's clips are still downloading (in the browser).
    bool is_waiting_for_clips() const { return waiting_for_clips_; }
    const std::vector<Reading_Pace::Name>& get_names() const { return language == "spanish" ? spanish_names_ : english_names_; }

protected:
    // Sets the strip's text and places it: the first word at the reading point at rest, the
    // last one there at the end of the strip's range and, on the alphabet, each pair there
    // when its name starts in the narration of the language in force.
    void set_strip_text(const std::string& text);
    // Places the text again (the alphabet's pairs follow the clip of the language in force).
    void lay_out_strip_text();
    // While the narration clips are still downloading (in the browser): the play button
    // breathes, and play or a language change waits for them instead of scrolling silently.
    void show_clips_waiting();
    // Breathes the play button; `clips_arrived` says whether the clips are there now.
    void wait_for_clips(double delta_seconds, bool clips_arrived);
    // The pairs placed by the clips' own names, and the narration started if it was asked for.
    void use_arrived_clips();

private:
    // The strip text's scale in the scroll picture, at most: the text then fills most of the paper.
    static constexpr float MOST_TEXT_SCALE = 0.7f;
    std::function<void()> play_action_;
    eg::Vector2 strip_paper_;  // the strip's drawn size in the scroll picture, worked out before the layout
    double reading_point_ = 0.0;
    int cell_font_size_ = 0;   // the alphabet pairs' font size, chosen once for both clips
    std::vector<Reading_Pace::Name> english_names_, spanish_names_;
    bool waiting_for_clips_ = false;
    bool play_wanted_ = false;  // play or a language change was pressed while waiting
    double clip_wait_seconds_ = 0.0;
    eg::Vector2 play_rest_scale_{1.0f, 1.0f};

    GameMaster* master() const;
    // Narrated scrolling when there is a narration player, silent scrolling otherwise.
    void start_strip();
    void play_here(const char* sound, const std::string& bus);
    // The sizes and places the scene has before the layout, worked out for this screen.
    void fit_design_to_viewport();
    // Places the pad where the rule puts it, or centred in its space when the screen is too short;
    // where that leaves only a strip, the pad comes down between the return and erase buttons.
    void place_pad();
    // The alphabet: the names of both clips, the pairs' font size, the strip's scale.
    void prepare_letter_cells(const std::vector<std::string>& words);
    void place_letter_cells(const std::vector<std::string>& words, double visible);
    // The strip's text drawn as large as its design wants, unless its letters would reach past
    // the scroll picture's paper; then as large as the paper allows.
    void fit_text_to_paper();
    // The middle of the letters (not of their line, which holds room for accents below and
    // above) and the reading frame on the middle of the paper.
    void centre_text_on_paper();
    // The label the strip's letters are drawn by (the first pair on the alphabet).
    eg::Label* drawn_text() const;
    // Where the strip's letters are drawn, from the top of their line, in the strip's pixels.
    eg::Rect2 text_ink() const;
    // The paper's top and height in the scroll picture's pixels.
    eg::Vector2 paper_band() const;
};

}  // namespace game
