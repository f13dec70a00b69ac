/*
 * Opens and closes the results panel around a score table. Opening shows the panel, picks the
 * picture for the table's shown_variant and has the table refresh itself, so shown_variant must be
 * set beforehand. The title's font size also sets the height of that picture. Without a table the
 * panel still shows and hides.
 */
#include "da_rode/game_modal.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "da_rode/da_rode_services.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/difficulty_modal.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/label.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Game_Modal) { b.method("set_modal_state", &Game_Modal::set_modal_state); }

Data_Record_Scores* Game_Modal::get_data_record_scores() const {
    return get_node_as<Data_Record_Scores>("modal_v_box_container/data_record_scores");
}

eg::Label* Game_Modal::get_highscore_label() const {
    return get_node_as<eg::Label>("modal_v_box_container/highscore_title_center_container/highscore_labels");
}

eg::TextureRect* Game_Modal::get_level_picture() const {
    return get_node_as<eg::TextureRect>("modal_v_box_container/level_center_container/level_picture");
}

void Game_Modal::_ready() { responsive_view(); }

void Game_Modal::show_level_picture(const std::string& variant) {
    eg::TextureRect* picture = get_level_picture();
    eg::ResourceLoader* loader = world_loader(*this);
    if (!picture || !loader) return;
    // The play picture stands unless the variant equals one of the level names, so an unknown
    // variant gets it as well.
    std::string path = "assets/UI/Buttons/play_normal.png";
    for (const auto& [level, name] : DA_Rode_Game_Logic::difficulty_names())
        if (name == variant) path = Difficulty_Modal::level_picture(level);
    if (loader->exists(path)) picture->set_texture(loader->load_as<eg::Texture2D>(path));
    // The height is kept and only the width follows the picture's shape, so repeated calls do not
    // make it grow. At a height of 40, a 300 x 100 picture becomes 120 x 40; without a usable
    // picture it is square.
    const float side = picture->get_custom_minimum_size().y;
    const auto texture = picture->get_texture();
    const float aspect = texture && texture->get_size().y > 0.0f ? texture->get_size().x / texture->get_size().y : 1.0f;
    picture->set_custom_minimum_size(eg::Vector2(side * aspect, side));
}

void Game_Modal::responsive_view() {
    GameMaster* gm = world_master(*this);
    eg::Label* title = get_highscore_label();
    if (!gm || !title) return;
    const float width = std::max(title->get_size().x, title->get_combined_minimum_size().x);
    if (width <= 0.0f) return;
    // The font grows with the viewport and shrinks with the title's width: a 1000 px viewport, a
    // fit of 1 and a 500 px title give 33.76, cut to 33.
    const int font = static_cast<int>(gm->viewport_size.x * portrait_fit(*gm) / width * 16.88f);
    title->set_font_size_override(font);
    // Sets a square for now; show_level_picture reads its height and widens it to the picture's
    // shape.
    if (eg::TextureRect* picture = get_level_picture()) picture->set_custom_minimum_size(eg::Vector2(font, font));
    // The scene's width is the reference only; the title then keeps to its text.
    title->set_custom_minimum_size(eg::Vector2(0.0f, title->get_custom_minimum_size().y));
}

void Game_Modal::set_modal_state(bool active) {
    Data_Record_Scores* table = get_data_record_scores();
    if (active) {
        show();
        if (table) {
            show_level_picture(table->shown_variant);
            table->refresh_column_state();
        }
        return;
    }
    if (table) table->clear_column_nodes();
    hide();
}

}  // namespace game
