/*
 * Checks which camera a viewport uses and how that camera maps world to screen. Cameras register
 * with the Viewport service when they enter the tree, so SetUp provides the service before a scene
 * exists. The tests add, disable or free cameras and read the viewport's choice at once, then
 * check the mapping, whose fixed point is the middle of the 400 x 800 view.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/viewport.hpp"

namespace eg {
namespace {

void expect_near(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    Viewport viewport;  // outlives the tree, as services must
    SceneTree tree;
    void SetUp() override {
        tree.set_service<Viewport>(&viewport);
        viewport.set_size(Vector2(400, 800));
        tree.set_current_scene(std::make_unique<Node>());
    }
    Node& scene() { return *tree.get_current_scene(); }
};

TEST_F(CameraTest, FirstEnabledCameraBecomesCurrentAndMakeCurrentTakesOver) {
    auto& world = scene().add_new_child<Camera2D>("world_cam");
    auto& screen = scene().add_new_child<Camera2D>("screen_cam");
    EXPECT_TRUE(world.is_current());
    EXPECT_FALSE(screen.is_current());
    screen.make_current();
    EXPECT_TRUE(screen.is_current());
    EXPECT_FALSE(world.is_current());
}

TEST_F(CameraTest, DisablingTheCurrentCameraFallsBackToTheRemainingEnabledOne) {
    auto& world = scene().add_new_child<Camera2D>("world_cam");
    auto& off = scene().add_new_child<Camera2D>("off_cam");
    auto& screen = scene().add_new_child<Camera2D>("screen_cam");
    off.set_enabled(false);
    screen.make_current();
    screen.set_enabled(false);
    // off_cam is still enabled as a node in the tree but not as a camera, so the fallback has to
    // pass over it.
    EXPECT_EQ(viewport.get_camera(), &world);

    world.set_enabled(false);
    EXPECT_EQ(viewport.get_camera(), nullptr);
    // With no camera left the view returns to the identity transform.
    EXPECT_EQ(viewport.get_canvas_transform(), Transform2D());
    off.set_enabled(true);  // with no current camera, an enabled one takes the view
    EXPECT_EQ(viewport.get_camera(), &off);
}

TEST_F(CameraTest, FreeingTheCurrentCameraFallsBack) {
    auto& world = scene().add_new_child<Camera2D>("world_cam");
    auto& screen = scene().add_new_child<Camera2D>("screen_cam");
    screen.make_current();
    screen.queue_free();
    // queue_free defers the deletion; the camera is gone, and the fallback made, once the end of
    // the frame is flushed.
    tree.flush_end_of_frame();
    EXPECT_EQ(viewport.get_camera(), &world);
}

TEST_F(CameraTest, ViewCentresTheCameraAndZoomMagnifiesBothAxes) {
    auto& player = scene().add_new_child<Node2D>("player");
    player.set_position(Vector2(1000, 500));
    auto& cam = player.add_new_child<Camera2D>("cam");  // follows its parent
    cam.set_zoom(Vector2(2, 3));
    expect_near(viewport.world_to_screen(Vector2(1000, 500)), Vector2(200, 400));
    // 10 px from the camera becomes 10 * 2 and 10 * 3 from the centre (200, 400), hence (220,
    // 430).
    expect_near(viewport.world_to_screen(Vector2(1010, 510)), Vector2(220, 430));
    expect_near(viewport.screen_to_world(Vector2(220, 430)), Vector2(1010, 510));

    // A zero axis would leave screen_to_world nothing to invert, and the refusal keeps both old
    // values, not just the bad one.
    cam.set_zoom(Vector2(0, 1));  // refused
    EXPECT_EQ(cam.get_zoom(), Vector2(2, 3));

    player.set_position(Vector2(0, 0));
    cam.set_zoom(Vector2(1, 1));
    cam.set_limits(0, 0, 2000, 2000);  // the view stays inside the world
    // Centred on (0, 0) the view would start at (-200, -400); the limits push it back to start at
    // the world's corner.
    expect_near(viewport.world_to_screen(Vector2(0, 0)), Vector2(0, 0));
}

}  // namespace
}  // namespace eg
