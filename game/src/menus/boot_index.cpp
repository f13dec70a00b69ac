#include "menus/boot_index.hpp"

#include <algorithm>

#include "core/utilities.hpp"
#include "engine/app/application.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/scene_tree_timer.hpp"
#include "engine/input/input_event.hpp"
#include "menus/menu_services.hpp"

namespace game {

EG_REGISTER_CLASS(Boot_Index) {
    b.field("main_menu_path", &Boot_Index::main_menu_path);
    b.field("fanfare_path", &Boot_Index::fanfare_path);
    b.method("start_splash_screen", &Boot_Index::start_splash_screen);
    b.method("skip", &Boot_Index::skip);
}

Boot_Index::Boot_Index() { set_name("Boot_Index"); }

Utilities* Boot_Index::get_util() const { return dynamic_cast<Utilities*>(util_.get()); }

void Boot_Index::_ready() {
    GameMaster* master = game_master_of(*this, "Boot_Index");
    fanfare_ = load_menu_resource<eg::AudioStream>(*this, fanfare_path);
    splash_container_ = find_child("splash_container");

    // 1. Metrics first: every later layout reads them.
    if (master) master->production_viewport();
    // 2. The fanfare plays on the boot screen and frees its player when it ends.
    if (master) master->play_one_time_wav_stream(this, fanfare_, 0.0, "Boot");
    // 3. to 6.
    init_scene();
    hide_and_collect_splashscreens();
    if (master) size_splash_panels(master->viewport_size);
    waiting_ = true;
    if (get_tree()) {
        auto timer = get_tree()->create_timer(initial_delay, false);
        timer->timeout.connect(this, &Boot_Index::on_initial_delay);
    }
    if (Utilities* util = get_util()) util->enable_input();
    // The skip listens from the first frame, ahead of any control under the pointer.
    set_process_input(true);
    entry_frame_ = get_tree() ? get_tree()->get_frame() : 0;
    set_process(true);
}

void Boot_Index::_process(double /*delta_seconds*/) {
    // Frames are counted at their end: a later count means the first frame has been drawn.
    if (get_tree() && get_tree()->get_frame() > entry_frame_) load_main_menu();
}

void Boot_Index::load_main_menu() {
    if (menu_loaded_) return;
    menu_loaded_ = true;
    set_process(false);
    main_menu_ = load_menu_resource<eg::PackedScene>(*this, main_menu_path);
    if (main_menu_) return;
    // The loader's error line names the file and why. Without a menu there is nothing to go
    // on to: the run ends as failed instead of leaving the splash up for good.
    eg::log_print("Boot_Index: the game ends, as its main menu cannot be shown.");
    if (auto* app = get_tree() ? get_tree()->get_service<eg::Application>() : nullptr)
        app->quit(eg::Application::EXIT_FAILED);
}

void Boot_Index::init_scene() {
    auto& util = add_new_child<Utilities>("util");
    util.set_owner(this);
    util.disable_input();
    util_ = &util;
}

void Boot_Index::_exit_tree() {
    if (Node* util = util_.get()) util->queue_free();
}

void Boot_Index::hide_and_collect_splashscreens() {
    Node* container = splash_container_.get();
    if (!container) {
        eg::log_warning("Boot_Index: no node named splash_container; going straight to the main menu.");
        return;
    }
    for (Node* child : container->get_children()) {
        if (auto* item = dynamic_cast<eg::CanvasItem*>(child)) item->hide();
        auto* panel = dynamic_cast<Tween_Modulate_A*>(child);
        if (!panel) {
            eg::log_warning("Boot_Index: splash_container child " + child->get_name() + " is not a Tween_Modulate_A; left out.");
            continue;
        }
        splash_screens.emplace_back(panel);
    }
}

void Boot_Index::size_splash_panels(eg::Vector2 view) {
    // Square panels as large as the screen allows, with a margin: whole on a small phone,
    // not a stamp on a tablet.
    const float side = PANEL_SHARE * std::min(view.x, view.y);
    if (side <= 0.0f) return;
    for (const eg::WeakHandle<Tween_Modulate_A>& handle : splash_screens) {
        if (Tween_Modulate_A* panel = handle.get()) {
            panel->set_custom_minimum_size(eg::Vector2(side, side));
            panel->set_size(eg::Vector2(side, side));
        }
    }
}

void Boot_Index::on_initial_delay() {
    if (!waiting_) return;  // an early skip already started the show
    waiting_ = false;
    start_splash_screen();
}

void Boot_Index::start_splash_screen() {
    while (!splash_screens.empty()) {
        eg::WeakHandle<Tween_Modulate_A> next = splash_screens.back();
        splash_screens.pop_back();
        Tween_Modulate_A* panel = next.get();
        if (!panel) continue;  // released meanwhile: never start a panel that is gone
        current_ = next;
        panel->finished.connect(this, &Boot_Index::on_splash_finished);
        panel->start();
        return;
    }
    current_.reset();
    switch_to_main_menu();
}

void Boot_Index::on_splash_finished() {
    current_.reset();
    start_splash_screen();
}

void Boot_Index::skip() {
    if (waiting_) {
        waiting_ = false;
        start_splash_screen();
        return;
    }
    Tween_Modulate_A* panel = current_.get();
    if (!panel) return;
    current_.reset();
    panel->stop();
    panel->hide();
    // Out of the container at once, destroyed at the end of the frame.
    if (Node* parent = panel->get_parent()) {
        std::unique_ptr<Node> detached = parent->remove_child(*panel);
        if (detached && get_tree()) get_tree()->free_at_end_of_frame(std::move(detached));
    }
    start_splash_screen();
}

void Boot_Index::switch_to_main_menu() {
    if (switching_) return;
    switching_ = true;
    load_main_menu();
    if (!main_menu_) return;  // said once, as it failed
    if (GameMaster* master = game_master_of(*this, "Boot_Index")) master->deferred_scene_change(main_menu_);
}

void Boot_Index::_input(const eg::Ref<eg::InputEvent>& event) {
    // Key repeats are echoes and never count: holding the key down skips once.
    if (event && event->is_action_pressed("ui_skip")) skip();
}

}  // namespace game
