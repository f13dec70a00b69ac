/*
 * Wires the panel's image buttons to a world start and sizes the figures from the viewport. At
 * entry the world template and the button map are filled before the buttons are wired, because a
 * press reads both. A press runs init_world, which checks the name against the map and hands it
 * with the template to GameMaster. The layout is a separate path: responsive_view measures one
 * frame, turns it into a single factor and applies that to figures and buttons by node name.
 */
#include "menus/characters_selection.hpp"

#include "core/constants.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "menus/menu_services.hpp"
#include "menus/selection_buttons.hpp"

namespace game {

EG_REGISTER_CLASS(Characters_Selection) {
    b.method("init_world", &Characters_Selection::init_world);
    b.method("responsive_view", &Characters_Selection::responsive_view);
}

Characters_Selection::Characters_Selection() { set_name("Characters_Selection"); }

void Characters_Selection::_ready() {
    world_template = load_menu_resource<eg::PackedScene>(*this, Constants::GARDEN);
    button_to_agent_mapping = Constants::BUTTON_TO_AGENT_MAPPING();
    find_texture_buttons(*this);
    responsive_view();
}

const std::vector<eg::WeakHandle<eg::TextureButton>>& Characters_Selection::find_texture_buttons(eg::Node& node) {
    wire_texture_buttons(node, texture_buttons, this, [this](const std::string& name) { init_world(name); });
    return texture_buttons;
}

void Characters_Selection::init_world(const std::string& name) {
    // The map serves only as the list of valid names here: the button's own name, not the
    // character name it maps to, goes on to set_tree_world.
    if (button_to_agent_mapping.count(name) == 0) {
        eg::log_error("Invalid button name: " + name);
        return;
    }
    GameMaster* master = game_master_of(*this, "Characters_Selection");
    if (!master) return;
    // The tap plays on GameMaster, which outlives the screen the new world replaces.
    if (eg::AudioStreamPlayer* tap = master->get_play_one_time_wav_stream_call(master, master->load_audiostream(TAP), 0.0, {}, "SFX").get())
        tap->set_process_mode(eg::ProcessMode::Always);
    master->set_tree_world(name, world_template, START_X, START_Y);
}

namespace {
// The size of frame 0 of `animation` of the figure named `name` below `panel`; zero when the
// figure, its frames or that frame is missing.
eg::Vector2 figure_frame_size(const eg::Node& panel, const char* name, const char* animation) {
    // The cast turns a missing node and a node of another type into the same null, so both end as
    // a zero size.
    auto* figure = dynamic_cast<eg::AnimatedSprite2D*>(panel.find_child(name));
    const auto& frames = figure ? figure->get_sprite_frames() : nullptr;
    Ref<eg::Texture2D> frame = frames ? frames->get_frame_texture(animation, 0) : nullptr;
    return frame ? frame->get_size() : eg::Vector2();
}

// Both sides must be positive, which also keeps responsive_view from dividing by a zero width.
bool has_area(eg::Vector2 size) { return size.x > 0.0f && size.y > 0.0f; }
}  // namespace

void Characters_Selection::responsive_view() {
    GameMaster* master = game_master_of(*this, "Characters_Selection");
    if (!master) return;
    eg::Vector2 reference_size = figure_frame_size(*this, REFERENCE_FIGURE, REFERENCE_ANIMATION);
    if (!has_area(reference_size)) {
        // A damaged fire figure must not leave the other three unsized: the first figure that
        // has a frame stands in as the reference.
        for (const char* name : FIGURES) {
            // The list holds the reference figure too; it fails a second time and the loop moves
            // on.
            reference_size = figure_frame_size(*this, name, REFERENCE_ANIMATION);
            if (has_area(reference_size)) {
                eg::log_warning(std::string("Characters_Selection: no frame 0 of \"default\" on fire_ui; the figures are sized from ") +
                                name + ".");
                break;
            }
        }
    }
    if (!has_area(reference_size)) {
        eg::log_warning("Characters_Selection: no frame 0 of \"default\" on fire_ui to size the figures from; layout skipped.");
        return;
    }
    // With a view 1080 wide and a frame of 540 by 600, the factor is 1080 / 540 * 0.3 = 0.6, so
    // the figure is drawn 324 wide. It never builds on the current scale, so a repeated call gives
    // the same result.
    factor_ = (master->viewport_size.x / reference_size.x) * FIGURE_SCALE;
    for (const char* name : FIGURES) {
        if (auto* figure = dynamic_cast<eg::Node2D*>(find_child(name))) figure->set_scale(eg::Vector2(factor_, factor_));
    }
    // The height follows the frame's own proportions: 540 by 600 at 0.6 gives buttons of at least
    // 324 by 360.
    const eg::Vector2 scaled_size = reference_size * factor_;
    for (const char* name : BUTTONS) {
        if (auto* button = dynamic_cast<eg::Control*>(find_child(name))) button->set_custom_minimum_size(scaled_size);
    }
}

}  // namespace game
