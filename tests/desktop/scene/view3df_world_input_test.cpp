// tests/desktop/scene/view3df_world_input_test.cpp - the world input over a drawn 3D view of one creature: selection and dragging through the view's projection.
#include "canvas/world_user_input.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/view3df.h"
#include "sim/camera/simple_camera.h"
#include "tests/canvas/one_creature_world.h"
#include "tests/desktop/render/window_pixels.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include <string>
#include <vector>

namespace {

// Seen obliquely from above by a 200 x 200 view after one frame, its second part in the middle.
class OneCreatureView : public OneCreatureWorld {
 protected:
  void SetUp() override {
    window.begin();
    OneCreatureWorld::SetUp();
    // A failed ASSERT in the base leaves the base's SetUp alone. Without this return the code
    // below would go on to use second although the world may not be complete.
    if (HasFatalFailure()) return;
    camera.setTarget(second->pos);
    camera.setDistance(12);
    camera.setRotation(Pt3D(0, -0.7, 0.4));
    ASSERT_LT(camera.getOrient().x.z, -0.3) << "looking down";
    view = new View3DF;
    view->camera = &camera;
    view->root = &root;
    view->setRect(0, 0, 200, 200);
    // The projection becomes valid through drawing, so one frame has to come before the input is
    // made from it.
    view->draw();
    ASSERT_TRUE(view->projection.valid);
    makeInput(view->projection);
  }
  void TearDown() override {
    keepWindowOfFailedTest();
    // The base is torn down while the view still exists, since its input was made from the view's
    // projection.
    OneCreatureWorld::TearDown();
    // Still null when SetUp returned early.
    if (view) view->decref();
    GLCTarget& gl = GLCTarget::instance();
    gl.disable(GL_BLEND);
    gl.disable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    window.end();
  }
  // Where the point shows in the view.
  std::pair<int, int> pixel(const Pt3D& p) {
    int out[2] = {};
    EXPECT_EQ(view->projection.project(p, out), 1);
    return {out[0], out[1]};
  }

  WindowPixels window;
  SimpleCamera camera;
  INode3D root;
  View3DF* view = nullptr;
};

TEST_F(OneCreatureView, ADoubleClickOnAPartSelectsItsCreatureAndOnTheGroundClearsIt) {
  auto [x, y] = pixel(second->pos);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  // Slightly off the middle, but still on the part. The answer 0x403 is 1027, while the next input
  // is passed 1025: the answer has the bit 2 in addition.
  EXPECT_EQ(input->mouseDown(x + 2, y + 1, DOUBLE_CLICK), 0x403);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.get(0), creature);
  // The lower left corner shows no part of the creature, so the double click there empties the
  // selection.
  EXPECT_EQ(input->mouseDown(5, 195, DOUBLE_CLICK), 0x403);
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(next.calls, (std::vector<std::string>{"down 102,101 1025", "down 5,195 1025"}));
}

TEST_F(OneCreatureView, ADragMovesTheTargetWithThePointerAndKeepsItsHeight) {
  auto [x, y] = pixel(second->pos);
  EXPECT_EQ(input->mouseDown(x, y, MANIPULATION), MANIPULATION);
  ASSERT_EQ(grabber->held, second);
  const Pt3D start = grabber->target;
  // A purely sideways drag: the target may shift across the screen, but neither its height nor,
  // within two pixels, its row may change.
  input->mouseMove(x + 20, y, MouseInput::MANIPULATE);
  EXPECT_EQ(grabber->target.z, start.z);
  auto [rx, ry] = pixel(grabber->target);
  EXPECT_GT(rx, x + 2) << "right with the pointer";
  EXPECT_NEAR(ry, y, 2);
  // With the height fixed, the way up the screen is a move away from the camera over a level
  // plane. That works because the camera looks down at an angle.
  input->mouseMove(x + 20, y - 60, MouseInput::MANIPULATE);
  EXPECT_EQ(grabber->target.z, start.z);
  auto [ux, uy] = pixel(grabber->target);
  EXPECT_LT(uy, ry - 2) << "up the screen with the pointer";
  EXPECT_NEAR(ux, rx, 2);
  input->mouseUp(x + 20, y - 60, MANIPULATION);
  EXPECT_EQ(grabber->held, nullptr);
  // The press and both moves were used up by the drag. The release alone reaches the next input,
  // with 17 as its flags.
  EXPECT_EQ(next.calls, std::vector<std::string>{"up " + std::to_string(x + 20) + "," + std::to_string(y - 60) + " 17"});
}

}  // namespace
