/*
 * Runs what the tracing screens share: wiring the buttons, starting the strip and changing the
 * narration with the language. prepare_draw comes first, since it stores the node name by which
 * later steps tell the alphabet from the numbers. A press of play goes through start_strip to the
 * strip, which drives the narration player if audio_state has made one and scrolls silently
 * otherwise. While clips are awaited, a press is only remembered in play_wanted_. The player's
 * callback writes back into the strip's flags, and these decide how the next start behaves.
 */
#include "lessons/scroll_drawing.hpp"

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "lessons/draw_area_2d.hpp"
#include "lessons/gui_scroll_container.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Scroll_Drawing) {
    b.field("root_node_name", &Scroll_Drawing::root_node_name).not_stored();
    b.field("audio_playing", &Scroll_Drawing::audio_playing).not_stored();
    b.field("language", &Scroll_Drawing::language).not_stored();
    b.method("return_to_world", &Scroll_Drawing::return_to_world);
    b.method("pressed_play", &Scroll_Drawing::pressed_play);
    b.method("pressed_erase", &Scroll_Drawing::pressed_erase);
    b.method("pressed_lang_button", &Scroll_Drawing::pressed_lang_button);
}

namespace {
// Ends in a slash because node names are appended to it directly; STRIP has none, so
// get_scroll_text adds its own.
constexpr const char* UI = "control/UI/";
constexpr const char* STRIP = "control/UI/scroll_texture_rect/read_scroll/margin_container/scroll_container";
}  // namespace

eg::Camera2D* Scroll_Drawing::get_camera() const { return get_node_as<eg::Camera2D>("camera_2d"); }
eg::Control* Scroll_Drawing::get_logo() const { return get_node_as<eg::Control>("control/Logo_Sprite_Container"); }
eg::TextureButton* Scroll_Drawing::get_return_button() const { return get_node_as<eg::TextureButton>(std::string(UI) + "return_button"); }
eg::TextureButton* Scroll_Drawing::get_erase_button() const { return get_node_as<eg::TextureButton>(std::string(UI) + "erase_button"); }
eg::TextureButton* Scroll_Drawing::get_play_button() const { return get_node_as<eg::TextureButton>(std::string(UI) + "play_button"); }
eg::CenterContainer* Scroll_Drawing::get_lang_container() const {
    return get_node_as<eg::CenterContainer>(std::string(UI) + "lang_center_container");
}
eg::TextureButton* Scroll_Drawing::get_lang_button() const {
    return get_node_as<eg::TextureButton>(std::string(UI) + "lang_center_container/lang_button");
}
eg::TextureRect* Scroll_Drawing::get_scroll_picture() const { return get_node_as<eg::TextureRect>(std::string(UI) + "scroll_texture_rect"); }
eg::Control* Scroll_Drawing::get_read_scroll() const { return get_node_as<eg::Control>(std::string(UI) + "scroll_texture_rect/read_scroll"); }
eg::MarginContainer* Scroll_Drawing::get_strip_margins() const {
    return get_node_as<eg::MarginContainer>(std::string(UI) + "scroll_texture_rect/read_scroll/margin_container");
}
gui_scroll_container* Scroll_Drawing::get_strip() const { return get_node_as<gui_scroll_container>(STRIP); }
eg::Label* Scroll_Drawing::get_scroll_text() const {
    return get_node_as<eg::Label>(std::string(STRIP) + "/center_container/h_box_container/scroll_text");
}
eg::Sprite2D* Scroll_Drawing::get_pad() const { return get_node_as<eg::Sprite2D>("Touch_Scroll"); }
Draw_Area2D* Scroll_Drawing::get_draw_area() const { return get_node_as<Draw_Area2D>("Touch_Scroll/Draw_Area2D"); }

GameMaster* Scroll_Drawing::master() const { return world_master(*this); }

// The sound is given this screen as its node, which suits taps heard while the lesson stays open;
// return_to_world passes the parent instead.
void Scroll_Drawing::play_here(const char* sound, const std::string& bus) {
    if (GameMaster* gm = master()) gm->play_one_time_wav_stream(this, gm->load_audiostream(sound), 0.0, bus);
}

void Scroll_Drawing::prepare_draw(std::function<void()> play_action) {
    play_action_ = std::move(play_action);
    // start_game pauses the world, so the screen must go on processing through a pause or its
    // buttons and strip would stop too.
    set_process_mode(eg::ProcessMode::Always);
    // Must be stored before set_scroll_speed, which chooses the pace by it; return_to_world passes
    // it on as well.
    root_node_name = get_name();
    start_game();
    prepare_draw_positions();
    if (eg::TextureButton* b = get_return_button()) b->pressed.connect(this, &Scroll_Drawing::return_to_world);
    if (eg::TextureButton* b = get_erase_button()) b->pressed.connect(this, &Scroll_Drawing::pressed_erase);
    if (eg::TextureButton* b = get_lang_button()) b->pressed.connect(this, &Scroll_Drawing::pressed_lang_button);
    if (eg::TextureButton* b = get_play_button()) b->pressed.connect(this, &Scroll_Drawing::pressed_play);
    set_scroll_speed();
}

void Scroll_Drawing::start_game() {
    if (GameMaster* gm = master()) gm->next_camera_scene(get_camera());
}

