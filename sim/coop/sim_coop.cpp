// sim/coop/sim_coop.cpp - SimCoop, ties one slave simulator to its own POSIX thread and reports to the master.
#include "sim/coop/sim_coop.h"

#include "sim/coop/slave_threads.h"

#include "foundation/log/log.h"
#include "foundation/platform/thread_singleton.h"
#include "foundation/value/script_handle.h"
#include "model/geno.h"
#include "sim/coop/coop_controller.h"
#include "sim/events/event_payloads.h"
#include "sim/process_hooks.h"
#include "sim/simulator/simulator.h"
#include "sim/simulator/simulator_thread_callback.h"

namespace {

thread_local SimCoop* threadCoop = nullptr;  // the SimCoop whose thread this is

Param& stopEventClass() {
  static Param param(CoopController::getStopEventTable());
  return param;
}

Param& checkpointEventClass() {
  static Param param(CoopController::getCheckpointEventTable());
  return param;
}

}  // namespace

// A barrier around a slave's value reads the running state at every access,
// so it watches this copy, which the handle keeps alive as long as any value
// refers to it. Start and stop update it; it only lags behind towards running.
class SimCoop::SlaveHandle : public ScriptHandle {
 public:
  explicit SlaveHandle(Simulator* slave) : ScriptHandle(slave, slave->getParam()) {}
  RunningState running;
};

SimCoop::SimCoop(Simulator* slave, Simulator* master, CoopController* controller)
    : slave(slave),
      master(master),
      controller(controller),
      msgSource(MsgPayload::getParamTable()),
      valueChangeSource(ValueChangePayload::getParamTable()),
      events(std::make_unique<SimulatorEvents>(slave, &msgSource, &valueChangeSource)),
      handleObject(new SlaveHandle(slave)),
      scriptValue(ExtObject::FlagRefCounted, static_cast<DestrBase*>(handleObject), handleObject->getAccess()) {
  loggers.add(this);
  // A slave shares its master's definition, whose slave handlers name these; only the master fills them.
  slave->getGlobalCode().addObject(&stopEventClass());
  slave->getGlobalCode().addObject(&checkpointEventClass());
}

SimCoop::~SimCoop() {
  slave->stop();
  joinFinishedThread();
  events.reset();
  handleObject->expire();
  handleObject->running.set(0);
  slave->getGlobalCode().removeObject(&stopEventClass());
  slave->getGlobalCode().removeObject(&checkpointEventClass());
}

bool SimCoop::onOwnThread() const { return threadCoop == this; }

const RunningState* SimCoop::getScriptRunningState() const { return &handleObject->running; }

void SimCoop::handle(const char* object, const char* method, int level, const char* text) {
  MsgPayload::send(msgSource, object, method, level, text);
}

void SimCoop::joinFinishedThread() {
  if (!threadMade) return;
  pthread_join(thread, nullptr);
  threadMade = false;
}

void SimCoop::simulationStarted() {
  if (runFlag) return;
  // A thread that stopped itself has left its loop; not under the mutex,
  // which it takes on its way out. Only the master's thread starts and joins.
  joinFinishedThread();
  std::lock_guard<std::mutex> lock(mutex);
  handleObject->running.set(1);
  runFlag = true;
  stopFromOtherThread = false;
  SlaveThreads::starting();
  int error = pthread_create(&thread, nullptr, threadEntry, this);
  if (error != 0) {
    SlaveThreads::ended();
    runFlag = false;
    logPrintf("SimCoop", "simulationStarted", LOG_CRITICAL, "pthread_create failed %x", error);
    return;
  }
  threadMade = true;
}

void SimCoop::simulationStopped() {
  if (onOwnThread()) {
    runFlag = false;
    handleObject->running.set(0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    runFlag = false;
  }
  // Not under the mutex: the thread takes it to serve a request on its way out.
  wake();
  joinFinishedThread();
  handleObject->running.set(0);
}

void SimCoop::wake() { controller->wakeAll(); }

void* SimCoop::threadEntry(void* coop) {
  static_cast<SimCoop*>(coop)->threadMain();
  return nullptr;
}

void SimCoop::threadMain() {
  threadCoop = this;
  Simulator::ThreadContext context(*slave);
  ThreadSingleton::set(&loggers);
  while (runFlag) {
    if (!slave->running.isRunning()) {
      if (!runFlag) break;  // stopped from outside between the two reads
      logPrintf("Simulator", "doSingleStep", LOG_WARN, "performing step() while not running");
    }
    if (!slave->inStep) slave->step();
    waitAndServeRequests();
  }
  if (stopFromOtherThread && slave->hasHandler(Simulator::ON_STOP)) slave->runHandler(Simulator::ON_STOP);
  // A request posted while the loop ended must not leave its requester waiting.
  serveRequest();
  ThreadSingleton::set(nullptr);
  ValueChangePayload stopped;
  stopped.value = 0;
  valueChangeSource.sendEvent(&stopped);
  threadCoop = nullptr;
  SlaveThreads::ended();
}

void SimCoop::waitAndServeRequests() {
  if (controller->isPaused()) controller->waitWhilePaused(runFlag);
  if (pendingRequest.load()) serveRequest();
}

void SimCoop::serveRequest() {
  std::lock_guard<std::mutex> lock(mutex);
  SimulatorThreadCallback* request = pendingRequest.load();
  if (!request) return;
  request->run(*slave);
  pendingRequest = nullptr;
  controller->requestServed();
}

bool SimCoop::postRequest(SimulatorThreadCallback* request) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!slave->running.isRunning() || !runFlag) {
    // Here, but with the slave's classes, converters and generator, as in its thread.
    Simulator::ThreadContext context(*slave);
    request->run(*slave);
    return false;
  }
  controller->requestPosted();
  pendingRequest = request;
  return true;
}

ExtValue SimCoop::getCheckpointCopy() const {
  std::lock_guard<std::mutex> lock(checkpointMutex);
  return checkpointCopy;
}

void SimCoop::setCheckpointCopy(const ExtValue& value) {
  std::lock_guard<std::mutex> lock(checkpointMutex);
  checkpointCopy = value;
}
