// shell/sim_pacing.cpp - SimPacing: speed setters, frame timing and the stepping of one frame.
#include "shell/sim_pacing.h"

#include "shell/pacing_clock.h"
#include "sim/simulator/simulator.h"
#include <algorithm>

// Turns a fixed step count or a target speed into simulator steps, one frame at a time. The
// setters keep at most one of simsteps and desiredsimspeed non-zero and start or stop the
// simulator to match. beginFrame splits the last frame into simulation and other time, which
// runAutomaticSteps then reads, so it must run before runSimulation in each frame.
SimPacing::SimPacing(Simulator& simulator, PacingClock& clock)
    : simulator(simulator), clock(clock), stepOnce([&simulator] { simulator.doSingleStep(); }) {}

void SimPacing::startOrStop(bool start) {
  if (start) {
    simulator.startIfIdle();
    return;
  }
  // A pause by the user must not read as the simulation stopping by itself.
  bool paused = userspeed == 0;
  // While this is set, simulationStopped returns early, so a stop notice raised inside stop()
  // leaves desiredsimspeed for the next setUserspeed.
  if (paused) stoppingByDisplay = true;
  simulator.stop();
  if (paused) stoppingByDisplay = false;
}

int SimPacing::setSimsteps(int32_t steps) {
  bool changed = steps != simsteps || desiredsimspeed != 0;
  restartAverage();
  desiredsimspeed = 0;
  effectiveSpeed = 0;
  simsteps = steps;
  startOrStop(steps != 0);
  return changed ? 2 : 0;
}

int SimPacing::setDesiredsimspeed(double stepsPerSecond) {
  bool changed = stepsPerSecond != desiredsimspeed || simsteps != 0;
  restartAverage();
  simsteps = 0;
  desiredsimspeed = stepsPerSecond;
  effectiveSpeed = desiredsimspeed * userspeed;
  startOrStop(effectiveSpeed != 0);
  return changed ? 2 : 0;
}

int SimPacing::setUserspeed(double factor) {
  bool changed = factor != userspeed;
  restartAverage();
  userspeed = factor;
  effectiveSpeed = desiredsimspeed * userspeed;
  // Fixed steps ignore the factor: with simsteps set, even a factor of 0 keeps the simulator
  // started.
  startOrStop(effectiveSpeed != 0 || simsteps != 0);
  return changed ? 2 : 0;
}

void SimPacing::resume() {
  restartAverage();
  startOrStop(effectiveSpeed != 0 || simsteps != 0);
}

void SimPacing::simulationStopped() {
  if (stoppingByDisplay) return;
  setDesiredsimspeed(0);
  setSimsteps(0);
}

double SimPacing::beginFrame() {
  double now = clock.now();
  if (now > nextFpsTime) {
    fps = frameCount;
    nextFpsTime = now + 1;
    frameCount = 1;
  } else {
    frameCount++;
  }
  frameTime = std::min(now - lastFrameTime, 1.0);
  // simTimeThisFrame still holds the previous frame's steps here: 0.05 s with 0.03 s of steps
  // leaves 0.02 s.
  nonSimTime = std::max(0.0001, frameTime - simTimeThisFrame);
  lastFrameTime = frameStartTime = now;
  return now;
}

void SimPacing::runSimulation() {
  if (simsteps == 0) {
    runAutomaticSteps();
  } else {
    // A simulation that stops in one of them clears simsteps (simulationStopped): no more steps.
    for (int32_t i = 0; i < simsteps; i++) stepOnce();
  }
  if (!simulator.running.isRunning()) {
    simsteps = 0;
    effectiveSpeed = 0;
    restartAverage();
  }
}

void SimPacing::runAutomaticSteps() {
  double t0 = clock.now();
  double now2 = t0;
  simTimeThisFrame = 0;
  double frameStart = frameStartTime - nonSimTime;
  stepTimeSum += nonSimTime;
  double minFrame = 1.0 / std::max(1, maxfps);
  double maxFrame = 1.0 / std::max(1, minfps);
  double elapsed;
  // Counting the last step's duration in advance tells whether one more step fits: at speed 100, 4
  // steps in 0.06 s give 6 > 5, so it steps.
  if (effectiveSpeed > 0 && belowSpeed(stepCount, stepTimeSum + lastStepDuration)) {
    elapsed = now2 - frameStart;
    // A simulation that stops itself clears effectiveSpeed, which ends the loop.
    while (true) {
      stepOnce();
      if (afterStep) afterStep();
      double t = clock.now();
      double d = t - t0;
      lastStepDuration = d;
      stepCount += 1;
      stepTimeSum += d;
      simTimeThisFrame += d;
      if (stepCount > 10 && stepTimeSum > 1.0) {
        // Halving both keeps their ratio: 12 steps in 1.2 s become 6 in 0.6 s.
        stepCount /= 2;
        stepTimeSum /= 2;
      }
      elapsed = t - frameStart;
      // The frame limit ends the loop only after steps took over a tenth of the non-simulation
      // time, so slow drawing cannot starve the simulation.
      if ((elapsed > maxFrame && simTimeThisFrame > 0.1 * nonSimTime) || !belowSpeed(stepCount, d + stepTimeSum))
        break;
      t0 = t;
    }
  } else if (effectiveSpeed > 0) {
    elapsed = nonSimTime;  // the speed is reached already
  } else {
    elapsed = now2 - frameStart;
  }
  // sleepTime is still the previous frame's. The budget spans two frames: with maxfps 20,
  // frameTime 0.05, elapsed 0.03 and sleepTime 0.02, busy is 0.06 and the new sleep 0.04.
  double busy = frameTime + (elapsed - sleepTime);
  if (2 * minFrame > busy) {
    sleepTime = 2 * minFrame - busy;
    clock.sleepMicroseconds((int64_t)(sleepTime * 1000) * 1000);
  } else {
    sleepTime = 0;
  }
}
