/*
 * Hands the six lesson node classes to the class database in one call; Scroll_Drawing goes in
 * ahead of One_Two_Three_Draw, which derives from it. The calls share no other state.
 */
#include "lessons/lesson_types.hpp"

#include "engine/core/class_db.hpp"
#include "lessons/abc_draw.hpp"
#include "lessons/draw_area_2d.hpp"
#include "lessons/gui_scroll_container.hpp"
#include "lessons/one_two_three_draw.hpp"
#include "lessons/scroll_drawing.hpp"
#include "lessons/stroke_picture.hpp"

namespace game {

void register_lesson_types(eg::ClassDB& db) {
    db.register_class<Scroll_Drawing>();
    db.register_class<ABC_Draw>();
    db.register_class<One_Two_Three_Draw>();
    db.register_class<Draw_Area2D>();
    db.register_class<gui_scroll_container>();
    db.register_class<Stroke_Picture>();
}

}  // namespace game
