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
    void production_viewport(bool production = true, bool responsive_testing = false, Vector2i screen_vectori = {});
    void responsive_viewport();
    void responsive_test_viewport(Vector2i screen_vectori);
    // A test size asked for at launch (--viewport): the boot's setup then lays out for it.
    void set_launch_test_viewport(std::optional<Vector2i> size) { launch_test_viewport_ = size; }
    // True in a development (debug) build.
    static bool is_debug_build();
    // Replaces the current scene by a new instance of `packed_scene` at the end of the frame,
    // while this node is still in the tree; the pause flag is untouched.
    void deferred_scene_change(const Ref<eg::PackedScene>& packed_scene);

    // --- Node operations ---
    void node_instantiate(Node* parent, const Ref<eg::PackedScene>& scene);
    Node* get_node_instantiate(Node* parent, const Ref<eg::PackedScene>& scene);
    // A new node of the registered class `kind` as the last child of parent, owned by it.
    Node* new_base_node(Node* parent, const std::string& kind);
    template <class T>
    T* new_base_node(Node* parent) { return dynamic_cast<T*>(new_base_node(parent, T::class_static_name())); }
    void free_remove_node(Node* parent, Node* child, bool immediate = true);
    void free_remove_node_call(Node* parent, Node* child, bool immediate = true, const Callback& callback = {});
    void free_children_nodes(Node* parent);
    void free_nodes_and_clear_array(Node* parent, Array& list, bool immediate = true);
    void find_and_push_back_variants_to_array(Node* parent, const std::string& kind, Array& list);
    void push_back_recursive_variants(Node* parent, const std::string& kind_name, Array& list);
    void set_node_state(Node* node, bool state);

    // --- Text ---
    static std::string uppercase(const std::string& text);
    static std::string lowercase(const std::string& text);

    // --- World composition ---
    void set_tree_world(const std::string& player_scene_name, const Ref<eg::PackedScene>& world, float pos_x = 0, float pos_y = 0);
    Ref<eg::PackedScene> start_player_world_v2(const std::string& player_scene_name, const Ref<eg::PackedScene>& world, float pos_x = 0, float pos_y = 0);
    Node* spawn_agent_v2(const std::string& agent_scene, float pos_x = 0, float pos_y = 0);
    Node* spawn_dove_attendant_agent(float pos_x = 0, float pos_y = 0);
    Ref<eg::PackedScene> generate_packed_scene(const Ref<eg::PackedScene>& world_selected, const Array& world_primitives);
    // A new instance of the scene at that path, released at the end of the frame; null on failure.
    Node* get_loaded_scene(const std::string& packed_scene_path);
    Node* init_packed_scene(const Ref<eg::PackedScene>& scene);
    void node_pack_scene_array(Node* parent_node, const Array& node_primitives);
    Ref<eg::PackedScene> get_dynamic_packed_scene(Node* node);
    // The earlier composition: the character alone at the origin; null on failure.
    Ref<eg::PackedScene> start_player_world(const std::string& directory, const std::string& scene_name, const Ref<eg::PackedScene>& world);

    // --- Overlay screens ---
    void add_node_to_current_scene(const std::string& parent_name, const Ref<eg::PackedScene>& scene);
    void next_camera_scene(eg::Camera2D* camera);
    void return_to_main_camera_scene(eg::Camera2D* camera, const std::string& name);
    void set_game_view(Node* screen_root, eg::Camera2D* camera);
    void set_game_navigation(eg::BaseButton* return_button, const Callback& return_callback, eg::BaseButton* play_button, const Callback& play_callback);
    void world_return(Node* screen_root, eg::Camera2D* camera);
    void set_return_and_game_view_call(Node* screen_root, eg::Camera2D* camera, eg::TextureButton* return_button, const Callback& callback = {});
    void set_resume_button_and_game_view_call(Node* screen_root, eg::Camera2D* camera, eg::Button* resume_button, const Callback& callback = {});

    // --- Responsive layout (node: a Control or a Sprite2D) ---
    float viewport_scale_factor(eg::CanvasItem* node, float vector_size_x, float adjust_scale);
    float get_viewport_scale_factor(float vector_size_x, float adjust_scale) const;
    Vector2 viewport_adjusted_scale_factor(eg::CanvasItem* node, float vector_size_x, float adjust_scale, bool add = true, float v_space = 0.0f, float h_space = 0.0f);
    Vector2 viewport_scaled_size(eg::Control* control, Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true);
    Vector2 viewport_scaled_square_size(eg::Control* control, Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true);
    Vector2 viewport_node_adjusted_scaled_size(eg::Control* control, Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true, bool add = true);
    Vector2 get_viewport_scaled_size(Vector2 vector_size, float scaling_factor, float h_space = 0.0f, float v_space = 0.0f, bool divide_scale = true) const;
    void viewport_scale_node(eg::Control* control, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    float viewport_y_position_control(eg::Control* adjacent, bool adjacent_multiple = false, float position_multiple = 1.0f) const;
    float viewport_h_absolute_position(float scaled_size_x, bool left_sided = true, float x_spacing = 0.0f) const;
    void viewport_absolute_position(eg::CanvasItem* node, float y_spacing, float x_spacing, bool left_sided = true);
    void viewport_center_position(eg::Control* control, float scaled_size, float scaling_factor, float adjusted_position_y);
    void viewport_center_sprite_position(eg::CanvasItem* node, float adjusted_position_y);
    float viewport_y_adjacent_sprite_position(eg::Sprite2D* sprite, eg::Control* adjacent, bool above = false) const;
    void set_header_responsiveness(eg::Control* control, float adjust_scale = 0.45f, float top_viewport_percentage = 0.0f, float h_space = 0.0f, float v_space = 0.0f);
    void set_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    void set_square_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    void set_position_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, float position_multiple = 1.0f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    void set_adjusted_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, bool add = true, float v_space = 0.0f, float h_space = 0.0f);
    void set_aligned_adjacent_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f);
    void set_absolute_responsiveness(eg::Control* control, float adjust_scale = 0.58f, bool divide_scale = true, float v_space = 0.0f, float h_space = 0.0f, bool left_sided = true);
    void set_portrait_control_responsiveness(eg::Control* control, eg::Control* adjacent, float adjust_scale = 0.58f, float h_space = 0.2f, float v_space = 0.2f, bool divide_scale = true, bool by_adjacent = true, float position_multiple = 1.0f);
    void set_overlap_responsiveness(eg::Control* popup_node, eg::Control* top_node, eg::Control* bottom_node);
    void set_scale_size_sprite_responsivesness(eg::Sprite2D* sprite, float adjust_scale = 0.58f);
    void set_absolute_sprite_responsiveness(eg::Sprite2D* sprite, float adjust_scale = 0.58f, float v_space = 0.0f, float h_space = 0.0f);
    void set_adjusted_adjacent_sprite_responsiveness(eg::Sprite2D* sprite, eg::Control* adjacent, float adjust_scale = 0.58f, bool add = true, float v_space = 0.0f, float h_space = 0.0f, bool above = false);

    // --- Audio playback ---
    void play_one_time_wav_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const std::string& bus = "Master");
    eg::AudioStreamPlayer* get_play_one_time_wav_stream_call(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const Callback& callback = {}, const std::string& bus = "Master");
    eg::AudioStreamPlayer* get_play_wav_stream_call(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const Callback& callback = {});
    eg::AudioStreamPlayer* get_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, const std::string& bus = "Master");
    eg::AudioStreamPlayer* get_unplayed_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0);
    eg::AudioStreamPlayer2D* get_unplayed_2d_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db = 0.0, double max_distance = 0.0, double panning_strength = 1.0, const std::string& bus = "Master");
    void set_ogg_audio_loop(eg::AudioStreamPlayer* player, const std::string& path, double volume_db = 0.0, const std::string& bus = "Master");
    void set_stream_audio(eg::AudioStreamPlayer* player, const std::string& path, double volume_db = 0.0, const std::string& bus = "Master");
    Ref<eg::AudioStream> load_audiostream(const std::string& path);

    // --- Storage, records and clock ---
    void verify_recursive_dir(const std::string& path);
    std::unique_ptr<eg::FileAccess> write_access_encrypted_file(const std::string& path, const std::string& pass);
    std::unique_ptr<eg::FileAccess> read_access_encrypted_file(const std::string& path, const std::string& pass);
    std::unique_ptr<eg::FileAccess> write_access_file(const std::string& path);
    std::unique_ptr<eg::FileAccess> read_access_file(const std::string& path);
    void save_encrypted_json_data(const std::string& path, const std::string& pass, const Variant& data);
    Variant load_encrypted_json(const std::string& path, const std::string& pass);
    Variant load_file_access_json_content(const std::string& path, const std::string& pass);
    Variant json_content_access(const std::string& path, const std::string& content);
    Dictionary read_json_file(const std::string& path);
    Dictionary resource_dict_format(const Dictionary& input);
    std::string set_uuid();
    Array get_array_sort_json_uuid(const Dictionary& store);
    static bool sort_descending(const Array& a, const Array& b, bool use_int = true);
    static bool sort_ascending(const Array& a, const Array& b, bool use_int = true);
    std::string get_this_date_time() const;
    int64_t init_elapsed_time() const;
    double get_elapsed_time_seconds(int64_t start, bool in_seconds = true) const;
    double get_elapsed_time_minutes(int64_t start, bool in_seconds = true) const;
    // "M / D / YY": month and day without a leading zero, the year's last two digits.
    static std::string format_short_date(int year, int month, int day);
    // Milliseconds as minutes, rounded to two decimals the way the score table shows them.
    static double minutes_from_milliseconds(double milliseconds);

    // --- Diagnostics and signal wiring ---
    void util_debug_all();
    void util_debug_json();
    void util_debug_nodes();
    void util_debug_monitor();
    void util_debug_monitor_performance(const std::string& method_name = {}, const std::string& monitor_name = {}, Object* target = nullptr);
    eg::Timer* process_debug_snapshots(Node* parent, const Callback& callback);
    void connect_signal_with_error_handling(Object* emitter, const std::string& signal_name, Object* target, const std::string& method_name, bool check = false);
    bool confirm_connect_signal(Object* emitter, const std::string& signal_name, Object* target, const std::string& method_name, bool check = false);
    // Real seconds the last physics step and the last frame's processing took (0 before the
    // first), measured from this node, which runs first in every pass, also while paused.
    double get_last_physics_step_seconds() const { return timings_.last_physics_seconds(); }
    double get_last_frame_seconds() const { return timings_.last_frame_seconds(); }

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
