/*
 * Builds a Theme from JSON text and connects that to the resource loader. The registered callback
 * reads the file, parse_theme checks the root object and its defaults, and Reader walks the types,
 * turning each value into a colour, number, font or style box. Fonts and textures named inside a
 * theme come through the fetch function, so parsing itself does not depend on a loader. An
 * unreadable file or a root that is not an object gives null; a bad item is logged and skipped,
 * and the rest of the theme still loads.
 */
#include "engine/ui/theme_loader.hpp"

#include <array>
#include <cctype>

#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/texture_style_box.hpp"

namespace eg {

namespace {

// Bundles what each conversion needs: the name for messages and the way to get resources. The
// converters share one pattern: return the value, or warn with the item's dotted path and return
// nothing.
struct Reader {
    // Both members are references, so a Reader must not outlive the arguments it was built from.
    const std::string& file;
    const ThemeResourceFetch& fetch;

    void warn(const std::string& what) const { log_warning("theme \"" + file + "\": " + what); }

    std::optional<Color> color(const Variant& v, const std::string& item) const {
        if (v.type() == Variant::Type::String) {
            std::string hex = v.as_string();
            // Drops one leading '#', so "#ff8000" and "ff8000" both pass as six digits, while
            // "#fff" fails the length check.
            if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
            bool ok = hex.size() == 6 || hex.size() == 8;
            // The cast is needed because isxdigit is undefined for negative values, which a plain
            // char can hold for non-ASCII bytes.
            for (char c : hex) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
            if (ok) return Color::from_hex(hex.c_str());
        } else if (v.type() == Variant::Type::Array) {
            const Array& a = v.as_array();
            bool ok = a.size() == 3 || a.size() == 4;
            for (const Variant& x : a) ok = ok && x.is_number();
            // Three components mean an opaque colour, with alpha 1. The numbers are passed on
            // without clamping.
            if (ok) return Color(static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float()),
                                 static_cast<float>(a[2].as_float()), a.size() == 4 ? static_cast<float>(a[3].as_float()) : 1.0f);
        }
        warn("colour \"" + item + "\" is not \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
        return std::nullopt;
    }

    // Reads one value per side or corner. A single number stands for all four, so 8 gives {8, 8,
    // 8, 8}.
    std::optional<std::array<float, 4>> four(const Variant& v, const std::string& item) const {
        if (v.is_number()) {
            const float f = static_cast<float>(v.as_float());
            return std::array<float, 4>{f, f, f, f};
        }
        if (v.type() == Variant::Type::Array && v.as_array().size() == 4) {
            std::array<float, 4> out{};
            for (size_t i = 0; i < 4; ++i) {
                // Leaving the loop early leads to the warning below, so a half-filled array is
                // never returned: [1, 2, "x", 4] stops at index 2.
                if (!v.as_array()[i].is_number()) break;
                out[i] = static_cast<float>(v.as_array()[i].as_float());
                if (i == 3) return out;
            }
        }
        warn("\"" + item + "\" is not a number or [left, top, right, bottom]");
        return std::nullopt;
    }

    std::optional<Vector2> vec2(const Variant& v, const std::string& item) const {
        if (v.type() == Variant::Type::Array && v.as_array().size() == 2 && v.as_array()[0].is_number() &&
            v.as_array()[1].is_number())
            return Vector2(static_cast<float>(v.as_array()[0].as_float()), static_cast<float>(v.as_array()[1].as_float()));
        warn("\"" + item + "\" is not [x, y]");
        return std::nullopt;
    }

    // Fetches the resource at a path and returns it as T, or null after a warning when the value
    // is not a string, the fetch gives nothing, or the object is of another class.
    template <class T>
    Ref<T> resource(const Variant& v, const std::string& item) const {
        if (v.type() != Variant::Type::String) {
            warn("\"" + item + "\" is not a path");
            return nullptr;
        }
        Ref<Resource> r = fetch ? fetch(v.as_string()) : nullptr;
        // Casting a null pointer gives null again, so the one check below covers both a failed
        // load and a wrong class.
        auto typed = std::dynamic_pointer_cast<T>(r);
        if (!typed) warn("\"" + item + "\" does not load as " + T::class_static_name() + ": \"" + v.as_string() + "\"");
        return typed;
    }

