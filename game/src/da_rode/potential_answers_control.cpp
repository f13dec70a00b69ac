/*
 * Connects the buttons' presses to one signal, sizes them to the viewport and fills their labels
 * for each problem. On entering the tree it collects the buttons and then lays them out;
 * init_potential_answers later stores the answer, collects the labels, fills them with random
 * numbers and overwrites one. A press runs through user_chosen_answer to check_selected_answer,
 * which emits chosen_answer. user_selected, answer_is_correct and pressed_button are reset once
 * that call returns, so a listener has to read them during the signal.
 */
#include "da_rode/potential_answers_control.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/game_master.hpp"
#include "da_rode/da_rode_services.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_button.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Potential_Answers_Control) {
    b.field("active_block_answer", &Potential_Answers_Control::active_block_answer).not_stored();
    b.method("responsive_view", &Potential_Answers_Control::responsive_view);
    b.method("get_potential_answers", &Potential_Answers_Control::get_potential_answers);
    b.method("check_selected_answer", &Potential_Answers_Control::check_selected_answer);
}

namespace {
// Every descendant of `root` named `name` that is a T, in tree order.
template <class T>
std::vector<T*> named_descendants(eg::Node* root, const std::string& name) {
    std::vector<T*> found;
    if (!root) return found;
    // The static_cast relies on this search returning only nodes of class T or one derived from
    // it; the name alone would not prove the type.
    for (eg::Node* node : root->find_children_by_kind(T::class_static_name()))
        if (node->get_name() == name) found.push_back(static_cast<T*>(node));
    return found;
}

int64_t integer_of(const std::string& text) {
    char* end = nullptr;
    const long long n = std::strtoll(text.c_str(), &end, 10);
    // With no leading number, end stays at the start and the result is 0. "12a" gives 12, because
    // parsing stops at the first character that does not fit.
    return end == text.c_str() ? 0 : n;
}
}  // namespace

eg::BoxContainer* Potential_Answers_Control::get_box() const {
    return get_node_as<eg::BoxContainer>("potential_answers_color_rect/potential_answers_center/potential_answers_h_box_container");
}

void Potential_Answers_Control::_ready() {
    // The buttons come first: responsive_view returns without doing anything while the button
    // array is empty.
    prepare_texture_button_array_signals();
    responsive_view();
}

void Potential_Answers_Control::prepare_texture_button_array_signals() {
    texture_button_array.clear();
    for (eg::BaseButton* button : named_descendants<eg::BaseButton>(get_box(), "texture_button")) {
        texture_button_array.emplace_back(button);
        // The callback holds a weak handle, so a button that is gone arrives as null and
        // user_chosen_answer ignores it.
        eg::WeakHandle<eg::BaseButton> pressed_one(button);
        button->pressed.connect([this, pressed_one] { user_chosen_answer(pressed_one.get()); }, this);
    }
}

void Potential_Answers_Control::responsive_view() {
    GameMaster* gm = world_master(*this);
    eg::BoxContainer* box = get_box();
    if (!gm || !box || texture_button_array.empty() || !texture_button_array.front()) return;
    const float fit = portrait_fit(*gm);
    const float width = gm->viewport_size.x;
    // The gap grows with the viewport: 1280 pixels at a fit of 1 give 100, and any fraction is cut
    // off.
    box->set_separation(static_cast<int>(width * fit / 12.8f));

    // Sizes from the first button; the boxes place the buttons at their minimum sizes, so the
    // size lands there and the button keeps a scale of 1 (a scale would shrink only the first).
    eg::BaseButton* first = texture_button_array.front().get();
    // The natural size is the picture's (the button fits its picture to whatever size it gets).
    eg::Vector2 natural = first->get_combined_minimum_size();
    if (auto* pictured = dynamic_cast<eg::TextureButton*>(first); pictured && pictured->get_texture_normal())
        natural = pictured->get_texture_normal()->get_size();
    const float f = gm->viewport_scale_factor(first, natural.x, 0.145f) * fit;
    first->set_scale(eg::Vector2(1.0f, 1.0f));
    eg::Vector2 size = gm->get_viewport_scaled_size(natural, f, 0.0f, 0.0f, false);
    // A child's finger needs 44 pixels, also on the smallest screens.
    size = eg::Vector2(std::max(size.x, 44.0f), std::max(size.y, 44.0f));
    for (const auto& handle : texture_button_array)
        if (eg::BaseButton* button = handle.get()) button->set_custom_minimum_size(size);

    // _ready collects only the buttons, so without this call the first layout would find no labels
    // to size.
    get_label_array();
    // The number fills about half of its button.
    const int font = static_cast<int>(size.x / 2.0f);
    for (const auto& handle : label_array)
        if (eg::Label* label = handle.get()) label->set_font_size_override(font);
}

void Potential_Answers_Control::init_potential_answers(int64_t correct_answer) {
    active_block_answer = correct_answer;
    get_label_array();
    // The order matters: the random numbers go to every label, so writing the answer before them
    // would lose it.
    get_potential_answers();
    random_insert_answer(correct_answer);
}

void Potential_Answers_Control::get_label_array() {
    label_array.clear();
    for (eg::Label* label : named_descendants<eg::Label>(get_box(), "label")) label_array.emplace_back(label);
}

// Writes only to the labels already in label_array, so get_label_array has to run first. The draws
// are independent: numbers may repeat, and may also equal the answer.
void Potential_Answers_Control::get_potential_answers() {
    reseed_from_clock(*this, generator_);
    for (const auto& handle : label_array)
        if (eg::Label* label = handle.get()) label->set_text(std::to_string(generator_.randi_range(0, 18)));
}

void Potential_Answers_Control::random_insert_answer(int64_t correct_answer) {
    // Without labels the upper bound below would be -1. With four labels the index is drawn from 0
    // to 3.
    if (label_array.empty()) return;
    const auto index = static_cast<size_t>(generator_.randi_range(0, static_cast<int64_t>(label_array.size()) - 1));
    if (eg::Label* label = label_array[index].get()) label->set_text(std::to_string(correct_answer));
}

void Potential_Answers_Control::user_chosen_answer(eg::BaseButton* button) {
    if (!button || button->get_child_count() == 0) return;
    // The number is read from the button's first child, so the label has to stay in that place; a
    // first child of another type counts as 0.
    auto* label = dynamic_cast<eg::Label*>(button->get_child(0));
    selected_answer = label ? integer_of(label->get_text()) : 0;
    user_selected = true;
    pressed_button = button;
    check_selected_answer();
    pressed_button.reset();
    user_selected = false;
}

// Emits on a direct call too, but marks the answer correct only while user_chosen_answer has
// user_selected set. The flag is lowered after the signal, so one correct press cannot mark the
// next.
void Potential_Answers_Control::check_selected_answer() {
    if (user_selected && selected_answer == active_block_answer) answer_is_correct = true;
    chosen_answer.emit();
    answer_is_correct = false;
}

}  // namespace game
