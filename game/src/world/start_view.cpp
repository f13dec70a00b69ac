/*
 * Shifts the agent's camera so that the agent and the dove share the first view, then eases the
 * shift away. _ready only hooks the agent's ready signal; frame_start then measures the view,
 * applies the shift and turns processing on. glide_ carries the state between the methods: below 0
 * the shift holds, from 0 up it counts the seconds of the glide. When the viewport or the dove is
 * missing, the camera is left as it was.
 */
#include "world/start_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/render/camera_2d.hpp"
#include "world/agent.hpp"
#include "world/attendant_agent.hpp"
#include "world/backpack.hpp"

namespace game {

EG_REGISTER_CLASS(Start_View) {}

Start_View::Start_View() { set_name("Start_View"); }

void Start_View::_ready() {
    auto* agent = dynamic_cast<Agent*>(get_parent());
    if (!agent) return;
    agent_ = eg::WeakHandle<Agent>(agent);
    // The agent zooms its camera in its own set-up, which runs after this one.
    agent->ready.connect(this, &Start_View::frame_start, eg::CONNECT_ONE_SHOT);
}

void Start_View::frame_start() {
    Agent* agent = agent_.get();
    eg::Camera2D* camera = agent ? agent->get_camera() : nullptr;
    eg::Viewport* viewport = camera ? camera->get_viewport() : nullptr;
    if (!viewport) return;
    const Attendant_Agent* dove = nullptr;
    if (eg::Node* world = agent->get_parent()) {
        // Only direct children of the agent's parent are searched, and the first match ends the
        // loop.
        for (int i = 0; i < world->get_child_count() && !dove; ++i) dove = dynamic_cast<const Attendant_Agent*>(world->get_child(i));
    }
    if (!dove) return;
    const eg::Vector2 zoom = camera->get_zoom();
    // Dividing by the zoom turns pixels into world units: 1280 px at zoom 2 shows 640 units, so
    // half is 320.
    const eg::Vector2 half = viewport->get_size() / zoom * 0.5f;
    // Centred between the two, as far as the agent stays well inside the view.
    const eg::Vector2 between = (dove->get_global_position() - agent->get_global_position()) * 0.5f;
    // With a half height of 320 the limit is 224, so a dove 600 above asks for -300 and gets -224.
    framing_ = eg::Vector2(std::clamp(between.x, -half.x * AGENT_REACH, half.x * AGENT_REACH),
                           std::clamp(between.y, -half.y * AGENT_REACH, half.y * AGENT_REACH));
    start_ = agent->get_global_position();
    apply(framing_);
    set_process(true);
    if (Backpack* backpack = agent->get_backpack())
        if (eg::TextureButton* button = backpack->get_button()) button->pressed.connect(this, &Start_View::end_framing);
}

void Start_View::end_framing() {
    // The press stays connected, so this can be called during or after the glide; the test keeps
    // it from starting over.
    if (glide_ < 0.0) glide_ = 0.0;
}

void Start_View::apply(eg::Vector2 offset) {
    if (Agent* agent = agent_.get())
        if (eg::Camera2D* camera = agent->get_camera()) camera->set_offset(offset);
}

void Start_View::_process(double delta_seconds) {
    Agent* agent = agent_.get();
    if (!agent) return;
    if (glide_ < 0.0) {
        if ((agent->get_global_position() - start_).length() <= MOVED) return;
        end_framing();
    }
    // Capping the time makes t end at exactly 1, so the last shift applied is zero however long
    // the frame was.
    glide_ = std::min(GLIDE_SECONDS, glide_ + delta_seconds);
    // Eased at both ends, as a camera operator would.
    const double t = glide_ / GLIDE_SECONDS;
    // A smooth step down from 1 to 0: at 0.2 s t is 0.25 and about 0.84 of the shift is left, at
    // 0.4 s half of it.
    const float left = static_cast<float>(1.0 - t * t * (3.0 - 2.0 * t));
    apply(framing_ * left);
    if (glide_ >= GLIDE_SECONDS) {
        framing_ = eg::Vector2();
        set_process(false);
    }
}

}  // namespace game
