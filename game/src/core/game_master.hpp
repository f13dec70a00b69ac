// GameMaster: the game's global service node (an autoload), reached from every screen.
// Stateless operations grouped by family; each family is implemented in its own file:
//   viewport and scene switch, node operations, text   game_master_tree.cpp
//   world composition                                  game_master_composition.cpp
//   overlay screens and camera hand-over               game_master_integration.cpp
//   responsive layout                                  game_master_layout.cpp
//   audio playback                                     game_master_audio.cpp
//   storage, records and clock                         game_master_storage.cpp
//   diagnostics and signal wiring                      game_master_diagnostics.cpp
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/frame_timings.hpp"
#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/core/variant.hpp"

namespace eg {
class AudioStream;
class AudioStreamPlayer;
class AudioStreamPlayer2D;
class BaseButton;
class Button;
class Camera2D;
class CanvasItem;
class Control;
class FileAccess;
class PackedScene;
class Sprite2D;
class TextureButton;
class Timer;
namespace json {
class Document;
}
}  // namespace eg

namespace game {

using eg::Array;
using eg::Dictionary;
using eg::Node;
using eg::Ref;
using eg::Variant;
using eg::Vector2;
using eg::Vector2i;

using Callback = std::function<void()>;

class GameMaster : public Node {
    EG_CLASS(GameMaster, Node)
public:
    GameMaster();

    // --- Viewport metrics (set once at boot) ---
    Vector2 viewport_size;    // (W, H) in layout units = screen pixels after the setup
    Vector2 viewport_center;  // (W * 0.5, 0)

    // Named test screen sizes, width x height in pixels.
    static constexpr Vector2i view_iphone_5{320, 568};
    static constexpr Vector2i view_iphone_11{375, 812};
    static constexpr Vector2i view_iphone_15_pro_max{430, 932};
    static constexpr Vector2i view_nokia_8110{240, 320};
    static constexpr Vector2i view_lg_k20{320, 640};
    static constexpr Vector2i view_pixel{412, 732};
    static constexpr Vector2i view_samsung_s20_ultra{412, 915};
    static constexpr Vector2i view_lg_pad{600, 960};
    static constexpr Vector2i view_ipad_mini{768, 1024};
    static constexpr Vector2i view_ipad_10{810, 1080};
    static constexpr Vector2i view_ipad_air{820, 1180};
    static constexpr Vector2i view_ipad_pro{834, 1194};
    static constexpr Vector2i view_nexus_10{800, 1280};
    static constexpr Vector2i view_landscape_min{1920, 1080};
    static constexpr Vector2i view_portrait_min{1080, 1920};
    // The named size ("iphone_11" or "view_iphone_11"), or nothing.
    static std::optional<Vector2i> named_test_view(const std::string& name);

    // --- Viewport setup and scene switch ---
    // Sets the viewport metrics at boot by build and flags; a debug build with `production` takes them from the open window, a --viewport size wins.
    void production_viewport(bool production = true, bool responsive_testing = false, Vector2i screen_vectori = {});
    // Window, base resolution and metrics := the physical screen's size in pixels; error logged without a display.
    void responsive_viewport();
    // The same with `screen_vectori` (pixels) in place of the screen; a size below 1 is refused with an error.
    void responsive_test_viewport(Vector2i screen_vectori);
    // A test size asked for at launch (--viewport): the boot's setup then lays out for it.
    void set_launch_test_viewport(std::optional<Vector2i> size) { launch_test_viewport_ = size; }
    // True in a development (debug) build.
    static bool is_debug_build();
    // Replaces the current scene by a new instance of `packed_scene` at the end of the frame,
    // while this node is still in the tree; the pause flag is untouched.
    void deferred_scene_change(const Ref<eg::PackedScene>& packed_scene);

