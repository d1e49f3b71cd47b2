// tests/shell/sim_pacing_test.cpp - SimPacing: speed setters, the simulator's own stop, frame timing and steps per frame.
#include "shell/sim_pacing.h"

#include "tests/shell/fixed_pacing_clock.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {

// The step function here only counts and advances the clock, so the tests check pacing arithmetic
// without simulating anything or waiting in real time.
class SimPacingTest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    pacing = std::make_unique<SimPacing>(*simulator, clock);
    // This link lets the simulator tell the pacing that it stopped or started, which the test of a
    // simulation stopping by itself relies on.
    simulator->runningInterface = pacing.get();
    pacing->setStepFunction([this] {
      steps++;
      clock.t += stepCost;
      // The counter is raised before the comparison, so a value of 3 stops the simulator inside
      // the third step. The default of -1 is never reached.
      if (steps == stopAtStep) simulator->stop();
    });
    pacing->setAfterStepHook([this] { hooks++; });
  }
  void TearDown() override {
    // The link is cut before the stop, so the stop does not reach the pacing. The pacing is
    // destroyed before the simulator, which belongs to the base class and must not keep a pointer
    // to it.
    simulator->runningInterface = nullptr;
    simulator->stop();
  }
  bool running() const { return simulator->running.isRunning(); }
  // One frame after a gap of the given seconds (drawing and the rest).
  void frame(double gap) {
    // The gap passes before beginFrame, so it counts as time spent outside the simulation.
    clock.t += gap;
    pacing->beginFrame();
    pacing->runSimulation();
  }

  FixedPacingClock clock;  // moved by the tests, the steps and the sleeps
  std::unique_ptr<SimPacing> pacing;
  int steps = 0, hooks = 0;
  int stopAtStep = -1;
  double stepCost = 0;
};

TEST_F(SimPacingTest, UserPauseKeepsTheDesiredSpeedAndUserspeedResumes) {
  // The effective speed is the desired speed times this factor: 10 * 0 = 0 while paused, 10 * 1 =
  // 10 after that, and 10 * 0.5 = 5 at the end.
  pacing->setUserspeed(0);
  EXPECT_EQ(pacing->setDesiredsimspeed(10), 2);
  EXPECT_FALSE(running());
  EXPECT_EQ(pacing->getDesiredsimspeed(), 10);
  EXPECT_EQ(pacing->getEffectiveSpeed(), 0);

  EXPECT_EQ(pacing->setUserspeed(1), 2);
  EXPECT_TRUE(running());
  EXPECT_EQ(pacing->getEffectiveSpeed(), 10);

  // Paused while running: the simulator stops, the wanted speed stays.
  pacing->setUserspeed(0);
  EXPECT_FALSE(running());
  EXPECT_EQ(pacing->getDesiredsimspeed(), 10);
  pacing->setUserspeed(0.5);
  pacing->resume();
  EXPECT_TRUE(running());
  EXPECT_EQ(pacing->getEffectiveSpeed(), 5);
}

