// The tracing pad through the input pipeline: what a tap, a click and a stroke record, that a
// finger's points are recorded once although the input layer also makes mouse events of
// them, erase, strokes that leave the pad, and the bad inputs (a pad without its shape, a
// very long stroke).
#include <gtest/gtest.h>

#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "lesson_fixture.hpp"
#include "lessons/stroke_picture.hpp"

namespace game {
namespace {

using eg::Vector2;
using testing::LessonTest;
using testing::LogLines;

class DrawAreaTest : public LessonTest {
protected:
    void SetUp() override { open(Scroll_Drawing::ABC_NAME); }
    std::vector<eg::Line2D*> lines() const { return area()->get_lines(); }
    // A finger stroke over the pad through `count` drag points along a diagonal.
    void stroke(int count, float from = 0.1f, float to = 0.9f) {
        env->touch(on_pad(from, from), true);
        for (int i = 1; i <= count; ++i) {
            const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(count);
            env->drag(on_pad(t, t), Vector2(3, 3));
        }
        env->touch(on_pad(to, to), false);
    }
};

TEST_F(DrawAreaTest, OpensWithOneEmptyActiveLineOfTheFeltPenKind) {
    ASSERT_EQ(lines().size(), 1u);
    eg::Line2D* l = lines()[0];
    EXPECT_EQ(l, area()->line.get());
    EXPECT_EQ(l->get_point_count(), 0);
    EXPECT_TRUE(l->is_set_as_top_level());
    EXPECT_FLOAT_EQ(l->get_width(), area()->line_width);
    EXPECT_EQ(l->get_joint_mode(), eg::LineJointMode::Round);
    EXPECT_EQ(l->get_begin_cap_mode(), eg::LineCapMode::Round);
    EXPECT_EQ(l->get_end_cap_mode(), eg::LineCapMode::Round);
    EXPECT_GE(l->get_round_precision(), 4);
    EXPECT_EQ(l->get_default_color(), Draw_Area2D::line_color());
    EXPECT_EQ(l->get_z_index(), 3);
    // Thicker in the middle of a stroke than at its ends.
    const eg::WidthCurve& c = l->get_width_curve();
    EXPECT_GT(c.sample(0.5f), c.sample(0.0f));
    EXPECT_GT(c.sample(0.5f), c.sample(1.0f));
}

TEST_F(DrawAreaTest, ATapDrawsNothingAndKeepsTheSameLine) {
    eg::Line2D* before = area()->line.get();
    env->tap(on_pad(0.5f, 0.5f));
    env->frame();
    EXPECT_TRUE(area()->point_positions.empty());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(area()->line.get(), before);
    EXPECT_EQ(before->get_point_count(), 0);
}

TEST_F(DrawAreaTest, AClickRecordsItsReleasePointAndStartsANewLine) {
    env->click(on_pad(0.5f, 0.5f));
    ASSERT_EQ(area()->point_positions.size(), 1u);
    EXPECT_EQ(area()->point_positions[0], on_pad(0.5f, 0.5f));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0]->get_point_count(), 1);
    EXPECT_EQ(lines()[0]->get_z_index(), 2);
    EXPECT_EQ(lines()[1], area()->line.get());
    EXPECT_EQ(lines()[1]->get_point_count(), 0);
}

TEST_F(DrawAreaTest, AFingerStrokeKeepsEveryDragPointOnce) {
    stroke(40);  // all in one frame: a fast finger
    ASSERT_EQ(area()->point_positions.size(), 40u);
    ASSERT_EQ(lines().size(), 2u);
    const auto& pts = lines()[0]->get_points();
    ASSERT_EQ(pts.size(), 40u);
    for (size_t i = 1; i < pts.size(); ++i) EXPECT_NE(pts[i], pts[i - 1]) << i;
    EXPECT_EQ(pts.back(), on_pad(0.9f, 0.9f));
}

TEST_F(DrawAreaTest, AMouseStrokeHoldsItsMotionsAndReleaseButNotItsPress) {
    env->send(eg::InputEventMouseButton::make(eg::MouseButton::Left, true, on_pad(0.2f, 0.2f)));
    for (float t : {0.3f, 0.4f, 0.5f}) {
        auto m = std::make_shared<eg::InputEventMouseMotion>();
        m->position = m->global_position = on_pad(t, t);
        m->button_mask = eg::mouse_button_mask(eg::MouseButton::Left);
        env->send(m);
    }
    env->send(eg::InputEventMouseButton::make(eg::MouseButton::Left, false, on_pad(0.6f, 0.6f)));
    const std::vector<Vector2> expected{on_pad(0.3f, 0.3f), on_pad(0.4f, 0.4f), on_pad(0.5f, 0.5f), on_pad(0.6f, 0.6f)};
    EXPECT_EQ(area()->point_positions, expected);
    EXPECT_EQ(lines()[0]->get_points(), expected);
}

