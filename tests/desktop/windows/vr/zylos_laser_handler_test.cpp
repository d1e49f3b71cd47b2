// tests/desktop/windows/vr/zylos_laser_handler_test.cpp - the laser on the world as mouse presses, drags and releases.
#include "desktop/windows/vr/zylos_laser_handler.h"

#include "desktop/scene/inode3d.h"
#include "desktop/windows/vr/vr_lens_settings.h"
#include "sim/camera/mouse_input.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct MouseLog : MouseInput {
  struct Call {
    std::string what;
    int x, y, flags;
  };
  std::vector<Call> calls;
  int32_t mouseDown(int x, int y, int32_t f) override {
    calls.push_back({"down", x, y, f});
    return f;
  }
  void mouseMove(int x, int y, int32_t f) override { calls.push_back({"move", x, y, f}); }
  void mouseUp(int x, int y, int32_t f) override { calls.push_back({"up", x, y, f}); }
};

LaserEvent event(int type, INode3D* node, float distance, Vec3f direction = {0, 0, -1}, int buttons = 1) {
  LaserEvent e;
  e.type = type;
  e.buttons = buttons;
  e.hit.node = node;
  e.hit.distance = distance;
  e.ray = {{0, 0, 0}, direction};
  return e;
}

struct WorldLaser : ::testing::Test {
  VRLensSettings settings;  // fov 90: K = distance · 1.5
  ZylosLaserHandler handler{settings};
  MouseLog mouse;
  INode3D world;
  void SetUp() override {
    world.flags = 0x10;
    handler.setTarget(&mouse);
  }
};

TEST_F(WorldLaser, PressAtTheScreenCentreWithTheButtonsAsMouseBits) {
  struct Case { int buttons; int flags; const char* note; };
  const Case cases[] = {{1, 1, "primary: turn the camera"},
                        {2, 0x11, "secondary: manipulate"},
                        {0x81, 0x401, "double click: select"},
                        {0x83, 0x411, "both"}};
  for (const Case& c : cases) {
    mouse.calls.clear();
    handler.laserEvent(event(LaserEvent::Press, &world, 100, {0, 0, -1}, c.buttons));
    ASSERT_EQ(mouse.calls.size(), 1u) << c.note;
    EXPECT_EQ(mouse.calls[0].what, "down");
    EXPECT_EQ(mouse.calls[0].x, 500);
    EXPECT_EQ(mouse.calls[0].y, 500);
    EXPECT_EQ(mouse.calls[0].flags, c.flags) << c.note;
    handler.laserEvent(event(LaserEvent::Release, &world, 100));
  }
  EXPECT_NEAR(handler.projection().halfWidth(), 150, 1e-3);
}

TEST_F(WorldLaser, DragFollowsTheRayAcrossTheGrabPlaneAndReleaseLetsGoThere) {
  handler.laserEvent(event(LaserEvent::Press, &world, 100));  // grab at (0, 0, -100), K = 150
  // Towards (75, 0, -100): half way to the right edge; the world's z is up, so -y is down the screen.
  handler.laserEvent(event(LaserEvent::Drag, &world, -1, {0.75f, 0, -1}));
  handler.laserEvent(event(LaserEvent::Drag, &world, -1, {0, -0.75f, -1}));
  handler.laserEvent(event(LaserEvent::Drag, &world, -1, {0, 0, 1}));  // away from the plane: no move
  handler.laserEvent(event(LaserEvent::Release, nullptr, -1));
  ASSERT_EQ(mouse.calls.size(), 4u);
  EXPECT_EQ(mouse.calls[1].what, "move");
  EXPECT_EQ(mouse.calls[1].x, 750);
  EXPECT_EQ(mouse.calls[1].y, 500);
  EXPECT_EQ(mouse.calls[2].x, 500);
  EXPECT_EQ(mouse.calls[2].y, 750);
  EXPECT_EQ(mouse.calls[3].what, "up");
  EXPECT_EQ(mouse.calls[3].x, 500);
  EXPECT_EQ(mouse.calls[3].y, 750);
  EXPECT_FALSE(handler.isPressed());
}

TEST_F(WorldLaser, PressesOffTheWorldOrWithoutATargetDoNothing) {
  INode3D panel;
  panel.flags = 4;
  handler.laserEvent(event(LaserEvent::Press, &panel, 100));
  handler.laserEvent(event(LaserEvent::Press, &world, -1));
  handler.laserEvent(event(LaserEvent::Drag, &world, 100));
  handler.laserEvent(event(LaserEvent::Release, &world, 100));
  EXPECT_TRUE(mouse.calls.empty());
  handler.setTarget(nullptr);
  handler.laserEvent(event(LaserEvent::Press, &world, 100));
  EXPECT_FALSE(handler.isPressed());
}

// VR mode gives the handler a new world input each session: a press the old one took ends with it.
TEST_F(WorldLaser, ANewTargetGetsNoDragOrReleaseOfTheOldOnesPress) {
  handler.laserEvent(event(LaserEvent::Press, &world, 100, {0, 0, -1}, 2));
  ASSERT_TRUE(handler.isPressed());
  MouseLog next;
  handler.setTarget(&next);
  EXPECT_FALSE(handler.isPressed());
  handler.laserEvent(event(LaserEvent::Drag, &world, 100, {0.1f, 0, -1}));
  handler.laserEvent(event(LaserEvent::Release, &world, 100));
  EXPECT_TRUE(next.calls.empty());
  handler.laserEvent(event(LaserEvent::Press, &world, 100));
  EXPECT_EQ(next.calls.size(), 1u) << "its own presses reach it";
}

TEST(LaserProjection, CameraDownTheRay) {
  LaserProjection p;
  p.lookAt(Pt3D(0, 0, 0), Pt3D(0, 10, 0), 5);  // looking along the world's y, z up
  int px[2];
  ASSERT_EQ(p.project(Pt3D(0, 10, 0), px), 1);
  EXPECT_EQ(px[0], 500);
  EXPECT_EQ(px[1], 500);
  ASSERT_EQ(p.project(Pt3D(0, 20, 5), px), 1);  // twice as far: half as high on the screen
  EXPECT_EQ(px[1], 250);
  ASSERT_EQ(p.project(Pt3D(2.5, 10, 0), px), 1);  // right of the view is the world's x
  EXPECT_EQ(px[0], 750);
  EXPECT_EQ(p.project(Pt3D(0, -1, 0), px), 0);  // behind
  EXPECT_EQ(p.getViewportSize()[0], 1000);
  Pt3D origin, direction;
  const int corner[2] = {1000, 0};
  p.screenToRay(corner, origin, direction);
  EXPECT_NEAR(direction.x / direction.y, 0.5, 1e-9);
  EXPECT_NEAR(direction.z / direction.y, 0.5, 1e-9);
  Orient axes;
  ASSERT_EQ(p.screenAxesAt(Pt3D(0, 20, 0), axes), 1);
  EXPECT_NEAR(axes.x.x, 20, 1e-9);  // one screen width at twice the distance
  EXPECT_NEAR(axes.y.z, 20, 1e-9);  // screen up is the world's up
}

}  // namespace
