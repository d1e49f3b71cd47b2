// tests/viewer/scene/ssg_view_test.cpp - the scene-graph view: clearing, near and far planes, sizes, cameras, projection, drawing a model file.
#include "viewer/scene/ssg_view.h"

#include "foundation/containers/function_callback_node.h"
#include "sim/camera/simple_camera.h"
#include "tests/viewer/gl_test_window.h"
#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/material_object.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/vertex_builder.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

using viewertest::Pixel;
using viewertest::readPixel;
using viewertest::SIZE;

// A scene with a camera of its own.
class CameraScene : public SSGViewScene {
 public:
  SimpleCamera* getCamera() override { return &own; }
  SimpleCamera own;
};

// Four vertices of a square of side 2 in the plane x = at.
ssgVtxTable* square(float at) {
  // No colours or normals are given, since the table is used for its extent alone: a bounding
  // sphere of radius sqrt(2) around (at, 0, 0).
  ssgVertexArray* v = new ssgVertexArray(4);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& c : corners) {
    sgVec3 p = {at, c[0], c[1]};
    v->add(p);
  }
  return new ssgVtxTable(GL_QUADS, v, nullptr, nullptr, nullptr);
}

TEST(SSGViewGL, ClearsWithTheScenesBackgroundColour) {
  // The colour keeps red in its lowest byte and blue in the third, so 0x0000FF reads back as red
  // and 0xFF0000 as blue; -1 gives white.
  const struct { int32_t backcolor; Pixel expected; } cases[] = {
      {0x0000FF, {255, 0, 0, 255}},
      {-1, {255, 255, 255, 255}},
      {0xFF0000, {0, 0, 255, 255}},
      {0x00FF00, {0, 255, 0, 255}},
  };
  SimpleCamera camera;
  SSGViewScene scene;
  SSGView view(&camera, &scene);
  view.resize(SIZE, SIZE);
  for (const auto& c : cases) {
    scene.backcolor = c.backcolor;
    view.draw();
    Pixel p = readPixel(SIZE / 2, SIZE / 2);
    EXPECT_EQ(p.r, c.expected.r) << std::hex << c.backcolor;
    EXPECT_EQ(p.g, c.expected.g) << std::hex << c.backcolor;
    EXPECT_EQ(p.b, c.expected.b) << std::hex << c.backcolor;
  }
}

TEST(SSGViewGL, ADrawBeforeTheFirstResizeDrawsNothing) {
  // Green is put into the window directly; it stays as long as the view draws nothing, and the
  // scene's red replaces it at the first draw after a resize.
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SimpleCamera camera;
  SSGViewScene scene;
  scene.backcolor = 0x0000FF;
  SSGView view(&camera, &scene);
  int calls = 0;
  view.postDrawListeners.add(new FunctionCallbackNode([](void* n, intptr_t) { ++*static_cast<int*>(n); }, &calls));
  view.draw();
  EXPECT_EQ(view.getContext(), nullptr);
  EXPECT_EQ(readPixel(SIZE / 2, SIZE / 2).g, 255);
  EXPECT_EQ(calls, 0);
  view.resize(SIZE, SIZE);
  view.draw();
  EXPECT_EQ(readPixel(SIZE / 2, SIZE / 2).r, 255);
  EXPECT_EQ(calls, 1) << "the listeners follow each redraw";
}

TEST(SSGViewGL, AViewThatGoesGivesTheLibraryItsOwnContextBack) {
  // Gives the library a context of its own first, so there is one to go back to when the view is
  // destroyed.
  SSGLoaderExt::initSceneGraph();
  ssgContext* library = ssgGetCurrentContext();
  ASSERT_NE(library, nullptr);
  {
    SimpleCamera camera;
    SSGView view(&camera, nullptr);
    view.resize(SIZE, SIZE);
    view.draw();
    // Drawing makes the view's context current, so the library would be left with a pointer to a
    // deleted context if the view did not switch back as it goes.
    EXPECT_EQ(ssgGetCurrentContext(), view.getContext());
  }
  EXPECT_EQ(ssgGetCurrentContext(), library) << "never the deleted one";
}

