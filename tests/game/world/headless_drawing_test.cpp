// Headless main-loop frames that nobody looks at skip the pixel work; a screenshot draws the
// tree as the frame left it, so the picture is the one a drawn frame would have given.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../support/game_test_env.hpp"
#include "engine/app/frame_renderer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"

namespace game {
namespace {

using testing::GameTestEnv;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(HeadlessDrawing, UnseenFramesAreNotDrawnAndAScreenshotDrawsTheSamePicture) {
    GameTestEnv env;
    ASSERT_NE(env.enter_world(), nullptr);
    eg::Renderer* renderer = env.renderer();
    auto* frames = env.tree().get_service<eg::FrameRenderer>();
    ASSERT_TRUE(renderer && frames);
    for (int i = 0; i < 30; ++i) env.app().step();
    EXPECT_EQ(renderer->get_stats().items_drawn, 0);  // the world ran, nothing was drawn

    const std::string lazy = env.user_dir() + "lazy.png", drawn = env.user_dir() + "drawn.png";
    ASSERT_TRUE(frames->save_screenshot(lazy));
    const int items = renderer->get_stats().items_drawn;
    EXPECT_GT(items, 10);
    ASSERT_TRUE(env.screenshot(drawn));  // drawn straight from the tree
    EXPECT_EQ(renderer->get_stats().items_drawn, items);
    const std::string a = read_file(lazy), b = read_file(drawn);
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the screenshot differs from the frame drawn directly";
}

}  // namespace
}  // namespace game
