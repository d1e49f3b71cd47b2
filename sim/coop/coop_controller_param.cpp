// sim/coop/coop_controller_param.cpp - the script classes SlaveSimulators, StopEvent and CheckpointEvent over a CoopController.
#include "sim/coop/coop_controller.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "sim/simulator/simulator.h"

namespace {

// Valid only for a Param set up with a CoopController as its object, as the controller's
// constructor does.
CoopController* self(void* object) { return static_cast<CoopController*>(object); }

void get_size(void* object, ExtValue* result) { result->setInt(self(object)->getSlaveCount()); }

// Compares the counts instead of looking at the value, because setSlaveCount clamps: with 50
// slaves, writing 80 changes nothing and returns 0, while with 3 slaves, writing -1 removes them
// all and reports a change.
int set_size(void* object, const ExtValue* value) {
  int before = self(object)->getSlaveCount();
  self(object)->setSlaveCount(value->getInt());
  return self(object)->getSlaveCount() != before ? PSET_CHANGED : 0;
}

// An index out of range passes through as a null simulator, for which getSlaveObject gives an
// empty value.
void p_get(void* object, ExtValue* a, ExtValue* result) {
  *result = self(object)->getSlaveObject(self(object)->getSlave(a[0].getInt()));
}

void get_running(void* object, ExtValue* result) {
  int running = 0;
  for (int i = 0; i < self(object)->getSlaveCount(); i++)
    if (self(object)->getSlave(i)->running.isRunning()) running++;
  result->setInt(running);
}

// The limit is checked here because createSlave itself has none; the other path, setSlaveCount,
// clamps its count before creating.
void p_create(void* object, ExtValue*, ExtValue* result) {
  if (self(object)->getSlaveCount() >= CoopController::MAX_SLAVES) {
    logPrintf("SlaveSimulators", "create", LOG_ERROR, "At most %d slave simulators", CoopController::MAX_SLAVES);
    result->setNull();
    return;
  }
  *result = self(object)->createSlave();
}

// A value that names no slave falls through the chain without harm: slaveFromValue gives null,
// indexOf turns it into -1, and removeSlave ignores that index.
void p_remove(void* object, ExtValue* a, ExtValue* result) {
  self(object)->removeSlave(self(object)->indexOf(self(object)->slaveFromValue(a[0])));
  result->setNull();
}

void p_removeAll(void* object, ExtValue*, ExtValue* result) {
  self(object)->removeAll();
  result->setNull();
}

void p_startAll(void* object, ExtValue*, ExtValue* result) {
  for (int i = 0; i < self(object)->getSlaveCount(); i++) self(object)->getSlave(i)->startIfIdle();
  result->setNull();
}

// The slaves stay in the list and their queued messages are kept, unlike with remove. The stop
// message of each thread that ends is still processed later, and runs onSlaveStop then.
void p_stopAll(void* object, ExtValue*, ExtValue* result) {
  for (int i = 0; i < self(object)->getSlaveCount(); i++) self(object)->getSlave(i)->stop();
  result->setNull();
}

// The null test is essential: cancelEvents takes null to mean every sender, so an unknown slave
// would otherwise empty the whole queue.
void p_cancelEventsFromSlave(void* object, ExtValue* a, ExtValue* result) {
  Simulator* slave = self(object)->slaveFromValue(a[0]);
  if (slave) self(object)->cancelEvents(slave);
  result->setNull();
}

void p_cancelAllEvents(void* object, ExtValue*, ExtValue* result) {
  self(object)->cancelEvents(nullptr);
  result->setNull();
}

// The 11 in the first row is the number of members and has to follow when a row is added or
// removed. Rows with accessor functions leave the offset at 0; isolation has no functions and is
// reached through its offset in the controller. The 50 in the type of size repeats MAX_SLAVES, so
// the two must be changed together.
constexpr ParamEntry slavesTable[] = {
    {"Slaves", 1, 11, "SlaveSimulators",
     "This is a vector of slave Simulator objects. More details in:\n"
     "https://zylotica.example/doc/slaves.html\nhttps://zylotica.example/doc/parallel_experiments.html",
     0, nullptr, nullptr, nullptr},
    {"size", 0, 0, "number of slaves", "d 0 50", 0, get_size, set_size,
     "Changing this value will create/remove slave simulator objects as needed."},
    {"get", 0, 0, "get", "p oSimulator(d index)", 0, p_get, nullptr, nullptr},
    {"running", 0, PARAM_READONLY, "number of slaves running", "d", 0, get_running, nullptr, nullptr},
    {"create", 0, 0, "create a slave", "p oSimulator()", 0, p_create, nullptr, nullptr},
    {"remove", 0, 0, "remove single slave", "p(x slave index or slave Simulator object reference)", 0, p_remove,
     nullptr, nullptr},
    {"removeAll", 0, 0, "remove all slaves", "p", 0, p_removeAll, nullptr, "Same as Simulator.slaves=0;"},
    {"startAll", 0, 0, "start all slaves", "p", 0, p_startAll, nullptr, nullptr},
    {"stopAll", 0, 0, "stop all slaves", "p", 0, p_stopAll, nullptr, nullptr},
    {"cancelEventsFromSlave", 0, 0, nullptr, "p(oSimulator)", 0, p_cancelEventsFromSlave, nullptr, nullptr},
    {"cancelAllEvents", 0, 0, nullptr, "p", 0, p_cancelAllEvents, nullptr, nullptr},
    {"isolation", 0, 0, "slave isolation", "d 0 1 1", MEMBER_OFFSET(CoopController, isolation), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(slavesTable));

// The event records are read through tables bound to the controller.
void get_stop_slave(void* object, ExtValue* result) {
  *result = self(object)->getSlaveObject(self(object)->stopEvent.slave);
}

// Looks the stored pointer up in the slave list on each read, so once that slave has been removed
// the script gets an empty value.
void get_checkpoint_slave(void* object, ExtValue* result) {
  *result = self(object)->getSlaveObject(self(object)->checkpointEvent.slave);
}

// The rows read the controller's current record, not a snapshot: the next stop message overwrites
// it, and index is -1 before the first stop or after the slave concerned is removed.
constexpr ParamEntry stopEventTable[] = {
    {"StopEvent", 1, 2, "StopEvent", "Used in onSlaveStop() which is called when a Slave Simulator is stopped.", 0,
     nullptr, nullptr, nullptr},
    {"index", 0, PARAM_READONLY, "index", "d", MEMBER_OFFSET(CoopController, stopEvent.index), nullptr, nullptr,
     nullptr},
    {"slave", 0, PARAM_READONLY, "slave", "oSimulator", 0, get_stop_slave, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(stopEventTable));

// Filled by processMessage just before onSlaveCheckpoint runs. The types in the rows have to fit
// the members behind the offsets: index and ticks are int32_t, data is an ExtValue.
constexpr ParamEntry checkpointEventTable[] = {
    {"CheckpointEvent", 1, 4, "CheckpointEvent",
     "Used in onSlaveCheckpoint() which is called when a Slave Simulator checkpoint is reached.", 0, nullptr, nullptr,
     nullptr},
    {"index", 0, PARAM_READONLY, "Slave index", "d", MEMBER_OFFSET(CoopController, checkpointEvent.index), nullptr,
     nullptr, nullptr},
    {"slave", 0, PARAM_READONLY, "Slave", "oSimulator", 0, get_checkpoint_slave, nullptr, nullptr},
    {"ticks", 0, PARAM_READONLY, "Simulator ticks", "d", MEMBER_OFFSET(CoopController, checkpointEvent.ticks),
     nullptr, nullptr, nullptr},
    {"data", 0, PARAM_READONLY, "Checkpoint data", "x", MEMBER_OFFSET(CoopController, checkpointEvent.data), nullptr,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(checkpointEventTable));

}  // namespace

// The tables are local to this file, so these functions are how other code reaches them. SimCoop
// also builds Params without a controller from the two event tables and adds them to each slave's
// global code, so a change of a class or member name there affects scripts on both sides.
const ParamEntry* CoopController::getSlavesTable() { return slavesTable; }
const ParamEntry* CoopController::getStopEventTable() { return stopEventTable; }
const ParamEntry* CoopController::getCheckpointEventTable() { return checkpointEventTable; }
