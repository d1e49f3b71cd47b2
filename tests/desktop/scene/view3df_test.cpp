// tests/desktop/scene/view3df_test.cpp - the 3D view's perspective, what a frame leaves in GL and on screen, its soft shadow, and projecting points.
#include "desktop/scene/view3df.h"

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/material_applicator.h"
#include "sim/camera/simple_camera.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <cmath>
#include <utility>

namespace {

// A square of side 2 in the y-z plane at the origin, facing a camera that looks along +x.
CMeshNode3D* facingSquare(const char* spec) {
  // Two triangles of three corners each, without an index list, all at x = 0. The node keeps its
  // own reference to the mesh, so the local one is released before the node is returned.
  auto* mesh = new CMesh;
  const float corners[6][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& c : corners) mesh->positions.push_back({0, c[0], c[1]});
  auto* node = new CMeshNode3D(mesh);
  mesh->decref();
  node->setMaterialSpec(spec);
  return node;
}

// Counts its prepares.
class Counting : public INode3D {
 public:
  bool prepare() override {
    prepared++;
    return true;
  }
  // A unit sphere at the origin, which is also the camera's target, so the node lies in the middle
  // of the view.
  void computeBounds() override { bounds = {{0, 0, 0}, 1}; }
  int prepared = 0;
};

// The camera ends up at (-10, 0, 0) looking along +x with z up. The view covers a 200 x 200 corner
// of a larger window, so pixels beyond 200 show what happens outside it.
class View3DFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.begin();
    camera.setTarget(Pt3D(0, 0, 0));
    camera.setDistance(10);
    view = new View3DF;
    view->camera = &camera;
    view->setRect(0, 0, 200, 200);
  }
  void TearDown() override {
    keepWindowOfFailedTest();
    view->decref();
    GLCTarget& gl = GLCTarget::instance();
    // A drawn frame leaves blending, texturing and colour material on for the GUI. They are
    // switched off here so that they do not carry over into the next test.
    gl.disable(GL_BLEND);
    gl.disable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    window.end();
  }
  // The window cleared to a GUI colour, then one frame of the view.
  void frame(float r, float g, float b) {
    // The clear stands for the GUI drawn before the view. Its colour must survive wherever the
    // scene covers nothing.
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    view->draw();
  }
  static uint32_t colourAt(int x, int y) { return WindowPixels::colourAt(x, y); }

  WindowPixels window;
  SimpleCamera camera;
  View3DF* view = nullptr;
};

TEST_F(View3DFTest, ThePerspectiveKeepsTheCameraAngleOnTheNarrowSide) {
  struct Case {
    float w, h;
    double fovy, aspect;  // what perspective gets
  };
  const double f = camera.getViewAngle();  // 45
  // The vertical angle that gives the camera's angle horizontally in a view narrower than high.
  // For a = 1/3 the tangent of 22.5 degrees, 0.414, becomes 1.243, and the angle grows from 45 to
  // about 102 degrees.
  auto widened = [&](double a) { return 2 * std::atan(std::tan(f / 2 * M_PI / 180) / a) * 180 / M_PI; };
  // The aspect is held between 0.2 and 5: 1000 x 100 would be 10 and is taken as 5, 100 x 1000
  // would be 0.1 and is taken as 0.2.
  const Case cases[] = {{300, 100, f, 3}, {100, 300, widened(1.0 / 3), 1.0 / 3}, {1000, 100, f, 5},
                        {100, 1000, widened(0.2), 0.2}, {100, 100, f, 1}};
  GLCTarget& gl = GLCTarget::instance();
  for (const Case& c : cases) {
    view->setRect(0, 0, c.w, c.h);
    // The projection matrix has to be the current one before setupProjection is called, because
    // the result is read back from it.
    gl.matrixMode(GL_PROJECTION);
    view->setupProjection();
    float p[16];
    gl.getFloatv(GL_PROJECTION_MATRIX, p);
    // A perspective matrix has the cotangent of half the vertical angle at index 5, and the same
    // divided by the aspect at index 0. For 300 x 100 these are 2.414 and 0.805.
    const double cot = 1 / std::tan(c.fovy / 2 * M_PI / 180);
    EXPECT_NEAR(p[5], cot, 1e-4) << c.w << "x" << c.h;
    EXPECT_NEAR(p[0], cot / c.aspect, 1e-4) << c.w << "x" << c.h;
  }
  // Still in projection mode, so this resets the projection. The modelview mode is selected again
  // afterwards, for the code that follows.
  gl.loadIdentity();
  gl.matrixMode(GL_MODELVIEW);
}