TEST(SSGViewGL, NearAndFarFollowTheRootEntity) {
  SimpleCamera camera;  // at (-10, 0, 0), looking along x
  SSGViewScene scene;
  SSGView view(&camera, &scene);
  view.resize(SIZE, SIZE);
  float n = 0, f = 0;
  view.draw();
  view.getContext()->getNearFar(&n, &f);
  EXPECT_FLOAT_EQ(n, 1.0f);
  EXPECT_FLOAT_EQ(f, 500.0f) << "without a root entity";

  // The bounding sphere has radius 1.414. With the square at 5 its centre is 15 from the eye: near
  // is 15 - 1.414 = 13.586, and 15 + 1.414 = 16.414 is raised to 35. At -9 it is 1 away, so 1 -
  // 1.414 falls below zero and near becomes 0.5. At 990 near stops at 17 while far is 1001.414,
  // and at 20000 far stops at 10000.
  const struct { float at; float near, far; } cases[] = {
      {990, 17.0f, 1000 + std::sqrt(2.0f)},  // a sphere 1000 away
      {5, 13.585786f, 35.0f},               // 15 away: far never below 35
      {-9, 0.5f, 35.0f},                     // around the eye: near never below 0.5
      {20000, 17.0f, 10000.0f},
  };
  for (const auto& c : cases) {
    ssgBranch* world = new ssgBranch;
    world->addKid(square(c.at));
    scene.rootEntity = world;
    // Raised along with the root, because the view already exists and has drawn the scene before.
    scene.changeCounter++;
    view.draw();
    view.getContext()->getNearFar(&n, &f);
    EXPECT_NEAR(n, c.near, 1e-3) << c.at;
    EXPECT_NEAR(f, c.far, 1e-2) << c.at;
  }
  scene.rootEntity = nullptr;
  scene.changeCounter++;
  view.draw();
  view.getContext()->getNearFar(&n, &f);
  EXPECT_FLOAT_EQ(f, 10000.0f) << "without a root entity the last planes stay";
}

TEST(SSGViewGL, ResizeStoresAtLeastOnePixelAndFitsTheFieldOfView) {
  // The longer side gets the full angle of 45 and the shorter one its share: 40 by 20 gives 45 *
  // 20 / 40 = 22.5 for the height. A size of 0 by 0 is stored as 1 by 1, which keeps such a ratio
  // defined, while the viewport still gets 0.
  const struct { int w, h; int storedW, storedH; float fovW, fovH; } cases[] = {
      {0, 0, 1, 1, 45, 45},
      {40, 20, 40, 20, 45, 22.5f},
      {20, 40, 20, 40, 22.5f, 45},
      {64, 64, 64, 64, 45, 45},
  };
  SimpleCamera camera;  // view angle 45
  SSGView view(&camera, nullptr);
  for (const auto& c : cases) {
    view.resize(c.w, c.h);
    EXPECT_EQ(view.width, c.storedW);
    EXPECT_EQ(view.height, c.storedH);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], c.w) << "the viewport takes the size given";
    EXPECT_EQ(viewport[3], c.h);
    float w = 0, h = 0;
    view.getContext()->getFOV(&w, &h);
    EXPECT_FLOAT_EQ(w, c.fovW) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(h, c.fovH) << c.w << " x " << c.h;
  }
  camera.fitViewAngle(5);
  view.resize(SIZE, SIZE);
  view.draw();
  float w = 0, h = 0;
  view.getContext()->getFOV(&w, &h);
  EXPECT_FLOAT_EQ(w, static_cast<float>(camera.getViewAngle())) << "a new view angle reaches the field of view";
}

TEST(SSGViewGL, AViewKeepsItsOwnCameraElseTakesTheScenes) {
  SimpleCamera own;
  CameraScene withCamera;
  SSGViewScene without;
  // A camera given to the view wins over the scene's; a plain scene has none to offer, so the last
  // row leaves the view with no camera.
  const struct { SimpleCamera* camera; SSGViewScene* scene; SimpleCamera* expected; } cases[] = {
      {&own, &withCamera, &own},
      {nullptr, &withCamera, &withCamera.own},
      {&own, &without, &own},
      {nullptr, &without, nullptr},
  };
  for (const auto& c : cases) {
    // The same choice has to come out whether the scene is passed to the constructor or attached
    // later.
    SSGView built(c.camera, c.scene);
    EXPECT_EQ(built.getCamera(), c.expected);
    SSGView attached(c.camera, nullptr);
    attached.setScene(c.scene);
    EXPECT_EQ(attached.getCamera(), c.expected);
  }
}

