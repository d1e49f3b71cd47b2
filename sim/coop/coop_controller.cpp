// sim/coop/coop_controller.cpp - CoopController, the master's side of its slave simulators: the slaves, pausing, messages, requests.
#include "sim/coop/coop_controller.h"

#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/barrier_object.h"
#include "sim/events/event.h"
#include "sim/events/event_payloads.h"
#include "sim/coop/redirecting_logger.h"
#include "foundation/value/script_handle.h"
#include "sim/coop/sim_coop.h"
#include "sim/process_hooks.h"
#include "sim/simulator/simulator.h"
#include "sim/simulator/simulator_thread_callback.h"
#include "model/geno.h"
#include <cstring>
#include <iterator>

namespace {

// "Header:\n" -> the table's record type; the rest is the object's fields.
bool splitObjectText(const SString& text, SString& header, SString& body) {
  // The first ":\n" ends the header, so "Msg:\nlevel:1\n" splits into "Msg" and "level:1\n". Text
  // without that pair is refused, and processMessage then drops the message.
  const char* start = text.c_str();
  const char* colon = strstr(start, ":\n");
  if (!colon) return false;
  header = SString(start, (int)(colon - start));
  body = SString(colon + 2);
  return true;
}

}  // namespace

CoopController::CoopController(Simulator* master)
    : master(master), slavesParam(getSlavesTable(), this) {
  // All three Params carry this controller as their object. The accessors in the tables cast that
  // pointer back, and the member offsets count from it.
  stopEventParam.setup(getStopEventTable(), this);
  checkpointEventParam.setup(getCheckpointEventTable(), this);
  master->getGlobalCode().addObject(&stopEventParam);
  master->getGlobalCode().addObject(&checkpointEventParam);
}

CoopController::~CoopController() {
  // The slaves go first: their threads and SimCoops still call into this controller, using its
  // queue, mutexes and conditions until they are joined.
  removeAll();
  master->getGlobalCode().removeObject(&stopEventParam);
  master->getGlobalCode().removeObject(&checkpointEventParam);
}

// sender is the userData that createSlave puts on each connection. It must be stored there as a
// Simulator*, since the cast back from void* checks nothing.
void CoopController::eventReceived(const SString& text, void* sender) {
  std::lock_guard<std::mutex> lock(queueMutex);
  queue.push_back(Message{text, static_cast<Simulator*>(sender)});
  queued.store(queue.size(), std::memory_order_release);
}

// Takes one message at a time and releases the lock before processing it. A handler may call
// cancelEvents, which locks the same non-recursive mutex, and slaves can go on queueing meanwhile.
// Messages that arrive during the loop are processed in the same call.
void CoopController::processMessages() {
  while (queued.load(std::memory_order_acquire) != 0) {
    Message message;
    {
      std::lock_guard<std::mutex> lock(queueMutex);
      if (queue.empty()) return;
      message = std::move(queue.front());
      queue.pop_front();
      queued.store(queue.size(), std::memory_order_release);
    }
    processMessage(message);
  }
}

// Turns one event text into a log line or a handler call, by its header; other headers are
// ignored. The event record is filled before runHandler because the script reads it from there.
// Nothing may use message.sender after runHandler, as the handler can remove that slave.
void CoopController::processMessage(const Message& message) {
  SString header, body;
  if (!splitObjectText(message.text, header, body)) return;
  if (header == "Msg") {
    MsgPayload msg;
    Param(MsgPayload::getParamTable(), &msg).loadFromString(0, body);
    // The object name tells slaves apart in the master's log: class Simulator from the slave with
    // identity 3 becomes "#3/Simulator".
    SString object = SString("#") + SString::valueOf(message.sender->identity) + "/" + msg.className;
    logMessage(object.c_str(), msg.func.c_str(), msg.level, msg.message.c_str());
  } else if (header == "ValueChange") {
    ValueChangePayload change;
    Param(ValueChangePayload::getParamTable(), &change).loadFromString(0, body);
    // Only the value 0, which a slave's thread sends as it ends, counts as a stop.
    if (change.value != 0) return;
    stopEvent.slave = message.sender;
    stopEvent.index = indexOf(message.sender);
    master->runHandler(Simulator::ON_SLAVE_STOP);
  } else if (header == "Checkpoint") {
    CheckpointPayload checkpoint;
    Param(CheckpointPayload::getParamTable(), &checkpoint).loadFromString(0, body);
    checkpointEvent.slave = message.sender;
    checkpointEvent.index = message.sender->identity;
    checkpointEvent.ticks = checkpoint.ticks;
    checkpointEvent.data = checkpoint.data;
    int index = indexOf(message.sender);
    // The copy is stored before the handler runs, so a handler that asks the slave for its
    // checkpoint gets this one.
    if (index >= 0) getCoop(index)->setCheckpointCopy(checkpoint.data);
    master->runHandler(Simulator::ON_SLAVE_CHECKPOINT);
  }
}

