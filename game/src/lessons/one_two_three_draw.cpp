/*
 * Builds the numbers text and gives it to the strip after the shared start-up; no play action is
 * passed, so play goes straight to scrolling.
 */
#include "lessons/one_two_three_draw.hpp"

#include "engine/core/class_db.hpp"

namespace game {

EG_REGISTER_CLASS(One_Two_Three_Draw) {}

std::string One_Two_Three_Draw::numbers_text() {
    std::string text;
    for (int n = 1; n <= 100; ++n) {
        if (n > 1) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

void One_Two_Three_Draw::_ready() {
    prepare_draw();
    set_strip_text(numbers_text());
}

}  // namespace game
