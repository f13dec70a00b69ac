/*
 * Translates between keys and their text names, for reading bindings from settings and for
 * describing events. Letters and digits are handled by arithmetic, since their key codes equal
 * their upper-case ASCII codes; other keys go through one table that serves both directions.
 */
#include "engine/input/keys.hpp"

#include <cctype>

namespace eg {
namespace {

struct NamedKey {
    const char* name;
    Key key;
};

// The first name of a key is the one key_name gives; later ones are aliases.
constexpr NamedKey kNames[] = {
    {"Space", Key::Space},       {"Escape", Key::Escape},     {"Esc", Key::Escape},
    {"Tab", Key::Tab},           {"Backspace", Key::Backspace}, {"Enter", Key::Enter},
    {"Return", Key::Enter},      {"Kp Enter", Key::KpEnter},  {"Insert", Key::Insert},
    {"Delete", Key::Delete},     {"Pause", Key::Pause},       {"Home", Key::Home},
    {"End", Key::End},           {"Left", Key::Left},         {"Up", Key::Up},
    {"Right", Key::Right},       {"Down", Key::Down},         {"PageUp", Key::PageUp},
    {"PageDown", Key::PageDown}, {"Shift", Key::Shift},       {"Ctrl", Key::Ctrl},
    {"Control", Key::Ctrl},      {"Meta", Key::Meta},         {"Alt", Key::Alt},
    {"F1", Key::F1},             {"F2", Key::F2},             {"F3", Key::F3},
    {"F4", Key::F4},             {"F5", Key::F5},             {"F6", Key::F6},
    {"F7", Key::F7},             {"F8", Key::F8},             {"F9", Key::F9},
    {"F10", Key::F10},           {"F11", Key::F11},           {"F12", Key::F12},
    {"Back", Key::Back},         {"AC_BACK", Key::Back},      {"AC Back", Key::Back},
    {"Menu", Key::Menu},
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are needed because tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

Key key_from_name(std::string_view name) {
    // One character skips the table: "a" becomes 'A', code 65. Punctuation falls through and ends
    // as None.
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
        if (c == ' ') return Key::Space;
    }
    // Aliases are accepted in any case, so "return" gives Enter, which key_name then writes as
    // "Enter".
    for (const NamedKey& k : kNames)
        if (same_ignoring_case(name, k.name)) return k.key;
    return Key::None;
}

std::string key_name(Key key) {
    int32_t code = static_cast<int32_t>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    for (const NamedKey& k : kNames)
        if (k.key == key) return k.name;
    // This text does not read back as a key: key_from_name turns it into None.
    return "Unknown";
}

}  // namespace eg
