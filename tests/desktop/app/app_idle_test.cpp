// tests/desktop/app/app_idle_test.cpp - appIdle: pacing through the display, show hooks, frame callbacks, the main-thread queue; the draw callbacks.
#include "desktop/app/app_idle.h"

#include "desktop/base/task_queues.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/view3df.h"
#include "shell/gl_display_base.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Adapts a closure to the queue's Task interface so that tests can post lambdas. The closure is
// moved into the task and is destroyed with it.
class Step : public tasks::Task {
 public:
  explicit Step(std::function<void()> run) : run(std::move(run)) {}
  void call() override { run(); }
  std::function<void()> run;
};

// The queue takes the task in add; decref then gives up the creator's own reference, so the
// pointer must not be used after this function.
void post(std::function<void()> run) {
  auto* task = new Step(std::move(run));
  mainThreadQueue().add(task);
  task->decref();
}

class AppIdleTest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    clock.step = 0.01;
    display = std::make_unique<GLDisplayBase>(*simulator, clock);
    simulator->runningInterface = display.get();
    display->setStepFunction([this] { steps++; });
    appFrameObjects().display = display.get();
  }
  // The display belongs to a member that is destroyed only after TearDown, so both raw pointers to
  // it are cleared while it is still alive.
  void TearDown() override {
    appFrameObjects() = {};
    simulator->runningInterface = nullptr;
    simulator->stop();
  }
  FixedPacingClock clock;
  std::unique_ptr<GLDisplayBase> display;
  int steps = 0;
};

TEST_F(AppIdleTest, EachFrameRunsTheDisplaysFixedSteps) {
  display->setSimsteps(3);
  appIdle();
  appIdle();
  EXPECT_EQ(steps, 6);
  // A negative step count runs no step at all: the total stays at the 6 made by two frames of 3
  // steps.
  display->setSimsteps(-1);
  appIdle();
  EXPECT_EQ(steps, 6);
}

TEST_F(AppIdleTest, TasksPostedWhileATaskRunsRunInTheSameFrame) {
  std::vector<int> ran;
  // Both closures hold ran by reference, which works because appIdle runs them before the test
  // returns. The inner task is queued while the queue is being emptied.
  post([&] {
    ran.push_back(1);
    post([&] { ran.push_back(2); });
  });
  appIdle();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  appIdle();
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(AppIdleTest, FrameCallbacksFireOncePerFrame) {
  struct Counter : tasks::CallbackBaseNoArg {
    void call() override { calls++; }
    int calls = 0;
  };
  auto* counter = new Counter;
  // The test keeps its own reference next to the list's, so calls stays readable until the decref
  // at the end.
  appFrameCallbacks().add(counter);
  appIdle();
  appIdle();
  EXPECT_EQ(counter->calls, 2);
  appFrameCallbacks().remove(counter);
  counter->decref();
}

TEST_F(AppIdleTest, EachFrameRedrawsTheWorldViewOnlyWhileItHasAScene) {
  View3DF view;
  INode3D scene;
  appFrameObjects().mainView = &view;
  for (INode3D* root : {&scene, static_cast<INode3D*>(nullptr)}) {
    view.root = root;
    view.dirty = false;
    appIdle();
    EXPECT_EQ(view.dirty, root != nullptr) << "the world shown elsewhere: nothing to redraw here";
  }
}

TEST(WorldClipPlanes, SurroundTheWorldWithinTheLimits) {
  struct Case {
    double worldSize, distance;
    float nearPlane, farPlane;
    const char* note;
  };
  // The middle is the geometric one. In the second case 6.6408 x 66.408 = 441, the square of 21; a
  // pair of ratio 4.41 with that product is 10 and 44.1. Dividing and multiplying 21 by the root
  // of 10 gives the expected planes. In the last case 34.8 / 1.5 is 23.2, already above 10, so
  // nothing is spread.
  const Case cases[] = {
      {20, 100, 10, 114.1f, "far away: near at most 10, far / near above 10"},
      {20, 30, 6.6408f, 66.408f, "ratio 4.41 spread to 10 around the middle"},
      {0, 5, 4.1713f, 41.713f, "far at least 34.8, then spread"},
      {0, 1, 1.5f, 34.8f, "near at least 1.5"},
  };
  for (const Case& c : cases) {
    float n, f;
    worldClipPlanes(c.worldSize, c.distance, n, f);
    EXPECT_NEAR(n, c.nearPlane, 1e-3) << c.note;
    EXPECT_NEAR(f, c.farPlane, 1e-2) << c.note;
  }
}

TEST(FrameLineWidth, GrowsWithTheViewportUpToTheLimit) {
  struct Case {
    int width, height;
    float maxWidth, lineWidth;
  };
  const Case cases[] = {{800, 600, 10, 1}, {1920, 1080, 10, 2}, {3000, 3000, 3, 3}, {0, 0, 1, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(frameLineWidth(c.width, c.height, c.maxWidth), c.lineWidth) << c.width << "x" << c.height;
}

TEST(DrawCallbacks, BeforeDrawSmoothsLinesAndMovesTheInlineImageClock) {
  View3DF view;
  appFrameObjects().mainView = &view;
  appInstallDrawCallbacks();
  appInstallDrawCallbacks();  // once only
  // Smoothing is switched off and the clock set to an impossible time first, so the checks below
  // pass only if the callbacks changed both.
  glDisable(GL_LINE_SMOOTH);
  inlineImageTime = -1;
  guiBeforeDrawCallbacks().notify();
  guiAfterDrawCallbacks().notify();
  EXPECT_TRUE(glIsEnabled(GL_LINE_SMOOTH));
  GLfloat width = 0;
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_FLOAT_EQ(width, 1);
  EXPECT_GE(inlineImageTime, 1) << "the application's elapsed time starts at 1";
  appFrameObjects() = {};
}

}  // namespace
