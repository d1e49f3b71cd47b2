// tests/desktop/scene/render_pass_test.cpp - the current-pass stack, the depth-range stack and the pass's pixel sizes.
#include "desktop/scene/render_pass.h"

#include "desktop/scene/depth_range.h"
#include "desktop/scene/inode3d.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"

namespace {

using RenderPassGL = SceneGL;

// push() returns the surface that was current and pop() the one it takes off, so each call tells
// what it replaced.
TEST_F(RenderPassGL, TheCurrentPassStack) {
  RenderPass a, b;
  RenderPass::makeCurrent(&a);
  EXPECT_EQ(RenderPass::current(), &a);
  EXPECT_EQ(RenderPass::push(&b), &a);
  EXPECT_EQ(RenderPass::current(), &b);
  EXPECT_EQ(RenderPass::pop(), &b);
  EXPECT_EQ(RenderPass::current(), &a);
  EXPECT_EQ(RenderPass::pop(), &a) << "an empty stack returns the current pass";
  EXPECT_EQ(RenderPass::current(), nullptr) << "and leaves none";

  // Nothing is current here, so the two pushes save none and then a. makeCurrent() drops both, and
  // the pop therefore leaves none instead of a.
  RenderPass::push(&a);
  RenderPass::push(&b);
  RenderPass::makeCurrent(&b);  // empties the saved stack
  RenderPass::pop();
  EXPECT_EQ(RenderPass::current(), nullptr);
}

// RenderPass::current() answers only when the installed surface is a pass. A plain RenderSurface
// still takes its place on the stack and comes back from pop(), so code that needs a pass must
// expect null while one is installed.
TEST_F(RenderPassGL, AGUISurfaceIsNoPass) {
  RenderSurface screen;
  RenderPass::makeCurrent(&pass);
  RenderSurface::setCurrent(&screen);  // as the GUI's frame entry installs its record
  EXPECT_EQ(RenderPass::current(), nullptr);
  RenderPass::setCurrent(&pass);
  EXPECT_EQ(RenderPass::current(), &pass);
  RenderPass::push(&screen);
  EXPECT_EQ(RenderPass::current(), nullptr);
  EXPECT_EQ(RenderSurface::current(), &screen);
  EXPECT_EQ(RenderPass::pop(), &screen);
  EXPECT_EQ(RenderPass::current(), &pass);
}

TEST_F(RenderPassGL, TheDepthRangeStackKeepsItsBaseEntry) {
  // Reads the range from GL itself, so the checks cover what was applied and not just the stack's
  // own record.
  auto range = [] {
    float r[2];
    glGetFloatv(GL_DEPTH_RANGE, r);
    return std::pair<float, float>(r[0], r[1]);
  };
  pushDepthRange(0.5f, 0.75f);
  pushDepthRange(0, 0.25f);
  EXPECT_EQ(depthRangeDepth(), 3);
  EXPECT_FLOAT_EQ(range().second, 0.25f);
  popDepthRange();
  EXPECT_FLOAT_EQ(range().first, 0.5f);
  resetDepthRange(0, 1);
  EXPECT_EQ(depthRangeDepth(), 1) << "reset leaves exactly one";

  pushDepthRange(0.25f, 0.5f);
  LogCapture log;
  // Two entries are left, so a pop of 3 asks for too many. It logs an error and stops at the base
  // entry, whose range 0 to 1 is applied again.
  popDepthRange(3);
  EXPECT_TRUE(log.has("", "popDepthRange", LOG_ERROR));
  EXPECT_EQ(depthRangeDepth(), 1);
  EXPECT_FLOAT_EQ(range().first, 0);
  EXPECT_FLOAT_EQ(range().second, 1);
  popDepthRange();
  EXPECT_EQ(depthRangeDepth(), 1);
}

TEST_F(RenderPassGL, PixelSizes) {
  pass.viewportWidth = 64;
  pass.viewportHeight = 64;
  pass.updatePixelScale();
  // 90°, aspect 1: P[0] = 1, one pixel at distance 1 is 2/64 wide.
  EXPECT_NEAR(pass.pixelScale, 2.0f / 64, 1e-6);
  // Size grows with distance: 10 × 2/64 = 20/64.
  EXPECT_NEAR(pass.pixelSizeAt(Vec3f{0, 0, -10}), 20.0f / 64, 1e-5);
  EXPECT_FLOAT_EQ(pass.pixelSizeAt(static_cast<INode3D*>(nullptr)), -1) << "after beginFrame";

  INode3D node;
  node.setPosition({0, 0, -10});
  // Half of the 4 comes off the distance: 10 - 2 = 8, and 8 × 2/64 = 16/64. With 40 it would be 10
  // - 20, below zero, so the result is held at 0.
  node.setBounds({0, 0, 0}, 4);
  EXPECT_NEAR(pass.pixelSizeAt(&node), 16.0f / 64, 1e-5) << "from the near side of the sphere's middle";
  node.setBounds({0, 0, 0}, 40);
  EXPECT_FLOAT_EQ(pass.pixelSizeAt(&node), 0) << "never below 0";
  // The override wins over the node's distance until beginFrame() sets it back to -1, which stands
  // for none.
  pass.setPixelSizeOverride(3);
  EXPECT_FLOAT_EQ(pass.pixelSizeAt(&node), 3);
  pass.beginFrame();
  EXPECT_FLOAT_EQ(pass.pixelSizeOverride(), -1);

  pass.viewportWidth = 32;
  RenderSurface* asSurface = &pass;
  // Called through the base type, it must still reach the pass and recompute the scale from the
  // new width, 2/32.
  asSurface->sizeChanged();  // as the post-processing stage calls it
  EXPECT_NEAR(pass.pixelScale, 2.0f / 32, 1e-6);
  pass.orientation = 1;
  pass.updatePixelScale();
  EXPECT_EQ(pass.pixelScale, 0) << "P[1] is 0: no scale rather than a division by zero";

  RenderPass fresh;
  fresh.updatePixelScale();
  EXPECT_EQ(fresh.pixelScale, 0) << "no projection yet";
  fresh.setPixelScale(0.5f);
  EXPECT_FLOAT_EQ(fresh.pixelScale, 0.5f);
}

TEST_F(RenderPassGL, ANewPassStartsAsDocumented) {
  // The fixture's own pass would not do: SetUp has already given it a surface, begun a frame and
  // set deferSorted to 1.
  RenderPass fresh;
  EXPECT_EQ(fresh.width, 1);
  EXPECT_EQ(fresh.height, 1);
  EXPECT_EQ(fresh.viewportWidth, 1);
  EXPECT_FLOAT_EQ(fresh.viewportW, 1);
  EXPECT_EQ(fresh.deferSorted, 0);
  EXPECT_EQ(fresh.culling, 1);
  EXPECT_EQ(fresh.includeMask, 1u);
  EXPECT_EQ(fresh.excludeMask, 0u);
  EXPECT_EQ(fresh.frameNumber, -1);
  EXPECT_TRUE(fresh.frustum.view.identity);
}

}  // namespace
