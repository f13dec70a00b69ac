/*
 * Stores keyframe animations and computes their values at a given time. Parsed data passes through
 * from_variant, which splits each track path with add_track and files its keys with
 * track_insert_key; to_variant writes the same layout back. The keys of a track stay sorted by
 * time with no two at the same time, and sample relies on that order for its binary search before
 * blending neighbouring keys with interpolate_variant. A track is addressed by its index in
 * tracks_, in the order the tracks were added.
 */
#include "engine/render/animation.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"

namespace eg {

EG_REGISTER_CLASS(Animation) {
    b.property("length", &Animation::get_length, &Animation::set_length);
    b.property("loop", &Animation::is_loop, &Animation::set_loop);
}

namespace {
// JSON gives vectors and colours as arrays: two numbers are a vector, three or four a colour.
Variant value_from_data(const Variant& v) {
    if (v.type() == Variant::Type::Array) {
        const Array& a = v.as_array();
        // Arrays of another length, or with a non-number in them, fall through and stay plain
        // arrays.
        const bool numbers = std::all_of(a.begin(), a.end(), [](const Variant& x) { return x.is_number(); });
        if (numbers && a.size() == 2) return Vector2(static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float()));
        if (numbers && (a.size() == 3 || a.size() == 4))
            return Color(static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float()), static_cast<float>(a[2].as_float()),
                         a.size() == 4 ? static_cast<float>(a[3].as_float()) : 1.0f);
    }
    // The empty check must come before the look at the first character. A colour read this way is
    // saved by value_to_data as four numbers, not as text.
    if (v.type() == Variant::Type::String && !v.as_string().empty() && v.as_string()[0] == '#')
        return Color::from_hex(v.as_string().c_str());
    return v;
}

// Turns vectors and colours back into number arrays that value_from_data recognises by their
// length; colours get all four numbers, so alpha survives the round trip.
Variant value_to_data(const Variant& v) {
    if (v.type() == Variant::Type::Vector2) return Array{v.as_vector2().x, v.as_vector2().y};
    if (v.type() == Variant::Type::Color) {
        const Color c = v.as_color();
        return Array{c.r, c.g, c.b, c.a};
    }
    return v;
}
}  // namespace

// Returns the end values themselves at or beyond t = 0 and t = 1, so no rounding creeps in there.
// Pairs that cannot be blended, such as text or two different kinds, hold `a` until t reaches 1.
Variant interpolate_variant(const Variant& a, const Variant& b, double t) {
    if (t >= 1.0) return b;
    if (t <= 0.0) return a;
    const float f = static_cast<float>(t);
    if (a.is_number() && b.is_number()) {
        const double v = a.as_float() + (b.as_float() - a.as_float()) * t;
        // The cast truncates towards zero, so half is added away from zero first: 10 to 20 at t =
        // 0.25 gives 12.5, then 13.0, then 13; the negative mirror gives -13.
        if (a.type() == Variant::Type::Int && b.type() == Variant::Type::Int) return static_cast<int64_t>(v + (v < 0 ? -0.5 : 0.5));
        return v;
    }
    if (a.type() == Variant::Type::Vector2 && b.type() == Variant::Type::Vector2) return a.as_vector2().lerp(b.as_vector2(), f);
    if (a.type() == Variant::Type::Color && b.type() == Variant::Type::Color) return a.as_color().lerp(b.as_color(), f);
    return a;
}

