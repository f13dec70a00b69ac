/*
 * Shows and hides a panel that starts hidden, and fits its text to the screen. A press of the
 * close button runs credits_modal_state, which flips popup_bool_state and passes the new value to
 * modal_visible; calling modal_visible directly leaves the flag as it was. The layout is done
 * once, in _ready, and only when both the close button and GameMaster are found.
 */
#include "menus/popup_modal.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/margin_container.hpp"

#include "core/portrait_column.hpp"
#include "menus/menu_services.hpp"

namespace game {

EG_REGISTER_CLASS(Popup_Modal) {
    b.field("close_button", &Popup_Modal::close_button);
    b.field("popup_bool_state", &Popup_Modal::popup_bool_state).not_stored();
    b.method("credits_modal_state", &Popup_Modal::credits_modal_state);
    b.method("modal_visible", &Popup_Modal::modal_visible);
}

Popup_Modal::Popup_Modal() { set_name("Popup_Modal"); }

eg::BaseButton* Popup_Modal::get_close_button() const {
    return close_button.empty() ? nullptr : get_node_as<eg::BaseButton>(close_button);
}

void Popup_Modal::_ready() {
    tap_ = load_menu_resource<eg::AudioStream>(*this, TAP);
    if (is_visible()) hide();
    // Matches the hidden panel, so the first credits_modal_state call flips to true and opens it.
    popup_bool_state = false;
    if (eg::BaseButton* button = get_close_button()) {
        button->pressed.connect(this, &Popup_Modal::credits_modal_state);
        // As large as the credits button that opens the panel.
        if (GameMaster* master = game_master_of(*this, "Popup_Modal")) {
            const float side = corner_button_side(master->viewport_size);
            button->set_custom_minimum_size(eg::Vector2(side, side));
            size_credits_text(master->viewport_size);
            centre_credits(master->viewport_size);
        }
    } else {
        eg::log_warning("Popup_Modal: close_button '" + close_button + "' names no button; the panel closes only from outside.");
    }
}

void Popup_Modal::size_credits_text(eg::Vector2 view) {
    // Letters a parent reads without effort, on the smallest phone too; the text wraps to the
    // panel and scrolls when it is longer.
    const float body = std::max(CREDITS_TEXT_SMALLEST, CREDITS_TEXT_SHARE * std::min(view.x, view.y * 0.6f));
    auto* text = get_node_as<eg::Control>("credits_margin/credits_box/credits_scroll/credits_text");
    if (!text) return;
    for (Node* child : text->get_children()) {
        auto* label = dynamic_cast<eg::Control*>(child);
        if (!label) continue;
        const std::string& name = label->get_name();
        // "thanks" must match in full, while rfind at position 0 accepts a name that begins with
        // "heading". A body of 18 gives 28.8, 22.5 and 18, which the cast below cuts to 28, 22 and
        // 18.
        const float size = name == "thanks" ? body * 1.6f : name.rfind("heading", 0) == 0 ? body * 1.25f : body;
        label->add_theme_font_size_override("font_size", static_cast<int>(size));
    }
}

void Popup_Modal::centre_credits(eg::Vector2 view) {
    // Lines a parent reads in one sweep: on a wide panel the text is a centred column, while
    // the close button keeps the panel's corner above it.
    auto* margins = get_node_as<eg::MarginContainer>("credits_margin");
    auto* scroll = get_node_as<eg::Control>("credits_margin/credits_box/credits_scroll");
    if (!margins || !scroll) return;
    // Keep this the same as in size_credits_text, or the column is measured in letters of another
    // size. On a view of 1000 by 500 the share is taken of min(1000, 300) = 300.
    const float body = std::max(CREDITS_TEXT_SMALLEST, CREDITS_TEXT_SHARE * std::min(view.x, view.y * 0.6f));
    const float column = std::floor(CREDITS_COLUMN_EMS * body);
    const float room = view.x - static_cast<float>(margins->get_margin_left() + margins->get_margin_right());
    // With a view 1000 wide and margins of 40 on each side the room is 920: a column of 600 is
    // centred, one of 920 or more leaves the layout as it is.
    if (column >= room) return;
    scroll->set_h_size_flags(eg::SIZE_SHRINK_CENTER);
    // Only the width is replaced; the minimum height already set stays.
    scroll->set_custom_minimum_size(eg::Vector2(column, scroll->get_custom_minimum_size().y));
}

void Popup_Modal::credits_modal_state() {
    // Flipped first, so that the panel gets the new state; the tap then sounds on opening and
    // closing alike.
    popup_bool_state = !popup_bool_state;
    modal_visible(popup_bool_state);
    if (GameMaster* master = game_master_of(*this, "Popup_Modal")) master->play_one_time_wav_stream(this, tap_, 0.0, "SFX");
}

void Popup_Modal::modal_visible(bool visible) { set_visible(visible); }

}  // namespace game
