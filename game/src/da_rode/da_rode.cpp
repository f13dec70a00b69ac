#include "da_rode/da_rode.hpp"

#include <algorithm>
#include <optional>

#include "core/game_master.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/da_rode_services.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/difficulty_modal.hpp"
#include "da_rode/equation_manager.hpp"
#include "da_rode/game_modal.hpp"
#include "da_rode/heart_chances.hpp"
#include "da_rode/potential_answers_control.hpp"
#include "da_rode/score_sprite.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(DA_Rode) {
    b.field("next_position_vector", &DA_Rode::next_position_vector).not_stored();
    b.method("pressed_return", &DA_Rode::pressed_return);
    b.method("pressed_play", &DA_Rode::pressed_play);
    b.method("pressed_difficulty", &DA_Rode::pressed_difficulty);
    b.method("pressed_level", &DA_Rode::pressed_level);
    b.method("label_position", &DA_Rode::label_position);
}

eg::Camera2D* DA_Rode::get_camera() const { return get_node_as<eg::Camera2D>("camera_2d"); }
eg::TextureButton* DA_Rode::get_return_button() const { return get_node_as<eg::TextureButton>("control/UI/return_button"); }
eg::TextureButton* DA_Rode::get_play_button() const { return get_node_as<eg::TextureButton>("control/UI/play_button"); }
eg::TextureButton* DA_Rode::get_difficulty_button() const { return get_node_as<eg::TextureButton>("control/UI/difficulty_button"); }
DA_Rode_Game_Logic* DA_Rode::get_game() const { return get_node_as<DA_Rode_Game_Logic>("DA_Rode_Game_Logic"); }
Score_Sprite* DA_Rode::get_score_spite() const { return get_node_as<Score_Sprite>("DA_Rode_Game_Logic/score_background"); }
eg::Control* DA_Rode::get_logo_sprite() const { return get_node_as<eg::Control>("control/Logo_Sprite_Container"); }
eg::Label* DA_Rode::get_next_label() const { return get_node_as<eg::Label>("control/next_label"); }
Game_Modal* DA_Rode::get_game_modal() const { return get_node_as<Game_Modal>("control/game_modal"); }
eg::Control* DA_Rode::get_final_score_view() const { return get_node_as<eg::Control>("control/final_score_view"); }
Difficulty_Modal* DA_Rode::get_difficulty_modal() const { return get_node_as<Difficulty_Modal>("control/difficulty_modal"); }

void DA_Rode::_ready() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    gm->set_game_view(this, get_camera());
    eg::WeakHandle<DA_Rode> self(this);
    gm->set_game_navigation(
        get_return_button(), [self] { if (DA_Rode* s = self.get()) s->pressed_return(); },
        get_play_button(), [self] { if (DA_Rode* s = self.get()) s->pressed_play(); });
    if (eg::TextureButton* difficulty = get_difficulty_button()) difficulty->pressed.connect(this, &DA_Rode::pressed_difficulty);
    if (Difficulty_Modal* chooser = get_difficulty_modal()) {
        chooser->set_difficulty(DA_Rode_Game_Logic::difficulty_names(), [self](int level) {
            if (DA_Rode* s = self.get()) s->pressed_level(level);
        });
        chooser->responsive_view();
    }
    init_page_state();
    responsive_view();
    call_deferred([self] {
        if (DA_Rode* s = self.get()) s->label_position();
    });
}

void DA_Rode::init_page_state() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    vorbis_loop_audio_player = gm->get_loop_ogg_stream(this, gm->load_audiostream(AMBIENCE), -15.0, "Boot");
    if (Game_Modal* modal = get_game_modal())
        if (Data_Record_Scores* table = modal->get_data_record_scores()) table->init_rank_score_view();
}