// Called by removeSlave as well as by scripts. A queued message holds a plain pointer to its
// sender, so none may outlive that simulator.
void CoopController::cancelEvents(Simulator* sender) {
  std::lock_guard<std::mutex> lock(queueMutex);
  if (!sender) {
    queue.clear();
  } else {
    for (auto it = queue.begin(); it != queue.end();)
      it = it->sender == sender ? queue.erase(it) : std::next(it);
  }
  queued.store(queue.size(), std::memory_order_release);
}

int CoopController::getQueuedMessageCount() {
  std::lock_guard<std::mutex> lock(queueMutex);
  return (int)queue.size();
}

int CoopController::getWaitingThreadCount() {
  std::lock_guard<std::mutex> lock(pauseMutex);
  return waitingThreads;
}

ExtValue CoopController::createSlave() {
  Slave slave;
  slave.simulator = std::make_unique<Simulator>();
  Simulator* simulator = slave.simulator.get();
  slave.coop = std::make_unique<SimCoop>(simulator, master, this);
  SimCoop* coop = slave.coop.get();
  // Both links are set before init, so the simulator already knows its coop while it is being set
  // up.
  simulator->coop = coop;
  simulator->runningInterface = coop;
  ExtValue result;
  {
    // Messages of the set-up below are the slave's.
    RedirectingLogger redirect(&coop->getLoggers());
    // The list takes ownership here, ahead of renumber and getSlaveObject, which both work from
    // the list. The plain pointers simulator and coop stay valid, since moving a unique_ptr does
    // not move its object.
    slaves.push_back(std::move(slave));
    for (EventSource* source : {&coop->getValueChangeSource(), &coop->getMsgSource(),
                                &coop->getEvents().getCheckpointSource()})
      connect(source)->userData = simulator;
    renumber();
    // Slaves draw different numbers, and a seeded master still makes the same slaves.
    simulator->getRandom().setSeed(getRandomGenerator().nextWord());
    {
      // The master's converters, classes and generator come back after the slave's init.
      Simulator::ThreadContext context(*simulator);
      simulator->init();
    }
    result = getSlaveObject(simulator);
  }
  return result;
}

void CoopController::removeSlave(int index) {
  if (index < 0 || index >= (int)slaves.size()) return;
  Simulator* simulator = slaves[index].simulator.get();
  // The order matters: a slave's thread queues a ValueChange as it ends, so the queue is cleared
  // only after the stop. That message is dropped with the rest, and onSlaveStop does not run for a
  // removed slave.
  simulator->stop();
  cancelEvents(simulator);
  // Destroying the coop drops the links of its sources; the simulator goes after it.
  Slave removed = std::move(slaves[index]);
  slaves.erase(slaves.begin() + index);
  removed.coop.reset();
  removed.simulator.reset();
  // With the pointers cleared, a later slave allocated at the same address cannot be taken for the
  // one the event was about.
  if (stopEvent.slave == simulator) stopEvent = StopEvent();
  if (checkpointEvent.slave == simulator) checkpointEvent = CheckpointEvent();
  // Later slaves move down: after slave 1 of 0, 1, 2 is removed, the old 2 has identity 1.
  renumber();
}

void CoopController::removeAll() {
  for (int i = (int)slaves.size() - 1; i >= 0; i--) removeSlave(i);
}

void CoopController::setSlaveCount(int count) {
  if (count < 0) count = 0;
  if (count > MAX_SLAVES) count = MAX_SLAVES;
  while ((int)slaves.size() > count) removeSlave((int)slaves.size() - 1);
  while ((int)slaves.size() < count) createSlave();
}

void CoopController::resetToDefaults() {
  removeAll();
  isolation = 1;
}