    // --- Node operations ---
    // A new instance of `scene` as the last child of `parent`, owned by it; nothing when either is null.
    void node_instantiate(Node* parent, const Ref<eg::PackedScene>& scene);
    // As node_instantiate, returning the instance (owned by `parent`); null on failure.
    Node* get_node_instantiate(Node* parent, const Ref<eg::PackedScene>& scene);
    // A new node of the registered class `kind` as the last child of parent, owned by it.
    Node* new_base_node(Node* parent, const std::string& kind);
    template <class T>
    T* new_base_node(Node* parent) { return dynamic_cast<T*>(new_base_node(parent, T::class_static_name())); }
    // Frees `child` at the end of the frame; with `immediate` it leaves `parent`'s children at once.
    void free_remove_node(Node* parent, Node* child, bool immediate = true);
    // Runs `callback`, then free_remove_node.
    void free_remove_node_call(Node* parent, Node* child, bool immediate = true, const Callback& callback = {});
    // Detaches every child of `parent` at once, in order, and frees them at the end of the frame.
    void free_children_nodes(Node* parent);
    // free_remove_node for each node of `list`, in order, then empties it; entries that are not nodes are skipped.
    void free_nodes_and_clear_array(Node* parent, Array& list, bool immediate = true);
    // Appends every direct child of `parent` to `list`, whatever its kind (`kind` does not filter).
    void find_and_push_back_variants_to_array(Node* parent, const std::string& kind, Array& list);
    // Appends every owned descendant of `parent` of kind `kind_name` or derived from it, depth-first.
    void push_back_recursive_variants(Node* parent, const std::string& kind_name, Array& list);
    // true: shown and processing as its parent; false: processing disabled and hidden.
    void set_node_state(Node* node, bool state);

    // --- Text ---
    // The text in Unicode upper case; nothing but letters changes.
    static std::string uppercase(const std::string& text);
    // The text in Unicode lower case; nothing but letters changes.
    static std::string lowercase(const std::string& text);

    // --- World composition ---
    // Composes the world of button `player_scene_name` (character at pos_x, pos_y) and makes it current, unpaused, at the end of the frame; on failure nothing is scheduled.
    void set_tree_world(const std::string& player_scene_name, const Ref<eg::PackedScene>& world, float pos_x = 0, float pos_y = 0);
    // The prepared world scene for set_tree_world; null (error logged) when a piece does not load.
    Ref<eg::PackedScene> start_player_world_v2(const std::string& player_scene_name, const Ref<eg::PackedScene>& world, float pos_x = 0, float pos_y = 0);
    // A temporary instance of the character of button `agent_scene` at (pos_x, pos_y), released at the end of the frame; null on failure.
    Node* spawn_agent_v2(const std::string& agent_scene, float pos_x = 0, float pos_y = 0);
    // A temporary instance of the dove at (pos_x, pos_y), released at the end of the frame; null on failure.
    Node* spawn_dove_attendant_agent(float pos_x = 0, float pos_y = 0);
    // The template with each node of `world_primitives` appended to its root, packed; null when the template makes no instance.
    Ref<eg::PackedScene> generate_packed_scene(const Ref<eg::PackedScene>& world_selected, const Array& world_primitives);
    // A new instance of the scene at that path, released at the end of the frame; null on failure.
    Node* get_loaded_scene(const std::string& packed_scene_path);
    // A temporary instance of `scene`, released at the end of the frame; null (error logged) on failure.
    Node* init_packed_scene(const Ref<eg::PackedScene>& scene);
    // Moves each node of `node_primitives` that composition made into `parent_node`, owned by it; other entries are logged and skipped.
    void node_pack_scene_array(Node* parent_node, const Array& node_primitives);
    // `node` and every node it owns packed into a new scene (sub-scenes kept as instances); null on failure.
    Ref<eg::PackedScene> get_dynamic_packed_scene(Node* node);
    // The earlier composition: the character alone at the origin; null on failure.
    Ref<eg::PackedScene> start_player_world(const std::string& directory, const std::string& scene_name, const Ref<eg::PackedScene>& world);

