// sim/simulator/simulator_thread_callback.h - SimulatorThreadCallback, a request run inside a simulator's own thread, and its function form.
#pragma once

#include "sim/simulator/simulator.h"
#include <vector>

class SimulatorThreadCallback {
 public:
  virtual ~SimulatorThreadCallback() = default;
  // Runs for one simulator, in that simulator's thread (or the caller's, for
  // the master and idle slaves). One callback serves every simulator of a
  // request, so results are kept per simulator.
  virtual void run(Simulator& simulator) = 0;
};

// Calls a plain function for each simulator; its result lands in slot identity + 1 (the master in slot 0).
template <typename Result>
class CallInSimulatorThread_CBInterface : public SimulatorThreadCallback {
 public:
  using Function = Result (*)(Simulator& simulator);
  CallInSimulatorThread_CBInterface(Function function, int simulatorCount)
      : function(function), results(simulatorCount) {}

  void run(Simulator& simulator) override {
    size_t slot = (size_t)(simulator.identity + 1);
    if (slot < results.size()) results[slot] = function(simulator);
  }
  const std::vector<Result>& getResults() const { return results; }

 private:
  Function function;
  std::vector<Result> results;
};
