// sim/coop/sim_coop.h - SimCoop, ties one slave simulator to its own POSIX thread and reports to the master.
//
// Thread life: the slave's start() makes the thread; it steps while runFlag is
// set, waits while the master pauses the slaves, and serves requests posted
// for it at each step boundary. stop() from another thread clears runFlag,
// wakes a paused thread and joins it (the thread then runs onStop itself);
// stop() inside the thread only clears runFlag and the loop ends after the
// current pass. The thread is never detached: whoever starts it again, stops
// it or destroys the SimCoop joins a finished thread first, so nothing the
// thread still touches is freed under it.
//
// Every message logged in the thread (and, through a RedirectingLogger,
// messages logged for the slave elsewhere) becomes a Msg event for the
// master's CoopController; the end of the thread sends ValueChange 0, and the
// slave's checkpoints send Checkpoint events.
#pragma once

#include "foundation/log/logger_base.h"
#include "foundation/log/logger_stack.h"
#include "foundation/platform/running_state.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "sim/events/event_source.h"
#include "sim/events/simulator_events.h"
#include "sim/simulator/simulator_running_interface.h"
#include <atomic>
#include <memory>
#include <mutex>
#include <pthread.h>

class CoopController;
class Simulator;
class SimulatorThreadCallback;

class SimCoop : public LoggerBase, public SimulatorRunningInterface {
 public:
  SimCoop(Simulator* slave, Simulator* master, CoopController* controller);
  // Stops the slave (joining its thread).
  ~SimCoop() override;

  void handle(const char* object, const char* method, int level, const char* text) override;
  // Makes the thread unless it runs; logs a critical error when it cannot be made.
  void simulationStarted() override;
  // From another thread: ends the thread and waits for it; inside it: ends the loop.
  void simulationStopped() override;

  // True on the slave's own thread.
  bool onOwnThread() const;
  // Runs the request at the thread's next step boundary (true, requestCount
  // raised by the caller's controller), or here at once when the slave does
  // not run (false).
  bool postRequest(SimulatorThreadCallback* request);
  // Wakes the thread if it waits on the pause condition (the controller's pause mutex is taken).
  void wake();

  EventSource& getMsgSource() { return msgSource; }
  EventSource& getValueChangeSource() { return valueChangeSource; }
  SimulatorEvents& getEvents() { return *events; }
  LoggerStack& getLoggers() { return loggers; }
  Simulator* getSlave() const { return slave; }
  Simulator* getMaster() const { return master; }
  bool isThreadRunning() const { return runFlag.load(); }

  // The slave's script value for the master's scripts: one counted handle,
  // cut off (reads null with an error) when the slave goes.
  ExtObject getScriptObject() const { return scriptValue; }
  // What an isolation barrier around that value watches: the slave's running
  // state while it lives, stopped afterwards. Lives as long as the handle.
  const RunningState* getScriptRunningState() const;

  // The checkpoint value the master received last (read by the main thread's status display).
  ExtValue getCheckpointCopy() const;
  void setCheckpointCopy(const ExtValue& value);

  // Set by a stop from another thread: the thread runs onStop at its end.
  std::atomic<bool> stopFromOtherThread{false};

 private:
  static void* threadEntry(void* coop);
  void threadMain();
  void waitAndServeRequests();
  void serveRequest();
  void joinFinishedThread();

  Simulator* slave;
  Simulator* master;
  CoopController* controller;
  pthread_t thread{};
  bool threadMade = false;  // a thread was made and not yet joined
  std::atomic<bool> runFlag{false};
  std::mutex mutex;  // start, stop, posting and serving requests
  EventSource msgSource;
  EventSource valueChangeSource;
  std::unique_ptr<SimulatorEvents> events;
  LoggerStack loggers;  // the thread's logger stack: only this SimCoop
  std::atomic<SimulatorThreadCallback*> pendingRequest{nullptr};
  mutable std::mutex checkpointMutex;
  ExtValue checkpointCopy;
  class SlaveHandle;
  SlaveHandle* handleObject;  // held by scriptValue
  ExtObject scriptValue;
};
