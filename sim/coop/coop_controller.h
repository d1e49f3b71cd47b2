// sim/coop/coop_controller.h - CoopController, the master's side of its slave simulators: the slaves, pausing, messages, requests.
//
// The master runs on the thread that made it; every slave runs in its own
// thread (SimCoop). Slaves send their messages, stops and checkpoints as
// event texts; eventReceived queues them under the queue mutex and the
// master's step processes them (processMessages), so onSlaveStop and
// onSlaveCheckpoint run on the master's thread.
//
// Locks: a SimCoop mutex is taken before the request mutex; the pause mutex
// and the queue mutex are never held with another lock. Slaves are created,
// removed, stopped and sent requests by the master's thread only.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include "sim/events/event_receiver.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class SimCoop;
class Simulator;
class SimulatorThreadCallback;

class CoopController : public EventReceiver {
 public:
  static constexpr int MAX_SLAVES = 50;

  explicit CoopController(Simulator* master);
  // Removes every slave, last first.
  ~CoopController() override;

  // Queues {text, sender} for the master's step; called on the slaves' threads.
  void eventReceived(const SString& text, void* sender) override;
  // Processes the queued messages in order (the master's step).
  void processMessages();
  // Drops the queued messages of sender, or all of them for null.
  void cancelEvents(Simulator* sender);
  int getQueuedMessageCount();
  // Slave threads held by the pause right now.
  int getWaitingThreadCount();

  // A new idle slave with the standard experiment definition; its script object.
  ExtValue createSlave();
  // Stops, cancels the messages of and destroys the slave at index; nothing outside the list.
  void removeSlave(int index);
  void removeAll();
  // Creates or removes slaves (from the end) until there are count (clamped to 0..MAX_SLAVES).
  void setSlaveCount(int count);
  int getSlaveCount() const { return (int)slaves.size(); }
  Simulator* getSlave(int index) const;
  SimCoop* getCoop(int index) const;
  // Position in the slave list, -1 when it is not a slave of this controller.
  int indexOf(const Simulator* slave) const;
  // The slave's script object: behind an isolation barrier unless isolation is 0.
  ExtValue getSlaveObject(Simulator* slave);
  // The slave named by a script value (index or Simulator object), or null.
  Simulator* slaveFromValue(const ExtValue& value);

  void setPaused(bool paused);
  bool isPaused() const { return paused.load(); }
  // Runs request for every simulator of the list, each in its own thread
  // (running slaves at their next step boundary), and waits for all of them.
  void callInSimulatorThread(SimulatorThreadCallback& request, const std::vector<Simulator*>& simulators);
  // The slave threads: pause and request rendezvous.
  void waitWhilePaused(const std::atomic<bool>& runFlag);
  void requestPosted();
  void requestServed();
  // Wakes every thread waiting on the pause condition.
  void wakeAll();

  // SlaveSimulators to its defaults: no slaves, isolation on.
  void resetToDefaults();

  Param& getSlavesParam() { return slavesParam; }
  static const ParamEntry* getSlavesTable();
  static const ParamEntry* getStopEventTable();
  static const ParamEntry* getCheckpointEventTable();
  Simulator* getMaster() const { return master; }

  // What onSlaveStop and onSlaveCheckpoint see.
  struct StopEvent {
    int32_t index = -1;
    Simulator* slave = nullptr;
  };
  struct CheckpointEvent {
    int32_t index = -1;
    Simulator* slave = nullptr;
    int32_t ticks = 0;
    ExtValue data;
  };
  StopEvent stopEvent;
  CheckpointEvent checkpointEvent;
  int32_t isolation = 1;

 private:
  struct Slave {
    std::unique_ptr<Simulator> simulator;
    std::unique_ptr<SimCoop> coop;  // destroyed first: it stops the simulator
  };
  struct Message {
    SString text;
    Simulator* sender;
  };

  void processMessage(const Message& message);
  void renumber();

  Simulator* master;
  std::mutex queueMutex;
  std::deque<Message> queue;
  // The queue's length, written under the mutex: the master's step reads it
  // without taking the lock, as most steps find nothing queued.
  std::atomic<size_t> queued{0};
  std::vector<Slave> slaves;
  Param slavesParam;
  Param stopEventParam;
  Param checkpointEventParam;

  std::atomic<bool> paused{false};
  std::mutex pauseMutex;
  std::condition_variable pauseCondition;
  int32_t waitingThreads = 0;

  std::mutex requestMutex;
  std::condition_variable requestCondition;
  int32_t requestCount = 0;
};
