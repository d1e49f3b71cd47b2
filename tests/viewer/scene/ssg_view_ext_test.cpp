// tests/viewer/scene/ssg_view_ext_test.cpp - the 3D view's overlay layers around the scene, their sizing and redraws, and the mouse routed through them.
#include "viewer/scene/ssg_view_ext.h"

#include "canvas/canvas_drawing.h"
#include "canvas/canvas_window_container.h"
#include "canvas/scanvas_impl.h"
#include "foundation/containers/function_callback_node.h"
#include "sim/camera/simple_camera.h"
#include "tests/viewer/gl_test_window.h"
#include "viewer/scene/ssg_view_scene.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using viewertest::Pixel;
using viewertest::readPixel;
using viewertest::SIZE;

// A blue unlit square of side 2 in the plane x = 0, ten ahead of the default camera.
ssgVtxTable* blueSquare() {
  ssgVertexArray* v = new ssgVertexArray(4);
  ssgColourArray* c = new ssgColourArray(4);
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& corner : corners) {
    sgVec3 p = {0, corner[0], corner[1]};
    v->add(p);
    sgVec4 blue = {0, 0, 1, 1};
    c->add(blue);
  }
  ssgVtxTable* table = new ssgVtxTable(GL_QUADS, v, nullptr, nullptr, c);
  ssgSimpleState* state = new ssgSimpleState;
  // Without lighting and texture the vertex colour reaches the pixels unchanged, which the check
  // of centre.b relies on; without culling the winding of the corners does not matter.
  state->disable(GL_LIGHTING);
  state->disable(GL_TEXTURE_2D);
  state->disable(GL_CULL_FACE);
  table->setState(state);
  return table;
}

// Fills the columns 0 .. w - 1 (all when w is 0) with one colour; counts its draws.
struct Fill : CanvasDrawing {
  Fill(int r, int g, int b, int w = 0) : r(r), g(g), b(b), w(w) {}
  void draw() override {
    // Counts real calls of draw, so a frame replayed from a recorded list leaves the number as it
    // is.
    draws++;
    CanvasDrawing_Impl* c = drawingImpl();
    c->setColor(r, g, b, 255);  // leaves blending on for the 3D scene of the next frame
    if (w == 0)
      c->fillAll();
    else
      c->fillRect(0, 0, w, height);
  }
  int r, g, b, w;
  int draws = 0;
};

// Takes the place of a real window on a view: refresh just counts, so a test can tell how often a
// redisplay was asked for.
struct CountingWindow : SCanvas_Impl {
  using SCanvas_Impl::SCanvas_Impl;
  void refresh() override { refreshes++; }
  int refreshes = 0;
};

TEST(SSGViewExtGL, BackgroundOverlaysLieBehindTheSceneAndForegroundOnesInFront) {
  SimpleCamera camera;  // eye at (-10, 0, 0)
  SSGViewScene scene;
  scene.rootEntity = blueSquare();
  SSGViewExt view(&camera, &scene);
  Fill red(255, 0, 0), green(0, 255, 0, 10);
  // The foreground is added before the background, so the layer has to come from the position
  // argument and not from the order of adding.
  view.addOverlay(&green, nullptr, CanvasDrawingOverlay::FOREGROUND, true);
  view.addOverlay(&red, nullptr, CanvasDrawingOverlay::BACKGROUND, true);
  int listened = 0;
  view.postDrawListeners.add(new FunctionCallbackNode([](void* n, intptr_t) { ++*static_cast<int*>(n); }, &listened));
  view.resize(SIZE, SIZE);
  // The second frame starts with the state that the overlays of the first left behind, so a
  // setting that leaks from one frame into the next shows up there.
  for (int frame = 0; frame < 2; frame++) {
    view.draw();
    // At a view angle of 45 the half width seen 10 ahead is 10 * tan(22.5) = 4.1, so the square of
    // half width 1 covers about the middle quarter; the side sample misses it, and the left one
    // falls in the 10 green columns.
    const Pixel centre = readPixel(SIZE / 2, SIZE / 2), side = readPixel(SIZE - 3, SIZE / 2),
                left = readPixel(3, SIZE / 2);
    EXPECT_GT(centre.b, 200) << "the scene covers the background overlay, frame " << frame;
    EXPECT_LT(centre.r, 50) << frame;
    EXPECT_EQ(side.r, 255) << "the background overlay instead of the clear colour, frame " << frame;
    EXPECT_EQ(side.g, 0) << frame;
    EXPECT_EQ(left.g, 255) << "the foreground overlay, frame " << frame;
    EXPECT_EQ(left.r, 0) << frame;
  }
  EXPECT_EQ(listened, 2);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the scene gets no blending left over from the overlays";
}

