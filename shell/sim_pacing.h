// shell/sim_pacing.h - SimPacing, the display's simulation speed settings and the simulation part of each frame.
//
// The simulator runs on the GUI thread. Scripts choose either a fixed number
// of steps per frame (simsteps) or a speed in steps per second
// (desiredsimspeed times userspeed); each frame the program calls beginFrame
// (frame rate and frame time), then runSimulation, which steps within the
// frame budget (minfps, maxfps) and sleeps to hold the frame rate.
//
// The step rate aimed at counts the time of the whole frame: the average step
// duration is a running sum that also takes each frame's non-simulation time,
// halved whenever it holds more than 10 steps and more than a second, so it
// follows speed changes quickly.
//
// Registered as the simulator's runningInterface: a simulation that stops by
// itself sets both speeds to 0; a pause by the user (userspeed 0) keeps
// desiredsimspeed.
#pragma once

#include "sim/simulator/simulator_running_interface.h"
#include <cstdint>
#include <functional>

class PacingClock;
class Simulator;

class SimPacing : public SimulatorRunningInterface {
 public:
  // Neither is owned; both must outlive the pacing. Steps are the
  // simulator's single steps until setStepFunction says otherwise.
  SimPacing(Simulator& simulator, PacingClock& clock);

  // The setters return 2 when the stored value changed, else 0; all of them
  // start or stop the simulator by the new speed and restart the step average.
  int setSimsteps(int32_t steps);
  int setDesiredsimspeed(double stepsPerSecond);
  int setUserspeed(double factor);
  // Starts the simulator when a speed or fixed steps are set, else stops it.
  void resume();

  void simulationStarted() override {}
  void simulationStopped() override;

  // Frame rate and frame time; returns the frame's start time.
  double beginFrame();
  // The frame's simulation steps and sleep, then, when the simulator is not
  // running, clears the fixed steps and the step statistics.
  void runSimulation();

  // One simulation step (tests count them).
  void setStepFunction(std::function<void()> step) { stepOnce = std::move(step); }
  // Run after each step of the automatic mode; empty: nothing.
  void setAfterStepHook(std::function<void()> hook) { afterStep = std::move(hook); }

  Simulator& getSimulator() const { return simulator; }
  int32_t getSimsteps() const { return simsteps; }
  double getDesiredsimspeed() const { return desiredsimspeed; }
  double getUserspeed() const { return userspeed; }
  double getEffectiveSpeed() const { return effectiveSpeed; }
  double getStepTimeSum() const { return stepTimeSum; }
  double getStepCount() const { return stepCount; }
  double getFrameTime() const { return frameTime; }
  double getNonSimTime() const { return nonSimTime; }
  double getSleepTime() const { return sleepTime; }

  // Frame budget limits, frames per second (script fields).
  int32_t minfps = 5;
  int32_t maxfps = 30;
  // Frames counted in the last whole second (script `fps`).
  int32_t fps = 30;

 private:
  void restartAverage() { stepTimeSum = stepCount = 0; }
  void startOrStop(bool start);
  void runAutomaticSteps();
  // Whether effectiveSpeed exceeds (steps + 1) / seconds.
  bool belowSpeed(double steps, double seconds) const { return effectiveSpeed * seconds > steps + 1; }

  Simulator& simulator;
  PacingClock& clock;
  std::function<void()> stepOnce;
  std::function<void()> afterStep;

  int32_t simsteps = 0;
  double desiredsimspeed = 0;
  double userspeed = 1.0;
  double effectiveSpeed = 0;
  double stepTimeSum = 0, stepCount = 0;
  bool stoppingByDisplay = false;

  // Frame timing, seconds.
  int32_t frameCount = 30;
  double nextFpsTime = 0;
  double frameStartTime = 0;  // of the current frame
  double lastFrameTime = 0;   // start of the previous frame
  double frameTime = 0.05;
  double nonSimTime = 0.01;
  double simTimeThisFrame = 0;
  double lastStepDuration = 0;
  double sleepTime = 0;
};