void Scroll_Drawing::set_scroll_speed() {
    gui_scroll_container* strip = get_strip();
    if (audio_player.get() || !strip) return;
    if (root_node_name == ABC_NAME) {
        strip->adjusted_scroll_speed = 1.0;
    } else if (root_node_name == NUMBERS_NAME) {
        if (eg::CenterContainer* box = get_lang_container()) box->set_visible(false);
        strip->adjusted_scroll_speed = 0.0;
    }
}

void Scroll_Drawing::return_to_world() {
    GameMaster* gm = master();
    if (!gm) return;
    // Read before the call below, which may take this screen out of the tree and leave it without
    // a parent.
    Node* parent = get_parent();
    gm->return_to_main_camera_scene(get_camera(), root_node_name);
    // On the mount point, which outlives this screen, so the tap is heard to its end.
    if (parent) gm->play_one_time_wav_stream(parent, gm->load_audiostream(TAP_SOUND), 0.0, "SFX");
}

void Scroll_Drawing::pressed_play() {
    if (waiting_for_clips_) {
        play_here(TAP_SOUND, "Master");
        play_wanted_ = true;
        return;
    }
    // Runs ahead of start_strip, so that a player made by the action is already there when
    // narrated or silent scrolling is chosen for this same press.
    if (play_action_) play_action_();
    play_here(TAP_SOUND, "Master");
    start_strip();
}

// The weak handle is asked again at every start, so a player that has since gone leads to silent
// scrolling rather than a dangling pointer.
void Scroll_Drawing::start_strip() {
    gui_scroll_container* strip = get_strip();
    if (!strip) return;
    if (eg::AudioStreamPlayer* player = audio_player.get())
        strip->init_audio_marquee(player);
    else
        strip->init_marquee();
}

void Scroll_Drawing::pressed_erase() {
    if (Draw_Area2D* area = get_draw_area()) area->clear_draw_data();
    play_here(ERASE_SOUND, "SFX");
}

void Scroll_Drawing::pressed_lang_button() {
    play_here(TAP_SOUND, "Master");
    // Any value other than "english" turns into "english", so the language is one of the two after
    // a press.
    language = language == "english" ? "spanish" : "english";
    reset_state();
    // The pairs follow the new clip's names before it can start.
    lay_out_strip_text();
    // Follows the switch of language and the reset, because it picks the clip by the new language
    // and may start the strip at once.
    lang_change_draw();
    if (eg::TextureButton* button = get_lang_button()) {
        eg::ResourceLoader* loader = get_tree() ? get_tree()->get_service<eg::ResourceLoader>() : nullptr;
        if (loader) button->set_texture_normal(loader->load_as<eg::Texture2D>(language == "spanish" ? SPANISH_FACE : ENGLISH_FACE));
    }
}

// The player is stopped but kept. With the offset at 0, the next init_audio_marquee plays from
// narration_start_seconds instead of resuming, and auto_scroll stays off until then so that
// _process does not move the strip.
void Scroll_Drawing::reset_state() {
    if (eg::AudioStreamPlayer* player = audio_player.get()) player->stop();
    if (gui_scroll_container* strip = get_strip()) {
        strip->set_offset(0.0);
        // The place the old language had reached means nothing in the new one.
        strip->last_scroll_bar_value = 0.0;
        strip->auto_scroll = false;
        strip->completed = false;
    }
}

void Scroll_Drawing::lang_change_draw() {
    if (root_node_name != ABC_NAME) return;
    if (waiting_for_clips_) {
        play_wanted_ = true;
        return;
    }
    const eg::Ref<eg::AudioStream>& clip = language == "spanish" ? spanish_abc_stream : english_abc_stream;
    // With a player already made, only its clip is swapped and the strip rests until play is
    // pressed. Without one, as when the language is changed before the first play, the change
    // itself sets up the narration and starts the strip.
    if (audio_player.get()) {
        change_stream(clip);
        return;
    }
    audio_state(spanish_abc_stream);
    start_strip();
}

void Scroll_Drawing::change_stream(const eg::Ref<eg::AudioStream>& clip) {
    if (eg::AudioStreamPlayer* player = audio_player.get()) player->set_stream(clip);
}

void Scroll_Drawing::audio_state(const eg::Ref<eg::AudioStream>& clip, double volume_db) {
    // Keeps the screen to one narration player: later clips go to the existing one through
    // change_stream.
    if (audio_player.get() || audio_playing) return;
    GameMaster* gm = master();
    // A clip that did not load was reported by the loader; the lesson goes on silently.
    if (!gm || !clip) return;
    // Held weakly because the callback may come after the screen is gone; it then finds null and
    // returns.
    eg::WeakHandle<Scroll_Drawing> self(this);
    eg::AudioStreamPlayer* player = gm->get_play_wav_stream_call(this, clip, volume_db, [self] {
        Scroll_Drawing* screen = self.get();
        if (!screen) return;
        screen->audio_playing = false;
        if (gui_scroll_container* strip = screen->get_strip()) {
            strip->auto_scroll = false;
            // Makes the next start go back to offset 0 and begin again, even if the narration
            // ended before the strip passed its own end threshold.
            strip->completed = true;
        }
    });
    audio_player = eg::WeakHandle<eg::AudioStreamPlayer>(player);
    // Read from the player itself, so the flag stays false when none was returned or it is not
    // sounding.
    audio_playing = player && player->is_playing();
}

}  // namespace game