TEST(SSGViewExtGL, AResizeSizesEveryDrawingAndStartsItsRedrawsAgain) {
  SimpleCamera camera;
  SSGViewExt view(&camera, nullptr);
  Fill cached(255, 0, 0), plain(0, 255, 0);
  CanvasDrawingOverlay* o = view.addOverlay(&cached, nullptr, CanvasDrawingOverlay::FOREGROUND, true);
  view.addOverlay(&plain, nullptr, CanvasDrawingOverlay::BACKGROUND, false);
  view.resize(SIZE, SIZE);
  EXPECT_EQ(cached.width, SIZE);
  EXPECT_EQ(plain.height, SIZE);
  // Of the 120 frames the cached overlay runs its drawing in the first 100 and is replayed for the
  // other 20, while the uncached one runs in all 120.
  for (int i = 0; i < 120; i++) view.draw();
  EXPECT_EQ(cached.draws, 100) << "replayed after the 100th";
  EXPECT_EQ(plain.draws, 120);
  view.resize(40, 30);
  EXPECT_EQ(cached.width, 40);
  EXPECT_EQ(plain.height, 30);
  EXPECT_TRUE(o->dirty);
  // The resize has put the count back to zero, so this frame calls the drawing again: 100 + 1
  // draws in total and a redrawCount of 1.
  view.draw();
  EXPECT_EQ(cached.draws, 101);
  EXPECT_EQ(o->redrawCount, 1);
}

// A window filled red.
struct RedWindow : CanvasWindow {
  void draw() override {
    setColor(255, 0, 0);
    fillRect(0, 0, width, height);
  }
};

TEST(SSGViewExtGL, ACachedRootCanvasShowsAWindowAddedOrRemovedAtTheNextFrame) {
  SimpleCamera camera;
  SSGViewScene scene;
  // A black background has no red, so a red value of 255 comes from the window and 0 means it is
  // gone.
  scene.backcolor = 0;
  SSGViewExt view(&camera, &scene);
  CanvasWindowContainer root;
  view.addOverlay(&root, &root, CanvasDrawingOverlay::FOREGROUND, true);
  view.resize(SIZE, SIZE);
  RedWindow window;
  window.setSize(20, 20);
  // What the program's idle step does before each frame.
  auto frames = [&](int n) {
    for (int i = 0; i < n; i++) {
      if (root.refreshRequested) root.refresh();
      view.draw();
    }
  };
  frames(120);  // the empty root is replayed from its list by now
  root.add(&window);
  frames(1);
  EXPECT_EQ(readPixel(5, SIZE - 6).r, 255) << "the added window";
  // Another 120 frames take the overlay past its 100 redraws again, so the window is part of the
  // replayed content by the time it is removed.
  frames(120);
  root.remove(&window);
  frames(1);
  EXPECT_EQ(readPixel(5, SIZE - 6).r, 0) << "the removed window is not replayed";
}

