// A theme: the fonts, font sizes, colours, constants and style boxes of controls, each kept
// by control type ("Button", "Label"...) and item name ("font_color", "normal"...). Controls
// look items up in the nearest ancestor's theme, then in the default theme.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/style_box.hpp"

namespace eg {

class Theme : public Resource {
    EG_CLASS(Theme, Resource)
public:
    // --- Items by type and name; a getter returns an empty value (null, 0, white) when the
    // item is missing, a has_ tells whether it is there. ---

    void set_font(const std::string& name, const std::string& type, Ref<Font> font);
    Ref<Font> get_font(std::string_view name, std::string_view type) const;
    bool has_font(std::string_view name, std::string_view type) const;

    // Font sizes in pixels.
    void set_font_size(const std::string& name, const std::string& type, int size);
    int get_font_size(std::string_view name, std::string_view type) const;
    bool has_font_size(std::string_view name, std::string_view type) const;

    void set_color(const std::string& name, const std::string& type, Color color);
    Color get_color(std::string_view name, std::string_view type) const;
    bool has_color(std::string_view name, std::string_view type) const;

    // Whole-number constants: margins and separations in pixels, flags.
    void set_constant(const std::string& name, const std::string& type, int value);
    int get_constant(std::string_view name, std::string_view type) const;
    bool has_constant(std::string_view name, std::string_view type) const;

    void set_stylebox(const std::string& name, const std::string& type, Ref<StyleBox> style);
    Ref<StyleBox> get_stylebox(std::string_view name, std::string_view type) const;
    bool has_stylebox(std::string_view name, std::string_view type) const;

    // --- Fallbacks for fonts and font sizes that no type names ---

    // The font of every text item the theme does not name; null when unset.
    Ref<Font> get_default_font() const { return default_font_; }
    void set_default_font(Ref<Font> font) { default_font_ = std::move(font); }
    // The size of every text item the theme does not name, pixels; 0 when unset.
    int get_default_font_size() const { return default_font_size_; }
    void set_default_font_size(int size) { default_font_size_ = size; }

    // The type names that have at least one item, sorted.
    std::vector<std::string> get_type_list() const;

    // Copies every item of `other` into this theme, replacing items of the same name.
    void merge_with(const Theme& other);

private:
    template <class T>
    using Table = std::map<std::string, std::map<std::string, T, std::less<>>, std::less<>>;
    Table<Ref<Font>> fonts_;
    Table<int> font_sizes_;
    Table<Color> colors_;
    Table<int> constants_;
    Table<Ref<StyleBox>> styleboxes_;
    Ref<Font> default_font_;
    int default_font_size_ = 0;
};

}  // namespace eg
