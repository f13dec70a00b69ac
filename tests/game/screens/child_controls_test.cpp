// Every screen at every named test size, looked at as a small child's finger meets it: each
// control the child needs is whole on the screen, no smaller than a tenth of the shorter side
// (and 44 px), not covered by or overlapping another, and each press answers with a sound; a
// tracing pad is whole, clear of the controls and big enough to trace a letter on.
// One row of SCREENS per screen: how to reach it, and the controls, pictures and pads it must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/game_test_env.hpp"
#include "../support/named_sizes.hpp"
#include "core/constants.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/equation_block.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/gui.hpp"
#include "engine/render/sprite_2d.hpp"
#include "lessons/scroll_drawing.hpp"
#include "menus/menu_types.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::named_sizes;
using testing::NamedSize;
using eg::Rect2;
using eg::Vector2;

// --- Reaching a screen the way a child does: by tapping where things are drawn ---

// A node by path from the current scene. Each part between "//" is found by name anywhere
// below the node before it; a part with a "/" in it is a plain path from there.
eg::Node* find(GameTestEnv& env, const std::string& path) {
    eg::Node* node = env.tree().get_current_scene();
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t end = path.find("//", start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        node = part.find('/') == std::string::npos ? node->find_child(part) : node->get_node(part);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return node;
}

bool tap(GameTestEnv& env, const std::string& path, int frames_after) {
    eg::Node* node = find(env, path);
    if (!node) return false;
    env.tap_control(*node);
    env.frames(frames_after);
    return true;
}

void open_scene(GameTestEnv& env, const char* path) {
    env.tree().set_current_scene(env.scene(path)->instantiate());
    env.frame();
}

bool boot(GameTestEnv& env) {
    open_scene(env, "Scenes/App/Pages/Boot/Boot_Index");
    env.frames(100);  // the first panel at full opacity
    return true;
}
bool menu(GameTestEnv& env) {
    open_scene(env, "Scenes/App/Pages/Main_Menu/Start_Index");
    return true;
}
bool credits(GameTestEnv& env) { return menu(env) && tap(env, "credits_button", 2); }
bool world(GameTestEnv& env) { return menu(env) && tap(env, "fire_button", 60); }
bool backpack(GameTestEnv& env) { return world(env) && tap(env, "backpack_button", 20); }
std::function<bool(GameTestEnv&)> mini_game(std::string button, std::string screen) {
    return [button, screen](GameTestEnv& env) {
        return backpack(env) && tap(env, button, 10) && find(env, screen) != nullptr;
    };
}

// --- The table ---

struct ScreenRow {
    const char* name;
    std::function<bool(GameTestEnv&)> open;
    std::vector<std::string> controls;  // what a child presses: whole, big, apart, on top, heard
    std::vector<std::string> pictures;  // what a child must see whole
    std::vector<std::string> pads = {}; // where a child draws: whole, apart, big enough to trace a letter on
};

const std::vector<ScreenRow>& screens() {
    static const std::vector<ScreenRow> rows = {
        {"boot", boot, {}, {"splash_container//garden_panel"}},
        {"menu", menu, {"water_button", "fire_button", "earth_button", "air_button", "credits_button"},
         {"choose_avatar_margin_container"}},
        {"credits", credits, {"close_button"}, {"Popup_Modal"}},
        {"world", world, {"backpack_button"}, {}},
        {"backpack", backpack,
         {"backpack_button", "one_two_three_button", "abc_button", "ez_button", "scroll_button", "compass_button"},
         {"MiniGame_Selection"}},
        {"pause", mini_game("compass_button", "pause_menu"),
         {"pause_menu//water_button", "pause_menu//fire_button", "pause_menu//earth_button", "pause_menu//air_button",
          "pause_menu//Resume_Button"},
         {"pause_menu//choose_banner_margin_container_2"}},
        {"numbers", mini_game("one_two_three_button", "One_Two_Three"),
         {"One_Two_Three//return_button", "One_Two_Three//erase_button", "One_Two_Three//play_button"},
         {},
         {"One_Two_Three//Touch_Scroll"}},
        {"alphabet", mini_game("abc_button", "ABC"),
         {"ABC//return_button", "ABC//erase_button", "ABC//play_button", "ABC//lang_button"}, {}, {"ABC//Touch_Scroll"}},
        {"da_rode", mini_game("ez_button", "DA_Rode"), {"DA_Rode//return_button", "DA_Rode//play_button", "DA_Rode//difficulty_button"}, {}},
        {"da_rode_chooser",
         [](GameTestEnv& env) { return mini_game("ez_button", "DA_Rode")(env) && tap(env, "DA_Rode//difficulty_button", 2); },
         {"DA_Rode//difficulty_modal//close_button", "DA_Rode//level_0", "DA_Rode//level_1", "DA_Rode//level_2", "DA_Rode//level_3",
          "DA_Rode//level_4"},
         {"DA_Rode//difficulty_modal"}},
        // An answer pressed (the button flashes and moves), and the end of a game (the score big
        // over the table).
        {"da_rode_pressed",
         [](GameTestEnv& env) {
             return mini_game("ez_button", "DA_Rode")(env) && tap(env, "DA_Rode//play_button", 30) &&
                    tap(env, "DA_Rode//answer_2//texture_button", 4);
         },
         {"DA_Rode//return_button", "DA_Rode//answer_1//texture_button", "DA_Rode//answer_2//texture_button", "DA_Rode//answer_3//texture_button",
          "DA_Rode//answer_4//texture_button"},
         {}},
        {"da_rode_over",
         [](GameTestEnv& env) {
             if (!mini_game("ez_button", "DA_Rode")(env) || !tap(env, "DA_Rode//play_button", 2)) return false;
             auto* game = dynamic_cast<DA_Rode_Game_Logic*>(find(env, "DA_Rode_Game_Logic"));
             for (int guard = 0; game && game->game_start && guard < 10; ++guard) {
                 // Each sum left to reach the line.
                 if (Equation_Block* block = game->active_equation_block.get())
                     block->set_position(eg::Vector2(block->get_position().x, game->collision_line));
                 env.frame();
             }
             env.frames(20);
             return game && !game->game_start;
         },
         {"DA_Rode//return_button", "DA_Rode//play_button", "DA_Rode//difficulty_button"},
         {"DA_Rode//final_score_view", "DA_Rode//game_modal"}},
        {"da_rode_level",
         [](GameTestEnv& env) {
             return mini_game("ez_button", "DA_Rode")(env) && tap(env, "DA_Rode//difficulty_button", 2) && tap(env, "DA_Rode//level_4", 30);
         },
         {"DA_Rode//return_button", "DA_Rode//answer_1//texture_button", "DA_Rode//answer_2//texture_button", "DA_Rode//answer_3//texture_button",
          "DA_Rode//answer_4//texture_button"},
         {}},
        {"da_rode_game",
         [](GameTestEnv& env) { return mini_game("ez_button", "DA_Rode")(env) && tap(env, "DA_Rode//play_button", 30); },
         {"DA_Rode//return_button", "DA_Rode//answer_1//texture_button", "DA_Rode//answer_2//texture_button", "DA_Rode//answer_3//texture_button",
          "DA_Rode//answer_4//texture_button"},
         {}},
        // The reader's three pages: the books, Genesis's chapters, Genesis 1 with the whole bar.
        {"reader", mini_game("scroll_button", "Bible"),
         {"Bible//return_button", "Bible//ot_book_buttons//Button"}, {"Bible//page_texture"}},
        {"reader_chapters",
         [](GameTestEnv& env) { return mini_game("scroll_button", "Bible")(env) && tap(env, "Bible//ot_book_buttons//Button", 2); },
         {"Bible//return_button", "Bible//back_button", "Bible//chapters_page//Button"}, {"Bible//page_texture"}},
        {"reader_verses",
         [](GameTestEnv& env) {
             return mini_game("scroll_button", "Bible")(env) && tap(env, "Bible//ot_book_buttons//Button", 2) &&
                    tap(env, "Bible//chapters_page//Button", 2);
         },
         {"Bible//return_button", "Bible//back_button", "Bible//play_button", "Bible//lang_button", "Bible//next_button"},
         {"Bible//page_texture"}},
    };
    return rows;
}

// --- The checks ---

std::string describe(const Rect2& r) {
    std::ostringstream out;
    out << "(" << r.position.x << ", " << r.position.y << ") " << r.size.x << "x" << r.size.y;
    return out.str();
}

bool inside(const Rect2& r, Vector2 view) {
    constexpr float slack = 0.5f;
    return r.position.x >= -slack && r.position.y >= -slack && r.position.x + r.size.x <= view.x + slack &&
           r.position.y + r.size.y <= view.y + slack;
}

float overlap_area(const Rect2& a, const Rect2& b) {
    const float w = std::min(a.position.x + a.size.x, b.position.x + b.size.x) - std::max(a.position.x, b.position.x);
    const float h = std::min(a.position.y + a.size.y, b.position.y + b.size.y) - std::max(a.position.y, b.position.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// What is wrong with the screen now open, one line per fault; empty when a child can use it.
std::vector<std::string> faults(GameTestEnv& env, const ScreenRow& row, Vector2 view) {
    std::vector<std::string> out;
    const float smallest = std::max(0.1f * std::min(view.x, view.y), 44.0f);
    eg::Gui* gui = env.tree().get_service<eg::Gui>();
    std::vector<std::pair<std::string, Rect2>> placed;
    for (const std::string& path : row.controls) {
        auto* control = dynamic_cast<eg::Control*>(find(env, path));
        if (!control || !control->is_visible_in_tree()) {
            out.push_back(path + ": not shown");
            continue;
        }
        const Rect2 r = control->get_global_rect();
        if (!inside(r, view)) out.push_back(path + ": cut off at " + describe(r));
        if (std::min(r.size.x, r.size.y) < smallest - 0.5f)
            out.push_back(path + ": " + describe(r) + " is smaller than " + std::to_string(smallest) + " px");
        // A finger anywhere on it reaches it, not something drawn over it.
        for (Vector2 at : {Vector2(0.5f, 0.5f), Vector2(0.25f, 0.25f), Vector2(0.75f, 0.25f), Vector2(0.25f, 0.75f),
                           Vector2(0.75f, 0.75f)}) {
            const Vector2 point = r.position + r.size * at;
            if (!inside(Rect2(point, Vector2()), view)) continue;
            eg::Control* hit = gui ? gui->find_control_at(point) : nullptr;
            if (hit != control && !(hit && control->is_ancestor_of(*hit))) {
                out.push_back(path + ": a tap at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") reaches " +
                              (hit ? hit->get_name() : std::string("nothing")));
                break;
            }
        }
        for (const auto& [other, rect] : placed)
            if (overlap_area(r, rect) > 1.0f) out.push_back(path + " overlaps " + other);
        placed.emplace_back(path, r);
    }
    for (const std::string& path : row.pictures) {
        auto* picture = dynamic_cast<eg::Control*>(find(env, path));
        if (!picture || !picture->is_visible_in_tree()) {
            out.push_back(path + ": not shown");
            continue;
        }
        const Rect2 r = picture->get_global_rect();
        if (!inside(r, view)) out.push_back(path + ": cut off at " + describe(r));
    }
    const float least_pad = Scroll_Drawing::LEAST_PAD_SHARE * std::min(view.x, view.y);
    for (const std::string& path : row.pads) {
        auto* pad = dynamic_cast<eg::Sprite2D*>(find(env, path));
        if (!pad || !pad->is_visible_in_tree()) {
            out.push_back(path + ": not shown");
            continue;
        }
        const eg::Transform2D t = pad->get_global_transform_with_canvas();
        const Rect2 local = pad->get_rect();
        const Vector2 a = t.xform(local.position), b = t.xform(local.end());
        const Rect2 r(Vector2(std::min(a.x, b.x), std::min(a.y, b.y)), Vector2(std::abs(b.x - a.x), std::abs(b.y - a.y)));
        if (!inside(r, view)) out.push_back(path + ": cut off at " + describe(r));
        if (std::min(r.size.x, r.size.y) < least_pad - 0.5f)
            out.push_back(path + ": " + describe(r) + " is too small to trace on (" + std::to_string(least_pad) + " px)");
        for (const auto& [other, rect] : placed)
            if (overlap_area(r, rect) > 1.0f) out.push_back(path + " lies under " + other);
    }
    return out;
}

// gtest prints a row by its name.
void PrintTo(const ScreenRow& row, std::ostream* out) { *out << row.name; }

class EveryScreen : public ::testing::TestWithParam<ScreenRow> {};

TEST_P(EveryScreen, IsWholeAndUsableByASmallChildAtEveryNamedSize) {
    const ScreenRow& row = GetParam();
    for (const NamedSize& size : named_sizes()) {
        SCOPED_TRACE(std::string(row.name) + " at " + size.name);
        GameTestEnv env(size.size);
        register_menu_types(eg::ClassDB::singleton());
        ASSERT_TRUE(row.open(env)) << "the screen did not open";
        std::vector<std::string> found = faults(env, row, size.size.to_float());
        std::string all;
        for (const std::string& f : found) all += "\n  " + f;
        EXPECT_TRUE(found.empty()) << row.name << " at " << size.name << " (" << size.size.x << "x" << size.size.y
                                   << "):" << all;
    }
}

TEST_P(EveryScreen, EveryPressAnswersWithASound) {
    const ScreenRow& row = GetParam();
    for (const std::string& path : row.controls) {
        SCOPED_TRACE(path);
        GameTestEnv env(GameMaster::view_iphone_11);
        register_menu_types(eg::ClassDB::singleton());
        ASSERT_TRUE(row.open(env));
        env.audio().clear_voice_log();
        ASSERT_TRUE(tap(env, path, 1));
        // Taps and effects are short WAV sounds; the loops that a new screen starts are Ogg.
        int effects = 0;
        for (const auto& voice : env.audio().get_voice_log())
            effects += voice.stream_path.size() > 4 && voice.stream_path.compare(voice.stream_path.size() - 4, 4, ".wav") == 0;
        EXPECT_GT(effects, 0) << path << " on " << row.name << " made no sound";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace game
