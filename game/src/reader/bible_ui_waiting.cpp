// The reader's books page while its scripture is still downloading (in the browser, right
// after the game starts): a breathing logo instead of an empty page, then the books.
#include <cmath>

#include "reader/bible_ui.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/texture_rect.hpp"
#include "world/world_services.hpp"

namespace game {

namespace {
constexpr const char* WAITING_PICTURE = "assets/UI/Bible/logo.png";
constexpr double CHECK_EVERY = 0.25;  // seconds between looks for the file
}  // namespace

void Bible_UI::show_scripture_waiting() {
    eg::Control* page = get_books_page();
    eg::Control* frame = get_base_page();  // laid out to the screen by now
    eg::ResourceLoader* loader = world_loader(*this);
    if (!page || !frame || !loader) return;
    auto& picture = page->add_new_child<eg::TextureRect>("scripture_waiting");
    picture.set_texture(loader->load_as<eg::Texture2D>(WAITING_PICTURE));
    picture.set_expand(true);  // sized to the page, not to the picture
    picture.set_stretch_mode(eg::StretchMode::KeepAspectCentered);
    picture.set_mouse_filter(eg::MouseFilter::Ignore);
    const eg::Vector2 area = frame->get_size();
    const eg::Vector2 size(area.x * 0.6f, area.y * 0.3f);
    // The books page arranges its children: the picture asks for its room there.
    picture.set_custom_minimum_size(size);
    picture.set_size(size);
    picture.set_pivot_offset(size * 0.5f);
    scripture_waiting_ = eg::WeakHandle<eg::Control>(&picture);
    scripture_wait_seconds_ = 0.0;
}

void Bible_UI::wait_for_scripture(double delta_seconds) {
    eg::Control* picture = scripture_waiting_.get();
    if (!picture) return;
    const double before = scripture_wait_seconds_;
    scripture_wait_seconds_ += delta_seconds;
    const float breath = 1.0f + 0.06f * static_cast<float>(std::sin(scripture_wait_seconds_ * 3.0));
    picture->set_scale(eg::Vector2(breath, breath));
    if (std::floor(before / CHECK_EVERY) == std::floor(scripture_wait_seconds_ / CHECK_EVERY)) return;
    eg::ResourceLoader* loader = world_loader(*this);
    if (loader && loader->is_on_its_way(scripture_path)) return;
    // Arrived (or given up by the page, which the scripture's own error line then says).
    picture->queue_free();
    scripture_waiting_ = {};
    get_bible_json();
    init_books();
}

}  // namespace game
