// A DA Rode game played through the screen: the fall and its speeds, the line, the order of a
// press and a hit, the queue's rotation, the answer row, the hearts and the badge.
#include <optional>
#include <set>

#include "../support/named_sizes.hpp"
#include "da_rode_fixture.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {
namespace {

using testing::DaRodeTest;
using testing::LogLines;

// Plays the mini-game as a child would, by taps on a headless screen and frames of 1/60 s. open()
// must come first, as it sets the fixture's pointers to the screen and its parts, and play() must
// follow before there are sums, answers or hearts. A tap acts at once, while falling and the test
// against the line wait for env->frame(), so the order of taps and frames decides what a test
// sees. To get a hit without waiting for a fall, tests put the active block at the line and step
// one frame. The last suite repeats the layout checks on each named screen size.
constexpr double FRAME = 1.0 / 60.0;

TEST_F(DaRodeTest, OpensOverThePausedWorldOnceAndReturnGivesItBack) {
    open();
    EXPECT_EQ(screen->get_parent()->get_name(), "Agent_UI");
    EXPECT_TRUE(env->tree().is_paused());
    EXPECT_TRUE(screen->get_camera()->is_current());
    // Found by searching the whole log, as the ambience needn't be the newest voice; stream, bus
    // and volume must match in one and the same record.
    bool ambience = false;
    for (const auto& v : env->audio().get_voice_log())
        ambience |= v.stream_path == DA_Rode::AMBIENCE && v.bus == "Boot" && v.volume_db == -15.0;
    EXPECT_TRUE(ambience);
    // The menu entry once more while the screen is open: it must not stack a second screen, which
    // the count below would show.
    menu()->on_ez_pressed();
    int screens = 0;
    for (eg::Node* c : agent->get_node("Agent_UI")->get_children()) screens += c->get_name() == "DA_Rode";
    EXPECT_EQ(screens, 1);
    // Idle: Play and the badge; no line, row or queue, no hearts.
    EXPECT_TRUE(screen->get_play_button()->is_visible_in_tree());
    EXPECT_FALSE(answers()->is_visible_in_tree());
    EXPECT_EQ(hearts()->get_box()->get_child_count(), 0);

    // Taken as a baseline, so that the check after the return counts this one tap whatever was
    // played before.
    const int taps = voices_of(DA_Rode::TAP_SOUND);
    env->tap_control(*screen->get_return_button());
    // The pause and the camera are given back within the tap itself; the screen node goes with the
    // next frame, which is why that is stepped before the search for it.
    EXPECT_FALSE(env->tree().is_paused());
    EXPECT_TRUE(agent->get_camera()->is_current());
    env->frame();
    EXPECT_EQ(world->find_child("DA_Rode"), nullptr);
    EXPECT_EQ(voices_of(DA_Rode::TAP_SOUND), taps + 1);
    // The tap of the return button is the newest voice even though the screen that it belonged to
    // is gone.
    EXPECT_EQ(env->audio().get_voice_log().back().bus, "SFX");
}

TEST_F(DaRodeTest, TheFirstSumFallsAt32PixelsASecondAndFourFasterPerRightAnswer) {
    open();
    play();
    ASSERT_TRUE(game->game_start);
    Equation_Block* block = queue()->get_active_equation();
    float before = block->get_position().y;
    env->frame();
    // One frame's fall at a score of 0 is 32 / 60, about 0.533 pixels; the tolerance absorbs float
    // rounding of the position.
    EXPECT_NEAR(block->get_position().y - before, 32.0 * FRAME, 1e-3);
    // Five presses without a frame between them: each right answer rotates the queue at once, so
    // the next press already meets a new sum.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(press(true)) << "some button always shows the answer";
    EXPECT_EQ(score_text(), "5");
    // Fetched again, because the block held so far was answered and has left the queue. As no
    // frame has run since the last press, the new one stands exactly at its start.
    block = queue()->get_active_equation();
    EXPECT_FLOAT_EQ(block->get_position().y, start_y(*block));
    before = block->get_position().y;
    env->frame();
    // Five right answers at 4 pixels a second each give 32 + 20 = 52, so a frame now moves the
    // block by about 0.867 pixels.
    EXPECT_NEAR(block->get_position().y - before, 52.0 * FRAME, 1e-3);
}

TEST_F(DaRodeTest, TheLineLiesAboveTheAnswerRowAndABlockThatReachesItCostsALife) {
    open();
    play();
    const float row_y = answers()->get_position().y;
    const eg::Control* line = game->get_collision_line_texture();
    EXPECT_FLOAT_EQ(line->get_position().y, row_y * 0.93f);
    Equation_Block* block = queue()->get_active_equation();
    const float half = block->get_texture_size().y * block->get_sprite_scale() / 2.0f;
    // A block's position is its centre, so the limit lies half a block above the drawn line and is
    // reached when the lower edge touches it. With the row at 700 and a block 100 high, the line
    // is at 651 and the limit at 601.
    EXPECT_FLOAT_EQ(game->collision_line, row_y * 0.93f - half);
    // A right answer one frame before the line scores and costs nothing.
    block->set_position(eg::Vector2(block->get_position().x, game->collision_line - 0.1f));
    // The block is 0.1 pixels short of the limit, less than one frame's fall, so without this
    // press the following frame would cost a life.
    ASSERT_TRUE(press(true));
    env->frame();
    EXPECT_EQ(score_text(), "1");
    EXPECT_EQ(hearts()->live_hearts, 3);
    // Left alone, the next block reaches the line: rotated, a life gone, the score kept.
    Equation_Block* falling = queue()->get_active_equation();
    falling->set_position(eg::Vector2(falling->get_position().x, game->collision_line - 0.1f));
    // At a score of 1 a frame moves the block by 36 / 60 = 0.6 pixels, which carries it over the
    // remaining 0.1.
    env->frame();
    EXPECT_EQ(hearts()->live_hearts, 2);
    EXPECT_NE(queue()->get_active_equation(), falling);
    EXPECT_EQ(score_text(), "1");
}

TEST_F(DaRodeTest, AWrongAnswerOnTheLastLifeEndsTheGameAtOnceAndSavesTheScoreReached) {
    open();
    play();
    ASSERT_TRUE(press(true));
    ASSERT_TRUE(press(true));
    while (hearts()->live_hearts > 1) ASSERT_TRUE(press(false) || (env->frame(), true));
    // Kept to show that a wrong answer, unlike a hit, doesn't rotate the queue, not even when it
    // ends the game.
    Equation_Block* stays = queue()->get_active_equation();
    // With the right answer on every button there is nothing wrong to tap, and the case can't be
    // shown; the test then skips and doesn't fail.
    if (!press(false)) GTEST_SKIP() << "every button shows the answer";
    // No frame has run since the tap: the end of the game, the results panel and the return of the
    // Play button all happen inside the press.
    EXPECT_FALSE(game->game_start);
    EXPECT_EQ(queue()->get_active_equation(), stays) << "a wrong answer leaves the sum where it is";
    EXPECT_TRUE(screen->get_game_modal()->is_visible());
    EXPECT_TRUE(screen->get_play_button()->is_visible());
    EXPECT_FALSE(answers()->is_visible_in_tree());
    // The table fills over the next frames, so its rows are read after them.
    env->frames(3);
    ASSERT_EQ(shown_rows().size(), 1u);
    EXPECT_EQ(shown_rows()[0][0], "1");
    // The two right answers from the start; the wrong ones cost lives and no points.
    EXPECT_EQ(shown_rows()[0][1], "2");
    // Nothing falls between games, and presses find no row to press.
    const float y = stays->get_position().y;
    // Half a second, in which a running game would drop the block by at least 16 pixels, even at
    // its slowest 32 a second.
    env->frames(30);
    EXPECT_EQ(stays->get_position().y, y);
}

TEST_F(DaRodeTest, AHitOnTheLastLifeRotatesCostsTheLifeAndEndsTheGame) {
    open();
    play();
    // One point, so that the check at the end can tell a kept score from one set back to 0.
    ASSERT_TRUE(press(true));
    for (int lives = 3; lives > 0; --lives) {
        // Fetched in each round because a hit rotates the queue: the block of the round before is
        // no longer the active one.
        Equation_Block* block = queue()->get_active_equation();
        block->set_position(eg::Vector2(block->get_position().x, game->collision_line));
        env->frame();
    }
    EXPECT_EQ(hearts()->live_hearts, 0);
    EXPECT_FALSE(game->game_start);
    EXPECT_EQ(score_text(), "1");
    // The last hit rotates too, so the block now active stands untouched at its starting height,
    // where a wrong answer would have left the old one in place.
    EXPECT_FLOAT_EQ(queue()->get_active_equation()->get_position().y, start_y(*queue()->get_active_equation()));
    // Three empty hearts stay until the next start, which shows exactly three full ones.
    ASSERT_EQ(hearts()->heart_children.size(), 3u);
    // rfind with position 0 tests for a prefix, so whatever follows "empty_heart" in a node's name
    // makes no difference.
    for (const auto& h : hearts()->heart_children) EXPECT_EQ(h->get_name().rfind("empty_heart", 0), 0u);
    play();
    env->frame();
    // Exactly three in the box means that the empty hearts of the last game were removed and not
    // merely joined by new ones.
    ASSERT_EQ(hearts()->get_box()->get_child_count(), 3);
    for (eg::Node* h : hearts()->get_box()->get_children()) EXPECT_EQ(h->get_name().rfind("full_heart", 0), 0u);
    EXPECT_EQ(score_text(), "0");
}

TEST_F(DaRodeTest, APressAndAHitInOneFrameMeetInThatOrder) {
    open();
    play();
    Equation_Block* block = queue()->get_active_equation();
    // 5 pixels past the limit, so the next frame would surely count a hit. The press takes this
    // block away first, and the line test then meets its successor at the top: a point is won and
    // no life lost.
    block->set_position(eg::Vector2(block->get_position().x, game->collision_line + 5.0f));
    ASSERT_TRUE(press(true));  // handled before the frame's line test
    env->frame();
    EXPECT_EQ(hearts()->live_hearts, 3);
    EXPECT_EQ(score_text(), "1");
}

TEST_F(DaRodeTest, RotationMovesTheFormerNextToTheTopCentreAndTheNewBlockLast) {
    open();
    play();
    std::vector<Equation_Block*> before;
    // Raw pointers for comparing places before and after. The first block goes when it is
    // answered, so before[0] must not be used after the press; the other two stay in the queue.
    for (const auto& h : queue()->equation_children) before.push_back(h.get());
    ASSERT_EQ(before.size(), 3u);
    const eg::Vector2 start = screen->next_position_vector;
    // The place of the first waiting block is scaled from the start vector, and the second stands
    // at 1.48 times its height. A start of (100, 40) gives (107.5, 70) and, for the second, a y of
    // 103.6.
    const eg::Vector2 anchor(start.x * 1.075f, start.y * 1.75f);
    EXPECT_EQ(before[1]->get_position(), anchor);
    EXPECT_EQ(before[2]->get_position(), eg::Vector2(anchor.x, anchor.y * 1.48f));
    ASSERT_TRUE(press(true));
    // One left and one was added: the queue keeps its length of three through a rotation.
    ASSERT_EQ(queue()->equation_children.size(), 3u);
    EXPECT_EQ(queue()->get_child_count(), 3) << "the answered block left at once";
    EXPECT_EQ(queue()->equation_children[0].get(), before[1]);
    EXPECT_EQ(before[1]->get_position(), eg::Vector2(env->master().viewport_center.x, start_y(*before[1])));
    EXPECT_EQ(before[1]->equation_state, Equation_Block::ACTIVE);
    EXPECT_EQ(queue()->equation_children[1].get(), before[2]);
    // The second waiting block moves up to exactly the place that the first one held.
    EXPECT_EQ(before[2]->get_position(), anchor);
    Equation_Block* fresh = queue()->equation_children[2].get();
    // The newest block is last among the child nodes as well as in the array, so the two orders
    // agree.
    EXPECT_EQ(queue()->get_child(-1), fresh);
    EXPECT_EQ(fresh->equation_state, Equation_Block::FOLLOWING);
    // Building the queue again frees the three blocks first.
    queue()->init_dynamic_equation_blocks(start);
    // Read without a frame in between: had the old blocks been left for the end of the frame,
    // there would be six children here.
    EXPECT_EQ(queue()->get_child_count(), 3);
    EXPECT_EQ(queue()->equation_children.size(), 3u);
}

TEST_F(DaRodeTest, SumsStayWithinTheirRangesAndReadAsTheChildSeesThem) {
    open();
    play();
    std::set<std::string> operators;
    for (int i = 0; i < 300; ++i) {
        // Rotates without a press or a frame, so 300 new sums come quickly and the game doesn't
        // end meanwhile.
        queue()->cycle_dynamic_equation_blocks(screen->next_position_vector);
        // The newest block sits at the back; reading it after each rotation checks each new sum
        // once.
        Equation_Block* b = queue()->equation_children.back().get();
        EXPECT_GE(b->answer, 0);
        EXPECT_LE(b->answer, 18);
        // The answer is worked out again from both operands and the sign, so a stored answer that
        // doesn't fit the text on the block is caught. Any sign other than "+" is taken as a
        // minus.
        EXPECT_EQ(b->answer, b->operator_sign == "+" ? b->left_expression + b->right_expression
                                                     : b->left_expression - b->right_expression);
        EXPECT_EQ(b->get_label()->get_text(),
                  std::to_string(b->left_expression) + " " + b->operator_sign + " " + std::to_string(b->right_expression));
        operators.insert(b->operator_sign);
    }
    // A set keeps each sign once, so two entries mean that more than one kind was drawn.
    EXPECT_EQ(operators.size(), 2u) << "additions and subtractions both come";
}

TEST_F(DaRodeTest, AnAnswerOfZeroIsShownAndEveryZeroButtonIsRight) {
    open();
    play();
    int right = 0, presses = 0;
    // The result is read inside the handler because it holds only while the signal is sent: both
    // flags are false again after the press, as checked below.
    answers()->chosen_answer.connect([&] { ++presses; right += answers()->answer_is_correct; }, nullptr);
    const size_t count = answers()->texture_button_array.size();
    for (size_t i = 0; i < count; ++i) {
        // Renewed for each button, because the loop has overwritten the labels. Zero must be
        // treated as a real answer and not as a missing one.
        answers()->init_potential_answers(0);
        int zeros = 0;
        for (const auto& h : answers()->label_array) zeros += h->get_text() == "0";
        EXPECT_GE(zeros, 1);
        // Every button showing the answer counts, not only the one it was put on.
        for (const auto& h : answers()->label_array) h->set_text("0");
        // Calls the handler with the button directly, so each index gets its turn wherever the
        // answer was dealt.
        answers()->user_chosen_answer(answers()->texture_button_array[i].get());
    }
    EXPECT_EQ(presses, static_cast<int>(count));
    // Each press counted as right, including those on buttons that first showed another number.
    EXPECT_EQ(right, presses);
    EXPECT_FALSE(answers()->user_selected);
    EXPECT_FALSE(answers()->answer_is_correct);
    // Called again on a full array: it must rebuild the list and not append, or each label would
    // be in it twice.
    answers()->get_label_array();
    EXPECT_EQ(answers()->label_array.size(), count) << "each label once, however often relabelled";
}

TEST_F(DaRodeTest, TwoTapsInOneFrameAreTwoPresses) {
    open();
    play();
    int presses = 0;
    answers()->chosen_answer.connect([&] { ++presses; }, nullptr);
    auto right = buttons_showing(true);
    ASSERT_FALSE(right.empty());
    env->tap_control(*right.front());
    // The first tap dealt new answers, so the right button has to be looked up again; the old one
    // may now show a wrong number.
    right = buttons_showing(true);
    ASSERT_FALSE(right.empty());
    env->tap_control(*right.front());
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(score_text(), "2");
    // Every press answers with a tap.
    EXPECT_GE(voices_of(DA_Rode::TAP_SOUND), 3);
}

TEST_F(DaRodeTest, TwoLossesInOneHeartbeatGiveOneSoundAndAFourthLossNothing) {
    open();
    play();
    hearts()->lose_heart_state();
    // Comes while the first heartbeat still sounds: the sound isn't started again, but the life is
    // lost all the same, so 3 goes down to 1.
    hearts()->lose_heart_state();
    EXPECT_EQ(voices_of(Heart_Chances::HEART_SOUND), 1);
    EXPECT_EQ(hearts()->live_hearts, 1);
    ASSERT_EQ(hearts()->heart_children.size(), 3u);
    // Hearts break from the back of the array: after two losses the first one is still full.
    EXPECT_EQ(hearts()->heart_children[0]->get_name().rfind("full_heart", 0), 0u);
    // 300 frames are 5 seconds, well past the end of the heartbeat. Until then audio_playing stays
    // set and would mute the next loss.
    env->frames(60 * 5);  // the heartbeat ends, its player goes
    EXPECT_FALSE(hearts()->audio_playing);
    hearts()->lose_heart_state();
    EXPECT_EQ(voices_of(Heart_Chances::HEART_SOUND), 2);
    // With no lives left the call changes nothing: no sound, no count below 0 and no further heart
    // in the box.
    hearts()->lose_heart_state();
    EXPECT_EQ(voices_of(Heart_Chances::HEART_SOUND), 2);
    EXPECT_EQ(hearts()->live_hearts, 0);
    EXPECT_EQ(hearts()->get_box()->get_child_count(), 3);
}

TEST_F(DaRodeTest, TheBadgeFontStepsDownAtHundredsAndNeverGrowsBack) {
    open();
    eg::Label* value = game->get_score_sprite()->get_value();
    const int start = value->get_theme_font_size("font_size");
    EXPECT_EQ(start, 36);
    struct Step { int64_t score; int64_t size; };
    // The size changes at 100, 1000 and 10000, and the value on either side of each step is tried.
    // The closing 5 shows that a small score doesn't bring a larger font back: it stays at 17.
    for (const Step& s : {Step{99, 36}, Step{100, 30}, Step{999, 30}, Step{1000, 20}, Step{9999, 20}, Step{10000, 17}, Step{5, 17}}) {
        game->adjust_font(s.score);
        EXPECT_EQ(game->font_size, s.size) << s.score;
        EXPECT_EQ(value->get_theme_font_size("font_size"), s.size) << s.score;
    }
    // A game past 99 points: the next one shows "0" at 30.
    game->font_size = 36;
    // The steps above left 17 in two places, the game's field and the label's override. Both go
    // back to 36, or the part below would begin with a font that can't grow.
    value->set_font_size_override(36);
    play();
    // The game adds to the number shown on the badge, so writing 99 there brings the score to 100
    // with a single press.
    value->set_text("99");
    ASSERT_TRUE(press(true));
    EXPECT_EQ(score_text(), "100");
    lose_all_lives();
    play();
    EXPECT_EQ(score_text(), "0");
    // The score starts again at 0, but the smaller font from 100 points stays for the following
    // game.
    EXPECT_EQ(value->get_theme_font_size("font_size"), 30);
}

TEST_F(DaRodeTest, PlayIsIgnoredWhileAGameRunsAndALevelWithoutARowWarns) {
    open();
    play();
    Equation_Block* active = queue()->get_active_equation();
    // Starts a game directly, without the Play button. While one is running it must leave the
    // queue alone, so the active block is still the same.
    game->init_da_rode();
    EXPECT_EQ(queue()->get_active_equation(), active);
    LogLines log;
    game->adjust_game_state(9);
    EXPECT_TRUE(log.contains("Difficulty not found in speed_challenge for speed adjustment."));
    // The unknown level 9 is logged and changes nothing: the rate stays at the 30 it had.
    EXPECT_EQ(game->root_rate, 30);
    game->adjust_game_state(DA_Rode_Game_Logic::RELENTLESS);
    // A level that does have a row replaces the rate, here 30 by 70, even in the middle of a game.
    EXPECT_EQ(game->root_rate, 70);
    EXPECT_EQ(game->collision_line, 320.0f);
}

TEST_F(DaRodeTest, AnEmptyQueueAnswersZeroWithAWarning) {
    open();
    LogLines log;
    // The screen is open but Play wasn't tapped, so no block exists yet and callers must be ready
    // for null.
    EXPECT_EQ(queue()->get_active_equation(), nullptr);
    // 0 is also a valid answer to a sum, so the number alone can't tell an empty queue; the
    // warning does.
    EXPECT_EQ(queue()->get_active_equation_answer(), 0);
    EXPECT_TRUE(log.contains("no active answer in manager: "));
}

TEST_F(DaRodeTest, OpenedAndClosedAHundredTimesNothingStaysBehind) {
    open();
    play();
    env->tap_control(*screen->get_return_button());
    env->frames(60);  // the tap ends
    // Counted after one complete visit, so that anything which the first visit leaves for good
    // belongs to the baseline and isn't taken for growth.
    const int children = agent->get_node("Agent_UI")->get_child_count();
    const int64_t nodes = env->tree().get_node_count();
    for (int i = 0; i < 100; ++i) {
        // Each return frees the screen, so the fixture's pointers have to be fetched anew before
        // anything is tapped.
        reopen();
        // Half of the visits start a game, the other half close the screen idle: both ways out
        // must free everything.
        if (i % 2) play();
        env->tap_control(*screen->get_return_button());
        env->frames(2);
    }
    env->frames(60);  // the last taps end
    EXPECT_EQ(world->find_child("DA_Rode"), nullptr);
    EXPECT_EQ(agent->get_node("Agent_UI")->get_child_count(), children);
    // An upper bound, since nodes of the first visit may go later; a single node left behind per
    // visit would exceed it by 100.
    EXPECT_LE(env->tree().get_node_count(), nodes);
    EXPECT_FALSE(env->tree().is_paused());
}

TEST_F(DaRodeTest, TwoHundredGamesInOneVisitLeaveNoSoundOrNodeBehindAndTheLastTapPlays) {
    open();
    LogLines log;
    // Until every tap and heartbeat of a game has ended (the heartbeat lasts 2.6 s).
    auto settle = [&] { env->frames(170); };
    // The table gains a row a game; everything else comes back to what it was.
    auto subtree = [](eg::Node* node) {
        // Counts the node itself and everything below it, using a stack in place of recursion: a
        // node with two childless children gives 3.
        int64_t n = 0;
        std::vector<eg::Node*> stack{node};
        while (!stack.empty()) {
            eg::Node* at = stack.back();
            stack.pop_back();
            ++n;
            for (eg::Node* c : at->get_children()) stack.push_back(c);
        }
        return n;
    };
    // Takes the rows' container and its contents out of the total, because the table grows with
    // each game while the rest must not.
    auto nodes_but_rows = [&] { return env->tree().get_node_count() - subtree(table()->get_data_rows()); };
    int64_t nodes = 0;
    int playing = 0;
    for (int game_number = 0; game_number < 200; ++game_number) {
        // The baseline is taken after the first game has settled and not before it, since hearts
        // and blocks stay in the tree between games.
        if (game_number == 1) {  // the first game made the hearts and the queue
            nodes = nodes_but_rows();
            playing = env->audio().get_playing_count();  // the loops: ambience, garden
        }
        play();
        // The guard ends the loop if lives stop going down; the assertion after it then names the
        // game, where an open loop would hang.
        for (int guard = 0; guard < 50 && hearts()->live_hearts > 0; ++guard) {
            // A wrong press costs a life without a frame, so no frame is needed on this path.
            if (press(false)) continue;
            Equation_Block* block = queue()->get_active_equation();  // every button is right: a hit
            block->set_position(eg::Vector2(block->get_position().x, game->collision_line));
            env->frame();
        }
        ASSERT_FALSE(game->game_start) << "game " << game_number;
        settle();
        if (game_number == 0) continue;
        // Asserted and not merely expected: one leaked node would otherwise fail again in each of
        // the remaining games. The message names the first game that leaked.
        ASSERT_EQ(nodes_but_rows(), nodes) << "after game " << game_number;
        ASSERT_EQ(env->audio().get_playing_count(), playing) << "after game " << game_number;
    }
    EXPECT_FALSE(log.contains("Too many sounds at once"));
    // The last Play tap was heard to its end, while the world stood paused.
    const eg::VoiceRecord* last_play_tap = nullptr;
    for (const auto& v : env->audio().get_voice_log())
        if (v.stream_path == DA_Rode::TAP_SOUND && v.volume_db == 0.0) last_play_tap = &v;
    ASSERT_NE(last_play_tap, nullptr);
    EXPECT_TRUE(last_play_tap->finished);
    // A voice could count as finished without having been heard; mixed frames show that sound did
    // come out, although the tree is paused.
    EXPECT_GT(last_play_tap->frames_mixed, 0u);
    EXPECT_TRUE(env->tree().is_paused());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Every control a child presses is whole on the screen and a finger wide, and what a child
// reads is large and clear, on every named test screen.
class DaRodeScreenSizeTest : public testing::DaRodeTest, public ::testing::WithParamInterface<testing::NamedSize> {};

// Runs once for each named size and walks through a whole game: the idle screen first, then the
// falling sum, a broken heart and the results. The order matters, as answers and hearts need a
// running game and the rows a finished one.
TEST_P(DaRodeScreenSizeTest, ControlsAreWholeAndAFingerWideAndTheGameReadsClearly) {
    const eg::Vector2i view = GetParam().size;
    const float shorter = static_cast<float>(std::min(view.x, view.y));
    open(view);
    // Allows half a pixel on each side, because scaled layouts end on fractions. The label tells
    // which control failed, as the helper serves many of them.
    auto whole = [&](const eg::Rect2& r, const char* what) {
        EXPECT_GE(r.position.x, -0.5f) << what;
        EXPECT_GE(r.position.y, -0.5f) << what;
        EXPECT_LE(r.position.x + r.size.x, static_cast<float>(view.x) + 0.5f) << what;
        EXPECT_LE(r.position.y + r.size.y, static_cast<float>(view.y) + 0.5f) << what;
    };
    // The smaller side counts: a button of 200 by 30 would fail although it is wide enough.
    auto check = [&](const eg::Control& control, const char* what) {
        const eg::Rect2 r = control.get_global_rect();
        whole(r, what);
        EXPECT_GE(std::min(r.size.x, r.size.y), 44.0f) << what;
    };
    check(*screen->get_return_button(), "return");
    check(*screen->get_play_button(), "play");
    check(*screen->get_difficulty_button(), "difficulty");
    const eg::Rect2 panel = screen->get_game_modal()->get_global_rect();
    // The results panel must end above Play, or it would cover the button that starts the next
    // game.
    EXPECT_LE(panel.position.y + panel.size.y, screen->get_play_button()->get_global_rect().position.y + 0.5f);
    play();
    env->frame();
    for (const auto& button : answers()->texture_button_array) check(*button, "answer");
    // The line lies above the row and the falling sum starts above the line.
    EXPECT_LT(game->get_collision_line_texture()->get_global_rect().position.y, answers()->get_global_rect().position.y);
    Equation_Block* active = queue()->get_active_equation();
    EXPECT_LT(active->get_position().y, game->collision_line);

    // The active sum: whole, clear of the top band, as large as the answers' numbers, brighter
    // than the two waiting.
    const eg::Vector2 plate = active->get_texture_size() * active->get_sprite_scale();
    // A block's position is its centre, so half the drawn plate is taken off to get the corner
    // that a rectangle starts from.
    const eg::Rect2 sum(active->get_global_position() - plate * 0.5f, plate);
    whole(sum, "active sum");
    // Compares heights alone: the sum has to start below the other's lower edge even if the two
    // are far apart sideways, which is stricter than not overlapping.
    auto clear_of = [&](const eg::Rect2& other, const char* what) {
        EXPECT_GE(sum.position.y + 0.5f, other.position.y + other.size.y) << "the sum starts behind " << what;
    };
    clear_of(screen->get_return_button()->get_global_rect(), "the return button");
    clear_of(screen->get_logo_sprite()->get_node_as<eg::Control>("logo")->get_global_rect(), "the logo");
    const Score_Sprite* badge = game->get_score_sprite();
    const eg::Vector2 badge_size = badge->get_texture()->get_size() * badge->get_scale().x;
    clear_of(eg::Rect2(badge->get_global_position() - badge_size * 0.5f, badge_size), "the badge");
    // The label is scaled along with its block, so the size as seen is the font size times the
    // scale: 40 at a scale of 0.5 reads like 20.
    const float sum_font = static_cast<float>(active->get_label()->get_theme_font_size("font_size")) * active->get_sprite_scale();
    const float answer_font = static_cast<float>(answers()->label_array.front()->get_theme_font_size("font_size"));
    EXPECT_GE(sum_font + 0.5f, answer_font);
    for (const auto& waiting : queue()->equation_children)
        if (waiting.get() != active) {
            EXPECT_LT(waiting->get_modulate().a, 1.0f) << "a waiting sum is paler";
        }

    // Hearts a child can count from arm's length.
    const float least_heart = std::max(24.0f, 0.06f * shorter);
    std::optional<eg::Rect2> heart_row;
    for (eg::Node* heart : hearts()->get_box()->get_children()) {
        const eg::Rect2 r = dynamic_cast<eg::Control*>(heart)->get_global_rect();
        whole(r, "heart");
        EXPECT_GE(std::min(r.size.x, r.size.y) + 0.5f, least_heart) << "heart";
        // Grows into one rectangle around the hearts; it stays empty if there are none, which the
        // assertion below catches before it is used.
        heart_row = heart_row ? heart_row->merge(r) : r;
    }

    // The top right corner: the logo, the hearts and the word "next" as drawn, each with a
    // gap to the others.
    ASSERT_TRUE(heart_row);
    const eg::Rect2 logo = screen->get_logo_sprite()->get_node_as<eg::Control>("logo")->get_global_rect();
    const eg::Label& next = *screen->get_next_label();
    const std::optional<eg::Rect2> next_line = next.get_text_rect(0, next.get_text().size());
    ASSERT_TRUE(next_line);
    const eg::Transform2D to_screen = next.get_global_transform_with_canvas();
    // The word is measured as drawn, since the label's box may be larger than its text. The corner
    // takes the full transform, the size just its basis, because an offset must not be added to a
    // size.
    const eg::Rect2 next_text(to_screen.xform(next_line->position), to_screen.basis_xform(next_line->size));
    // True if there is a gap of at least one pixel along one axis. With a ending at x = 100, a b
    // that starts at 101 is apart and one at 100.5 is not, unless their heights are.
    auto apart = [](const eg::Rect2& a, const eg::Rect2& b) {
        return a.end().x + 1.0f <= b.position.x || b.end().x + 1.0f <= a.position.x || a.end().y + 1.0f <= b.position.y ||
               b.end().y + 1.0f <= a.position.y;
    };
    EXPECT_TRUE(apart(logo, *heart_row)) << "the logo touches the hearts";
    EXPECT_TRUE(apart(logo, next_text)) << "the logo touches \"next\"";
    EXPECT_TRUE(apart(*heart_row, next_text)) << "the hearts touch \"next\"";
    // A broken heart's burst, at its largest, keeps off the logo and "next", on the screen.
    if (press(false)) {
        const auto* broken = dynamic_cast<eg::Control*>(hearts()->heart_children.back().get());
        ASSERT_NE(broken, nullptr);
        const eg::Transform2D drawn = broken->get_global_transform_with_canvas();
        // Two opposite corners are sent through the transform, so that the rectangle has the size
        // the heart is drawn at during the burst and not its size at rest.
        const eg::Vector2 from = drawn.xform(eg::Vector2()), to = drawn.xform(broken->get_size());
        const eg::Rect2 burst(from, to - from);
        EXPECT_GT(broken->get_scale().x, 1.0f) << "it bursts";
        whole(burst, "burst");
        EXPECT_TRUE(apart(logo, burst)) << "the burst reaches the logo";
        EXPECT_TRUE(apart(burst, next_text)) << "the burst reaches \"next\"";
    }

    // The table after the game, beside an earlier game of the widest texts a row holds: no
    // text under 14 px, and the rows (the gold band of the new one too) and the titles on the
    // white paper of the results panel (x 40 to 680 of its 720 pixels).
    eg::Dictionary earlier;
    earlier.set("score", "1234");
    earlier.set("time", "12.34");
    earlier.set("date", "12 / 28 / 26");
    eg::Dictionary store;
    // A stored game is a dictionary with the record under "data", filed under an id of its own;
    // the table reads the same form.
    store.set("uuid-earlier", eg::Dictionary{{"data", earlier}});
    // Written before the game ends, because the table is read then: the finished game joins this
    // one, which makes two rows.
    ASSERT_TRUE(env->master().save_encrypted_json_data(constants().DA_RODE_PATH, constants().PUBLIC_KEY, store));
    lose_all_lives();
    // The final score, shown big, stands on its badge's plate (right of the star).
    const eg::Control& big = *screen->get_final_score_view();
    ASSERT_TRUE(big.is_visible_in_tree());
    const eg::Label& final_score = *big.get_node_as<eg::Label>("final_score_label");
    const std::optional<eg::Rect2> digits = final_score.get_text_rect(0, final_score.get_text().size());
    ASSERT_TRUE(digits);
    // Measured within the score view itself and not on the screen, as is the plate below, so the
    // pop that scales the view can't disturb the comparison.
    const eg::Rect2 on_badge(final_score.get_position() + digits->position, digits->size);
    // The plate reaches from 35 to 90 percent of the width and from 17 to 83 percent of the
    // height. In a view of 200 by 100 that is x 70 to 180 and y 17 to 83.
    const eg::Rect2 score_plate(big.get_size() * eg::Vector2(0.35f, 0.17f), big.get_size() * eg::Vector2(0.55f, 0.66f));
    EXPECT_GE(on_badge.position.x + 0.5f, score_plate.position.x) << "final score";
    EXPECT_GE(on_badge.position.y + 0.5f, score_plate.position.y) << "final score";
    EXPECT_LE(on_badge.end().x, score_plate.end().x + 0.5f) << "final score";
    EXPECT_LE(on_badge.end().y, score_plate.end().y + 0.5f) << "final score";
    env->frames(3);
    ASSERT_EQ(shown_rows().size(), 2u);
    const eg::Rect2 panel_picture = screen->get_game_modal()->get_node_as<eg::Control>("modal_background")->get_global_rect();
    // The picture is stretched with the panel, so its paper edges are scaled by the drawn width:
    // at 360 pixels they lie 20 and 340 from its left side.
    const float paper_left = panel_picture.position.x + panel_picture.size.x * 40.0f / 720.0f;
    const float paper_right = panel_picture.position.x + panel_picture.size.x * 680.0f / 720.0f;
    std::vector<eg::Control*> lines{table()->get_title_box()};
    for (eg::Node* row : table()->get_data_rows()->get_children()) lines.push_back(dynamic_cast<eg::Control*>(row->get_node("row_margin_container")));
    for (eg::Control* line : lines) {
        const eg::Rect2 r = line->get_global_rect();
        EXPECT_GE(r.position.x + 0.5f, paper_left) << line->get_path();
        EXPECT_LE(r.end().x, paper_right + 0.5f) << line->get_path();
        // The columns line up under their titles.
        eg::Node* cells = line == table()->get_title_box() ? line : line->get_node("column_h_box_container");
        for (int column = 0; column < cells->get_child_count(); ++column) {
            const eg::Rect2 cell = dynamic_cast<eg::Control*>(cells->get_child(column))->get_global_rect();
            const eg::Rect2 title = dynamic_cast<eg::Control*>(table()->get_title_box()->get_child(column))->get_global_rect();
            // Place and width must both agree with the title of the same column. The title box is
            // also the first of the lines and there meets itself, so the rows are what this really
            // tests.
            EXPECT_NEAR(cell.position.x, title.position.x, 0.5f) << line->get_path() << " column " << column;
            EXPECT_NEAR(cell.size.x, title.size.x, 0.5f) << line->get_path() << " column " << column;
        }
    }
    std::vector<eg::Label*> labels;
    for (eg::Node* cell : table()->get_title_box()->get_children()) labels.push_back(cell->get_node_as<eg::Label>("margin_container/label"));
    for (eg::Node* row : table()->get_data_rows()->get_children())
        for (eg::Node* cell : row->get_node("row_margin_container/column_h_box_container")->get_children())
            labels.push_back(cell->get_node_as<eg::Label>("margin_container/label"));
    // Titles and cells alike, including the long texts of the earlier game, which a font shrunk to
    // fit would make too small.
    for (eg::Label* label : labels) EXPECT_GE(label->get_theme_font_size("font_size"), 14) << label->get_text();
}

// The generator puts the screen's name into the test's name, so a failure tells its size.
// GoogleTest accepts just letters, digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, DaRodeScreenSizeTest, ::testing::ValuesIn(testing::named_sizes()),
                         [](const ::testing::TestParamInfo<testing::NamedSize>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace game