TEST(SSGViewExt, ARefreshOfAnOverlayAsksTheWindowOnceForARedisplay) {
  SSGViewExt view;
  CountingWindow window(&view);
  Fill drawing(1, 2, 3);
  CanvasDrawingOverlay* o = view.addOverlay(&drawing, nullptr, CanvasDrawingOverlay::FOREGROUND, true);
  drawing.drawingImpl()->refresh();
  EXPECT_EQ(window.refreshes, 0) << "a new overlay is drawn anyway";
  // An overlay starts out dirty; clearing the flag by hand puts it in the state after a draw,
  // without needing a GL context.
  o->dirty = false;
  drawing.drawingImpl()->refresh();
  // The second call finds the overlay dirty from the first and asks for nothing more, so two
  // refreshes give one request.
  drawing.drawingImpl()->refresh();
  EXPECT_EQ(window.refreshes, 1);
}

// A mouse handler that takes the bits it is told to and records what it gets.
struct Handler : MouseInput {
  explicit Handler(const char* name) : name(name) {}
  int32_t mouseDown(int, int, int32_t flags) override {
    seen = flags;
    return flags & takes;
  }
  void mouseMove(int, int, int32_t) override { got += name + "m"; }
  void mouseUp(int, int, int32_t) override { got += name + "u"; }
  std::string name;
  int32_t takes = 0;
  int32_t seen = -1;  // -1: not offered
  // Shared by the handlers, so the letters also record the order in which they were called.
  static std::string got;
};
std::string Handler::got;

TEST(SSGViewExt, APressGoesFromTheForegroundToTheSceneToTheBackgroundUntilNoButtonIsLeft) {
  enum : int32_t { L = MouseInput::FIRST_BUTTON, R = MouseInput::SECOND_BUTTON };
  struct Case {
    int32_t front, scene, back;      // bits each takes
    int32_t pressed;
    int32_t frontSees, sceneSees, backSees;  // -1: not offered
    int32_t result;
    const char* dragGoesTo;
  };
  // In the first row the front takes L out of L | R, the scene is then offered R and takes it, and
  // nothing is left for the back, which stays at -1. Both takers get the move before either gets
  // the release, hence fm sm fu su. In the last row the scene takes R and the back declines L, so
  // the result is R.
  const Case cases[] = {
      {L, R, L | R, L | R, L | R, R, -1, L | R, "fmsmfusu"},
      {0, 0, L, L, L, L, L, L, "bmbu"},
      {L | R, L | R, L | R, L | R, L | R, -1, -1, L | R, "fmfu"},
      {0, 0, 0, R, R, R, R, 0, ""},
      {0, R, 0, L | R, L | R, L | R, L, R, "smsu"},
  };
  SSGViewExt view;
  Handler front("f"), scene("s"), back("b");
  Fill drawn(0, 0, 0);
  view.addOverlay(nullptr, &back, CanvasDrawingOverlay::BACKGROUND, false);
  view.addOverlay(nullptr, nullptr, CanvasDrawingOverlay::FOREGROUND, false);  // no handler: skipped
  view.addOverlay(&drawn, &front, CanvasDrawingOverlay::FOREGROUND, true);
  view.setMouseHandler(&scene);
  for (const Case& c : cases) {
    front.takes = c.front, scene.takes = c.scene, back.takes = c.back;
    front.seen = scene.seen = back.seen = -1;
    Handler::got.clear();
    EXPECT_EQ(view.mouseDown(5, 6, c.pressed), c.result) << c.dragGoesTo;
    EXPECT_EQ(front.seen, c.frontSees) << c.dragGoesTo;
    EXPECT_EQ(scene.seen, c.sceneSees) << c.dragGoesTo;
    EXPECT_EQ(back.seen, c.backSees) << c.dragGoesTo;
    view.mouseMove(7, 8, c.pressed);
    // The release ends the drag, so the next row starts with no handler held over from this one.
    view.mouseUp(7, 8, c.pressed);
    EXPECT_EQ(Handler::got, c.dragGoesTo);
  }
}

}  // namespace
