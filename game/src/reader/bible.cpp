/*
 * Runs the reader's screen: starts decoding its pictures, hands the view to its camera and return
 * button, and places the button and the logo. The decoding begins in _enter_tree, ahead of _ready,
 * which registers with the game master and then lays the parts out. lay_out has to come before
 * viewport_responsiveness, because the centring reads the scale that lay_out sets.
 */
#include "reader/bible.hpp"

#include <vector>

#include "core/game_master.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "reader/bible_ui.hpp"
#include "reader/reader_layout.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Bible) {}

eg::Camera2D* Bible::get_camera() const { return get_node_as<eg::Camera2D>("camera_2d"); }
eg::TextureButton* Bible::get_return_button() const { return get_node_as<eg::TextureButton>("ui_app/UI/return_button"); }
eg::Control* Bible::get_logo() const { return get_node_as<eg::Control>("ui_app/base_branding_theme/Logo_Sprite_Container"); }
Bible_UI* Bible::get_reader() const { return get_node_as<Bible_UI>("ui_app/Bible_UI"); }

void Bible::_enter_tree() {
    // The first view's big pictures decode on another core while the reader reads its file.
    static constexpr const char* FIRST_VIEW[] = {"ui_app/base_branding_theme/Logo_Sprite_Container/logo",
                                                 "ui_app/Bible_UI/page_texture", "ui_app/Bible_UI/page_texture/books_texture"};
    std::vector<const eg::Texture2D*> pictures;
    // A node that is absent or has no texture is passed over, so the list holds only real
    // pictures.
    for (const char* path : FIRST_VIEW)
        if (auto* picture = get_node_as<eg::TextureRect>(path); picture && picture->get_texture()) pictures.push_back(picture->get_texture().get());
    if (eg::TextureButton* back = get_return_button(); back && back->get_texture_normal()) pictures.push_back(back->get_texture_normal().get());
    // The book buttons' icons: the loader keeps the picture, so the reader's own load finds it.
    eg::Ref<eg::Texture2D> icons;
    if (eg::ResourceLoader* loader = world_loader(*this)) icons = loader->load_as<eg::Texture2D>(Bible_UI::LIST_ICONS);
    if (icons) pictures.push_back(icons.get());
    eg::Texture2D::decode_ahead(pictures);
}

void Bible::_ready() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    // The tap plays on the mount point, which outlives this screen.
    eg::WeakHandle<Node> self(this);
    // The screen, its parent and the master are looked up at press time through the weak handle,
    // so a call after the screen has gone plays nothing.
    auto tap = [self] {
        Node* screen = self.get();
        Node* parent = screen ? screen->get_parent() : nullptr;
        GameMaster* master = screen ? world_master(*screen) : nullptr;
        if (master && parent) master->play_one_time_wav_stream(parent, master->load_audiostream(TAP_SOUND), 0.0, "SFX");
    };
    gm->set_return_and_game_view_call(this, get_camera(), get_return_button(), tap);
    lay_out();
    viewport_responsiveness();
}

void Bible::lay_out() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    const reader_layout::Frame frame = reader_layout::frame_for(gm->viewport_size);
    if (eg::TextureButton* back = get_return_button()) {
        // Without this the picture's own size could hold the button larger than the frame's
        // square.
        back->set_ignore_texture_size(true);
        back->set_custom_minimum_size(eg::Vector2(frame.button, frame.button));
        back->set_size(eg::Vector2(frame.button, frame.button));
        back->set_position(eg::Vector2(reader_layout::bar_button_x(frame, 0), frame.bar_y));
    }
    // The width is the divisor below, so a logo without a width is left as it is.
    if (eg::Control* logo = get_logo(); logo && logo->get_size().x > 0.0f) {
        // One factor for both axes keeps the proportions: a frame width of 150 for a logo 300 wide
        // gives 0.5.
        const float f = frame.logo.size.x / logo->get_size().x;
        logo->set_scale(eg::Vector2(f, f));
        // Only y is settled here; x is left to viewport_responsiveness.
        logo->set_position(eg::Vector2(logo->get_position().x, frame.logo.position.y));
    }
}

void Bible::viewport_responsiveness() {
    GameMaster* gm = world_master(*this);
    eg::Control* logo = get_logo();
    if (!gm || !logo) return;
    // The drawn width is size times scale: with a centre of 400, a size of 300 and a scale of 0.5,
    // x is 400 - 75 = 325.
    logo->set_position(eg::Vector2(gm->viewport_center.x - logo->get_size().x * logo->get_scale().x / 2.0f, logo->get_position().y));
}

}  // namespace game
