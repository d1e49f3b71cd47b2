// sim/simulator/simulator_running_interface.h - SimulatorRunningInterface, told when a simulation starts and stops.
//
// Whoever drives the steps of a simulator from outside (the network server's
// loop, a slave's thread) registers one as the simulator's runningInterface.
#pragma once

class SimulatorRunningInterface {
 public:
  virtual void simulationStarted() = 0;
  virtual void simulationStopped() = 0;
  virtual ~SimulatorRunningInterface() = default;
};