void DA_Rode::place_panel_and_controls() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    const eg::Vector2 view = gm->viewport_size;
    const float fit = portrait_fit(*gm);
    const float width = view.x * fit;
    const float shorter = std::min(view.x, view.y);

    // Return: a house in the top left corner, as big as a child's finger needs.
    if (eg::TextureButton* back = get_return_button()) {
        const float side = std::max(44.0f, 0.12f * shorter);
        back->set_ignore_texture_size(true);
        back->set_stretch_mode(eg::StretchMode::KeepAspectCentered);
        back->set_custom_minimum_size(eg::Vector2(side, side));
        back->set_size(eg::Vector2(side, side));
        back->set_position(eg::Vector2(0.02f * view.x, 0.015f * view.y));
    }

    // The results panel: most of the width, under the badge and the logo, with room for Play.
    if (Game_Modal* modal = get_game_modal()) {
        const float panel_width = 0.92f * width;
        const float top = 0.2f * view.y;
        const float panel_height = std::min(panel_width * 980.0f / 720.0f, 0.6f * view.y);
        modal->set_position(eg::Vector2((view.x - panel_width) * 0.5f, top));
        modal->set_size(eg::Vector2(panel_width, panel_height));
    }

    // The answer row across the bottom, the line picture across the width above it.
    DA_Rode_Game_Logic* game = get_game();
    if (auto* answers = game ? game->get_answers() : nullptr) {
        const float row_height = std::max(44.0f, 0.145f * width) + 0.04f * view.y;
        answers->set_position(eg::Vector2(0.0f, view.y - row_height - 0.02f * view.y));
        answers->set_size(eg::Vector2(view.x, row_height));
    }
    if (eg::Control* line = game ? game->get_collision_line_texture() : nullptr) {
        auto* picture = dynamic_cast<eg::TextureRect*>(line);
        const eg::Vector2 natural = picture && picture->get_texture() ? picture->get_texture()->get_size() : eg::Vector2(720, 24);
        const float line_width = 0.96f * view.x;
        line->set_size(eg::Vector2(line_width, line_width * natural.y / natural.x));
        line->set_position(eg::Vector2((view.x - line_width) * 0.5f, line->get_position().y));
    }
}

void DA_Rode::fit_panel_and_play(eg::TextureButton* play) {
    GameMaster* gm = world_master(*this);
    Game_Modal* modal = get_game_modal();
    if (!gm || !modal) return;
    const eg::Vector2 view = gm->viewport_size;
    // Play keeps to a fifth of the height (and a finger's 44 pixels), the panel takes the
    // rest above it, and Play sits right below the panel, centred: both whole on the screen.
    eg::Vector2 drawn = play->get_size() * play->get_scale().x;
    if (drawn.y > 0.0f && drawn.y > 0.2f * view.y) {
        float f = play->get_scale().x * 0.2f * view.y / drawn.y;
        const float shorter_side = std::min(drawn.x, drawn.y) * f / play->get_scale().x;
        if (shorter_side < 44.0f) f *= 44.0f / shorter_side;
        play->set_scale(eg::Vector2(f, f));
        drawn = play->get_size() * f;
    }
    const float room = view.y - modal->get_position().y - drawn.y - 0.01f * view.y;
    if (modal->get_size().y > room) modal->set_size(eg::Vector2(modal->get_size().x, std::max(room, 0.0f)));
    play->set_position(eg::Vector2(gm->viewport_center.x - drawn.x * 0.5f, gm->viewport_y_position_control(modal)));
}

void DA_Rode::responsive_view() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    place_panel_and_controls();
    const float fit = portrait_fit(*gm);
    // Controls outside containers have no size until someone gives them one: their natural one.
    for (eg::Control* control : {static_cast<eg::Control*>(get_play_button()), static_cast<eg::Control*>(get_next_label())})
        if (control && control->get_size() == eg::Vector2()) control->set_size(control->get_combined_minimum_size());
    auto shrink = [fit](eg::CanvasItem* node) {
        if (fit >= 1.0f || !node) return;
        node->set("scale", eg::Variant(node->get("scale").as_vector2() * fit));
    };
    if (eg::TextureButton* play = get_play_button()) {
        gm->set_adjacent_responsiveness(play, get_game_modal(), 0.33f, true, 0.08f);
        shrink(play);
        fit_panel_and_play(play);
        place_difficulty_button(*play);
    }
    if (Score_Sprite* badge = get_score_spite()) {
        // Larger than the corner badge of the first design, and clear of the return button and
        // of the sums' path, so that a child can see the score from arm's length.
        gm->set_absolute_sprite_responsiveness(badge, 0.24f, 0.065f, 0.28f);
        shrink(badge);
        if (eg::TextureButton* back = get_return_button(); back && badge->get_texture()) {
            const float half = badge->get_texture()->get_size().x * badge->get_scale().x * 0.5f;
            const float clear = back->get_position().x + back->get_size().x + 0.01f * gm->viewport_size.x + half;
            if (badge->get_position().x < clear) badge->set_position(eg::Vector2(clear, badge->get_position().y));
        }
    }
    if (eg::Control* logo = get_logo_sprite()) {
        gm->set_absolute_responsiveness(logo, 0.19f, false, 0.11f, 0.11f, false);
        shrink(logo);
    }
    if (eg::Label* next = get_next_label()) {
        gm->set_aligned_adjacent_responsiveness(next, get_logo_sprite(), 0.135f, false, 2.5f, 0.154f);
        shrink(next);
    }
    place_hearts_and_next();
}