TEST(SSGViewGL, ProjectsPointsThroughTheCamera) {
  SimpleCamera camera;
  SSGView view(&camera, nullptr);
  Projection& projection = view.getProjection();
  int pixel[2] = {-1, -1};
  EXPECT_EQ(projection.project(Pt3D(90, 0, 0), pixel), 0) << "no context before the first resize";
  view.resize(SIZE, SIZE);
  view.draw();
  ASSERT_EQ(projection.project(Pt3D(90, 0, 0), pixel), 1);
  EXPECT_EQ(pixel[0], SIZE / 2) << "100 ahead on the axis: the centre pixel";
  EXPECT_EQ(pixel[1], SIZE / 2);
  const struct { Pt3D target; Pt3D angles; } cameras[] = {
      {Pt3D(0, 0, 0), Pt3D(0, 0, 0)},
      {Pt3D(5, -3, 2), Pt3D(0.3, 0.2, 1.1)},
  };
  for (const auto& c : cameras) {
    camera.setTarget(c.target);
    camera.setRotation(c.angles);
    view.draw();
    // The camera's x axis points ahead, y to the left and z up, so eye + o.x * 100 lies on the
    // view axis whatever the angles are.
    Orient o = camera.getOrient();
    Pt3D eye = camera.getPosition();
    ASSERT_EQ(projection.project(eye + o.x * 100, pixel), 1);
    EXPECT_NEAR(pixel[0], SIZE / 2, 1);
    EXPECT_NEAR(pixel[1], SIZE / 2, 1);
    EXPECT_EQ(projection.project(eye - o.x * 10, pixel), 0) << "behind the camera";
    // Left of the axis is left on the screen, up is up (rows run downwards).
    ASSERT_EQ(projection.project(eye + o.x * 100 + o.y * 10 + o.z * 10, pixel), 1);
    EXPECT_LT(pixel[0], SIZE / 2);
    EXPECT_LT(pixel[1], SIZE / 2);
    // The ray through that pixel passes the point again.
    Pt3D point = eye + o.x * 100 + o.y * 20 - o.z * 15;
    ASSERT_EQ(projection.project(point, pixel), 1);
    Pt3D origin, direction;
    projection.screenToRay(pixel, origin, direction);
    EXPECT_NEAR((origin - eye).length(), 0, 1e-9);
    Pt3D towards = point - origin;
    // Dividing by the squared length of the direction gives the foot of the perpendicular from the
    // point without needing a unit vector.
    double along = (towards * direction) / (direction * direction);
    // At 100 ahead and 45 degrees the view is about 83 units wide, so a pixel spans 83 / SIZE and
    // the bound of 200 / SIZE leaves room for between two and three of them, as the ray starts
    // from whole pixels.
    EXPECT_LT((origin + direction * along - point).length(), 100 * 2.0 / SIZE) << "within a pixel or two";
    EXPECT_NEAR((projection.getTarget() - c.target).length(), 0, 1e-12);
  }
}

