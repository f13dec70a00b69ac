/*
 * Lays out the backpack and its button for the viewport, and on each press swaps the open and
 * closed animations of the backpack and the menu. The layout runs in a chain: responsive_view
 * scales and places the backpack, keep_button_on_screen corrects the button, and the menu is then
 * set above it. A press also slides the character's camera, always measured from a resting
 * position remembered at the first toggle.
 */
#include "world/backpack.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/sprite_frames.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/texture_button.hpp"
#include "world/agent.hpp"
#include "world/minigame_selection.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Backpack) {
    b.method("responsive_view", &Backpack::responsive_view);
    b.method("backpack_menu", &Backpack::backpack_menu);
    b.method("on_backpack_button_pressed", &Backpack::on_backpack_button_pressed);
}

eg::TextureButton* Backpack::get_button() const { return get_node_as<eg::TextureButton>("backpack_button"); }

eg::AnimatedSprite2D* Backpack::get_sprite() const { return dynamic_cast<eg::AnimatedSprite2D*>(find_child("animate_backpack")); }

eg::AnimationPlayer* Backpack::get_menu_animation() const {
    return dynamic_cast<eg::AnimationPlayer*>(find_child("minigame_select_animation"));
}

void Backpack::_ready() {
    if (eg::TextureButton* button = get_button()) button->pressed.connect(this, &Backpack::on_backpack_button_pressed);
    responsive_view();
}

void Backpack::responsive_view() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    // A viewport exactly 600 wide counts as a tablet.
    if (gm->viewport_size.x < 600.0f) {
        gm->viewport_scale_node(this, 0.085f);
        gm->viewport_absolute_position(this, 1.75f, 0.13f, false);
    } else {
        gm->viewport_scale_node(this, 0.18f);
        gm->viewport_absolute_position(this, 1.75f, 0.1f, false);
    }
    // Comes last because it reads back the scale and position that the calls above have just set.
    keep_button_on_screen(gm->viewport_size);
}

void Backpack::keep_button_on_screen(eg::Vector2 view) {
    eg::TextureButton* button = get_button();
    if (!button) return;
    // The layout above fixes the backpack's corner and scale; where that would push the
    // button past the screen's edge, the button moves inside the backpack to stay in view.
    const float f = get_scale().x;
    // The scale is a divisor further down, so a backpack scaled to nothing keeps its button as it
    // is.
    if (f <= 0.0f) return;
    eg::Vector2 drawn = button->get_size() * f;
    // On tablets the layout's scale makes the button huge; a child's hand needs far less.
    const float largest = 0.24f * std::min(view.x, view.y);
    // Worked out from the unscaled size each time, so repeated layouts do not shrink the button
    // further. On an 800 x 1000 view the limit is 192: a button drawn 240 wide gets 0.8, and one
    // of 150 keeps 1.
    const float shrink = drawn.x > largest ? largest / drawn.x : 1.0f;
    button->set_scale(eg::Vector2(shrink, shrink));
    drawn = drawn * shrink;
    const eg::Vector2 corner = get_position();
    const float margin = 0.04f * view.x;
    eg::Vector2 target = corner;
    // On the narrowest phones the layout's corner drifts toward the middle (it takes off half
    // of the unscaled width): no farther from the right edge than the layout's own spacing.
    const float spacing = (view.x < 600.0f ? 0.13f : 0.1f) * view.x;
    // The first line sets how far left the button may stand, the next how far right. On a 400 wide
    // view with a button drawn 80 wide, the left edge ends between 268 and 304.
    target.x = std::max(target.x, view.x - spacing - drawn.x);
    target.x = std::min(target.x, view.x - margin - drawn.x);
    target.y = std::min(target.y, view.y - margin - drawn.y);
    // The target is in screen pixels but the button's position is in the backpack's scaled units:
    // at scale 0.5, a shift of 18 pixels is stored as 36.
    button->set_position((target - corner) / f);
    if (auto* menu = dynamic_cast<MiniGame_Selection*>(find_child("MiniGame_Selection"))) menu->responsive_view(target.y - 0.01f * view.y);
}

void Backpack::backpack_menu() {
    eg::AnimatedSprite2D* sprite = get_sprite();
    eg::AnimationPlayer* menu = get_menu_animation();
    // Read before play() changes the animation. A missing sprite counts as not closed, so the menu
    // is then packed away.
    const bool closed = sprite && sprite->get_animation() == "close";
    if (closed) {
        sprite->play("open");
        if (menu) menu->play("unpack");
    } else {
        if (sprite) sprite->play("close");
        if (menu) menu->play("pack");
    }
    // The state before the press is also the new state of the menu: what was closed is now open.
    make_room_for_menu(closed);
}