    // --- Overlay screens ---
    // Mounts a new instance of `scene` under the current scene's first node named `parent_name`; else logs "Parent node not found: ".
    void add_node_to_current_scene(const std::string& parent_name, const Ref<eg::PackedScene>& scene);
    // Enables `camera`, makes it current and sets the pause flag.
    void next_camera_scene(eg::Camera2D* camera);
    // Disables `camera`, clears the pause flag and frees the current scene's node named `name` at the end of the frame, if any.
    void return_to_main_camera_scene(eg::Camera2D* camera, const std::string& name);
    // The screen processes always, then next_camera_scene.
    void set_game_view(Node* screen_root, eg::Camera2D* camera);
    // Connects the return and play presses to their callbacks (null buttons or callbacks are skipped).
    void set_game_navigation(eg::BaseButton* return_button, const Callback& return_callback, eg::BaseButton* play_button, const Callback& play_callback);
    // return_to_main_camera_scene with the screen root's name.
    void world_return(Node* screen_root, eg::Camera2D* camera);
    // set_game_view, and the return press runs world_return, then `callback`.
    void set_return_and_game_view_call(Node* screen_root, eg::Camera2D* camera, eg::TextureButton* return_button, const Callback& callback = {});
    // The same for a text button.
    void set_resume_button_and_game_view_call(Node* screen_root, eg::Camera2D* camera, eg::Button* resume_button, const Callback& callback = {});

    // --- Responsive layout (node: a Control or a Sprite2D) ---
    // f = (W / vector_size_x) * adjust_scale, set as the node's scale (f, f); 0 for a zero width.
    float viewport_scale_factor(eg::CanvasItem* node, float vector_size_x, float adjust_scale);
    // The same f without touching a node.
    float get_viewport_scale_factor(float vector_size_x, float adjust_scale) const;
    // f spread by the spacings (added or taken off), set as the node's scale and returned.
    Vector2 viewport_adjusted_scale_factor(eg::CanvasItem* node, float vector_size_x, float adjust_scale, bool add = true, float v_space = 0.0f, float h_space = 0.0f);
    // The size spaced by the viewport, divided or multiplied by f, set on the control unless zero (then warned).
    Vector2 viewport_scaled_size(eg::Control* control, Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true);
    // As viewport_scaled_size with the width in place of the height.
    Vector2 viewport_scaled_square_size(eg::Control* control, Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true);
    // The size spaced by the control's own size, set unless zero.
    Vector2 viewport_node_adjusted_scaled_size(eg::Control* control, Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true, bool add = true);
    // The size spaced by the viewport, touching no node.
    Vector2 get_viewport_scaled_size(Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true) const;
    // Scale and size of `control` from its own width; no position.
    void viewport_scale_node(eg::Control* control, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    // The adjacent's y times `position_multiple`, or its lower edge (y + height).
    float viewport_y_position_control(eg::Control* adjacent, bool adjacent_multiple = false, float position_multiple = 1.0f) const;
    // x from the left edge, or from the right edge less half of `scaled_size_x`.
    float viewport_h_absolute_position(float scaled_size_x, bool left_sided = true, float x_spacing = 0.0f) const;
    // Position from viewport fractions; right-sided, y is half of H * y_spacing.
    void viewport_absolute_position(eg::CanvasItem* node, float y_spacing, float x_spacing, bool left_sided = true);
    // Centres the drawn box (scaled_size * scaling_factor wide) horizontally at y.
    void viewport_center_position(eg::Control* control, float scaled_size, float scaling_factor, float adjusted_position_y);
    // Position (Cx, adjusted_position_y).
    void viewport_center_sprite_position(eg::CanvasItem* node, float adjusted_position_y);
    // y that hangs the sprite below (or above) the adjacent by its drawn height; sets nothing.
    float viewport_y_adjacent_sprite_position(eg::Sprite2D* sprite, eg::Control* adjacent, bool above = false) const;
    // Scaled, sized (multiplied) and centred at H * top_viewport_percentage.
    void set_header_responsiveness(eg::Control* control, float adjust_scale = 0.45f, float top_viewport_percentage = 0.0f, float h_space = 0.0f, float v_space = 0.0f);
    // Scaled, sized and centred right below the adjacent.
    void set_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    // As set_adjacent_responsiveness with the square size.
    void set_square_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    // Scaled, sized and centred at the adjacent's y times `position_multiple`.
    void set_position_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, float position_multiple = 1.0f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    // Sized by its own spacing and centred right below the adjacent.
    void set_adjusted_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, bool add = true, float v_space = 0.0f, float h_space = 0.0f);
    // Unspaced size; y = adjacent's y * v_space, x from the right by h_space.
    void set_aligned_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    // Unspaced size, then viewport_absolute_position.
    void set_absolute_responsiveness(eg::Control* control, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f, bool left_sided = true);
    // Spaced size, then centred below or at a multiple of the adjacent; a zero size stops it.
    void set_portrait_control_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, float h_space = 0.2f, float v_space = 0.2f, bool divide_scale = true, bool by_adjacent = true, float position_multiple = 1.0f);
    // The popup spans the width from the top node's y down to the bottom node; no scale.
    void set_overlap_responsiveness(eg::Control* popup_node, eg::Control* top_node, eg::Control* bottom_node);
    // The sprite's scale from its texture width.
    void set_scale_size_sprite_responsivesness(eg::Sprite2D* sprite, float adjust_scale = 0.58f);
    // Scale from the texture width; position (W * h_space, H * v_space).
    void set_absolute_sprite_responsiveness(eg::Sprite2D* sprite, float adjust_scale = 0.58f, float v_space = 0.0f, float h_space = 0.0f);
    // Spread scale, then centred and hung from the adjacent.
    void set_adjusted_adjacent_sprite_responsiveness(eg::Sprite2D* sprite, eg::Control* adjacent, float adjust_scale = 0.58f, bool add = true, float v_space = 0.0f, float h_space = 0.0f, bool above = false);

