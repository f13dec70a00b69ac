/*
 * Shows the remaining lives as a row of heart nodes and animates each loss. init_hearts fills the
 * box from live_hearts, and every loss swaps the front heart for an empty one at the back, with a
 * sound and a burst. Once the count reaches 0, the next init_hearts clears the row and starts
 * again with three. The heart scenes are loaded in _ready, so init_hearts has to come after it.
 * heart_children mirrors the box's order, and lose_heart relies on that to take a full heart.
 */
#include "da_rode/heart_chances.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"
#include "da_rode/da_rode_services.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/box_container.hpp"
#include "world/world_services.hpp"

namespace game {

namespace {
// How much larger a broken heart bursts in.
constexpr float BURST_SCALE = 1.6f;

// Along one axis: where a heart at `start`, `length` long, starts once scaled by `scale` about
// its middle and then moved into [room_start, room_end]; the scaling point that gives it.
float burst_pivot(float start, float length, float scale, float room_start, float room_end) {
    // Scaling about a point p moves the start by p * (1 - scale), and the return line solves that
    // for p. The scale must not be 1, and the scaled length must fit the room or the clamp's
    // bounds cross. Start 100, length 50, scale 1.6 and room 0 to 160: the centred start 85 is
    // pulled back to 80, giving a point of 33.3 instead of 25, and the heart ends exactly at 160.
    const float wanted = std::clamp(start + 0.5f * length * (1.0f - scale), room_start, room_end - scale * length);
    return (wanted - start) / (1.0f - scale);
}
}  // namespace

EG_REGISTER_CLASS(Heart_Chances) {
    b.field("live_hearts", &Heart_Chances::live_hearts).not_stored();
    b.method("init_hearts", &Heart_Chances::init_hearts);
    b.method("lose_heart_state", &Heart_Chances::lose_heart_state);
}

eg::BoxContainer* Heart_Chances::get_box() const {
    return get_node_as<eg::BoxContainer>("heart_center_container/heart_h_box_container");
}

void Heart_Chances::_ready() {
    full_heart_ = load_da_rode_scene(*this, FULL_HEART);
    empty_heart_ = load_da_rode_scene(*this, EMPTY_HEART);
    responsive_view();
}

void Heart_Chances::responsive_view() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    // Comes first because the steps below read back and adjust the scale and position it sets.
    gm->set_absolute_responsiveness(this, 0.155f, false, 0.22f, 0.095f, false);
    const float fit = portrait_fit(*gm);
    if (fit < 1.0f) set_scale(get_scale() * fit);
    // Each heart big enough to see from arm's length (6 % of the shorter side, 24 px at
    // least), the row kept on the screen.
    const eg::Vector2 view = gm->viewport_size;
    // On a 1000 x 500 viewport the least side is 30 px, so the scale is raised to at least 30 / 96
    // = 0.3125.
    const float least = std::max(24.0f, LEAST_HEART_SHARE * std::min(view.x, view.y));
    if (HEART_SIDE * get_scale().x < least) set_scale(eg::Vector2(least / HEART_SIDE, least / HEART_SIDE));
    // The row fills the control, from its top left corner, at the row's own size.
    set_size(eg::Vector2(HEART_ROW_WIDTH, HEART_SIDE));
    const float row = HEART_ROW_WIDTH * get_scale().x;
    // Moves the row left when it would pass 98 % of the width. On a 400 px viewport the limit is
    // 392, so a 94 px row at x = 350 moves to 298. The left edge never goes below 0, even for a
    // row wider than the screen.
    if (get_position().x + row > 0.98f * view.x) set_position(eg::Vector2(std::max(0.0f, 0.98f * view.x - row), get_position().y));
}

eg::Rect2 Heart_Chances::get_row_rect() const {
    return eg::Rect2(get_global_transform_with_canvas().xform(eg::Vector2()), eg::Vector2(HEART_ROW_WIDTH, HEART_SIDE) * get_scale().x);
}

eg::Node* Heart_Chances::add_heart(const eg::Ref<eg::PackedScene>& scene) {
    GameMaster* gm = world_master(*this);
    eg::BoxContainer* box = get_box();
    return gm && box ? gm->get_node_instantiate(box, scene) : nullptr;
}

void Heart_Chances::init_hearts() {
    // Must run before the loop, which counts up to live_hearts: after a finished game this brings
    // it from 0 back to 3. On the first call no hearts are listed, so it does nothing.
    reset_heart_state();
    for (int64_t i = 0; i < live_hearts; ++i) add_heart(full_heart_);
    heart_children.clear();
    if (eg::BoxContainer* box = get_box())
        for (eg::Node* heart : box->get_children()) heart_children.emplace_back(heart);
}

