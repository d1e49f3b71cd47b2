// sim/events/simulator_events.h - SimulatorEvents, the event sources through which one Simulator reports what happens in it.
//
// Steps and checkpoints come from the simulator's step and checkpoint
// callbacks; list changes from two trackers over the gene pools and the
// populations (key "uid"). The message and start/stop sources belong to the
// owner (the console, a slave's coordinator), which must outlive this object;
// so must the simulator. Callbacks run on the thread that changes the
// simulator; nothing here locks.
#pragma once

#include "foundation/param/param.h"
#include "sim/events/event_source.h"
#include "sim/events/library_change_tracker.h"
#include <memory>

class CallbackNode;
class Simulator;

class SimulatorEvents {
 public:
  SimulatorEvents(Simulator* simulator, EventSource* msgSource, EventSource* simrunSource);
  ~SimulatorEvents();
  SimulatorEvents(const SimulatorEvents&) = delete;
  SimulatorEvents& operator=(const SimulatorEvents&) = delete;

  EventSource& getStepSource() { return stepSource; }
  EventSource& getCheckpointSource() { return checkpointSource; }
  LibraryChangeTracker& getGenePoolTracker() { return *genePoolTracker; }
  LibraryChangeTracker& getPopulationTracker() { return *populationTracker; }
  EventSource* getMsgSource() const { return msgSource; }
  EventSource* getSimrunSource() const { return simrunSource; }
  Simulator* getSimulator() const { return simulator; }

  // The script object "SimulatorEvents" bound to this.
  Param& getScriptView() { return scriptView; }
  static const ParamEntry* getParamTable();

 private:
  void sendStep();
  void sendCheckpoint();

  Simulator* simulator;  // not owned
  EventSource* msgSource;     // not owned, may be null
  EventSource* simrunSource;  // not owned, may be null
  EventSource stepSource;
  EventSource checkpointSource;
  std::unique_ptr<LibraryChangeTracker> genePoolTracker;
  std::unique_ptr<LibraryChangeTracker> populationTracker;
  CallbackNode* stepCallback;
  CallbackNode* checkpointCallback;
  Param scriptView;
};