    // Builds one style box. Keys that are absent or malformed leave that box's own defaults, so
    // only a value that is not an object or an unknown type gives null.
    Ref<StyleBox> style(const Variant& v, const std::string& item) const {
        if (v.type() != Variant::Type::Dictionary) {
            warn("style \"" + item + "\" is not an object");
            return nullptr;
        }
        const Dictionary& d = v.as_dictionary();
        // A style without "type" is a flat one.
        const std::string kind = d.has("type") ? d.get("type").to_string() : std::string("flat");
        Ref<StyleBox> out;
        if (kind == "flat") {
            auto s = std::make_shared<FlatStyleBox>();
            if (d.has("bg_color"))
                if (auto c = color(d.get("bg_color"), item + ".bg_color")) s->set_bg_color(*c);
            if (d.has("border_color"))
                if (auto c = color(d.get("border_color"), item + ".border_color")) s->set_border_color(*c);
            if (d.has("border_width"))
                if (auto w = four(d.get("border_width"), item + ".border_width")) {
                    s->style().border_width_left = (*w)[0], s->style().border_width_top = (*w)[1];
                    s->style().border_width_right = (*w)[2], s->style().border_width_bottom = (*w)[3];
                }
            // The corners run clockwise from the top left, so [8, 8, 0, 0] rounds just the two
            // upper ones.
            if (d.has("corner_radius"))
                if (auto r = four(d.get("corner_radius"), item + ".corner_radius")) {
                    s->style().corner_radius_top_left = (*r)[0], s->style().corner_radius_top_right = (*r)[1];
                    s->style().corner_radius_bottom_right = (*r)[2], s->style().corner_radius_bottom_left = (*r)[3];
                }
            if (d.has("draw_center")) s->set_draw_center(d.get("draw_center").as_bool());
            if (d.has("shadow_color"))
                if (auto c = color(d.get("shadow_color"), item + ".shadow_color")) s->set_shadow_color(*c);
            if (d.has("shadow_size")) s->set_shadow_size(static_cast<float>(d.get("shadow_size").as_float()));
            if (d.has("shadow_offset"))
                if (auto o = vec2(d.get("shadow_offset"), item + ".shadow_offset")) s->set_shadow_offset(*o);
            out = s;
        } else if (kind == "texture") {
            auto s = std::make_shared<TextureStyleBox>();
            // A texture that fails to load is set as null; the style box is still kept, and its
            // draw then returns without drawing.
            if (d.has("texture")) s->set_texture(resource<Texture2D>(d.get("texture"), item + ".texture"));
            // The cast depends on Side counting from 0 to 3 in the order left, top, right, bottom;
            // reordering that enum would swap margins without an error.
            if (d.has("patch_margins"))
                if (auto m = four(d.get("patch_margins"), item + ".patch_margins"))
                    for (int i = 0; i < 4; ++i) s->set_patch_margin(static_cast<Side>(i), (*m)[static_cast<size_t>(i)]);
            if (d.has("draw_center")) s->set_draw_center(d.get("draw_center").as_bool());
            if (d.has("modulate"))
                if (auto c = color(d.get("modulate"), item + ".modulate")) s->set_modulate_color(*c);
            out = s;
        } else if (kind == "empty") {
            out = std::make_shared<EmptyStyleBox>();
        } else {
            warn("style \"" + item + "\" has an unknown type \"" + kind + "\" (flat, texture or empty)");
            return nullptr;
        }
        // Comes after the branches because content margins apply to all three kinds, including an
        // empty box, where they are the only setting read.
        if (d.has("content_margins"))
            if (auto m = four(d.get("content_margins"), item + ".content_margins"))
                for (int i = 0; i < 4; ++i) out->set_content_margin(static_cast<Side>(i), (*m)[static_cast<size_t>(i)]);
        return out;
    }