namespace {
// Where a label's first line is drawn on the screen (the whole label without a font).
eg::Rect2 drawn_text_rect(const eg::Label& label) {
    const std::optional<eg::Rect2> line = label.get_text_rect(0, label.get_text().size());
    if (!line) return label.get_global_rect();
    const eg::Transform2D to_screen = label.get_global_transform_with_canvas();
    return eg::Rect2(to_screen.xform(line->position), to_screen.basis_xform(line->size));
}

// Moves `control` down by the pixels its top lacks to lie at `least_top`, or leaves it.
void move_down_to(eg::Control& control, float top, float least_top) {
    if (top < least_top) control.set_position(control.get_position() + eg::Vector2(0.0f, least_top - top));
}
}  // namespace

eg::Rect2 DA_Rode::logo_picture_rect() const {
    eg::Control* logo = get_logo_sprite();
    if (!logo) return {};
    // The container is scaled and sized by the layout; the picture inside is what shows.
    const eg::Control* picture = logo->get_node_as<eg::Control>("logo");
    return (picture ? picture : logo)->get_global_rect();
}

void DA_Rode::place_hearts_and_next() {
    GameMaster* gm = world_master(*this);
    eg::Control* logo = get_logo_sprite();
    if (!gm || !logo) return;
    // Placed by shares of the height each, the logo, the hearts and "next" meet on short and
    // on wide screens. The hearts join the score in the band along the top, between the
    // badge and the logo, where they fit; else they go below the logo. "next" keeps below both.
    const float gap = std::max(4.0f, 0.01f * gm->viewport_size.y);
    const float side_gap = std::max(3.0f, 0.01f * gm->viewport_size.x);
    const eg::Rect2 logo_rect = logo_picture_rect();
    float bottom = logo_rect.end().y;
    DA_Rode_Game_Logic* game = get_game();
    if (Heart_Chances* hearts = game ? game->get_hearts() : nullptr) {
        const eg::Rect2 row = hearts->get_row_rect();
        float left = side_gap;
        float middle = logo_rect.center().y;
        if (eg::TextureButton* back = get_return_button()) left = back->get_global_rect().end().x + side_gap;
        if (Score_Sprite* badge = get_score_spite(); badge && badge->get_texture()) {
            const eg::Vector2 drawn = badge->get_texture()->get_size() * badge->get_scale().x;
            left = std::max(left, badge->get_global_position().x + drawn.x * 0.5f + side_gap);
            middle = badge->get_global_position().y;
        }
        const float right = logo_rect.position.x - side_gap;
        const bool in_band = right - left >= row.size.x;
        if (in_band) {
            const eg::Vector2 place((left + right - row.size.x) * 0.5f, middle - row.size.y * 0.5f);
            hearts->set_position(hearts->get_position() + (place - row.position));
        } else {
            move_down_to(*hearts, row.position.y, bottom + gap);
        }
        const float top = in_band ? 0.0f : bottom + 1.0f;
        bottom = std::max(bottom, hearts->get_row_rect().end().y);
        // A broken heart's burst keeps to the band: between the badge and the logo, or under
        // the logo and above "next".
        hearts->burst_room = in_band ? eg::Rect2(left, top, right - left, bottom - top)
                                     : eg::Rect2(0.0f, top, gm->viewport_size.x, bottom + gap - 1.0f - top);
    }
    if (eg::Label* next = get_next_label()) move_down_to(*next, drawn_text_rect(*next).position.y, bottom + gap);
}

void DA_Rode::place_difficulty_button(eg::TextureButton& play) {
    eg::TextureButton* difficulty = get_difficulty_button();
    GameMaster* gm = world_master(*this);
    if (!difficulty || !gm) return;
    const eg::Vector2 view = gm->viewport_size;
    const eg::Vector2 drawn = play.get_size() * play.get_scale().x;
    const float side = std::max({44.0f, 0.1f * std::min(view.x, view.y), 0.75f * drawn.y});
    const float gap = std::max(8.0f, 0.2f * side);
    difficulty->set_scale(eg::Vector2(1.0f, 1.0f));
    difficulty->set_custom_minimum_size(eg::Vector2(side, side));
    difficulty->set_size(eg::Vector2(side, side));
    // Right of Play; where the screen ends first, the two move left together, centred.
    const float pair = drawn.x + gap + side;
    if (play.get_position().x + pair > 0.98f * view.x)
        play.set_position(eg::Vector2(std::max(0.0f, (view.x - pair) * 0.5f), play.get_position().y));
    difficulty->set_position(eg::Vector2(play.get_position().x + drawn.x + gap, play.get_position().y + (drawn.y - side) * 0.5f));
}

