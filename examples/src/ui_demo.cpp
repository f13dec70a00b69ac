/*
 * Builds a small widget demo in code: a canvas layer holding a centred row of two buttons and,
 * below it, a scrolling list of labels. Nodes are created through one helper that parents them and
 * sets their owner, while two others produce the button pictures and coloured style boxes.
 * Positions come from the screen size passed in and are worked out once, during the call. After
 * that the button handlers do the work, changing text, style or tint on the nodes they captured.
 */
#include "examples/ui_demo.hpp"

#include <algorithm>
#include <string>

#include "engine/render/canvas_layer.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"

namespace eg {

namespace {

// A round picture of `size` pixels: a disc of `fill` with a ring of `ring`.
Ref<Texture2D> disc_picture(int size, Color fill, Color ring) {
    Ref<Texture2D> t = Texture2D::create(size, size);
    // A failed create is passed on as a null Ref instead of being drawn into.
    if (!t) return t;
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, hence the 0.5, so the disc is symmetric. With size
            // 56, r is 28: distances up to 24 get the fill, those up to 28 the ring, and the
            // corners beyond are not written.
            const float d = Vector2(x + 0.5f - r, y + 0.5f - r).length();
            if (d <= r - 4.0f)
                t->set_pixel(x, y, fill);
            else if (d <= r)
                t->set_pixel(x, y, ring);
        }
    }
    return t;
}

Ref<FlatStyleBox> rounded(Color color) {
    auto style = std::make_shared<FlatStyleBox>();
    style->set_bg_color(color);
    style->set_corner_radius(14);
    style->set_content_margin(Side::Left, 16);
    style->set_content_margin(Side::Right, 16);
    style->set_content_margin(Side::Top, 8);
    style->set_content_margin(Side::Bottom, 8);
    return style;
}

template <class T>
T& add_owned(Node& parent, const std::string& name, Node& owner) {
    T& node = parent.add_new_child<T>(name);
    node.set_owner(&owner);
    return node;
}

}  // namespace

CanvasLayer& add_ui_demo(Node& demo_root, Vector2 screen_size) {
    const float w = screen_size.x, h = screen_size.y;
    auto& layer = add_owned<CanvasLayer>(demo_root, "ui_demo", demo_root);
    layer.set_layer(2);

    // A row of two buttons.
    // Between the demo's text (upper part) and its drawing pad (lower 28 %).
    const float row_y = h * 0.45f;
    const float pad_top = h * 0.72f - 16.0f;
    auto& row = add_owned<HBoxContainer>(layer, "button_row", demo_root);
    row.set_position(Vector2(16, row_y));
    row.set_size(Vector2(w - 32, 0));
    row.set_separation(16);
    row.set_alignment(BoxContainer::Alignment::Center);

    auto& counter = add_owned<Button>(row, "count_button", demo_root);
    counter.set_text("Tap me!");
    counter.set_v_size_flags(SIZE_SHRINK_CENTER);
    const Color colours[] = {Color::from_rgba8(0x3a, 0xa8, 0xb5), Color::from_rgba8(0x8e, 0x6c, 0xd9),
                             Color::from_rgba8(0x5c, 0xb8, 0x5c), Color::from_rgba8(0xe0, 0x6c, 0x8a)};
    // The count lives on the heap because it must outlast this function, and because a non-mutable
    // lambda can change what the pointer refers to but not its own captures.
    auto presses = std::make_shared<int>(0);
    counter.pressed.connect(
        [&counter, presses, colours] {
            ++*presses;
            counter.set_text(*presses == 1 ? "Pressed once" : "Pressed " + std::to_string(*presses) + " times");
            // The count is raised first, so press 1 shows colours[1], press 3 colours[3], and
            // press 4 wraps to colours[0].
            counter.add_theme_stylebox_override("normal", rounded(colours[*presses % 4]));
            counter.add_theme_stylebox_override("hover", rounded(colours[*presses % 4]));
        },
        &counter);

    auto& sun = add_owned<TextureButton>(row, "sun_button", demo_root);
    sun.set_texture_normal(disc_picture(56, Color(1.0f, 0.85f, 0.25f), Color(0.95f, 0.55f, 0.1f)));
    sun.set_texture_pressed(disc_picture(56, Color(1.0f, 0.6f, 0.2f), Color(0.8f, 0.3f, 0.1f)));
    sun.set_toggle_mode(true);
    sun.toggled.connect([&sun](bool on) { sun.set_modulate(on ? Color(0.6f, 0.8f, 1.0f) : Color()); }, &sun);

    // A scroll container with rows of text; the wheel or the bar's value scrolls it.
    const Rect2 list_rect(16, row_y + 64.0f, w - 32, std::max(40.0f, pad_top - 8.0f - (row_y + 64.0f)));
    auto& backdrop = add_owned<Panel>(layer, "scroll_backdrop", demo_root);
    // Shifting by 4 and growing by 8 leaves an even border of 4 around the list.
    backdrop.set_position(list_rect.position - Vector2(4, 4));
    backdrop.set_size(list_rect.size + Vector2(8, 8));
    auto& scroll = add_owned<ScrollContainer>(layer, "scroll", demo_root);
    scroll.set_position(list_rect.position);
    scroll.set_size(list_rect.size);
    scroll.set_horizontal_scroll_mode(ScrollContainer::ScrollMode::Disabled);
    auto& list = add_owned<VBoxContainer>(scroll, "rows", demo_root);
    const char* const words[] = {"one / uno", "two / dos", "three / tres", "four / cuatro", "five / cinco",
                                 "six / seis", "seven / siete", "eight / ocho", "nine / nueve", "ten / diez"};
    int index = 0;
    for (const char* word : words) {
        auto& margin = add_owned<MarginContainer>(list, "row_margin", demo_root);
        margin.set_margin(Side::Left, 8);
        auto& label = add_owned<Label>(margin, "row", demo_root);
        label.set_text(std::to_string(++index) + ". " + word);
    }
    return layer;
}

}  // namespace eg
