// Heart_Chances: the child's three lives as a row of hearts, full for each life left and
// empty for each one lost, with a heartbeat when a life goes (never two heartbeats at once).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/ui/control.hpp"

namespace eg {
class AudioStreamPlayer;
class BoxContainer;
class PackedScene;
}  // namespace eg

namespace game {

class Heart_Chances : public eg::Control {
    EG_CLASS(Heart_Chances, eg::Control)
public:
    // A heart's picture is HEART_SIDE px square; shown, at least this share of the shorter side.
    static constexpr float HEART_SIDE = 96.0f;
    static constexpr float LEAST_HEART_SHARE = 0.06f;
    // Three hearts side by side, with their gaps, before the row's scale.
    static constexpr float HEART_ROW_WIDTH = 300.0f;
    // How long a lost heart takes to burst in and settle.
    static constexpr double BREAK_SECONDS = 0.4;
    static constexpr const char* FULL_HEART =
        "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Components/Heart_Chances/full_heart";
    static constexpr const char* EMPTY_HEART =
        "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Components/Heart_Chances/empty_heart";
    static constexpr const char* HEART_SOUND = "assets/Audio/Effects/heart_beat_three_fade.wav";

    int64_t live_hearts = 3;
    // The hearts in display order: the full ones first.
    std::vector<eg::WeakHandle<eg::Node>> heart_children;
    eg::WeakHandle<eg::AudioStreamPlayer> heart_audible_stream_player;
    bool audio_playing = false;
    // Where a broken heart's burst may reach, on the screen (the hearts' band, clear of the
    // logo); empty: anywhere.
    eg::Rect2 burst_room;

    // Placed at the top right from the viewport metrics.
    void responsive_view();
    // Where the row of three hearts is drawn, on the screen.
    eg::Rect2 get_row_rect() const;
    // Three full hearts (after a finished game, in place of the three empty ones).
    void init_hearts();
    // Takes the old hearts away once every life is gone; live_hearts back to 3.
    void reset_heart_state();
    // One life less, unless none is left.
    void lose_heart_state();
    // The leftmost heart goes and an empty one joins at the right end, with the heartbeat.
    void lose_heart();
    // Starts the heartbeat unless it is already playing.
    void audio_state();

    // The box of hearts; null when missing.
    eg::BoxContainer* get_box() const;

    void _ready() override;

private:
    eg::Ref<eg::PackedScene> full_heart_;
    eg::Ref<eg::PackedScene> empty_heart_;
    eg::Node* add_heart(const eg::Ref<eg::PackedScene>& scene);
};

}  // namespace game