TEST_F(SimPacingTest, SettersReportWhetherTheValueChanged) {
  struct Case {
    int (*set)(SimPacing&);
    int result;
    const char* note;
  };
  // The rows run in order on one object, so each result depends on the rows before it. In the last
  // row the speed is already 0, and the change reported is that of the steps going from 4 to 0.
  const Case cases[] = {
      {[](SimPacing& p) { return p.setDesiredsimspeed(10); }, 2, "new speed"},
      {[](SimPacing& p) { return p.setDesiredsimspeed(10); }, 0, "same speed"},
      {[](SimPacing& p) { return p.setUserspeed(1); }, 0, "same factor"},
      {[](SimPacing& p) { return p.setUserspeed(2); }, 2, "new factor"},
      {[](SimPacing& p) { return p.setSimsteps(0); }, 2, "steps 0 clears the speed"},
      {[](SimPacing& p) { return p.setSimsteps(0); }, 0, "steps 0 again"},
      {[](SimPacing& p) { return p.setSimsteps(4); }, 2, "new steps"},
      {[](SimPacing& p) { return p.setDesiredsimspeed(0); }, 2, "speed 0 clears the steps"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.set(*pacing), c.result) << c.note;
}

TEST_F(SimPacingTest, SimulationStoppingByItselfClearsBothSpeedsAndTheNextFrameTheStatistics) {
  pacing->setDesiredsimspeed(1000);
  stepCost = 0.001;
  stopAtStep = 3;
  frame(0.05);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(running());
  EXPECT_EQ(pacing->getDesiredsimspeed(), 0);
  EXPECT_EQ(pacing->getSimsteps(), 0);
  // The three steps that ran leave nothing behind in the step count or the time sum.
  EXPECT_EQ(pacing->getStepCount(), 0);
  EXPECT_EQ(pacing->getStepTimeSum(), 0);

  // The counter starts again from 0, so the stop comes in the second of the five steps asked for.
  steps = 0;
  pacing->setSimsteps(5);
  stopAtStep = 2;
  frame(0.05);
  EXPECT_EQ(steps, 2) << "no step after the simulator stopped";
  EXPECT_EQ(pacing->getSimsteps(), 0);
  EXPECT_EQ(pacing->getStepCount(), 0);
}

TEST_F(SimPacingTest, FixedStepsRunExactlyThatManyWithoutTheHookOrSleep) {
  struct Case {
    int32_t simsteps;
    int stepsPerFrame;
  };
  // A negative number keeps the simulator running but makes no steps.
  const Case cases[] = {{3, 3}, {1, 1}, {-2, 0}};
  for (const Case& c : cases) {
    steps = hooks = 0;
    clock.sleeps.clear();
    pacing->setSimsteps(c.simsteps);
    // Frames of 1 ms are short enough to bring on a sleep when no speed is set, so the empty sleep
    // list shows that fixed steps skip it.
    for (int i = 0; i < 3; i++) frame(0.001);
    EXPECT_EQ(steps, 3 * c.stepsPerFrame) << c.simsteps;
    EXPECT_EQ(hooks, 0) << c.simsteps;
    EXPECT_TRUE(clock.sleeps.empty()) << c.simsteps;
    EXPECT_TRUE(running()) << c.simsteps;
  }
}

TEST_F(SimPacingTest, FrameTimeIsCappedAndNonSimulationTimeHasAFloor) {
  struct Case {
    double gap, frameTime, nonSimTime;
  };
  const Case cases[] = {{5, 1.0, 1.0}, {0, 0, 0.0001}, {0.04, 0.04, 0.04}, {1.0, 1.0, 1.0}};
  for (const Case& c : cases) {
    // No simulation runs in these frames, so the whole gap counts as non-simulation time. A gap of
    // 5 is cut to 1.0 in both values. A gap of 0 gives frame time 0, but the non-simulation time
    // stays at 0.0001.
    clock.t += c.gap;
    pacing->beginFrame();
    EXPECT_NEAR(pacing->getFrameTime(), c.frameTime, 1e-9) << c.gap;
    EXPECT_NEAR(pacing->getNonSimTime(), c.nonSimTime, 1e-9) << c.gap;
  }
}

TEST_F(SimPacingTest, FramesPerSecondIsPublishedOnceASecond) {
  EXPECT_EQ(pacing->fps, 30);
  clock.t = 1000;
  pacing->beginFrame();
  EXPECT_EQ(pacing->fps, 30) << "the first publication is the counter's start value";
  // Twelve frames of 0.1 s reach 1001.2, past one full second but well short of the next, so just
  // one more publication can happen.
  for (int i = 0; i < 12; i++) {
    clock.t += 0.1;
    pacing->beginFrame();
  }
  // Frames at 1000.0 ... 1000.9 count 10, the one after 1001.0 publishes them.
  EXPECT_EQ(pacing->fps, 10);
}

TEST_F(SimPacingTest, WithoutSpeedNoStepRunsAndTheFrameSleepsToTwiceTheShortestFrame) {
  pacing->setDesiredsimspeed(0);
  frame(0);  // the first frame is long (1.0 s) and does not sleep
  EXPECT_TRUE(clock.sleeps.empty());
  struct Case {
    double gap;
    int64_t sleep;  // microseconds, none: -1
  };
  // busy = frame time + frame time (non-simulation) - last sleep; sleep = 2/30 - busy,
  // in whole milliseconds. The frame after a sleep is longer by that sleep.
  const Case cases[] = {{0.05, -1}, {0.02, 26000}, {0.01, 21000}};
  // In milliseconds: a gap of 50 makes 100 busy, more than 66.67, so no sleep. A gap of 20 makes
  // 40 busy and leaves 26.67, cut to 26. The last frame takes 10 + 26 = 36, and 72 - 26.67 = 45.33
  // busy leaves 21.33, cut to 21. The last sleep counts unrounded here; with 26 the result would
  // be 20.
  for (const Case& c : cases) {
    clock.sleeps.clear();
    frame(c.gap);
    if (c.sleep < 0) {
      EXPECT_TRUE(clock.sleeps.empty()) << c.gap;
      EXPECT_EQ(pacing->getSleepTime(), 0) << c.gap;
    } else {
      ASSERT_EQ(clock.sleeps.size(), 1u) << c.gap;
      EXPECT_EQ(clock.sleeps[0], c.sleep) << c.gap;
    }
  }
  EXPECT_EQ(steps, 0);
}

TEST_F(SimPacingTest, AutomaticStepsFollowTheDesiredSpeedIncludingDrawingTime) {
  struct Case {
    double speed, stepCost, drawCost;
  };
  const Case cases[] = {{100, 0.001, 0.01}, {20, 0.002, 0.005}, {500, 0.0005, 0.02}};
  // The steps need 10, 4 and 25 percent of the time in these cases, so each speed can be reached
  // even with the drawing added.
  for (const Case& c : cases) {
    pacing->setDesiredsimspeed(c.speed);
    stepCost = c.stepCost;
    steps = hooks = 0;
    double start = clock.t;
    while (clock.t - start < 20) frame(c.drawCost);
    // The clock also moves during drawing and sleeps, so this is the rate over all the time that
    // passed. The 5 percent tolerance allows for whole steps per frame.
    double rate = steps / (clock.t - start);
    EXPECT_NEAR(rate, c.speed, c.speed * 0.05) << c.speed;
    EXPECT_EQ(hooks, steps) << "the hook follows every automatic step";
  }
}

TEST_F(SimPacingTest, SlowStepsGiveTheFrameBackAfterTheLongestFrame) {
  // With 0.03 s per step this speed is out of reach, so only the frame length limit ends the loop.
  pacing->setDesiredsimspeed(100000);
  pacing->minfps = 5;
  stepCost = 0.03;
  // This first frame is not measured; the limits are checked on the five frames after it.
  frame(0.01);
  for (int i = 0; i < 5; i++) {
    steps = 0;
    double start = clock.t;
    frame(0.01);
    // 0.2 s per frame at 5 fps: the step that passes it ends the frame.
    EXPECT_GE(steps, 6);
    EXPECT_LE(clock.t - start, 0.01 + 0.2 + stepCost + 1e-9);
    // Six steps take 0.18 s and the seventh brings it to 0.21 s, past the 0.2 s allowed. The
    // bounds leave one step of room on either side.
    EXPECT_GT(clock.t - start, 0.2 - stepCost);
  }
}

}  // namespace