TEST_F(View3DFTest, AFrameLeavesGLAsTheGUIExpectsAndKeepsTheGUIAroundTheScene) {
  INode3D root;
  root.addChild(facingSquare("#FFFF0000L0"));
  view->root = &root;
  GLCTarget& gl = GLCTarget::instance();
  float before[16];
  // Kept to compare element by element after the frame: the view has to put the GUI's projection
  // back.
  gl.getFloatv(GL_PROJECTION_MATRIX, before);
  EXPECT_FALSE(view->projection.valid) << "no frame yet";
  int out[2];
  EXPECT_FALSE(view->project3D(nullptr, Pt3D(0, 0, 0), out));

  frame(0, 0.5f, 0);
  EXPECT_EQ(colourAt(100, 100), 0xff0000u) << "the square at the camera's target, in the view's middle";
  EXPECT_EQ(colourAt(5, 5), 0x008000u) << "the GUI's colour where the scene draws nothing";
  EXPECT_EQ(colourAt(230, 230), 0x008000u) << "outside the view";
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  // Lighting, fog and texturing are read from the emulation's own record, the other states from GL
  // itself.
  EXPECT_FALSE(gl.lighting);
  EXPECT_EQ(gl.fogOn, 0);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_TRUE(gl.texture2D);
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  float after[16];
  gl.getFloatv(GL_PROJECTION_MATRIX, after);
  for (int i = 0; i < 16; i++) EXPECT_EQ(after[i], before[i]) << i;
  EXPECT_EQ(RenderSurface::current(), &window.surface) << "the GUI's surface is current again";
  EXPECT_EQ(view->pass.frameNumber, 0);

  ASSERT_TRUE(view->projection.valid);
  ASSERT_TRUE(view->project3D(nullptr, Pt3D(0, 0, 0), out));
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[1], 100);
  // The camera is at x = -10 and looks along +x, so x = -20 lies 10 behind it and has no place on
  // screen.
  EXPECT_EQ(view->projection.project(Pt3D(-20, 0, 0), out), 0) << "behind the camera";
  EXPECT_DOUBLE_EQ(view->projection.projectedSize(Pt3D(-10, 0, 0), 1), 1.0) << "at the eye: offsets behind it";
  EXPECT_GT(view->projection.projectedSize(Pt3D(0, 0, 0), 1), 10);
  auto* moved = root.getChild(0);
  // No frame is drawn after the move: project3D combines the node's present position with the
  // projection of the last frame. At about 24 pixels a unit the point rises some 48 pixels, and y
  // counts downwards.
  moved->setPosition({0, 0, 2});
  ASSERT_TRUE(view->project3D(moved, Pt3D(0, 0, 0), out));
  EXPECT_LT(out[1], 100) << "in the node's frame: lifted, so higher on screen";
  EXPECT_FLOAT_EQ(view->cameraPosition().x, -10);
}