TEST_F(DrawAreaTest, AStrokeThatLeavesThePadAndComesBackJoinsItsLine) {
    env->touch(on_pad(0.2f, 0.2f), true);
    env->drag(on_pad(0.3f, 0.3f), Vector2(5, 5));
    env->drag(Vector2(5, 5), Vector2(-5, -5));  // off the pad: not recorded
    env->touch(Vector2(5, 5), false);           // the release is not seen by the pad
    EXPECT_TRUE(area()->touch_pressed);
    env->drag(on_pad(0.7f, 0.4f), Vector2(5, 5));
    EXPECT_EQ(area()->point_positions.size(), 2u);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->get_point_count(), 2);
}

TEST_F(DrawAreaTest, AFinishedStrokeIsDrawnOnceIntoThePadsPictureAndKeepsItsLine) {
    stroke(30);
    ASSERT_EQ(lines().size(), 2u);
    eg::Line2D* done = lines()[0];
    EXPECT_EQ(done->get_point_count(), 30);
    EXPECT_FALSE(done->is_visible());  // the picture draws it now
    EXPECT_TRUE(lines()[1]->is_visible());
    Stroke_Picture* picture = area()->get_picture();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->get_texture(), nullptr);
    const eg::Rect2 covered = picture->get_area();
    auto pixel_at = [&](Vector2 canvas) {
        const Vector2 p = canvas - covered.position;
        return picture->get_texture()->get_pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // Solid in the middle of the stroke, in the stroke's colour; smooth at its edges: pixels
    // partly covered between the solid line and the empty paper.
    const eg::Color mid = pixel_at(on_pad(0.5f, 0.5f));
    EXPECT_NEAR(mid.a, 1.0f, 0.01f);
    EXPECT_NEAR(mid.r, Draw_Area2D::line_color().r, 0.01f);
    EXPECT_NEAR(mid.b, Draw_Area2D::line_color().b, 0.01f);
    EXPECT_FLOAT_EQ(pixel_at(on_pad(0.9f, 0.1f)).a, 0.0f);
    int partial = 0;
    for (int y = 0; y < picture->get_texture()->get_height(); ++y)
        for (int x = 0; x < picture->get_texture()->get_width(); ++x) {
            const float a = picture->get_texture()->get_pixel(x, y).a;
            partial += a > 0.05f && a < 0.95f;
        }
    EXPECT_GT(partial, 30);
    // And it is what the screen shows.
    if (eg::Renderer* r = env->renderer()) {
        r->draw_frame(env->tree());
        eg::Ref<eg::Texture2D> frame = r->capture();
        ASSERT_NE(frame, nullptr);
        const Vector2 p = on_pad(0.5f, 0.5f);
        const eg::Color seen = frame->get_pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_NEAR(seen.r, Draw_Area2D::line_color().r, 0.02f);
        EXPECT_NEAR(seen.g, Draw_Area2D::line_color().g, 0.02f);
    }
    // Erase clears the picture as well as the lines.
    env->tap_control(*screen->get_erase_button());
    EXPECT_FLOAT_EQ(pixel_at(on_pad(0.5f, 0.5f)).a, 0.0f);
}

