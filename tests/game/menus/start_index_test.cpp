// The main menu: its ambience, the credits panel toggled by taps (with a tap sound each time),
// and the five layout calls, checked against the layout toolkit's worked examples and, on the
// real scene, for centring and stacking on a phone and a tablet.
#include <gtest/gtest.h>

#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "../support/named_sizes.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "menu_test_env.hpp"
#include "menus/characters_selection.hpp"
#include "menus/popup_modal.hpp"
#include "menus/start_index.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::MENU_SCENE;
using testing::MenuEnv;

// Tap players on `modal` (one-shot players of the tap sound).
int tap_players(const Popup_Modal& modal) {
    int n = 0;
    for (eg::Node* child : modal.get_children()) {
        auto* p = dynamic_cast<eg::AudioStreamPlayer*>(child);
        // The order of the conditions matters: a child that is no player, or a player without a
        // stream, is dropped before its path is read. The bus is part of the match, so a tap sound
        // played on another bus is not counted.
        if (p && p->get_stream() && p->get_stream()->get_path() == Popup_Modal::TAP && p->get_bus() == "SFX") ++n;
    }
    return n;
}

class MenuTest : public ::testing::Test {
protected:
    // googletest builds the fixture anew for each test, so no panel state carries over. `start`
    // and `modal` only borrow nodes that the scene tree inside `menu` owns.
    MenuEnv menu;
    Start_Index* start = nullptr;
    Popup_Modal* modal = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // `start` and `modal` without checking them for null.
        start = dynamic_cast<Start_Index*>(menu.open(MENU_SCENE));
        ASSERT_NE(start, nullptr);
        modal = start->get_popup_credits_modal();
        ASSERT_NE(modal, nullptr);
        menu.frames(1);  // containers arrange their children at the end of the first frame
    }
    // No frame is stepped here. The tests read the panel's visibility right after the tap, so the
    // toggle has to happen within the press itself.
    void tap_credits() { menu.env().tap_control(*start->get_credits_button()); }
};

TEST_F(MenuTest, TheAmbienceLoopsOnBootAsAChildOfTheMenu) {
    eg::AudioStreamPlayer* ambience = start->get_ambience_player();
    ASSERT_NE(ambience, nullptr);
    EXPECT_EQ(ambience->get_parent(), start);
    EXPECT_EQ(ambience->get_bus(), "Boot");
    EXPECT_EQ(ambience->get_stream()->get_path(), Start_Index::AMBIENCE);
    EXPECT_TRUE(ambience->get_stream()->has_loop());
    menu.seconds(30.0);  // longer than the sound: a loop never ends
    // The same pointer shows that the one player is still looping, not that a new one was started
    // in its place.
    EXPECT_EQ(start->get_ambience_player(), ambience);
    EXPECT_TRUE(ambience->is_playing());
}

TEST_F(MenuTest, EachTapOfTheCreditsButtonTogglesThePanelWithATap) {
    EXPECT_FALSE(modal->is_visible());
    tap_credits();
    EXPECT_TRUE(modal->is_visible());
    // The panel's state is held twice, as visibility and as this flag, so both are checked after
    // each tap.
    EXPECT_TRUE(modal->popup_bool_state);
    EXPECT_EQ(tap_players(*modal), 1);
    tap_credits();
    EXPECT_FALSE(modal->is_visible());
    EXPECT_FALSE(modal->popup_bool_state);
    EXPECT_EQ(tap_players(*modal), 2);  // two taps, overlapping
    menu.seconds(2.0);
    EXPECT_EQ(tap_players(*modal), 0);  // each player goes when its sound ends
}

TEST_F(MenuTest, TheCloseButtonClosesAndTheCreditsButtonOpensAgain) {
    tap_credits();
    // The panel has just been shown; a frame lets its containers place the close button before it
    // is tapped.
    menu.frames(1);
    ASSERT_TRUE(modal->is_visible());
    menu.env().tap_control(*modal->get_close_button());
    EXPECT_FALSE(modal->is_visible());
    EXPECT_FALSE(modal->popup_bool_state);
    // This tap proves that closing reset the state as well: with the flag left at true, a toggle
    // would try to close the hidden panel and nothing would open.
    tap_credits();
    EXPECT_TRUE(modal->is_visible());
}

