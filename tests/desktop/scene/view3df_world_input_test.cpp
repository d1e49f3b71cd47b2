// tests/desktop/scene/view3df_world_input_test.cpp - the world input over a drawn 3D view of one creature: selection and dragging through the view's projection.
#include "canvas/world_user_input.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/view3df.h"
#include "model/geno.h"
#include "sim/camera/creature_selection.h"
#include "sim/camera/simple_camera.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "tests/canvas/recording_grabber.h"
#include "tests/canvas/recording_input.h"
#include "tests/desktop/render/window_pixels.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/sim/simulator_files.h"
#include <memory>

namespace {

constexpr int32_t DOUBLE_CLICK = MouseInput::DOUBLE | MouseInput::FIRST_BUTTON;
constexpr int32_t MANIPULATION = MouseInput::MANIPULATE | MouseInput::FIRST_BUTTON;

// A creature of two parts, seen obliquely from above by a 200 x 200 view after one frame.
class OneCreatureView : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    window.begin();
    LiveLibrary& populations = makeSimulator().getPopulations();
    creature = populations.createFromGeno(Geno(SString("//0\np:\np:2\nj:0,1\n")), populations.getPopulation(0), 0);
    ASSERT_NE(creature, nullptr) << log.text();
    part = creature->getBody()->getPart(1);
    camera.setTarget(part->pos);
    camera.setDistance(12);
    camera.setRotation(Pt3D(0, -0.7, 0.4));
    ASSERT_LT(camera.getOrient().x.z, -0.3) << "looking down";
    view = new View3DF;
    view->camera = &camera;
    view->root = &root;
    view->setRect(0, 0, 200, 200);
    view->draw();
    ASSERT_TRUE(view->projection.valid);
    auto owned = std::make_unique<RecordingGrabber>(grabberCalls);
    grabber = owned.get();
    input = std::make_unique<WorldUserInput>(*simulator, view->projection, selection, &next, std::move(owned));
  }
  void TearDown() override {
    keepWindowOfFailedTest();
    input.reset();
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
  CreatureSelection selection;
  RecordingInput next;
  std::vector<std::string> grabberCalls;
  RecordingGrabber* grabber = nullptr;
  std::unique_ptr<WorldUserInput> input;
  Creature* creature = nullptr;
  MechPart* part = nullptr;
};

TEST_F(OneCreatureView, ADoubleClickOnAPartSelectsItsCreatureAndOnTheGroundClearsIt) {
  auto [x, y] = pixel(part->pos);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(input->mouseDown(x + 2, y + 1, DOUBLE_CLICK), 0x403);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(selection.get(0), creature);
  EXPECT_EQ(input->mouseDown(5, 195, DOUBLE_CLICK), 0x403);
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(next.calls, (std::vector<std::string>{"down 102,101 1025", "down 5,195 1025"}));
}

TEST_F(OneCreatureView, ADragMovesTheTargetWithThePointerAndKeepsItsHeight) {
  auto [x, y] = pixel(part->pos);
  EXPECT_EQ(input->mouseDown(x, y, MANIPULATION), MANIPULATION);
  ASSERT_EQ(grabber->held, part);
  const Pt3D start = grabber->target;
  input->mouseMove(x + 20, y, MouseInput::MANIPULATE);
  EXPECT_EQ(grabber->target.z, start.z);
  auto [rx, ry] = pixel(grabber->target);
  EXPECT_GT(rx, x + 2) << "right with the pointer";
  EXPECT_NEAR(ry, y, 2);
  input->mouseMove(x + 20, y - 60, MouseInput::MANIPULATE);
  EXPECT_EQ(grabber->target.z, start.z);
  auto [ux, uy] = pixel(grabber->target);
  EXPECT_LT(uy, ry - 2) << "up the screen with the pointer";
  EXPECT_NEAR(ux, rx, 2);
  input->mouseUp(x + 20, y - 60, MANIPULATION);
  EXPECT_EQ(grabber->held, nullptr);
  EXPECT_EQ(next.calls, std::vector<std::string>{"up " + std::to_string(x + 20) + "," + std::to_string(y - 60) + " 17"});
}

}  // namespace
