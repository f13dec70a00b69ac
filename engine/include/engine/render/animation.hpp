// An animation of property tracks: each track sets one property of one node over time,
// from keys interpolated linearly (numbers, vectors, colours) or held (anything else).
//
// As a Variant (scene files):
//   { "length": 1.0, "loop": true,
//     "tracks": [ { "path": "sprite:position", "interpolation": "linear",
//                   "keys": [ [0.0, [0, 0]], [1.0, [10, 0]] ] } ] }
// A track path is a node path from the player's root node, a colon, and a property name,
// optionally with a component: "sprite:modulate:a", "sprite:position:x".
#pragma once

#include <string>
#include <vector>

#include "engine/core/resource.hpp"
#include "engine/core/variant.hpp"

namespace eg {

class Animation : public Resource {
    EG_CLASS(Animation, Resource)
public:
    enum class Interpolation { Nearest = 0, Linear = 1 };
    struct Key {
        double time = 0.0;
        Variant value;
    };
    struct Track {
        std::string node_path;  // "sprite", "." for the root node
        std::string property;   // "position", or "modulate:a"
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys;  // sorted by time
    };

    // Reads the Variant form above; null with an error naming `name` when it has no tracks
    // list or a malformed track.
    static Ref<Animation> from_variant(const Variant& data, const std::string& name);
    // The Variant form, for packing scenes.
    Variant to_variant() const;

    // Length in seconds (at least 0).
    double get_length() const { return length_; }
    void set_length(double seconds) { length_ = seconds < 0 ? 0 : seconds; }
    bool is_loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }

    // Adds a track for "path:property"; returns its index.
    int add_track(const std::string& path_and_property, Interpolation interpolation = Interpolation::Linear);
    // Inserts a key, keeping the keys sorted; a key at the same time is replaced.
    void track_insert_key(int track, double time, const Variant& value);
    const std::vector<Track>& get_tracks() const { return tracks_; }

    // The value of `track` at `time` seconds; nil for an empty track.
    Variant sample(int track, double time) const;

private:
    double length_ = 1.0;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

// `a` to `b` by `t` in 0..1 for numbers, vectors and colours; `a` for other kinds (and for
// mismatched kinds) until t reaches 1.
Variant interpolate_variant(const Variant& a, const Variant& b, double t);

}  // namespace eg