TEST_F(View3DFTest, ShadowDrawsASilhouetteFirstAndRestoresTheApplicator) {
  INode3D root;
  auto* counter = new Counting;
  root.addChild(counter);
  root.addChild(facingSquare("#FFFFFFFFL0"));
  view->root = &root;
  frame(1, 1, 1);
  EXPECT_EQ(counter->prepared, 1);
  // Around the white square's edges (at ±24 pixels) on a white background only a shadow can darken a pixel.
  auto darkerBeside = [] {
    int darker = 0;
    // At distance 10 half the view's height spans 10 * tan(22.5°) = 4.14 units, so a unit is 100 /
    // 4.14 = 24 pixels. The search skips the middle 20 on each side and reaches 30, which takes in
    // the square's border and a strip around it.
    for (int y = 70; y <= 130; y++)
      for (int x = 70; x <= 130; x++)
        if ((std::abs(x - 100) > 20 || std::abs(y - 100) > 20) && (colourAt(x, y) & 0xff) < 0xf0) darker++;
    return darker;
  };
  EXPECT_EQ(darkerBeside(), 0);
  MaterialApplicator* before = MaterialApplicator::current;
  view->shadow = true;
  frame(1, 1, 1);
  // One prepare from the frame without a shadow and two from this one, for the silhouette and for
  // the scene.
  EXPECT_EQ(counter->prepared, 3) << "walked twice";
  EXPECT_EQ(MaterialApplicator::current, before);
  EXPECT_EQ(colourAt(100, 100), 0xffffffu) << "the scene drawn over its shadow";
  EXPECT_GT(darkerBeside(), 0) << "darker beside the square";
}

TEST_F(View3DFTest, AViewWithoutSizeOrCameraDrawsNothing) {
  INode3D root;
  auto* counter = new Counting;
  root.addChild(counter);
  view->root = &root;
  // A width of zero is enough to skip the frame, whatever the height, and the projection stays
  // invalid.
  view->setRect(0, 0, 0, 100);
  frame(0, 0, 0);
  EXPECT_EQ(counter->prepared, 0);
  EXPECT_FALSE(view->projection.valid);

  view->setRect(0, 0, 100, 100);
  view->camera = nullptr;
  // The capture has to exist before the frame, which logs the missing camera as an error.
  LogCapture log;
  frame(0, 0, 0);
  EXPECT_EQ(counter->prepared, 0);
  EXPECT_TRUE(log.has("View3DF", "drawGL", LOG_ERROR));
}

// The world shown elsewhere (VR mode) leaves the view without a scene: it
// neither draws its shadow pass nor asks for the next frame.
TEST_F(View3DFTest, AViewWithoutASceneDrawsNothingAndAsksForNoFrame) {
  INode3D root;
  view->shadow = true;
  // The scene comes first on purpose: it sets both dirty and projection.valid, so the second round
  // shows that a frame without a scene takes them back. The cast gives both list elements the same
  // type.
  for (INode3D* scene : {&root, static_cast<INode3D*>(nullptr)}) {
    view->root = scene;
    frame(0.2f, 0.4f, 0.6f);
    EXPECT_EQ(view->dirty, scene != nullptr) << "with a scene it redraws every frame";
    EXPECT_EQ(view->projection.valid, scene != nullptr);
  }
  // The last frame was the one without a scene, so the middle still has the colour that the window
  // was cleared to.
  EXPECT_EQ(colourAt(100, 100), WindowPixels::colourAt(5, 5)) << "no shadow or clear over the GUI";
}

TEST_F(View3DFTest, ResizesAreTold) {
  struct Recorder : View3DF::ResizeCallback {
    void call(const int* size) override { got = {size[0], size[1]}; }
    std::pair<int, int> got{0, 0};
  };
  auto* recorder = new Recorder;
  view->resizeListeners.add(recorder);
  // The fraction is cut off, not rounded: 120.7 is told as 120. The check comes after a frame, so
  // it does not depend on whether setRect or the drawing tells the listener.
  view->setRect(0, 0, 120.7f, 80);
  frame(0, 0, 0);
  EXPECT_EQ(recorder->got, std::make_pair(120, 80));
  // The test's own reference is held until the result has been read.
  recorder->decref();
}

}  // namespace
