#include "menus/start_index.hpp"

#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/control.hpp"
#include <algorithm>
#include <vector>

#include "core/portrait_column.hpp"
#include "menus/characters_selection.hpp"
#include "menus/menu_services.hpp"
#include "menus/popup_modal.hpp"

namespace game {

EG_REGISTER_CLASS(Start_Index) {
    b.field("credits_button", &Start_Index::credits_button);
    b.field("popup_credits_modal", &Start_Index::popup_credits_modal);
    b.method("responsive_view", &Start_Index::responsive_view);
}

Start_Index::Start_Index() { set_name("Start_Index"); }

eg::BaseButton* Start_Index::get_credits_button() const {
    return credits_button.empty() ? nullptr : get_node_as<eg::BaseButton>(credits_button);
}

Popup_Modal* Start_Index::get_popup_credits_modal() const {
    return popup_credits_modal.empty() ? nullptr : get_node_as<Popup_Modal>(popup_credits_modal);
}

eg::Control* Start_Index::get_part(const char* name) const { return dynamic_cast<eg::Control*>(find_child(name)); }

eg::AudioStreamPlayer* Start_Index::get_ambience_player() const {
    return dynamic_cast<eg::AudioStreamPlayer*>(ambience_player_.get());
}

void Start_Index::_ready() {
    GameMaster* master = game_master_of(*this, "Start_Index");
    // 1. The ambience is a child of the menu: it ends when the world replaces the menu.
    if (master) ambience_player_ = master->get_loop_ogg_stream(this, load_menu_resource<eg::AudioStream>(*this, AMBIENCE), 0.0, "Boot");
    // 2. The credits button toggles the panel.
    eg::BaseButton* button = get_credits_button();
    Popup_Modal* modal = get_popup_credits_modal();
    if (button && modal) button->pressed.connect(modal, &Popup_Modal::credits_modal_state);
    else eg::log_warning("Start_Index: credits_button or popup_credits_modal names nothing; credits are unreachable.");
    // 3. Layout.
    responsive_view();
}

void Start_Index::responsive_view() {
    GameMaster* master = game_master_of(*this, "Start_Index");
    if (!master) return;
    eg::Control* logo = get_part(LOGO);
    eg::Control* banner = get_part(BANNER);
    eg::Control* selection = get_part(SELECTION);
    eg::Control* info = get_part(INFO);
    eg::Control* footer = get_part(FOOTER);
    eg::Control* modal = get_popup_credits_modal();
    if (!logo || !banner || !selection || !info || !footer) {
        eg::log_warning("Start_Index: a part of the menu is missing from the scene; the layout is skipped.");
        return;
    }
    const eg::Vector2 view = master->viewport_size;
    auto* column = dynamic_cast<eg::Control*>(find_child(COLUMN));
    // The design as the rules give it, on the whole width; where the characters would run into
    // the information area (landscape, near-square phones), the same design in a narrower
    // centred column, never so narrow that a character button gets too small to press.
    struct Saved {
        eg::Control* control;
        eg::Vector2 position, size, scale;
    };
    std::vector<Saved> saved;
    for (eg::Control* c : {logo, banner, selection, info, static_cast<eg::Control*>(modal)})
        if (c) saved.push_back({c, c->get_position(), c->get_size(), c->get_scale()});
    const float banner_height = banner->get_offset(eg::Side::Bottom);
    const float smallest = smallest_child_control(view);
    // The credits button keeps its corner and grows with the screen.
    if (eg::BaseButton* credits = get_credits_button(); credits && credits->is_anchored()) {
        const float side = corner_button_side(view);
        const float margin = side * CREDITS_BUTTON_MARGIN / CREDITS_BUTTON_SIDE;
        credits->set_offset(eg::Side::Left, -margin - side);
        credits->set_offset(eg::Side::Right, -margin);
        credits->set_offset(eg::Side::Top, margin);
        credits->set_offset(eg::Side::Bottom, margin + side);
    }
    float width = view.x;
    for (int pass = 0; pass < 24; ++pass) {
        for (const Saved& s : saved) {
            s.control->set_position(s.position);
            s.control->set_size(s.size);
            s.control->set_scale(s.scale);
        }
        lay_out_column(*master, column, width, banner_height);
        // The buttons are FIGURE_SCALE of the column wide (the panel spans half of it at scale 1).
        const float next = width * 0.95f;
        if (!column || characters_fit() || Characters_Selection::FIGURE_SCALE * next < smallest) break;
        width = next;
    }
    // The information picture on the screen's centre line, whatever the column's rounding.
    if (eg::Control* info_part = get_part(INFO)) {
        const eg::Rect2 r = info_part->get_global_rect();
        info_part->set_position(info_part->get_position() + eg::Vector2(view.x * 0.5f - (r.position.x + r.size.x * 0.5f), 0.0f));
    }
    readable_logo(view);
}

void Start_Index::readable_logo(eg::Vector2 view) {
    // A narrow column (squat screens) draws the logo too small to read: it grows into the
    // room above the banner, clear of the credits button, as far as the full-width rule's size.
    eg::Control* logo = get_part(LOGO);
    eg::Control* banner = get_part(BANNER);
    if (!logo || !banner) return;
    const eg::Rect2 drawn = logo->get_global_rect();
    if (drawn.size.x <= 0.0f || drawn.size.y <= 0.0f || drawn.size.x >= READABLE_LOGO_SHARE * view.x) return;
    const float gap = std::max(4.0f, 0.015f * view.y);
    float half_room = view.x * 0.5f - gap;
    if (eg::BaseButton* credits = get_credits_button()) half_room = std::min(half_room, credits->get_global_rect().position.x - gap - view.x * 0.5f);
    const float widest = std::min(LOGO_WIDTH_SHARE * view.x, 2.0f * half_room);
    const float tallest = banner->get_global_rect().position.y - gap - drawn.position.y;
    const float grow = std::min(widest / drawn.size.x, tallest / drawn.size.y);
    if (grow <= 1.0f) return;
    logo->set_scale(logo->get_scale() * grow);
    const eg::Rect2 grown = logo->get_global_rect();
    logo->set_position(logo->get_position() + eg::Vector2(view.x * 0.5f - (grown.position.x + grown.size.x * 0.5f), drawn.position.y - grown.position.y));
}

void Start_Index::lay_out_column(GameMaster& master, eg::Control* column, float width, float banner_height) {
    eg::Control* logo = get_part(LOGO);
    eg::Control* banner = get_part(BANNER);
    eg::Control* selection = get_part(SELECTION);
    const eg::Vector2 view = master.viewport_size;
    if (column) {
        column->set_position(eg::Vector2((view.x - width) * 0.5f, 0.0f));
        column->set_size(eg::Vector2(width, view.y));
    }
    // The banner's height is the scene's, drawn for a phone 375 wide; a narrower column takes
    // a share of it.
    const float design = static_cast<float>(GameMaster::view_iphone_11.x);
    if (banner->is_anchored()) banner->set_offset(eg::Side::Bottom, banner_height * std::min(1.0f, width / design));
    PortraitColumn scope(master, width);
    if (auto* characters = dynamic_cast<Characters_Selection*>(selection)) characters->responsive_view();
    master.set_header_responsiveness(logo, 0.45f, 0.05f);
    master.set_adjacent_responsiveness(banner, logo, 0.58f, true, 0.05f, 0.2f);
    master.set_square_adjacent_responsiveness(selection, banner, 0.5f, false);
    master.set_position_responsiveness(get_part(INFO), get_part(FOOTER), 0.7f, 0.93f, false, 0.02f);
    // Without its credits panel (a damaged scene leaves it out) the menu still lays out and
    // plays; the warning at entry has said the credits are unreachable.
    eg::Control* modal = get_popup_credits_modal();
    if (!modal) return;
    master.set_overlap_responsiveness(modal, banner, get_part(INFO));
    // As wide as the screen, not only the column.
    modal->set_position(eg::Vector2(-(view.x - width) * 0.5f, modal->get_position().y));
    modal->set_size(eg::Vector2(view.x, modal->get_size().y));
    // Where the banner sits low (tablets, landscape) that height would run past the bottom.
    const float room = view.y - modal->get_position().y;
    if (modal->get_size().y > room) modal->set_size(eg::Vector2(modal->get_size().x, room));
}

bool Start_Index::characters_fit() const {
    eg::Control* selection = get_part(SELECTION);
    eg::Control* info = get_part(INFO);
    auto* rows = selection ? selection->get_node_as<eg::Control>("center_container/v_box_container") : nullptr;
    if (!rows || !info) return true;
    // The rows are centred in the panel, which is drawn at its scale from its corner.
    const float bottom = selection->get_position().y +
                         selection->get_scale().y * (selection->get_size().y + rows->get_combined_minimum_size().y) * 0.5f;
    return bottom <= info->get_position().y;
}

}  // namespace game