void Heart_Chances::reset_heart_state() {
    // Acts only when all lives are gone and there are hearts to take away; a game with lives left
    // keeps its row.
    if (live_hearts != 0 || heart_children.empty()) return;
    GameMaster* gm = world_master(*this);
    for (const auto& heart : heart_children)
        if (heart && gm) gm->free_remove_node(get_box(), heart.get(), true);
    heart_children.clear();
    live_hearts = 3;
}

void Heart_Chances::lose_heart_state() {
    if (live_hearts != 0) lose_heart();
}

void Heart_Chances::lose_heart() {
    if (heart_children.empty()) return;
    audio_state();
    GameMaster* gm = world_master(*this);
    eg::Vector2 heart_size;
    if (eg::Node* first = heart_children.front().get(); first && gm) {
        // Measured before the heart is removed; half of this size is the burst's default middle.
        if (auto* shown = dynamic_cast<eg::Control*>(first)) heart_size = shown->get_size();
        gm->free_remove_node(get_box(), first, true);
    }
    // Full hearts stand in front, so with two lives left the row full, full, empty becomes full,
    // empty, empty.
    heart_children.erase(heart_children.begin());
    --live_hearts;
    if (eg::Node* empty = add_heart(empty_heart_)) {
        heart_children.emplace_back(empty);
        // The broken heart bursts in, red and large, and settles grey: a life visibly lost. It
        // grows about its middle, smaller or about another point where that would leave the
        // hearts' band (and reach the logo).
        if (auto* broken = dynamic_cast<eg::Control*>(empty)) {
            // Lays out the box now, so that the new heart's rectangle is right when it is measured
            // below.
            if (eg::BoxContainer* box = get_box()) box->sort_now();
            float scale = BURST_SCALE;
            eg::Vector2 pivot = heart_size * 0.5f;
            const eg::Rect2 shown = broken->get_global_rect();
            if (burst_room.size.x > 0.0f && shown.size.x > 0.0f && shown.size.y > 0.0f && broken->get_size().x > 0.0f) {
                // Limits the burst to what the room can hold, which burst_pivot relies on: a 96 px
                // heart in a band 120 px high gets 1.25 instead of 1.6.
                scale = std::min({scale, burst_room.size.x / shown.size.x, burst_room.size.y / shown.size.y});
                // A scale close to 1 would make burst_pivot divide by nearly zero, so such a heart
                // is not enlarged at all.
                if (scale > 1.01f) {
                    // The rectangles are in screen pixels but the pivot is in the heart's own
                    // units: a heart 96 wide shown at 30 px needs a factor of 3.2.
                    const float to_local = broken->get_size().x / shown.size.x;
                    pivot = eg::Vector2(burst_pivot(shown.position.x, shown.size.x, scale, burst_room.position.x, burst_room.end().x),
                                        burst_pivot(shown.position.y, shown.size.y, scale, burst_room.position.y, burst_room.end().y)) *
                            to_local;
                } else {
                    scale = 1.0f;
                }
            }
            broken->set_pivot_offset(pivot);
            broken->set_scale(eg::Vector2(scale, scale));
            broken->set_modulate(eg::Color(1.0f, 0.35f, 0.35f, 1.0f));
            std::shared_ptr<eg::Tween> burst = broken->create_tween();
            // Size and colour change together; one after the other they would take twice
            // BREAK_SECONDS.
            burst->set_parallel(true);
            burst->tween_property(*broken, "scale", eg::Variant(eg::Vector2(1.0f, 1.0f)), BREAK_SECONDS);
            burst->tween_property(*broken, "modulate", eg::Variant(eg::Color(1, 1, 1, 1)), BREAK_SECONDS);
        }
    }
}

void Heart_Chances::audio_state() {
    if (heart_audible_stream_player || audio_playing) return;
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    // The callback may come after this node is gone, so it holds a weak handle and checks it
    // before clearing the flag.
    eg::WeakHandle<Heart_Chances> self(this);
    heart_audible_stream_player = gm->get_play_one_time_wav_stream_call(this, gm->load_audiostream(HEART_SOUND), 0.0, [self] {
        if (Heart_Chances* hearts = self.get()) hearts->audio_playing = false;
    });
    eg::AudioStreamPlayer* player = heart_audible_stream_player.get();
    // Taken from the player itself, so a sound that did not start leaves the flag false.
    audio_playing = player && player->is_playing();
}

}  // namespace game
