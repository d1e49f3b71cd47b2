// sim/events/simulator_events.cpp - SimulatorEvents, the event sources through which one Simulator reports what happens in it.
#include "sim/events/simulator_events.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/value/ext_value.h"
#include "sim/events/event_payloads.h"
#include "sim/genepool/gen_library.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"

namespace {

// Binds the event sources of one simulator to script properties and feeds two of them itself.
// Script getters unwrap the bound object and hand out the chosen source's script object. Step and
// checkpoint callbacks run sendStep and sendCheckpoint, which build a payload from the simulator's
// current state, while the two library trackers send the list changes on their own. The callbacks
// and trackers hold plain pointers into the simulator, so the destructor detaches them before the
// members go away.
SimulatorEvents* self(void* object) { return static_cast<SimulatorEvents*>(object); }

// A source may be missing, either because the owner passed null or because a group position is
// outside the list; scripts then read null.
void sourceValue(EventSource* source, ExtValue* result) {
  if (source)
    result->setObject(source->getScriptObject());
  else
    result->setNull();
}

void get_msg(void* object, ExtValue* result) { sourceValue(self(object)->getMsgSource(), result); }
void get_simrun(void* object, ExtValue* result) { sourceValue(self(object)->getSimrunSource(), result); }
void get_simstep(void* object, ExtValue* result) { sourceValue(&self(object)->getStepSource(), result); }
void get_checkpoint(void* object, ExtValue* result) { sourceValue(&self(object)->getCheckpointSource(), result); }
void get_gengroupchanged(void* object, ExtValue* result) {
  sourceValue(&self(object)->getGenePoolTracker().getSource(), result);
}
void get_livegroupchanged(void* object, ExtValue* result) {
  sourceValue(&self(object)->getPopulationTracker().getSource(), result);
}
void p_genchanged(void* object, ExtValue* a, ExtValue* result) {
  // The argument is read before sourceValue writes the result, so the two may share a cell. The
  // position picks a group, and the source returned reports changes to that group's members.
  sourceValue(self(object)->getGenePoolTracker().getGroupSource(a[0].getInt()), result);
}
void p_livechanged(void* object, ExtValue* a, ExtValue* result) {
  sourceValue(self(object)->getPopulationTracker().getGroupSource(a[0].getInt()), result);
}

// The first row declares 8 properties and eight rows follow it, up to the row with a null id. A
// new property needs both a row and a higher count.
constexpr ParamEntry simulatorEventsTable[] = {
    {"SimulatorEvents", 1, 8, "SimulatorEvents", "Event sources for a number of high level simulator events.", 0,
     nullptr, nullptr, nullptr},
    {"msg", 0, 0, "msg", "o", 0, get_msg, nullptr, "Simulator message."},
    {"simrun", 0, 0, "simrun", "o", 0, get_simrun, nullptr, "Simulation was started or stopped"},
    {"simstep", 0, 0, "simstep", "o", 0, get_simstep, nullptr, "Simulation step was executed"},
    {"checkpoint", 0, 0, "checkpoint", "o", 0, get_checkpoint, nullptr,
     "An experiment milestone was reached (defined by the experiment, for example the death of a creature)"},
    {"gengroupchanged", 0, 0, "gengroupchanged", "o", 0, get_gengroupchanged, nullptr,
     "Genotype group list was changed"},
    {"genchanged", 0, 0, "genchanged", "p", 0, p_genchanged, nullptr, "Genotype list was changed"},
    {"livegroupchanged", 0, 0, "livegroupchanged", "o", 0, get_livegroupchanged, nullptr,
     "Populations list was changed"},
    {"livechanged", 0, 0, "livechanged", "p", 0, p_livechanged, nullptr,
     "Population (Creature list) was changed"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(simulatorEventsTable));

}  // namespace

const ParamEntry* SimulatorEvents::getParamTable() { return simulatorEventsTable; }

SimulatorEvents::SimulatorEvents(Simulator* simulator, EventSource* msgSource, EventSource* simrunSource)
    : simulator(simulator),
      msgSource(msgSource),
      simrunSource(simrunSource),
      stepSource(SimStepPayload::getParamTable()),
      checkpointSource(CheckpointPayload::getParamTable()),
      genePoolTracker(std::make_unique<LibraryChangeTracker>(&simulator->getGenePools(), "uid")),
      populationTracker(std::make_unique<LibraryChangeTracker>(&simulator->getPopulations(), "uid")),
      stepCallback(simulator->stepCallbacks.add(new FunctionCallbackNode(
          [](void* events, intptr_t) { self(events)->sendStep(); }, this))),
      checkpointCallback(simulator->checkpointCallbacks.add(new FunctionCallbackNode(
          [](void* events, intptr_t) { self(events)->sendCheckpoint(); }, this))),
      scriptView(simulatorEventsTable, this) {}

SimulatorEvents::~SimulatorEvents() {
  // Unhooked first, so no step or checkpoint can reach this object while its trackers are being
  // taken down.
  simulator->stepCallbacks.remove(stepCallback);
  simulator->checkpointCallbacks.remove(checkpointCallback);
  // Destroying a tracker sends a REMOVE event for each group it still has, so this happens while
  // the other sources and the script view still exist.
  populationTracker.reset();
  genePoolTracker.reset();
}

void SimulatorEvents::sendStep() {
  // Steps are frequent, so without a listener no payload is built.
  if (!stepSource.hasLinks()) return;
  SimStepPayload step;
  step.ticks = static_cast<int32_t>(simulator->stepNumber);
  stepSource.sendEvent(&step);
}

void SimulatorEvents::sendCheckpoint() {
  if (!checkpointSource.hasLinks()) return;
  CheckpointPayload checkpoint;
  checkpoint.ticks = static_cast<int32_t>(simulator->stepNumber);
  // The checkpoint's data is taken from the simulator at the time of the callback, so
  // lastCheckpoint has to be set before the callbacks run.
  checkpoint.data = simulator->lastCheckpoint;
  checkpointSource.sendEvent(&checkpoint);
}