// Builds the animation track by track and returns null, after logging, at the first malformed
// track or key, so a caller gets a whole animation or none.
Ref<Animation> Animation::from_variant(const Variant& data, const std::string& name) {
    const Dictionary& d = data.as_dictionary();
    const Variant& tracks = d.get("tracks");
    if (tracks.type() != Variant::Type::Array) {
        log_error("Animation '" + name + "': no \"tracks\" list");
        return nullptr;
    }
    auto anim = std::make_shared<Animation>();
    if (d.get("length").is_number()) anim->set_length(d.get("length").as_float());
    anim->set_loop(d.get("loop").as_bool());
    for (const Variant& tv : tracks.as_array()) {
        const Dictionary& t = tv.as_dictionary();
        const std::string path = t.get("path").as_string();
        if (path.find(':') == std::string::npos) {
            log_error("Animation '" + name + "': track path '" + path + "' has no \":property\"");
            return nullptr;
        }
        // Any text other than "nearest" selects linear blending.
        const Interpolation interp = t.get("interpolation").as_string() == "nearest" ? Interpolation::Nearest : Interpolation::Linear;
        const int index = anim->add_track(path, interp);
        for (const Variant& kv : t.get("keys").as_array()) {
            double time = 0;
            Variant value;
            // A key is either a [time, value] pair or a dictionary with "time" and "value".
            if (kv.type() == Variant::Type::Array && kv.as_array().size() == 2) {
                time = kv.as_array()[0].as_float();
                value = kv.as_array()[1];
            } else if (kv.type() == Variant::Type::Dictionary) {
                time = kv.as_dictionary().get("time").as_float();
                value = kv.as_dictionary().get("value");
            } else {
                log_error("Animation '" + name + "': malformed key on track '" + path + "'");
                return nullptr;
            }
            // Keys may be listed in any order, as the insert sorts them; when two share a time,
            // the later one in the list wins.
            anim->track_insert_key(index, time, value_from_data(value));
        }
    }
    return anim;
}

Variant Animation::to_variant() const {
    Dictionary d;
    d.set("length", length_);
    d.set("loop", loop_);
    Array tracks;
    for (const Track& t : tracks_) {
        Dictionary td;
        // The node path is written even when it is ".", so the result has the colon that
        // from_variant insists on.
        td.set("path", t.node_path + ":" + t.property);
        td.set("interpolation", t.interpolation == Interpolation::Nearest ? "nearest" : "linear");
        Array keys;
        for (const Key& k : t.keys) keys.push_back(Array{k.time, value_to_data(k.value)});
        td.set("keys", keys);
        tracks.push_back(td);
    }
    d.set("tracks", tracks);
    return d;
}

// Splits at the first colon only: "Sprite:modulate:a" gives node "Sprite" and property
// "modulate:a", whose second part AnimationPlayer treats as a component. With no colon, or nothing
// before it, the node is ".", the player's root.
int Animation::add_track(const std::string& path_and_property, Interpolation interpolation) {
    Track t;
    const size_t colon = path_and_property.find(':');
    t.node_path = colon == std::string::npos ? "." : path_and_property.substr(0, colon);
    if (t.node_path.empty()) t.node_path = ".";
    t.property = colon == std::string::npos ? path_and_property : path_and_property.substr(colon + 1);
    t.interpolation = interpolation;
    tracks_.push_back(std::move(t));
    return static_cast<int>(tracks_.size()) - 1;
}

void Animation::track_insert_key(int track, double time, const Variant& value) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) {
        log_warning("Animation: no track " + std::to_string(track));
        return;
    }
    auto& keys = tracks_[static_cast<size_t>(track)].keys;
    // Finds the first key not earlier than `time`: either the key to overwrite or the place where
    // inserting keeps the list sorted.
    auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, double t) { return k.time < t; });
    if (it != keys.end() && it->time == time) it->value = value;
    else keys.insert(it, Key{time, value});
}

// Gives nil for a bad index or a track without keys, and holds the first or last value outside the
// keyed range.
Variant Animation::sample(int track, double time) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return {};
    const Track& t = tracks_[static_cast<size_t>(track)];
    if (t.keys.empty()) return {};
    if (time <= t.keys.front().time) return t.keys.front().value;
    if (time >= t.keys.back().time) return t.keys.back().value;
    // The returns above leave `time` strictly between the first and last key, so `next` is neither
    // begin nor end and `prev` exists. With keys at 1 and 3, time 1.5 gives a weight of 0.5 / 2 =
    // 0.25.
    auto next = std::upper_bound(t.keys.begin(), t.keys.end(), time, [](double x, const Key& k) { return x < k.time; });
    auto prev = next - 1;
    if (t.interpolation == Interpolation::Nearest) return prev->value;
    const double span = next->time - prev->time;
    return interpolate_variant(prev->value, next->value, span > 0 ? (time - prev->time) / span : 1.0);
}

}  // namespace eg
