/*
 * Runs the menu of five entries, each joining a button, a screen to open and the name that shows
 * the screen is already there. _ready loads the screens and connects the buttons; open_entry then
 * mounts one in the current scene, at most once at a time by that name. The table, the handlers
 * and scenes_ share one index, so their orders must match. responsive_view fits the row of buttons
 * to the viewport, above a bottom edge given by its caller.
 */
#include "world/minigame_selection.hpp"

#include <algorithm>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/texture_button.hpp"
#include "world/world_services.hpp"
#include "core/portrait_column.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/ui/box_container.hpp"

namespace game {

EG_REGISTER_CLASS(MiniGame_Selection) {
    b.field("parent_node", &MiniGame_Selection::parent_node);
    b.method("on_one_two_three_pressed", &MiniGame_Selection::on_one_two_three_pressed);
    b.method("on_abc_pressed", &MiniGame_Selection::on_abc_pressed);
    b.method("on_ez_pressed", &MiniGame_Selection::on_ez_pressed);
    b.method("on_scroll_pressed", &MiniGame_Selection::on_scroll_pressed);
    b.method("on_compass_pressed", &MiniGame_Selection::on_compass_pressed);
}

const std::array<MiniGame_Selection::Entry, 5>& MiniGame_Selection::entries() {
    // Columns are the button's path below this node, the scene to load, and the node name that
    // open_entry searches for. A new row also needs a larger array size and a handler at the same
    // place in _ready.
    static const std::array<Entry, 5> table{{
        {"menu_margin_container/menu_h_box_container/one_two_three_button", Constants::ONE_TWO_THREE, "One_Two_Three"},
        {"menu_margin_container/menu_h_box_container/abc_button", Constants::ABC, "ABC"},
        {"menu_margin_container/menu_h_box_container/ez_button", Constants::DA_RODE, "DA_Rode"},
        {"menu_margin_container/menu_h_box_container/scroll_button", Constants::BIBLE, "Bible"},
        {"menu_margin_container/menu_h_box_container/compass_button", Constants::Pause_Scene, "pause_menu"},
    }};
    return table;
}

eg::TextureButton* MiniGame_Selection::get_button(int index) const {
    // An index outside the table gives null, the same answer as a missing button, so callers need
    // only one check.
    if (index < 0 || index >= static_cast<int>(entries().size())) return nullptr;
    return get_node_as<eg::TextureButton>(entries()[static_cast<size_t>(index)].button_path);
}

void MiniGame_Selection::_ready() {
    using Handler = void (MiniGame_Selection::*)();
    // Entry i of this list is connected to button i of the table; swapping two would make a button
    // open another's screen.
    static constexpr Handler handlers[] = {&MiniGame_Selection::on_one_two_three_pressed, &MiniGame_Selection::on_abc_pressed,
                                           &MiniGame_Selection::on_ez_pressed, &MiniGame_Selection::on_scroll_pressed,
                                           &MiniGame_Selection::on_compass_pressed};
    eg::ResourceLoader* loader = world_loader(*this);
    for (size_t i = 0; i < entries().size(); ++i) {
        // Loaded now, so that a press mounts at once; a missing screen is reported here.
        if (loader && loader->exists(entries()[i].scene_path)) scenes_[i] = loader->load_as<eg::PackedScene>(entries()[i].scene_path);
        if (eg::TextureButton* button = get_button(static_cast<int>(i))) button->pressed.connect(this, handlers[i]);
    }
}

void MiniGame_Selection::open_entry(int index) {
    if (index < 0 || index >= static_cast<int>(entries().size())) return;
    const Entry& entry = entries()[static_cast<size_t>(index)];
    eg::SceneTree* tree = get_tree();
    GameMaster* gm = world_master(*this);
    Node* current = tree ? tree->get_current_scene() : nullptr;
    if (!gm || !current) return;
    // Comes before the guard below, so pressing an entry whose screen is already open still makes
    // the sound.
    play_tap();
    // The guard searches by node name, so the root of each screen must keep the name in the table
    // or a second press would mount another copy.
    if (current->find_child(entry.guard_name)) return;
    // A reference to the stored slot, so a screen loaded late by this press is kept for the
    // following ones.
    eg::Ref<eg::PackedScene>& scene = scenes_[static_cast<size_t>(index)];
    if (!scene) {
        // A screen that is not packaged yet: the loader says which, and nothing opens.
        if (eg::ResourceLoader* loader = world_loader(*this)) scene = loader->load_as<eg::PackedScene>(entry.scene_path);
        if (!scene) return;
    }
    gm->add_node_to_current_scene(parent_node, scene);
}

void MiniGame_Selection::responsive_view(float bottom) {
    GameMaster* gm = world_master(*this);
    const eg::Vector2 own = get_size();
    // The width is a divisor below, so nothing is laid out until the menu has one.
    if (!gm || own.x <= 0.0f) return;
    const eg::Vector2 view = gm->viewport_size;
    // Nearly the full width on phones, less on tablets; in landscape no wider than a tablet's
    // share of a portrait column.
    const float share = view.x < 600.0f ? 0.94f : 0.7f;
    const float width = std::min(view.x * share, view.y * LANDSCAPE_SHARE);
    float f = width / own.x;
    // On the smallest phones the buttons grow into the gaps between them, so that each stays
    // large enough for a small finger.
    const float smallest = smallest_child_control(view);
    if (MINI_BUTTON_SIDE * f < smallest) {
        // This scale replaces the one above, and everything after it, the final position included,
        // uses the new value.
        f = view.x * TINY_SHARE / own.x;
        // The smallest size is in screen pixels, so it is divided by the scale to get menu units,
        // then capped at an equal share of the row. With 600 units between the margins, a wanted
        // side of 110 leaves gaps of 50 / 4 = 12.5, cut to 12; a wanted 130 is capped at 120 with
        // no gap.
        const float side = std::min(smallest / f, (own.x - 2.0f * MINI_MARGIN) / entries().size());
        const float gap = std::max(0.0f, (own.x - 2.0f * MINI_MARGIN - side * entries().size()) / (entries().size() - 1));
        for (int i = 0; i < static_cast<int>(entries().size()); ++i)
            if (eg::TextureButton* button = get_button(i)) button->set_custom_minimum_size(eg::Vector2(side, side));
        if (auto* row = get_node_as<eg::BoxContainer>("menu_margin_container/menu_h_box_container"))
            row->set_separation(static_cast<int>(gap));
    }
    // Frees the menu from the backpack's own scale and position, so the values set below can be
    // given in viewport pixels.
    set_as_top_level(true);
    set_scale(eg::Vector2(f, f));
    // Centres the menu across the view and rests its lower edge on the given line: a 600 x 100
    // menu at scale 0.5 in a 400 wide view with bottom 500 goes to (50, 450).
    set_position(eg::Vector2((view.x - own.x * f) * 0.5f, bottom - own.y * f));
}

void MiniGame_Selection::play_tap() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    // The screen that opens pauses the world at once: the tap keeps playing through it.
    if (eg::AudioStreamPlayer* tap = gm->get_play_one_time_wav_stream_call(this, gm->load_audiostream(TAP_SOUND), 0.0, {}, "SFX").get())
        tap->set_process_mode(eg::ProcessMode::Always);
}

}  // namespace game