TEST(DrawAreaPen, ThePenGrowsWithThePad) {
    // At least 3 px; on a bigger pad a share of its shorter side, the round ends finer too.
    float last_width = 0.0f;
    for (eg::Vector2i size : {eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{810, 1080}, eg::Vector2i{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        struct Open : LessonTest {
            void TestBody() override {}
            using LessonTest::open;
            using LessonTest::screen;
        } t;
        t.open(Scroll_Drawing::ABC_NAME, size);
        Draw_Area2D* area = t.screen->get_draw_area();
        const eg::Rect2 paper = area->get_picture()->get_area();
        const float side = std::min(paper.size.x, paper.size.y);
        EXPECT_GE(area->line_width, Draw_Area2D::LINE_WIDTH);
        if (side * Draw_Area2D::WIDTH_PER_PAD_SIDE > Draw_Area2D::LINE_WIDTH) {
            EXPECT_NEAR(area->line_width, side * Draw_Area2D::WIDTH_PER_PAD_SIDE, 0.5f);
        }
        EXPECT_GE(area->line_width, last_width);
        last_width = area->line_width;
        eg::Line2D* active = area->line.get();
        EXPECT_FLOAT_EQ(active->get_width(), area->line_width);
        // The picture covers the paper the pad takes drawing on.
        const eg::Sprite2D* pad = t.screen->get_pad();
        const Vector2 drawn = pad->get_texture()->get_size() * pad->get_scale();
        EXPECT_LE(paper.size.x, drawn.x + 1.0f);
        EXPECT_LE(paper.size.y, drawn.y + 1.0f);
        EXPECT_GT(paper.size.x, drawn.x * 0.7f);
    }
    EXPECT_GT(last_width, 6.0f);
}

TEST_F(DrawAreaTest, EachFingerDrawsItsOwnStroke) {
    // Two hands on the pad, their moves interleaved as the screen reports them.
    env->touch(on_pad(0.1f, 0.1f), true, 0);
    env->drag(on_pad(0.15f, 0.1f), Vector2(5, 0), {}, 0);
    env->touch(on_pad(0.9f, 0.9f), true, 1);
    for (int i = 1; i <= 4; ++i) {
        const float t = 0.1f * static_cast<float>(i);
        env->drag(on_pad(0.15f + t, 0.1f), Vector2(5, 0), {}, 0);
        env->drag(on_pad(0.9f - t, 0.9f), Vector2(-5, 0), {}, 1);
    }
    eg::Line2D* first = area()->get_finger_line(0);
    eg::Line2D* second = area()->get_finger_line(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, area()->line.get());
    for (Vector2 p : first->get_points()) EXPECT_FLOAT_EQ(p.y, on_pad(0, 0.1f).y);
    for (Vector2 p : second->get_points()) EXPECT_FLOAT_EQ(p.y, on_pad(0, 0.9f).y);
    EXPECT_EQ(second->get_point_count(), 4);
    // The second hand lifts: its stroke is finished and the first goes on drawing.
    env->touch(on_pad(0.5f, 0.9f), false, 1);
    EXPECT_TRUE(area()->touch_pressed);
    EXPECT_EQ(second->get_z_index(), Draw_Area2D::FINISHED_Z);
    env->drag(on_pad(0.6f, 0.1f), Vector2(5, 0), {}, 0);
    EXPECT_EQ(first->get_point_count(), 6);
    EXPECT_EQ(first->get_z_index(), Draw_Area2D::ACTIVE_Z);
    env->touch(on_pad(0.6f, 0.1f), false, 0);
    EXPECT_FALSE(area()->touch_pressed);
    env->frame();
    // Two strokes and a new, empty active line; every point once.
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(area()->point_positions.size(), 10u);
    EXPECT_EQ(lines()[2], area()->line.get());
    EXPECT_EQ(lines()[2]->get_point_count(), 0);
}

TEST_F(DrawAreaTest, APalmThatRestsOnThePadLeavesNoLineAndAFingerFromOutsideDrawsNothing) {
    env->touch(on_pad(0.2f, 0.2f), true, 0);
    env->drag(on_pad(0.3f, 0.3f), Vector2(5, 5), {}, 0);
    env->touch(on_pad(0.8f, 0.8f), true, 1);  // a palm: down and up again, no move
    env->touch(on_pad(0.8f, 0.8f), false, 1);
    env->drag(on_pad(0.5f, 0.5f), Vector2(5, 5), {}, 2);  // slid in from off the pad
    env->drag(on_pad(0.4f, 0.4f), Vector2(5, 5), {}, 0);
    env->touch(on_pad(0.4f, 0.4f), false, 0);
    env->frame();
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0]->get_points(), (std::vector<Vector2>{on_pad(0.3f, 0.3f), on_pad(0.4f, 0.4f)}));
    EXPECT_EQ(area()->point_positions.size(), 2u);
}