Simulator* CoopController::getSlave(int index) const {
  return index >= 0 && index < (int)slaves.size() ? slaves[index].simulator.get() : nullptr;
}

SimCoop* CoopController::getCoop(int index) const {
  return index >= 0 && index < (int)slaves.size() ? slaves[index].coop.get() : nullptr;
}

// Null gives -1 too, since each entry holds a simulator.
int CoopController::indexOf(const Simulator* slave) const {
  for (int i = 0; i < (int)slaves.size(); i++)
    if (slaves[i].simulator.get() == slave) return i;
  return -1;
}

void CoopController::renumber() {
  for (int i = 0; i < (int)slaves.size(); i++) slaves[i].simulator->identity = i;
}

// Isolation is read at this moment, so changing it affects only objects handed out afterwards. A
// null or unlisted simulator gives an empty value.
ExtValue CoopController::getSlaveObject(Simulator* slave) {
  ExtValue result;
  int index = indexOf(slave);
  if (index < 0) return result;
  SimCoop* coop = getCoop(index);
  if (isolation)
    result.setObject(BarrierObject::makeHandle(coop->getScriptObject(), coop->getScriptRunningState()));
  else
    result.setObject(coop->getScriptObject());
  return result;
}

// An object is accepted only if its simulator is in the list, so the master's own Simulator object
// gives null, as does an index out of range.
Simulator* CoopController::slaveFromValue(const ExtValue& value) {
  if (value.getType() == TypeObject) {
    auto* simulator = static_cast<Simulator*>(ScriptHandle::targetOf(value, "Simulator", true));
    return indexOf(simulator) >= 0 ? simulator : nullptr;
  }
  return getSlave(value.getInt());
}

void CoopController::setPaused(bool pause) {
  if (paused.load() == pause) return;
  // The flag changes under the mutex so that a thread which has just tested it, but is not yet
  // asleep, cannot miss the notification.
  std::lock_guard<std::mutex> lock(pauseMutex);
  paused = pause;
  if (!pause) pauseCondition.notify_all();
}

// The caller clears its run flag first, as SimCoop does when stopping; the woken threads test
// their condition again and sleep on if nothing changed for them.
void CoopController::wakeAll() {
  std::lock_guard<std::mutex> lock(pauseMutex);
  pauseCondition.notify_all();
}

void CoopController::waitWhilePaused(const std::atomic<bool>& runFlag) {
  std::unique_lock<std::mutex> lock(pauseMutex);
  waitingThreads++;
  // The run flag is part of the condition so that a paused slave can still be stopped and joined.
  pauseCondition.wait(lock, [&] { return !paused.load() || !runFlag.load(); });
  waitingThreads--;
}

// Called before the request becomes visible to the slave's thread, so requestServed cannot count
// down ahead of it.
void CoopController::requestPosted() {
  std::lock_guard<std::mutex> lock(requestMutex);
  requestCount++;
}

void CoopController::requestServed() {
  std::lock_guard<std::mutex> lock(requestMutex);
  requestCount--;
  requestCondition.notify_all();
}

void CoopController::callInSimulatorThread(SimulatorThreadCallback& request,
                                           const std::vector<Simulator*>& simulators) {
  // A paused thread sits in waitWhilePaused and serves nothing, so the pause is lifted or the wait
  // below would never end.
  bool wasPaused = paused.load();
  if (wasPaused) setPaused(false);
  {
    // Released before the loop, because postRequest locks this mutex again through requestPosted.
    std::lock_guard<std::mutex> lock(requestMutex);
    requestCount = 0;
  }
  // Idle slaves and simulators outside the list run the request here, one after another, and are
  // not counted. With the master, one idle and two running slaves, the count is raised twice.
  // Running slaves may execute the same request object at the same time.
  for (Simulator* simulator : simulators) {
    int index = indexOf(simulator);
    if (index < 0)
      request.run(*simulator);  // the master, or a simulator that is no slave of ours
    else
      getCoop(index)->postRequest(&request);
  }
  {
    std::unique_lock<std::mutex> lock(requestMutex);
    // The slaves hold only a pointer to request, so returning earlier could leave them with a
    // destroyed object.
    requestCondition.wait(lock, [&] { return requestCount <= 0; });
  }
  // Puts back the pause state found on entry, even if a request changed it.
  if (paused.load() != wasPaused) setPaused(wasPaused);
}
