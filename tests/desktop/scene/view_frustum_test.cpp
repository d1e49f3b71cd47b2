// tests/desktop/scene/view_frustum_test.cpp - planes, camera axes and the looked-at point from the GL emulation's matrices; the sphere, point and box tests; the debug lines.
#include "desktop/scene/view_frustum.h"

#include "tests/desktop/scene/scene_gl_fixture.h"
#include <cmath>

namespace {

using ViewFrustumGL = SceneGL;

TEST_F(ViewFrustumGL, PlanesFollowTheCamera) {
  const ViewFrustum& f = pass.frustum;
  // Camera at the origin looking along −z: the near plane is z = −1, the far one z = −100.
  EXPECT_NEAR(f.planes[ViewFrustum::PLANE_NEAR][2], -1, 1e-5);
  EXPECT_NEAR(f.planes[ViewFrustum::PLANE_NEAR][3], -1, 1e-4);
  EXPECT_NEAR(f.planes[ViewFrustum::PLANE_FAR][2], 1, 1e-5);
  EXPECT_NEAR(f.planes[ViewFrustum::PLANE_FAR][3], 100, 1e-3);
  EXPECT_NEAR(f.forward.z, -1, 1e-6);
  EXPECT_NEAR(f.left.x, -1, 1e-6);
  EXPECT_NEAR(f.up.y, 1, 1e-6);
  EXPECT_NEAR(f.cameraPosition.x, 0, 1e-6);

  lookFrom({5, 2, 3}, {5, 2, -10});
  EXPECT_NEAR(pass.frustum.cameraPosition.x, 5, 1e-5);
  EXPECT_NEAR(pass.frustum.cameraPosition.y, 2, 1e-5);
  EXPECT_NEAR(pass.frustum.cameraPosition.z, 3, 1e-5);
}

// Planes set by hand, so that the boundaries are exact: the box 0 < x < 10 on every axis.
ViewFrustum boxFrustum() {
  ViewFrustum f;
  const float planes[6][4] = {{1, 0, 0, 0}, {-1, 0, 0, 10}, {0, 1, 0, 0}, {0, -1, 0, 10}, {0, 0, 1, 0}, {0, 0, -1, 10}};
  for (int p = 0; p < 6; p++)
    for (int k = 0; k < 4; k++) f.planes[p][k] = planes[p][k];
  return f;
}

TEST(ViewFrustum, SpheresTouchingAPlaneFromOutsideAreCulled) {
  const ViewFrustum f = boxFrustum();
  struct Case {
    float x;
    bool kept;
  };
  // The sphere's radius is 1; at x = −1 its plane value is exactly −r.
  const Case cases[] = {{-1, false}, {-0.999f, true}, {5, true}, {11, false}, {10.999f, true}, {-3, false}};
  for (const Case& c : cases) EXPECT_EQ(f.intersectsSphere(BoundingSphere({c.x, 5, 5}, 1)), c.kept) << c.x;
}

TEST(ViewFrustum, APointOnAPlaneIsNotInside) {
  const ViewFrustum f = boxFrustum();
  EXPECT_FALSE(f.containsPoint({0, 5, 5}));
  EXPECT_FALSE(f.containsPoint({5, 10, 5}));
  EXPECT_TRUE(f.containsPoint({0.001f, 5, 5}));
}

TEST_F(ViewFrustumGL, TheCameraFrustumCullsWhatItCannotSee) {
  const ViewFrustum& f = pass.frustum;
  struct Case {
    Vec3f centre;
    bool kept;
  };
  const Case cases[] = {{{0, 0, -10}, true}, {{0, 0, 3}, false},   {{0, 0, -50}, true},
                        {{0, 0, -102}, false}, {{-60, 0, -10}, false}, {{10.5f, 0, -10}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(f.intersectsSphere(BoundingSphere(c.centre, 1)), c.kept) << c.centre.x << "," << c.centre.z;
  EXPECT_TRUE(f.containsPoint({0, 0, -10}));
  EXPECT_FALSE(f.containsPoint({0, 0, -0.5f})) << "before the near plane";
}

TEST_F(ViewFrustumGL, BoxesAndCubesNeedACornerInsideEveryPlane) {
  const ViewFrustum& f = pass.frustum;
  EXPECT_TRUE(f.intersectsBox({-1, -1, -20, 1, 1, -10}));
  EXPECT_FALSE(f.intersectsBox({-1, -1, 1, 1, 1, 5})) << "behind the camera";
  EXPECT_TRUE(f.intersectsCube({0, 0, -10}, 1));
  EXPECT_FALSE(f.intersectsCube({0, 0, -200}, 1)) << "beyond the far plane";
}

TEST_F(ViewFrustumGL, ALevelCameraLooksAtTheGroundFiftyAhead) {
  lookFrom({0, 10, 0}, {0, 10, -1});
  const ViewFrustum& f = pass.frustum;
  EXPECT_NEAR(f.groundForward.y, -0.2f, 1e-6);
  EXPECT_NEAR(f.lookAt.x, 0, 1e-4);
  EXPECT_NEAR(f.lookAt.y, 0, 1e-6);
  EXPECT_NEAR(f.lookAt.z, -50, 1e-3);

  lookFrom({0, 10, 0}, {10, 10, 0});  // the same, turned towards +x
  EXPECT_NEAR(pass.frustum.lookAt.x, 50, 1e-3);
  EXPECT_NEAR(pass.frustum.lookAt.z, 0, 1e-3);
}

TEST_F(ViewFrustumGL, GroundCrossingOfParallelTracesIsRefused) {
  const ViewFrustum& f = pass.frustum;
  float x = 7, z = 7;
  // Near and far are both planes of constant z: their ground traces never meet.
  EXPECT_FALSE(f.groundCrossing(ViewFrustum::PLANE_NEAR, ViewFrustum::PLANE_FAR, x, z));
  EXPECT_EQ(x, 7);
  // Left and right meet at the camera, on the ground below it.
  EXPECT_TRUE(f.groundCrossing(ViewFrustum::PLANE_LEFT, ViewFrustum::PLANE_RIGHT, x, z));
  EXPECT_NEAR(x, 0, 1e-4);
  EXPECT_NEAR(z, 0, 1e-4);
}

TEST_F(ViewFrustumGL, GroundMarkersDrawTheirColourAroundThePoint) {
  drawGroundMarker(255, 255, 0, 255, 0, 0, -10, 5);
  // The cross's x line runs through the window's middle row.
  int yellow = 0;
  for (int x = 0; x < glwindow::kWidth; x++) yellow += colourAt(x, 32) == 0xffff00 || colourAt(x, 31) == 0xffff00;
  EXPECT_GT(yellow, 20);
  EXPECT_EQ(colourAt(5, 5), 0u) << "nothing beside the cross";
  EXPECT_TRUE(GLCTarget::instance().lighting) << "lighting back on";
  GLCTarget::instance().disable(GL_LIGHTING);
}

TEST_F(ViewFrustumGL, TheFootprintTracesTheSidePlanesOnTheGround) {
  // A camera 10 above the ground looking 60° down: the side planes cross the ground in sight.
  GLCTarget& gl = GLCTarget::instance();
  gl.loadIdentity();
  gl.rotatef(60, 1, 0, 0);
  gl.translatef(0, -10, 0);
  pass.frustum.update();
  pass.frustum.drawFootprint();
  int yellow = 0;
  for (int y = 0; y < glwindow::kHeight; y++)
    for (int x = 0; x < glwindow::kWidth; x++) yellow += colourAt(x, y) == 0xffff00;
  EXPECT_GT(yellow, 40);
  EXPECT_NE(colourAt(32, 32), 0xffff00u) << "lines, not a filled area";
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "depth test on again";
  float width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_GT(width, 1) << "left at the footprint's width";
  glLineWidth(1);
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_LIGHTING);
}

TEST_F(ViewFrustumGL, TheViewMatrixGoesBackIntoTheEmulation) {
  lookFrom({1, 2, 3}, {1, 2, -10});
  GLCTarget& gl = GLCTarget::instance();
  gl.loadIdentity();
  pass.frustum.loadViewMatrix();
  float m[16];
  gl.getFloatv(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(m[i], pass.frustum.modelview[i]) << i;
}

}  // namespace