TEST(SSGViewGL, ScreenMeasuresAtAPoint) {
  SimpleCamera camera;
  SSGView view(&camera, nullptr);
  view.resize(SIZE, SIZE);
  view.draw();
  Projection& projection = view.getProjection();
  Pt3D ahead(90, 0, 0);
  // 10 units out of the roughly 83 visible at this distance should take about an eighth of the
  // window, well inside the bounds checked.
  double size = projection.projectedSize(ahead, 10);
  EXPECT_GT(size, 1);
  EXPECT_LT(size, SIZE);
  // Behind the camera the size falls back to 1, not 0, so dividing by it stays possible.
  EXPECT_EQ(projection.projectedSize(Pt3D(-20, 0, 0), 10), 1) << "behind the camera";
  Orient axes;
  EXPECT_EQ(projection.screenAxesAt(ahead, axes), 1);
  EXPECT_LT(axes.x.y, 0) << "the screen's x axis is the camera's right (-y)";
  EXPECT_GT(axes.y.z, 0) << "its y axis the camera's up (z)";
  EXPECT_EQ(axes.z, Pt3D(1, 0, 0)) << "its z axis the view direction";
  // Values that real axes would not have, so a write by the failing call shows.
  Orient untouched(Pt3D(7, 7, 7), Pt3D(7, 7, 7), Pt3D(7, 7, 7));
  axes = untouched;
  EXPECT_EQ(projection.screenAxesAt(Pt3D(-20, 0, 0), axes), 0) << "a point behind the camera has no axes";
  EXPECT_EQ(axes, untouched);
  int* sizeNow = projection.getViewportSize();
  EXPECT_EQ(sizeNow[0], SIZE);
  EXPECT_EQ(sizeNow[1], SIZE);
}

// The models of a temporary folder, loaded through the viewer's loader options.
using ModelFileGL = StyleFiles;

TEST_F(ModelFileGL, DrawsALoadedModelInFrontOfTheCamera) {
  const float green[3] = {0, 1, 0};
  dir.write("square.ac", viewertest::acSquare(10, green, ""));
  SimpleCamera camera;  // eye at (-10, 0, 0): the square lies 20 ahead
  SSGViewScene scene;
  scene.backcolor = 0x0000FF;
  SSGView view(&camera, &scene);
  view.resize(SIZE, SIZE);
  ssgEntity* model = ssgLoad("models/square.ac", &options);
  ASSERT_NE(model, nullptr);
  scene.rootEntity = model;
  scene.changeCounter++;
  view.draw();
  Pixel centre = readPixel(SIZE / 2, SIZE / 2);
  EXPECT_GT(centre.g, 100);
  EXPECT_LT(centre.r, 50) << "the model covers the red background";
  Pixel corner = readPixel(1, 1);
  EXPECT_EQ(corner.r, 255) << "the background around it";
  // The eye moves up with its target, to z = 30. At 20 ahead it sees about 8 units above and below
  // its axis, so the square near z = 0 is out of the picture.
  camera.setTarget(Pt3D(0, 0, 30));
  view.draw();
  EXPECT_EQ(readPixel(SIZE / 2, SIZE / 2).r, 255) << "the camera moved away from the model";
}

TEST(SSGViewGL, DrawsABuiltVertexTable) {
  VertexBuilder builder;
  builder.start(GL_QUADS);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& c : corners) {
    // Last argument first, as scripts pass them.
    const ExtValue vertex[3] = {ExtValue(double(c[1])), ExtValue(double(c[0])), ExtValue(0.0)};
    builder.addVertex(vertex);
    // From the top byte down the integer is alpha, blue, green, red, so 0xFFFF0000 is opaque blue;
    // the cast is there because the literal does not fit a signed 32-bit integer.
    const ExtValue blue[1] = {ExtValue(static_cast<int32_t>(0xFFFF0000u))};
    builder.addColor(blue);
  }
  ExtObject material = MaterialObject::makeObject(nullptr);
  MaterialObject::fromObject(material)->newState();
  // The state is fetched after newState has made it; lighting and texture are then switched off to
  // let the vertex colours through.
  ssgSimpleState* state = MaterialObject::fromObject(material)->getState();
  state->disable(GL_LIGHTING);
  state->disable(GL_TEXTURE_2D);
  ExtValue materialValue(material);
  ASSERT_EQ(builder.setMaterial(materialValue), PSET_CHANGED);
  builder.twosided = 1;
  SimpleCamera camera;  // eye at (-10, 0, 0), the quad 10 ahead
  SSGViewScene scene;
  scene.rootEntity = builder.getNode();
  SSGView view(&camera, &scene);
  view.resize(SIZE, SIZE);
  view.draw();
  Pixel centre = readPixel(SIZE / 2, SIZE / 2);
  EXPECT_LT(centre.r, 30);
  EXPECT_LT(centre.g, 30);
  EXPECT_GT(centre.b, 220) << "the table's vertex colours";
  EXPECT_EQ(readPixel(1, 1).g, 255) << "white around it";
}

}  // namespace
