// tests/canvas/ortho_projection_test.cpp - the orthographic projection's scale, mappings and its refresh only on camera changes.
#include "canvas/ortho_projection.h"

#include "sim/camera/simple_camera.h"
#include <gtest/gtest.h>

namespace {

// The default camera (distance 10, view angle 45, identity orientation) on a 200 × 100 view: 30 pixels a unit.
struct WideView : ::testing::Test {
  WideView() { projection.setViewportSize(200, 100); }
  // Packs both coordinates into one number for a single comparison: (70, 50) becomes 70050. This
  // is unambiguous while y stays between 0 and 999.
  int projected(const Pt3D& p) {
    int out[2] = {0, 0};
    EXPECT_EQ(projection.project(p, out), 1);
    return out[0] * 1000 + out[1];
  }
  SimpleCamera camera;
  // Declared after the camera whose address it takes, so it is built later and destroyed earlier.
  OrthoProjection projection{&camera};
};

TEST_F(WideView, AUnitCoversThirtyPixelsAroundTheTarget) {
  int out[2] = {0, 0};
  // Positive y goes left and positive z up. The result, y = -10, lies outside the view and is
  // given all the same.
  projection.project(Pt3D(0, 1, 2), out);
  EXPECT_EQ(out[0], 100 - 30);
  EXPECT_EQ(out[1], 50 - 60);
  EXPECT_DOUBLE_EQ(projection.projectedSize(Pt3D(), 2), 60);
  EXPECT_DOUBLE_EQ(projection.depth(Pt3D(1, 5, 5)), 0.3);
}

TEST_F(WideView, TheCacheFollowsOnlyAspectStampsNewerThanItsOwn) {
  projected(Pt3D());
  const int32_t seen = camera.changeCounter;
  camera.setTarget(Pt3D(0, 1, 0));
  // The counter moved but no aspect is newer than what the projection saw.
  camera.changeStamps[SimpleCamera::TARGET] = seen;
  EXPECT_EQ(projected(Pt3D(0, 1, 0)), 70 * 1000 + 50);
  camera.setTarget(Pt3D(0, 1, 0));
  EXPECT_EQ(projected(Pt3D(0, 1, 0)), 100 * 1000 + 50);
}

TEST_F(WideView, AWrappedCameraCounterRefreshesRegardless) {
  projected(Pt3D());
  camera.setTarget(Pt3D(0, 1, 0));
  camera.changeCounter = -5;
  // All stamps are now below the counter the projection saw, so looking only for newer stamps
  // would miss the change.
  for (int32_t& s : camera.changeStamps) s = -5;
  EXPECT_EQ(projected(Pt3D(0, 1, 0)), 100 * 1000 + 50);
}

TEST_F(WideView, ANewViewportSizeRescalesAtOnce) {
  projected(Pt3D());
  projection.setViewportSize(400, 100);
  // Twice the width at the same height doubles the scale, from 30 to 60 pixels a unit.
  EXPECT_EQ(projected(Pt3D(0, 1, 0)), (200 - 60) * 1000 + 50);
  const int* size = projection.getViewportSize();
  EXPECT_EQ(size[0], 400);
  EXPECT_EQ(size[1], 100);
}

TEST_F(WideView, APixelsRayStartsOnTheViewPlaneThroughTheEye) {
  // The pixel is 30 left of the centre and 30 below it, hence y = 1 and z = -1.
  const int pixel[2] = {70, 80};
  Pt3D origin, direction;
  projection.screenToRay(pixel, origin, direction);
  EXPECT_EQ(direction, Pt3D(1, 0, 0));
  EXPECT_DOUBLE_EQ(origin.x, -10);
  EXPECT_DOUBLE_EQ(origin.y, 1);
  EXPECT_DOUBLE_EQ(origin.z, -1);
  Orient axes;
  EXPECT_EQ(projection.screenAxesAt(Pt3D(), axes), 1);
  // The x axis spans the whole view width in world units, 200 pixels at 30 a unit, and points to
  // the right, towards negative y.
  EXPECT_EQ(axes.x, Pt3D(0, -200 / 30.0, 0));
  EXPECT_EQ(axes.z, Pt3D(1, 0, 0));
}

TEST(OrthoProjection, ACameraOnItsTargetKeepsTheLastScale) {
  SimpleCamera camera;
  OrthoProjection projection(&camera);
  int out[2];
  // This first call sets a scale for the zero distance to fall back on.
  projection.project(Pt3D(), out);
  camera.setDistance(0);
  projection.project(Pt3D(0, 1, 0), out);
  EXPECT_EQ(out[0], 50 - 15);
  Orient axes;
  EXPECT_EQ(projection.screenAxesAt(Pt3D(), axes), 1);
}

TEST(OrthoProjection, WithoutAUnitScaleNoAxesAreGiven) {
  SimpleCamera camera;
  camera.fitViewAngle(0);
  OrthoProjection projection(&camera);
  Orient axes;
  EXPECT_EQ(projection.screenAxesAt(Pt3D(), axes), 0);
  const int pixel[2] = {0, 0};
  Pt3D origin, direction;
  projection.screenToRay(pixel, origin, direction);
  // The ray still gets a defined origin, the camera's position.
  EXPECT_EQ(origin, camera.getPosition());
}

}  // namespace
