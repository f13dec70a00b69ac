// Each integration screen opened from the mini-game menu and closed by its return button a
// thousand times in a row: every close leaves the tree with the node count it had before the
// first open, so a screen leaves nothing behind (a player, a row, a timer) however often a
// child comes back to it.
#include <gtest/gtest.h>

#include "screen_cycle.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::IntegrationScreen;
using testing::ScreenCycler;

constexpr int CYCLES = 1000;

class ScreenCyclesTest : public ::testing::TestWithParam<IntegrationScreen> {};

TEST_P(ScreenCyclesTest, EveryCloseGivesBackTheNodeCountOfTheWorldBeforeTheFirstOpen) {
    const IntegrationScreen& screen = GetParam();
    GameTestEnv env;
    ScreenCycler cycler(env);
    ASSERT_TRUE(cycler.ready());
    for (int i = 0; i < CYCLES; ++i) ASSERT_EQ(cycler.cycle(screen), "") << "cycle " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCyclesTest, ::testing::ValuesIn(testing::integration_screens()),
                         [](const ::testing::TestParamInfo<IntegrationScreen>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace game