namespace {
// The character's picture in its own coordinates: the frame it shows, or before its first
// animation starts, the first frame it has.
std::optional<eg::Rect2> character_rect(const eg::AnimatedSprite2D& sprite) {
    const eg::Rect2 shown = sprite.get_rect();
    if (shown.size.x > 0.0f && shown.size.y > 0.0f) return shown;
    const eg::Ref<eg::SpriteFrames>& frames = sprite.get_sprite_frames();
    if (!frames) return std::nullopt;
    for (const std::string& name : frames->get_animation_names())
        if (eg::Ref<eg::Texture2D> frame = frames->get_frame_texture(name, 0)) {
            const eg::Vector2 size = frame->get_size();
            // Placed as the sprite would draw it: a centred 64 x 64 frame with no offset spans -32
            // to 32 on both axes.
            return eg::Rect2(sprite.get_offset() - (sprite.is_centered() ? size * 0.5f : eg::Vector2()), size);
        }
    return std::nullopt;
}
}  // namespace

void Backpack::make_room_for_menu(bool open) {
    GameMaster* gm = world_master(*this);
    // Agent/Agent_UI/Backpack.
    Agent* agent = get_parent() ? dynamic_cast<Agent*>(get_parent()->get_parent()) : nullptr;
    eg::Camera2D* camera = agent ? agent->get_camera() : nullptr;
    auto* menu = dynamic_cast<const eg::Control*>(find_child("MiniGame_Selection"));
    const eg::AnimatedSprite2D* character = agent ? agent->get_sprite() : nullptr;
    if (!gm || !camera || !menu || !character) return;
    // Stored only once, so a press while the camera is still sliding cannot take a halfway point
    // for its resting place.
    if (!camera_home_) camera_home_ = camera->get_position();
    eg::Vector2 target = *camera_home_;
    if (open) target.y += room_above_menu(*character, *camera, *camera_home_, menu->get_global_rect().position.y, gm->viewport_size);
    // The earlier slide is stopped first, or two tweens would pull the same camera to different
    // places.
    if (room_) room_->kill();
    room_ = camera->create_tween();
    if (room_) room_->tween_property(*camera, "position", eg::Variant(target), ROOM_SECONDS);
    else camera->set_position(target);
}

// Works in screen pixels and divides by the zoom at the end. With a view 800 high, zoom 2, the
// character reaching 40 above and 30 below the centre, and a menu top at 420: needed is 400 + 60 +
// 16 - 420 = 56, most is 400 - 80 - 16 = 304, so the camera moves 56 / 2 = 28 world pixels.
float Backpack::room_above_menu(const eg::AnimatedSprite2D& character, const eg::Camera2D& camera, eg::Vector2 camera_home, float menu_top,
                                eg::Vector2 view) {
    const float zoom = camera.get_zoom().y;
    const std::optional<eg::Rect2> rect = character_rect(character);
    const eg::Node2D* body = dynamic_cast<const eg::Node2D*>(camera.get_parent());
    if (zoom <= 0.0f || !rect || !body) return 0.0f;
    // The character's top and bottom against the point the resting camera centres.
    const eg::Transform2D to_world = character.get_global_transform();
    float top = 1e30f, bottom = -1e30f;
    // All four corners are tried because a rotated or flipped sprite may have its highest point at
    // a different one.
    for (eg::Vector2 corner : {rect->position, rect->end(), eg::Vector2(rect->position.x, rect->end().y), eg::Vector2(rect->end().x, rect->position.y)}) {
        const float y = to_world.xform(corner).y;
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    const float centre = body->get_global_position().y + camera_home.y;
    const float margin = 0.02f * view.y;
    const float below = (bottom - centre) * zoom, above = (centre - top) * zoom;
    const float needed = view.y * 0.5f + below + margin - menu_top;
    // Kept at zero or more so that the clamp below has a valid range even when the character is
    // taller than the space.
    const float most = std::max(0.0f, view.y * 0.5f - above - margin);
    return std::clamp(needed, 0.0f, most) / zoom;
}

void Backpack::on_backpack_button_pressed() {
    backpack_menu();
    if (GameMaster* gm = world_master(*this)) gm->play_one_time_wav_stream(this, gm->load_audiostream(BACKPACK_SOUND), -10.0, "SFX");
}

bool Backpack::is_button_held() const {
    const eg::TextureButton* button = get_button();
    return button && button->is_pressed();
}

void Backpack::set_pointer_handling(eg::MouseFilter filter) {
    set_mouse_filter(filter);
    // The button has a filter of its own, so it must be set along with the backpack's.
    if (eg::TextureButton* button = get_button()) button->set_mouse_filter(filter);
}

}  // namespace game
