// Potential_Answers_Control: the row of answer buttons of DA Rode. For each new problem one
// button, chosen at random, shows the right answer and the others random numbers from 0 to
// 18; a press compares the button's number with the answer and raises chosen_answer once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/random_number_generator.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/control.hpp"

namespace eg {
class BaseButton;
class BoxContainer;
class Label;
}  // namespace eg

namespace game {

class Potential_Answers_Control : public eg::Control {
    EG_CLASS(Potential_Answers_Control, eg::Control)
public:
    // The answer buttons in tree order, found once.
    std::vector<eg::WeakHandle<eg::BaseButton>> texture_button_array;
    // Their labels in tree order, each once.
    std::vector<eg::WeakHandle<eg::Label>> label_array;
    int64_t active_block_answer = 0;
    int64_t selected_answer = 0;
    // True only while a press is being handled.
    bool user_selected = false;
    // True only while a correct press is being announced.
    bool answer_is_correct = false;
    // The button of the press being announced (null between presses).
    eg::WeakHandle<eg::BaseButton> pressed_button;

    // Raised once for every press; listeners read the two flags while it runs.
    eg::Signal<> chosen_answer{this, "chosen_answer"};

    // Finds every "texture_button" below the box and connects its press.
    void prepare_texture_button_array_signals();
    // Spacing, button size and label font from the viewport width.
    void responsive_view();
    // New choices for a problem whose answer is `correct_answer`.
    void init_potential_answers(int64_t correct_answer);
    // Every "label" below the box, in tree order.
    void get_label_array();
    // Every label a number drawn from 0..18.
    void get_potential_answers();
    // One label, chosen at random, shows `correct_answer`.
    void random_insert_answer(int64_t correct_answer);
    // The press of `button`: reads its number, then check_selected_answer.
    void user_chosen_answer(eg::BaseButton* button);
    // Announces the press, marked correct when the number is the answer.
    void check_selected_answer();

    // The box that holds the buttons; null when missing.
    eg::BoxContainer* get_box() const;

    void _ready() override;

private:
    eg::RandomNumberGenerator generator_;
};

}  // namespace game