    // --- Audio playback ---
    // Plays a WAV sound once on a new player under `parent` (dB, bus) that frees itself at the end; other sounds are ignored.
    void play_one_time_wav_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const std::string& bus = "Master");
    // The same, running `callback` before the player goes; a weak handle, since the player frees
    // itself at the end of its sound; empty with "not wave stream" for another sound.
    eg::WeakHandle<eg::AudioStreamPlayer> get_play_one_time_wav_stream_call(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const Callback& callback = {}, const std::string& bus = "Master");
    // A WAV player under `parent` on "Master" that stays after the end, which calls `callback`; null with "not wave stream".
    eg::AudioStreamPlayer* get_play_wav_stream_call(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const Callback& callback = {});
    // A looping Ogg player under `parent`, started (the loop mark is on the shared sound); null for another sound.
    eg::AudioStreamPlayer* get_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const std::string& bus = "Master");
    // The same on "Master", not started.
    eg::AudioStreamPlayer* get_unplayed_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0);
    // A positional looping Ogg player (pixels, panning), not started; null for another sound.
    eg::AudioStreamPlayer2D* get_unplayed_2d_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, double max_distance = 0.0, double panning_strength = 1.0, const std::string& bus = "Master");
    // Loads the Ogg sound at `path` into `player`, loops and starts it; warns and changes nothing for an empty path or another sound.
    void set_ogg_audio_loop(eg::AudioStreamPlayer* player, const std::string& path, double volume_db = 0.0, const std::string& bus = "Master");
    // Loads the sound at `path` into `player` with volume and bus, not started; no sound when the path names none.
    void set_stream_audio(eg::AudioStreamPlayer* player, const std::string& path, double volume_db = 0.0, const std::string& bus = "Master");
    // The packaged sound at `path`, shared; null (loader's error) when it does not load.
    Ref<eg::AudioStream> load_audiostream(const std::string& path);

    // --- Storage, records and clock ---
    // Creates `path` with its parents when missing; warns with the numeric error code on failure.
    void verify_recursive_dir(const std::string& path);
    // The file opened for writing with pass phrase `pass`; null when it does not open. Nothing
    // is saved until its close(): a writer dropped without it keeps the old file.
    std::unique_ptr<eg::FileAccess> write_access_encrypted_file(const std::string& path, const std::string& pass);
    // The file opened for reading with pass phrase `pass`; null when it does not open (wrong phrase, damaged).
    std::unique_ptr<eg::FileAccess> read_access_encrypted_file(const std::string& path, const std::string& pass);
    // The plain file opened for writing; null when it does not open. Saved only by its close().
    std::unique_ptr<eg::FileAccess> write_access_file(const std::string& path);
    // The plain file opened for reading; null when it does not open.
    std::unique_ptr<eg::FileAccess> read_access_file(const std::string& path);
    // Writes `data` as JSON into the encrypted file (replaced whole); false, with a warning,
    // when it cannot (the old file then stays as it was).
    bool save_encrypted_json_data(const std::string& path, const std::string& pass, const Variant& data);
    // The JSON value in the encrypted file; nil (warning "Cannot open non-existent file at %s !") when missing.
    Variant load_encrypted_json(const std::string& path, const std::string& pass);
    // The JSON value of the encrypted file; nil when it does not open or parse.
    Variant load_file_access_json_content(const std::string& path, const std::string& pass);
    // The same file read in place, for large stores only read (no Variant tree): null, with the
    // same warnings as load_encrypted_json, when it is missing, does not open, or is not JSON or null.
    std::unique_ptr<eg::json::Document> load_encrypted_json_document(const std::string& path, const std::string& pass);
    // `content` parsed as JSON; nil with "Cannot open non-existent file at (%s)" when it is not JSON or null.
    Variant json_content_access(const std::string& path, const std::string& content);
    // The map in the plain JSON file; empty when it does not open or parse.
    Dictionary read_json_file(const std::string& path);
    // {"uuid-<set_uuid()>": {"data": input}}.
    Dictionary resource_dict_format(const Dictionary& input);
    // SHA-256 (64 lowercase hex digits) of the text of whole Unix seconds minus microseconds since launch.
    std::string set_uuid();
    // The values of each envelope's "data" map, one row per envelope, in store order; not sorted.
    Array get_array_sort_json_uuid(const Dictionary& store);
    // True when b's score (element 1) is below a's: by integer value, or as text.
    static bool sort_descending(const Array& a, const Array& b, bool use_int = true);
    // True when b's score (element 1) is above a's.
    static bool sort_ascending(const Array& a, const Array& b, bool use_int = true);
    // Today by the local calendar as "M / D / YY"; empty without a clock.
    std::string get_this_date_time() const;
    // Milliseconds since the program started, on the monotonic clock.
    int64_t init_elapsed_time() const;
    // Seconds (or milliseconds) since `start`, a reading of init_elapsed_time.
    double get_elapsed_time_seconds(int64_t start, bool in_seconds = true) const;
    // Minutes to two decimals (or milliseconds) since `start`.
    double get_elapsed_time_minutes(int64_t start, bool in_seconds = true) const;
    // "M / D / YY": month and day without a leading zero, the year's last two digits.
    static std::string format_short_date(int year, int month, int day);
    // Milliseconds as minutes, rounded to two decimals the way the score table shows them.
    static double minutes_from_milliseconds(double milliseconds);

    // --- Diagnostics and signal wiring ---
    // Every dump, through a Utilities child freed at the end of the frame.
    void util_debug_all();
    // The property, signal, method, connection, metadata, group and tween dumps.
    void util_debug_json();
    // The node count, window, node context dumps and the performance report.
    void util_debug_nodes();
    // The performance report.
    void util_debug_monitor();
    // check_performance_monitor on a Utilities child (target: this node by default).
    void util_debug_monitor_performance(const std::string& method_name = {}, const std::string& monitor_name = {}, Object* target = nullptr);
    // A new unstarted timer under `parent` whose timeout calls `callback`; null without a parent.
    eg::Timer* process_debug_snapshots(Node* parent, const Callback& callback);
    // Connects by name; with `check` a duplicate is only warned about; a refusal logs the error with its code.
    void connect_signal_with_error_handling(Object* emitter, const std::string& signal_name, Object* target, const std::string& method_name, bool check = false);
    // As above, trying a found duplicate anyway; true when the connection already existed.
    bool confirm_connect_signal(Object* emitter, const std::string& signal_name, Object* target, const std::string& method_name, bool check = false);
    // Real seconds the last physics step and the last frame's processing took (0 before the
    // first), measured from this node, which runs first in every pass, also while paused.
    double get_last_physics_step_seconds() const { return timings_.last_physics_seconds(); }
    double get_last_frame_seconds() const { return timings_.last_frame_seconds(); }

    // Marks the start of the physics pass for the frame timings.
    void _physics_process(double delta_seconds) override;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;
    void internal_process(double delta_seconds) override;

private:
    FrameTimings timings_;
    std::optional<Vector2i> launch_test_viewport_;
    void set_metrics(Vector2i size);

    // Temporaries of composition, released at the end of the frame they were made in.
    std::vector<std::unique_ptr<Node>> temporaries_;
    bool release_queued_ = false;
    Node* keep_until_end_of_frame(std::unique_ptr<Node> node);
    std::unique_ptr<Node> take_temporary(Node* node);
};

}  // namespace game
