/*
 * Keeps fonts, font sizes, colours, constants and style boxes in five tables, each keyed by type
 * name and then by item name, beside a default font and font size. Setters write through put,
 * while getters and has_ queries share find_item, which yields a pointer into the table or null.
 * Lookups are exact: a miss gives a null, zero or default value and does not turn to another type
 * or to the default font.
 */
#include "engine/ui/theme.hpp"

#include <set>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(Theme) {
    b.property("default_font", &Theme::get_default_font, &Theme::set_default_font);
    b.property("default_font_size", &Theme::get_default_font_size, &Theme::set_default_font_size);
}

namespace {
template <class Table, class V>
void put(Table& table, const std::string& name, const std::string& type, V value) {
    // Indexing creates the type's inner table on first use and overwrites an item that already has
    // this name.
    table[type][name] = std::move(value);
}

// Looks up the type first and then the name, without creating entries as indexing would. The
// tables must accept a string_view in find. The return type is spelled out because the function
// returns both nullptr and a pointer, which plain auto could not deduce.
template <class Table>
auto find_item(const Table& table, std::string_view name, std::string_view type) -> decltype(&table.begin()->second.begin()->second) {
    auto t = table.find(type);
    if (t == table.end()) return nullptr;
    auto it = t->second.find(name);
    return it == t->second.end() ? nullptr : &it->second;
}
}  // namespace

void Theme::set_font(const std::string& name, const std::string& type, Ref<Font> font) {
    put(fonts_, name, type, std::move(font));
}
Ref<Font> Theme::get_font(std::string_view name, std::string_view type) const {
    auto* v = find_item(fonts_, name, type);
    return v ? *v : nullptr;
}
bool Theme::has_font(std::string_view name, std::string_view type) const {
    auto* v = find_item(fonts_, name, type);
    // A stored null font counts as absent, so a true answer means get_font gives a usable pointer.
    return v && *v;
}

void Theme::set_font_size(const std::string& name, const std::string& type, int size) {
    put(font_sizes_, name, type, size);
}
int Theme::get_font_size(std::string_view name, std::string_view type) const {
    auto* v = find_item(font_sizes_, name, type);
    return v ? *v : 0;
}
bool Theme::has_font_size(std::string_view name, std::string_view type) const {
    // Only presence counts here: a stored size of 0 answers true, which get_font_size alone cannot
    // tell from a miss.
    return find_item(font_sizes_, name, type) != nullptr;
}

void Theme::set_color(const std::string& name, const std::string& type, Color color) {
    put(colors_, name, type, color);
}
Color Theme::get_color(std::string_view name, std::string_view type) const {
    auto* v = find_item(colors_, name, type);
    return v ? *v : Color();
}
bool Theme::has_color(std::string_view name, std::string_view type) const {
    return find_item(colors_, name, type) != nullptr;
}

void Theme::set_constant(const std::string& name, const std::string& type, int value) {
    put(constants_, name, type, value);
}
int Theme::get_constant(std::string_view name, std::string_view type) const {
    auto* v = find_item(constants_, name, type);
    return v ? *v : 0;
}
bool Theme::has_constant(std::string_view name, std::string_view type) const {
    return find_item(constants_, name, type) != nullptr;
}

void Theme::set_stylebox(const std::string& name, const std::string& type, Ref<StyleBox> style) {
    put(styleboxes_, name, type, std::move(style));
}
Ref<StyleBox> Theme::get_stylebox(std::string_view name, std::string_view type) const {
    auto* v = find_item(styleboxes_, name, type);
    return v ? *v : nullptr;
}
bool Theme::has_stylebox(std::string_view name, std::string_view type) const {
    auto* v = find_item(styleboxes_, name, type);
    return v && *v;
}

std::vector<std::string> Theme::get_type_list() const {
    // The set merges a type that occurs in several tables into one name and leaves the list
    // sorted.
    std::set<std::string> names;
    for (const auto& t : fonts_) names.insert(t.first);
    for (const auto& t : font_sizes_) names.insert(t.first);
    for (const auto& t : colors_) names.insert(t.first);
    for (const auto& t : constants_) names.insert(t.first);
    for (const auto& t : styleboxes_) names.insert(t.first);
    return std::vector<std::string>(names.begin(), names.end());
}

// On a clash the item from `other` wins, and items found only in this theme stay. Fonts and style
// boxes are shared with `other`, not cloned, so a later change to one of these objects shows in
// both themes.
void Theme::merge_with(const Theme& other) {
    auto merge = [](auto& into, const auto& from) {
        for (const auto& [type, items] : from)
            for (const auto& [name, value] : items) into[type][name] = value;
    };
    merge(fonts_, other.fonts_);
    merge(font_sizes_, other.font_sizes_);
    merge(colors_, other.colors_);
    merge(constants_, other.constants_);
    merge(styleboxes_, other.styleboxes_);
    // An unset default in `other`, a null font or a size of 0 or less, leaves this theme's default
    // in place.
    if (other.default_font_) default_font_ = other.default_font_;
    if (other.default_font_size_ > 0) default_font_size_ = other.default_font_size_;
}

}  // namespace eg