TEST_F(MenuTest, TheOpenPanelTakesTheTapsMeantForTheCharactersBeneath) {
    tap_credits();
    menu.frames(1);
    eg::Node* fire = start->find_child("fire_button");
    ASSERT_NE(fire, nullptr);
    LogLines log;
    menu.env().tap_control(*fire);
    // A press on a character changes the scene only at the end of the frame, so the frame must
    // pass before the unchanged scene proves anything.
    menu.frames(1);
    EXPECT_EQ(menu.current(), start);
    EXPECT_FALSE(log.contains("Invalid button name"));
}

TEST(MenuLayout, TheToolkitExamplesThroughTheMenusCalls) {
    MenuEnv menu({320, 568});
    auto* start = dynamic_cast<Start_Index*>(menu.open_fixture("start_index_layout.scene"));
    ASSERT_NE(start, nullptr);
    // Compares each axis within 0.01, because values such as 50 / 0.58 are not exact in floats.
    auto near = [](eg::Vector2 a, eg::Vector2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };

    eg::Control* logo = start->get_part(Start_Index::LOGO);
    EXPECT_FLOAT_EQ(logo->get_scale().x, 0.72f);
    EXPECT_TRUE(near(logo->get_size(), {144, 72})) << logo->get_size().x << "," << logo->get_size().y;
    // The scaled width is 144 x 0.72 = 103.68, which centred on 320 leaves (320 - 103.68) / 2 =
    // 108.16 on the left.
    EXPECT_TRUE(near(logo->get_position(), {108.16f, 28.4f}));
    EXPECT_NEAR(logo->get_global_rect().size.x, 103.68f, 0.01f);

    eg::Control* banner = start->get_part(Start_Index::BANNER);
    EXPECT_FLOAT_EQ(banner->get_scale().x, 0.58f);
    // The width is divided by the scale beforehand, so that the banner is drawn 0.8 x 320 = 256
    // wide whatever its scale. Centred, that leaves 32 on each side.
    EXPECT_NEAR(banner->get_size().x, 256.0f / 0.58f, 0.01f);
    EXPECT_NEAR(banner->get_global_rect().size.x, 256.0f, 0.01f);
    // The banner's top is the logo's y plus its unscaled height, 28.4 + 72 = 100.4. With the drawn
    // height of 72 x 0.72 = 51.84 it would be 80.24.
    EXPECT_TRUE(near(banner->get_position(), {32.0f, 100.4f}));

    eg::Control* selection = start->get_part(Start_Index::SELECTION);
    EXPECT_FLOAT_EQ(selection->get_scale().x, 1.6f);
    EXPECT_TRUE(near(selection->get_size(), {160, 160}));
    // The y comes to 100.4 + 86.21 + 28.4, about 215.01. The width of 160 x 1.6 = 256 gives the
    // same left edge as the banner's, 32.
    EXPECT_TRUE(near(selection->get_position(), {32.0f, 100.4f + 50.0f / 0.58f + 28.4f}));

    eg::Control* info = start->get_part(Start_Index::INFO);
    EXPECT_FLOAT_EQ(info->get_scale().x, 2.24f);
    EXPECT_NEAR(info->get_position().y, 465.0f, 0.01f);  // 0.93 of the footer's y
    EXPECT_TRUE(near(info->get_size(), {224.0f, 100.96f}));

    // The panel: as wide as the screen, from the banner's top, b - (H - b) / 2 high.
    Popup_Modal* modal = start->get_popup_credits_modal();
    // Here H is 568 and b is 465, the y of the information picture, so the height is 465 - 103 / 2
    // = 413.5.
    EXPECT_TRUE(near(modal->get_size(), {320.0f, 413.5f}));
    EXPECT_TRUE(near(modal->get_position(), {0.0f, 100.4f}));
    EXPECT_FALSE(modal->is_visible());  // hidden at entry although the scene shows it
    EXPECT_FALSE(modal->popup_bool_state);
}

