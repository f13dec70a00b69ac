// A lesson screen opened from the mini-game menu over a composed garden world, headless, with
// its strip, pad and narration at hand.
#pragma once

#include <string>

#include "../world/world_fixture.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/render/line_2d.hpp"
#include "lessons/draw_area_2d.hpp"
#include "lessons/gui_scroll_container.hpp"
#include "lessons/scroll_drawing.hpp"
#include "world/minigame_selection.hpp"

namespace game::testing {

class LessonTest : public WorldTest {
protected:
    Scroll_Drawing* screen = nullptr;

    MiniGame_Selection* menu() const { return dynamic_cast<MiniGame_Selection*>(backpack->find_child("MiniGame_Selection")); }
    // Opens the alphabet ("ABC") or the numbers lesson ("One_Two_Three") and runs its first frame.
    void open(const std::string& name, eg::Vector2i viewport = {375, 812}) {
        enter("fire_button", viewport);
        if (name == Scroll_Drawing::ABC_NAME) menu()->on_abc_pressed();
        else menu()->on_one_two_three_pressed();
        screen = dynamic_cast<Scroll_Drawing*>(agent->get_node("Agent_UI")->find_child(name));
        ASSERT_NE(screen, nullptr);
        env->frame();
    }
    gui_scroll_container* strip() const { return screen->get_strip(); }
    Draw_Area2D* area() const { return screen->get_draw_area(); }
    eg::AudioStreamPlayer* narration() const { return screen->audio_player.get(); }
    bool sounding() const { return narration() && narration()->is_playing() && !narration()->get_stream_paused(); }
    int voices_of(const std::string& path) const {
        int n = 0;
        for (const auto& v : env->audio().get_voice_log()) n += v.stream_path == path;
        return n;
    }
    const eg::VoiceRecord* last_voice_of(const std::string& path) const {
        const eg::VoiceRecord* found = nullptr;
        for (const auto& v : env->audio().get_voice_log())
            if (v.stream_path == path) found = &v;
        return found;
    }
    // A point well inside the pad's paper, by fractions of its drawn rectangle.
    eg::Vector2 on_pad(float fx, float fy) const {
        eg::Sprite2D* pad = screen->get_pad();
        const eg::Vector2 size = pad->get_texture()->get_size() * pad->get_scale();
        const eg::Vector2 top_left = pad->get_global_position() - size * 0.5f;
        return top_left + eg::Vector2(size.x * (0.15f + 0.7f * fx), size.y * (0.15f + 0.7f * fy));
    }
    eg::Vector2 centre_of(const eg::Control* control) const {
        const eg::Rect2 r = control->get_global_rect();
        return r.position + r.size * 0.5f;
    }
};

}  // namespace game::testing