void DA_Rode::show_final_score(const std::string& score) {
    eg::Control* view = get_final_score_view();
    GameMaster* gm = world_master(*this);
    if (!view || !gm) return;
    const eg::Vector2 screen = gm->viewport_size;
    const float width = std::min(0.8f * screen.x * portrait_fit(*gm), 0.9f * screen.y * 2.0f);
    const eg::Vector2 size(width, width * 0.5f);
    view->set_size(size);
    view->set_position((screen - size) * 0.5f);
    if (auto* label = view->get_node_as<eg::Label>("final_score_label")) {
        label->set_text(score);
        // Up to five digits on the badge's plate.
        label->set_font_size_override(static_cast<int>(width * (score.size() <= 3 ? 0.2f : 0.12f)));
    }
    view->set_pivot_offset(size * 0.5f);
    view->set_scale(eg::Vector2(0.5f, 0.5f));
    view->set_modulate(eg::Color(1, 1, 1, 1));
    view->show();
    if (final_score_tween_) final_score_tween_->kill();
    final_score_tween_ = view->create_tween();
    final_score_tween_->tween_property(*view, "scale", eg::Variant(eg::Vector2(1.0f, 1.0f)), 0.3);
    final_score_tween_->tween_interval(FINAL_SCORE_SECONDS - 0.7);
    final_score_tween_->tween_property(*view, "modulate", eg::Variant(eg::Color(1, 1, 1, 0)), 0.4);
    eg::WeakHandle<eg::Control> shown(view);
    final_score_tween_->tween_callback([shown] {
        if (eg::Control* v = shown.get()) v->hide();
    });
}

void DA_Rode::label_position() {
    if (eg::Label* next = get_next_label()) next_position_vector = next->get_position();
    // The active sum starts below everything in the top band, so no part of it hides behind
    // the badge, the hearts, the logo or the screen's edge, and reads as large as the answers' numbers.
    DA_Rode_Game_Logic* game = get_game();
    Equation_Manager* queue = game ? game->get_equation_manager() : nullptr;
    GameMaster* gm = world_master(*this);
    if (!queue || !gm) return;
    float top = 0.0f;
    if (eg::TextureButton* back = get_return_button()) top = std::max(top, back->get_global_rect().end().y);
    if (get_logo_sprite()) top = std::max(top, logo_picture_rect().end().y);
    if (Heart_Chances* hearts = game->get_hearts()) top = std::max(top, hearts->get_row_rect().end().y);
    if (Score_Sprite* badge = get_score_spite(); badge && badge->get_texture())
        top = std::max(top, badge->get_global_position().y + badge->get_texture()->get_size().y * badge->get_scale().y * 0.5f);
    queue->active_top = top + 0.01f * gm->viewport_size.y;
    if (Potential_Answers_Control* answers = game->get_answers(); answers && !answers->label_array.empty())
        if (eg::Label* number = answers->label_array.front().get()) queue->active_font = static_cast<float>(number->get_theme_font_size("font_size"));
}

void DA_Rode::play_tap_on_parent() {
    GameMaster* gm = world_master(*this);
    if (!gm || !get_parent()) return;
    // The mount point stands still with the paused world: the tap plays through the pause, or
    // it would wait, silent and holding a sound slot, until the world runs again.
    if (eg::AudioStreamPlayer* tap = gm->get_play_one_time_wav_stream_call(get_parent(), gm->load_audiostream(TAP_SOUND), 0.0, {}, "SFX").get())
        tap->set_process_mode(eg::ProcessMode::Always);
}

void DA_Rode::pressed_return() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    gm->world_return(this, get_camera());
    play_tap_on_parent();
}

void DA_Rode::pressed_play() {
    if (Difficulty_Modal* chooser = get_difficulty_modal(); chooser && chooser->popup_bool_state) chooser->modal_state();
    if (DA_Rode_Game_Logic* game = get_game()) game->init_da_rode();
    play_tap_on_parent();
}

void DA_Rode::pressed_difficulty() {
    DA_Rode_Game_Logic* game = get_game();
    if (game && game->game_start) return;
    if (Difficulty_Modal* chooser = get_difficulty_modal()) chooser->modal_state();
}

void DA_Rode::pressed_level(int level) {
    if (Difficulty_Modal* chooser = get_difficulty_modal(); chooser && chooser->popup_bool_state) chooser->modal_state();
    if (DA_Rode_Game_Logic* game = get_game()) game->init_da_rode_api(level);
}

}  // namespace game
