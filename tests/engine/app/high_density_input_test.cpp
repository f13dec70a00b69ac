// Pointer and finger positions on a window with more pixels than layout units (a high-density
// screen, or a window grown past the base size): both land where they are on the layout.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "app_test_support.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/render/display_server.hpp"

namespace eg_test {
namespace {

bool saw(const Probe& p, const std::string& text) {
    return std::find(p.events.begin(), p.events.end(), text) != p.events.end();
}

TEST(HighDensityInput, FingersAndMouseLandOnTheLayoutAtEveryPixelRatio) {
    for (int ratio : {1, 2, 3}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        eg::AppOptions options = headless_options();
        options.headless = false;  // a window on SDL's dummy driver
        options.viewport = eg::Vector2i(100, 200);
        eg::Application app(options);
        auto probe = std::make_unique<Probe>();
        Probe* p = probe.get();
        ASSERT_TRUE(app.start(std::move(probe)));
        eg::EngineRuntime runtime(app);
        ASSERT_TRUE(runtime.started());
        auto* display = app.tree().get_service<eg::DisplayServer>();
        ASSERT_NE(display, nullptr);
        display->window_set_size(eg::Vector2i(100 * ratio, 200 * ratio));
        ASSERT_TRUE(app.step());  // the renderer scales the base size to the new window

        const Uint32 window = display->get_window_ids().at(0);
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.touchId = 1;
        finger.tfinger.fingerId = 5;
        finger.tfinger.x = 0.25f;
        finger.tfinger.y = 0.75f;
        finger.tfinger.windowID = window;
        ASSERT_EQ(SDL_PushEvent(&finger), 1);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.windowID = window;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.state = SDL_PRESSED;
        click.button.x = 60 * ratio;
        click.button.y = 40 * ratio;
        ASSERT_EQ(SDL_PushEvent(&click), 1);
        ASSERT_TRUE(app.step());

        EXPECT_TRUE(saw(*p, "ScreenTouch 0 pressed at (25, 150)")) << ::testing::PrintToString(p->events);
        bool mouse_on_layout = std::any_of(p->events.begin(), p->events.end(), [](const std::string& e) {
            return e.find("MouseButton") != std::string::npos && e.find("(60, 40)") != std::string::npos;
        });
        EXPECT_TRUE(mouse_on_layout) << ::testing::PrintToString(p->events);
    }
}

}  // namespace
}  // namespace eg_test