class MenuLayoutOnScreens : public ::testing::TestWithParam<eg::Vector2i> {};

TEST_P(MenuLayoutOnScreens, PartsStayCentredAndStackBelowEachOther) {
    MenuEnv menu(GetParam());
    auto* start = dynamic_cast<Start_Index*>(menu.open(MENU_SCENE));
    ASSERT_NE(start, nullptr);
    const float cx = GetParam().x * 0.5f;
    for (const char* name : {Start_Index::LOGO, Start_Index::BANNER, Start_Index::SELECTION, Start_Index::INFO}) {
        SCOPED_TRACE(name);
        // The global rect includes the scale, so the centre is that of the part as drawn.
        const eg::Rect2 r = start->get_part(name)->get_global_rect();
        EXPECT_NEAR(r.position.x + r.size.x * 0.5f, cx, 1.0f);
    }
    eg::Control* logo = start->get_part(Start_Index::LOGO);
    eg::Control* banner = start->get_part(Start_Index::BANNER);
    eg::Control* selection = start->get_part(Start_Index::SELECTION);
    // Stacking uses local positions and unscaled sizes. A part drawn smaller than its size
    // therefore leaves a gap below it, and comparing global rects here would fail.
    EXPECT_FLOAT_EQ(banner->get_position().y, logo->get_position().y + logo->get_size().y);
    EXPECT_FLOAT_EQ(selection->get_position().y, banner->get_position().y + banner->get_size().y);
    const eg::Rect2 modal = start->get_popup_credits_modal()->get_global_rect();
    EXPECT_FLOAT_EQ(modal.size.x, static_cast<float>(GetParam().x));
    EXPECT_FLOAT_EQ(modal.position.y, banner->get_position().y);
}

TEST(MenuOnEveryScreen, TheParentsButtonIsNoBiggerThanTheCharactersAndTheLogoReadsClearOfIt) {
    for (const testing::NamedSize& named : testing::named_sizes()) {
        SCOPED_TRACE(named.name);
        MenuEnv menu(named.size);
        auto* start = dynamic_cast<Start_Index*>(menu.open(MENU_SCENE));
        ASSERT_NE(start, nullptr);
        menu.frames(1);
        const eg::Vector2 view(static_cast<float>(named.size.x), static_cast<float>(named.size.y));
        const eg::Rect2 credits = start->get_credits_button()->get_global_rect();
        auto* selection = dynamic_cast<Characters_Selection*>(start->get_part(Start_Index::SELECTION));
        ASSERT_NE(selection, nullptr);
        // Starts above any real width, so the loop can lower it to the narrowest character button.
        // If it is still 1e9 afterwards, no button was found, and the size comparison would have
        // passed without testing anything.
        float character = 1e9f;
        for (const auto& b : selection->find_texture_buttons(*selection))
            if (const eg::TextureButton* button = b.get()) character = std::min(character, button->get_global_rect().size.x);
        ASSERT_LT(character, 1e9f);
        EXPECT_GE(credits.size.x, 44.0f);
        // The upper bound holds only where the characters are at least 44 wide. With characters of
        // 40, the parent's button would have to be at least 44 and at most 40.5 at once, so the
        // finger size wins.
        if (character >= 44.0f) {
            EXPECT_LE(credits.size.x, character + 0.5f) << "characters " << character;
        }
        // The logo: a readable share of the width, on the centre line; where it had to grow
        // (the smallest screen), clear of the parent's button and above the banner.
        const eg::Rect2 logo = start->get_part(Start_Index::LOGO)->get_global_rect();
        // On a view 375 wide this asks for a logo at least 105 wide.
        EXPECT_GE(logo.size.x, 0.28f * view.x);
        EXPECT_NEAR(logo.position.x + logo.size.x * 0.5f, view.x * 0.5f, 1.0f);
        if (named.size == GameMaster::view_nokia_8110) {
            // The logo's right edge must end before the button's left edge, with half a pixel
            // allowed for rounding.
            EXPECT_LE(logo.end().x, credits.position.x + 0.5f);
            EXPECT_LE(logo.end().y, start->get_part(Start_Index::BANNER)->get_global_rect().position.y + 0.5f);
        }
        // The information picture on the centre line.
        const eg::Rect2 info = start->get_part(Start_Index::INFO)->get_global_rect();
        EXPECT_NEAR(info.position.x + info.size.x * 0.5f, view.x * 0.5f, 0.5f);
    }
}