TEST_F(DrawAreaTest, EraseRemovesEveryStrokeAndLeavesOneEmptyActiveLine) {
    stroke(10);
    stroke(10, 0.2f, 0.8f);
    EXPECT_EQ(lines().size(), 3u);
    env->tap_control(*screen->get_erase_button());
    EXPECT_TRUE(area()->point_positions.empty());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0]->get_point_count(), 0);
    EXPECT_EQ(lines()[0]->get_z_index(), 3);
    env->frame();
    EXPECT_EQ(area()->get_collision_shape()->get_child_count(), 1);
    EXPECT_EQ(voices_of(Scroll_Drawing::ERASE_SOUND), 1);
    EXPECT_EQ(last_voice_of(Scroll_Drawing::ERASE_SOUND)->bus, "SFX");
    // Nothing to erase: the same line stays, and the sound still answers.
    eg::Line2D* kept = area()->line.get();
    env->tap_control(*screen->get_erase_button());
    env->frame();
    EXPECT_EQ(area()->line.get(), kept);
    EXPECT_EQ(voices_of(Scroll_Drawing::ERASE_SOUND), 2);
}

TEST_F(DrawAreaTest, StrokesStayWhereTheyWereDrawnWhenThePadMoves) {
    stroke(5);
    const std::vector<Vector2> drawn = lines()[0]->get_points();
    screen->get_pad()->set_position(screen->get_pad()->get_position() + Vector2(40, 60));
    screen->get_pad()->set_scale(screen->get_pad()->get_scale() * 0.5f);
    EXPECT_EQ(lines()[0]->get_points(), drawn);
    EXPECT_EQ(lines()[0]->get_global_transform().origin, Vector2(0, 0));
}

TEST_F(DrawAreaTest, TouchesAndMouseEventsMixedInOneStrokeNeitherCrashNorDouble) {
    env->touch(on_pad(0.2f, 0.2f), true);
    env->drag(on_pad(0.3f, 0.3f), Vector2(5, 5));
    // A real mouse joins in while the finger is down.
    env->send(eg::InputEventMouseButton::make(eg::MouseButton::Left, true, on_pad(0.4f, 0.3f)));
    auto m = std::make_shared<eg::InputEventMouseMotion>();
    m->position = m->global_position = on_pad(0.5f, 0.3f);
    env->send(m);
    env->drag(on_pad(0.4f, 0.4f), Vector2(5, 5));
    env->touch(on_pad(0.4f, 0.4f), false);
    env->send(eg::InputEventMouseButton::make(eg::MouseButton::Left, false, on_pad(0.6f, 0.3f)));
    env->frame();
    // Two drags, the mouse motion and the mouse release: each once.
    EXPECT_EQ(area()->point_positions.size(), 4u);
    EXPECT_FALSE(area()->touch_pressed);
    EXPECT_FALSE(area()->mouse_pressed);
}

TEST_F(DrawAreaTest, AStrokeOfAHundredThousandPointsIsDrawnAndErased) {
    env->touch(on_pad(0.5f, 0.5f), true);
    auto drag = std::make_shared<eg::InputEventScreenDrag>();
    for (int i = 0; i < 100000; ++i) {
        drag->position = on_pad(0.5f + 0.3f * std::sin(i * 0.01f), 0.5f + 0.3f * std::cos(i * 0.013f));
        area()->touch_draw(drag);
    }
    EXPECT_EQ(area()->line.get()->get_point_count(), 100000);
    env->frame();
    if (eg::Renderer* r = env->renderer()) r->draw_frame(env->tree());
    env->touch(on_pad(0.5f, 0.5f), false);
    env->tap_control(*screen->get_erase_button());
    env->frame();
    EXPECT_EQ(lines().size(), 1u);
}

TEST(DrawAreaAlone, APadWithoutItsShapeSaysSoAndDrawsNothing) {
    testing::GameTestEnv env;
    LogLines log;
    auto root = std::make_unique<eg::Node2D>();
    Draw_Area2D& pad = root->add_new_child<Draw_Area2D>("Draw_Area2D");
    env.tree().set_current_scene(std::move(root));
    env.frame();
    EXPECT_EQ(log.count("collision_shape_2d"), 1);
    EXPECT_EQ(pad.line.get(), nullptr);
    auto drag = std::make_shared<eg::InputEventScreenDrag>();
    pad.touch_draw(eg::InputEventScreenTouch::make(0, true, Vector2(10, 10)));
    pad.touch_draw(drag);
    pad.touch_draw(eg::InputEventScreenTouch::make(0, false, Vector2(10, 10)));
    pad.clear_draw_data();
    env.frame();
    EXPECT_TRUE(pad.get_lines().empty());
}

}  // namespace
}  // namespace game