    // Reads one type's groups, such as "colors" or "styles", and stores each item under its name
    // and this type. Messages use the full path, for example "Button.colors.font_color".
    void type_items(Theme& theme, const std::string& type, const Variant& v) const {
        if (v.type() != Variant::Type::Dictionary) {
            warn("type \"" + type + "\" is not an object");
            return;
        }
        for (const auto& [kind_key, items_value] : v.as_dictionary()) {
            const std::string kind = kind_key.to_string();
            if (items_value.type() != Variant::Type::Dictionary) {
                warn("\"" + type + "." + kind + "\" is not an object");
                continue;
            }
            for (const auto& [name_key, value] : items_value.as_dictionary()) {
                const std::string name = name_key.to_string();
                const std::string item = type + "." + kind + "." + name;
                if (kind == "fonts") {
                    // A font that fails is not stored at all, so it does not put this type into
                    // the theme's type list.
                    if (Ref<Font> f = resource<Font>(value, item)) theme.set_font(name, type, f);
                } else if (kind == "font_sizes") {
                    if (value.is_number()) theme.set_font_size(name, type, static_cast<int>(value.as_int()));
                    else warn("\"" + item + "\" is not a number");
                } else if (kind == "colors") {
                    if (auto c = color(value, item)) theme.set_color(name, type, *c);
                } else if (kind == "constants") {
                    if (value.is_number()) theme.set_constant(name, type, static_cast<int>(value.as_int()));
                    else warn("\"" + item + "\" is not a number");
                } else if (kind == "styles") {
                    if (Ref<StyleBox> s = style(value, item)) theme.set_stylebox(name, type, s);
                } else {
                    warn("unknown item kind \"" + type + "." + kind + "\"");
                    // Leaves only the loop over this group's items, so an unknown kind is reported
                    // once instead of once per item, and the next group is still read.
                    break;
                }
            }
        }
    }
};

}  // namespace

// Returns null only when the root is unusable; after that point problems become warnings. `name`
// appears in the messages and also becomes the theme's path.
Ref<Theme> parse_theme(std::string_view text, const std::string& name, const ThemeResourceFetch& fetch) {
    std::string error;
    std::optional<Variant> root = json::parse(text, &error);
    if (!root || root->type() != Variant::Type::Dictionary) {
        // The parser's reason is added only when it gave one.
        log_error("theme \"" + name + "\" is not a JSON object" + (error.empty() ? std::string() : ": " + error));
        return nullptr;
    }
    Reader reader{name, fetch};
    auto theme = std::make_shared<Theme>();
    const Dictionary& d = root->as_dictionary();
    if (d.has("default_font")) theme->set_default_font(reader.resource<Font>(d.get("default_font"), "default_font"));
    if (d.has("default_font_size")) theme->set_default_font_size(static_cast<int>(d.get("default_font_size").as_int()));
    // "types" is optional, so a theme may consist of nothing but defaults.
    if (d.has("types")) {
        const Variant& types = d.get("types");
        if (types.type() == Variant::Type::Dictionary) {
            for (const auto& [type, items] : types.as_dictionary()) reader.type_items(*theme, type.to_string(), items);
        } else {
            reader.warn("\"types\" is not an object");
        }
    }
    theme->set_path(name);
    return theme;
}

// `full_path` is used only to read the file; messages and the finished theme carry the shorter
// `path`.
Ref<Theme> load_theme_file(const std::string& path, const std::string& full_path, const ThemeResourceFetch& fetch) {
    Result<std::string> text = read_whole_file(full_path, FileKind::TEXT);
    if (!text) {
        log_error("theme \"" + path + "\" cannot be read: " + text.reason());
        return nullptr;
    }
    return parse_theme(*text, path, fetch);
}

void register_ui_loaders(ResourceLoader& loader) {
    // The callback is stored with the loader and keeps this plain pointer to it, so the loader
    // must stay at the same address for as long as the callback can run.
    ResourceLoader* shared = &loader;
    loader.add_loader(THEME_EXTENSION, [shared](const std::string& path, const std::string& full_path) -> Ref<Resource> {
        // Paths inside a theme go back through the same loader that loads the theme.
        return load_theme_file(path, full_path, [shared](const std::string& p) { return shared->load(p); });
    });
}

}  // namespace eg