TEST(MenuOnEveryScreen, TheCreditsAreACentredColumnWithTheirCloseButtonInThePanelsCorner) {
    // This is a copy of the shared sizes, so the landscape screens added below stay in this test.
    // They are wider than high, which makes the height limit the text size.
    std::vector<testing::NamedSize> sizes = testing::named_sizes();
    sizes.push_back({"landscape tablet", {1080, 810}});
    sizes.push_back({"landscape laptop", {1366, 768}});
    for (const testing::NamedSize& named : sizes) {
        SCOPED_TRACE(named.name);
        MenuEnv menu(named.size);
        auto* start = dynamic_cast<Start_Index*>(menu.open(MENU_SCENE));
        ASSERT_NE(start, nullptr);
        menu.frames(1);
        menu.env().tap_control(*start->get_credits_button());
        menu.frames(1);
        Popup_Modal* modal = start->get_popup_credits_modal();
        ASSERT_TRUE(modal->is_visible());
        const eg::Vector2 view(static_cast<float>(named.size.x), static_cast<float>(named.size.y));
        const eg::Rect2 panel = modal->get_global_rect();
        // The close button: whole on the screen, big enough for a finger, at the panel's
        // top-right corner (within the panel's margins), wherever the text's column is.
        const eg::Rect2 close = modal->get_close_button()->get_global_rect();
        // The smaller side is tested, so a wide but flat button does not pass.
        EXPECT_GE(std::min(close.size.x, close.size.y), 44.0f);
        EXPECT_GE(close.position.x, 0.0f);
        EXPECT_GE(close.position.y, 0.0f);
        EXPECT_LE(close.end().x, view.x);
        EXPECT_LE(close.end().y, view.y);
        EXPECT_GE(close.position.y, panel.position.y);
        EXPECT_LE(panel.end().x - close.end().x, 20.0f);
        // Together with the check that the button does not start above the panel, this keeps the
        // gap at the top between 0 and 20.
        EXPECT_LE(close.position.y - panel.position.y, 20.0f);
        // The text: a centred column of readable lines, below the button.
        auto* scroll = modal->get_node_as<eg::Control>("credits_margin/credits_box/credits_scroll");
        ASSERT_NE(scroll, nullptr);
        const eg::Rect2 text = scroll->get_global_rect();
        EXPECT_NEAR(text.position.x + text.size.x * 0.5f, panel.position.x + panel.size.x * 0.5f, 1.0f);
        // The text follows the smaller of the width and 0.6 of the height. A 375 x 812 screen
        // gives min(375, 487.2) = 375, and a 1080 x 810 one gives min(1080, 486) = 486. The share
        // is taken of that value, and the smallest text size is the floor.
        const float body = std::max(Popup_Modal::CREDITS_TEXT_SMALLEST, Popup_Modal::CREDITS_TEXT_SHARE * std::min(view.x, view.y * 0.6f));
        // The column's limit grows with the text size, so lines stay readable on wide screens
        // instead of filling the panel.
        EXPECT_LE(text.size.x, Popup_Modal::CREDITS_COLUMN_EMS * body + 1.0f);
        // The text starts under the button's lower edge, so even a column as wide as the panel
        // cannot run beneath the button.
        EXPECT_GE(text.position.y, close.end().y - 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, MenuLayoutOnScreens, ::testing::Values(eg::Vector2i{375, 812}, eg::Vector2i{810, 1080}));

}  // namespace
}  // namespace game
