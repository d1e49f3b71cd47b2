// sim/simulator/simulator_param.cpp - the script class Simulator: the property table over a Simulator.
#include "sim/simulator/simulator.h"

#include "foundation/files/dir_listing.h"
#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "foundation/platform/platform.h"
#include "foundation/platform/platform_sound.h"
#include "sim/coop/coop_controller.h"
#include "sim/population/creature.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/population/live_library.h"
#include "sim/population/the_group.h"
#include <array>
#include <cstring>
#include <iterator>
#include <mutex>

namespace {

// The property table hands its callbacks the owning object as a bare void*, and this cast turns it
// back. It makes no check, so the table may only be paired with a pointer that really was a
// Simulator*; a pointer to one of its bases or to another class would give undefined behaviour.
// Callbacks that leave the object unnamed never touch the simulator.
Simulator* sim(void* object) { return static_cast<Simulator*>(object); }

void p_print(void*, ExtValue* a, ExtValue* result) {
  // The text is an argument of a fixed "%s" format, so a percent sign in a script's message is
  // printed as it stands and never read as a format.
  logPrintf("Script", "Message", LOG_INFO, "%s", a[0].getString().c_str());
  result->setNull();
}

// Arguments lie on the stack with the last one on top, so a[0] is the last argument and higher
// indexes go back towards the first. message("hi", 2) arrives as a[0] = 2, the level, and a[1] =
// "hi", the text.
void p_message(void*, ExtValue* a, ExtValue* result) {
  logPrintf("Script", "Message", a[0].getInt(), "%s", a[1].getString().c_str());
  result->setNull();
}

// A script's sleep is bound by its run's limits, and the owner of the run
// (the server) goes on working meanwhile.
void p_sleep(void* object, ExtValue* a, ExtValue* result) {
  // Zero and negative times return at once without entering the machine's wait. Dividing by 1000.0
  // rather than 1000 keeps the fraction: 250 milliseconds become 0.25 seconds, where an integer
  // division would give 0.
  int32_t milliseconds = a[0].getInt();
  if (milliseconds > 0) sim(object)->getVM().wait(milliseconds / 1000.0);
  result->setNull();
}

void p_beep(void*, ExtValue*, ExtValue* result) {
  platformBeep();
  result->setNull();
}

// The declared order is frequency, then length, so the frequency is the deeper cell: sound(440,
// 200) has a[1] = 440 and a[0] = 200, and platformSound receives 440 first.
void p_sound(void*, ExtValue* a, ExtValue* result) {
  platformSound(a[1].getInt(), a[0].getInt());
  result->setNull();
}

// What Simulator::eval returns goes to the calling script as it is, unlike load and import, which
// end with null.
void p_eval(void* object, ExtValue* a, ExtValue* result) { *result = sim(object)->eval(a[0].getString()); }

// Loading and importing go through the same Simulator::load; only the option value tells them
// apart, here LOAD_WHOLE.
void p_load(void* object, ExtValue* a, ExtValue* result) {
  sim(object)->load(a[0].getString(), Simulator::LOAD_WHOLE);
  result->setNull();
}

// Import with the default options.
void p_import(void* object, ExtValue* a, ExtValue* result) {
  sim(object)->load(a[0].getString(), Simulator::LOAD_IMPORT_DEFAULT);
  result->setNull();
}

// Calls reach the first row of an id whatever their argument count, and the
// cell below a single argument holds whatever the caller left there (in
// `Simulator.slaves.get(0).import(name)`, the slave). A text in the top cell
// is the name of the one-argument form; the two-argument form has its options there.
void p_importWithOptions(void* object, ExtValue* a, ExtValue* result) {
  // Traced for both forms: import("a", 4) has the number 4 on top and "a" below, so it falls
  // through to the explicit load; import("a") has a text on top and goes to p_import whatever lies
  // below. When the lower cell is null or invalid it can't be a file name, so the top cell is
  // taken as the name too.
  if (a[0].getType() == TypeString || a[1].isNull() || a[1].isInvalid()) {
    p_import(object, a, result);
    return;
  }
  SString name = a[1].getString();
  int options = a[0].getInt();
  sim(object)->load(name, options);
  result->setNull();
}

// Saving is the same call as exporting, with the options fixed to SAVE_WHOLE and -1 passed for
// both the gene pool and the population.
void p_save(void* object, ExtValue* a, ExtValue* result) {
  ExtValue name = a[0];  // the result shares the argument's cell
  *result = sim(object)->saveFromScript(name, Simulator::SAVE_WHOLE, -1, -1, "save");
}

// Four arguments, read from the top down: export("f", 3, 0, 1) has population 1 in a[0], gene pool
// 0 in a[1], options 3 in a[2] and the name in a[3]. All of them are taken into locals before the
// result is written, because the result reuses an argument's cell.
void p_export(void* object, ExtValue* a, ExtValue* result) {
  ExtValue name = a[3];
  int options = a[2].getInt(), genepool = a[1].getInt(), population = a[0].getInt();
  *result = sim(object)->saveFromScript(name, options, genepool, population, "export");
}

// Uses the same startIfIdle as a write of a nonzero value to the running property, so both ways of
// starting behave alike.
void p_start(void* object, ExtValue*, ExtValue* result) {
  sim(object)->startIfIdle();
  result->setNull();
}

void p_stop(void* object, ExtValue*, ExtValue* result) {
  sim(object)->stop();
  result->setNull();
}

void p_step(void* object, ExtValue*, ExtValue* result) {
  sim(object)->doSingleStep();
  result->setNull();
}

void p_init(void* object, ExtValue*, ExtValue* result) {
  sim(object)->initExperiment();
  result->setNull();
}

void p_loadexpdef(void* object, ExtValue*, ExtValue* result) {
  sim(object)->loadexpdef();
  result->setNull();
}

// Shares Simulator::checkpoint with p_checkpointData; this form passes an empty ExtValue in place
// of the script's data.
void p_checkpoint(void* object, ExtValue*, ExtValue* result) {
  sim(object)->checkpoint(ExtValue());
  result->setNull();
}

void p_checkpointData(void* object, ExtValue* a, ExtValue* result) {
  sim(object)->checkpoint(a[0]);
  result->setNull();
}

void p_resetToDefaults(void* object, ExtValue*, ExtValue* result) {
  sim(object)->resetToDefaults(false);
  result->setNull();
}

void p_reloadNeurons(void* object, ExtValue*, ExtValue* result) {
  sim(object)->reloadNeurons();
  result->setNull();
}

void get_running(void* object, ExtValue* result) { result->setInt(sim(object)->running.get()); }

// Writing the property is a command rather than a store: nonzero starts the simulation and zero
// stops it.
int set_running(void* object, const ExtValue* value) {
  Simulator* s = sim(object);
  // The state is taken before the command, and the change is judged by what really happened, not
  // by the value written. Writing 1 to a simulation that already runs compares true with true and
  // returns 0, so no change is reported.
  bool wasRunning = s->running.isRunning();
  if (value->getInt())
    s->startIfIdle();
  else
    s->stop();
  return s->running.isRunning() != wasRunning ? PSET_CHANGED : 0;
}

void get_stop_on(void* object, ExtValue* result) { result->setInt(sim(object)->getStopOn()); }
// The change flags come from setStopOn itself, so this wrapper must pass its return value on. The
// setters for expdef and usercode work the same way.
int set_stop_on(void* object, const ExtValue* value) { return sim(object)->setStopOn(value->getInt()); }

// Scripts see the low 32 bits; a write is sign-extended.
void get_stepNumber(void* object, ExtValue* result) { result->setInt(static_cast<int32_t>(sim(object)->stepNumber)); }

// Serves both the stepNumber row and the deprecated time row, so the two names can't drift apart.
// It reports a change even when the number is the same as before. Because the getter keeps only
// the low 32 bits, a counter at 4294967297 reads as 1, and writing that 1 back would lose the
// upper part.
int set_stepNumber(void* object, const ExtValue* value) {
  sim(object)->stepNumber = value->getInt();
  return PSET_CHANGED;
}

void get_simspeed(void* object, ExtValue* result) { result->setInt(sim(object)->simspeed); }

void get_expdef(void* object, ExtValue* result) { result->setString(sim(object)->getExpdefName()); }
int set_expdef(void* object, const ExtValue* value) { return sim(object)->setExpdef(value->getString()); }
void get_expdef_title(void* object, ExtValue* result) { result->setString(sim(object)->getExpdef().title); }
void get_expdef_info(void* object, ExtValue* result) { result->setString(sim(object)->getExpdef().info); }

// Scripts read the source text kept by the user code object; there is no separate copy of the text
// to hold in step with it.
void get_usercode(void* object, ExtValue* result) { result->setString(sim(object)->getUserCode().getSource()); }
int set_usercode(void* object, const ExtValue* value) { return sim(object)->setUserCode(value->getString()); }

// The member pointer is a template argument, so each field gets its own plain function with the
// signature the table needs and no extra state. A further int32_t setting needs only a field and a
// row that names this pair.
template <int32_t Simulator::*field>
void getField(void* object, ExtValue* result) {
  result->setInt(sim(object)->*field);
}

template <int32_t Simulator::*field>
int setField(void* object, const ExtValue* value) {
  int32_t v = value->getInt();
  // An equal value is no change: writing 5 over 5 returns 0, while writing 6 stores it and returns
  // PSET_CHANGED. The field is merely stored, so a setting that must act at once needs a setter of
  // its own.
  if (sim(object)->*field == v) return 0;
  sim(object)->*field = v;
  return PSET_CHANGED;
}

void get_lastCheckpoint(void* object, ExtValue* result) { *result = sim(object)->lastCheckpoint; }

// The limits belong to the simulator's virtual machine, not to the Simulator, so the member
// pointer is applied to vm.limits instead of using getField.
template <int VMachine::VMLimits::*limit>
void getIntLimit(void* object, ExtValue* result) {
  result->setInt(sim(object)->getVM().limits.*limit);
}

template <int VMachine::VMLimits::*limit>
int setIntLimit(void* object, const ExtValue* value) {
  int v = value->getInt();
  VMachine& vm = sim(object)->getVM();
  int& stored = vm.limits.*limit;
  // An unchanged limit leaves here, before applyLimits, so writing the same value again doesn't
  // disturb the machine.
  if (stored == v) return 0;
  stored = v;
  // applyLimits takes no argument, so the new number must already be in vm.limits when it is
  // called. Without this call the property would show the new limit with nothing telling the
  // machine about it.
  vm.applyLimits();
  return PSET_CHANGED;
}

template <double VMachine::VMLimits::*limit>
void getTimeLimit(void* object, ExtValue* result) {
  result->setDouble(sim(object)->getVM().limits.*limit);
}

// The counterpart of setIntLimit for limits held as double seconds, so fractions such as 0.5 are
// kept. The same order holds: compare, store, then apply.
template <double VMachine::VMLimits::*limit>
int setTimeLimit(void* object, const ExtValue* value) {
  double v = value->getDouble();
  VMachine& vm = sim(object)->getVM();
  double& stored = vm.limits.*limit;
  if (stored == v) return 0;
  stored = v;
  vm.applyLimits();
  return PSET_CHANGED;
}

// Only a master has slaves; on a slave both give null.
void p_new(void* object, ExtValue*, ExtValue* result) {
  // A null controller is how a slave is recognised here and in get_slaves, so it must be tested
  // before use.
  CoopController* controller = sim(object)->getController();
  if (controller)
    *result = controller->createSlave();
  else
    result->setNull();
}

// The script gets the controller paired with the property table for its slaves. The reference is
// uncounted, so a script that keeps it does not keep the controller alive.
void get_slaves(void* object, ExtValue* result) {
  CoopController* controller = sim(object)->getController();
  if (controller)
    result->setObject(ExtObject::uncounted(controller, &controller->getSlavesParam()));
  else
    result->setNull();
}

void get_cpus(void*, ExtValue* result) { result->setInt(getProcessorCount()); }

void get_last_creature_num(void*, ExtValue* result) { result->setInt(Creature::getLastNum()); }

// The counter is reached through static functions of Creature, with no simulator passed in, so it
// doesn't belong to the simulator whose property was written. The genotype counter below works the
// same way.
int set_last_creature_num(void*, const ExtValue* value) {
  Creature::setLastNum(value->getInt());
  return PSET_CHANGED;
}

void get_last_genotype_num(void*, ExtValue* result) { result->setInt(Genotype::getLastNum()); }

int set_last_genotype_num(void*, const ExtValue* value) {
  Genotype::setLastNum(value->getInt());
  return PSET_CHANGED;
}

// Every gene pool and population reports a change of all its members to its observers.
void p_refreshGUI(void* object, ExtValue*, ExtValue* result) {
  // Gene pools are notified first, then populations. The argument -1 stands for the whole group
  // instead of the index of one member, and the group count is read again on every pass.
  GenLibrary& genepools = sim(object)->getGenePools();
  for (int i = 0; i < genepools.getGroupCount(); i++) genepools.getGroup(i)->changed(-1);
  LiveLibrary& populations = sim(object)->getPopulations();
  for (int i = 0; i < populations.getGroupCount(); i++) populations.getGroup(i)->changed(-1);
  result->setNull();
}

// These getters only wrap what the Simulator hands out. The objects for gene pools and populations
// are built by the two methods near the end, which pair each library with its property table.
void get_genepools(void* object, ExtValue* result) { result->setObject(sim(object)->getGenePoolsObject()); }
void get_populations(void* object, ExtValue* result) { result->setObject(sim(object)->getPopulationsObject()); }
void get_world(void* object, ExtValue* result) { result->setObject(sim(object)->getWorldObject()); }

void get_expproperties(void* object, ExtValue* result) { result->setObject(sim(object)->getExpPropertiesObject()); }
void get_expstate(void* object, ExtValue* result) { result->setObject(sim(object)->getExpStateObject()); }
void get_genman(void* object, ExtValue* result) { result->setObject(sim(object)->getGenManObject()); }

void get_userdata(void* object, ExtValue* result) { *result = sim(object)->userdata; }

// The script's value replaces the old one without a comparison, so a change is reported even for
// an equal value, unlike in setField.
int set_userdata(void* object, const ExtValue* value) {
  sim(object)->userdata = *value;
  return PSET_CHANGED;
}

// The number is -1 for the master and counts from 0 for slaves. CallInSimulatorThread_CBInterface
// adds 1 to it to find a result slot, so the master must stay at -1 for slot 0 to be its own.
void get_identity(void* object, ExtValue* result) { result->setInt(sim(object)->identity); }
void get_version_string(void*, ExtValue* result) { result->setString(SString(Simulator::VERSION_STRING)); }
void get_version_int(void*, ExtValue* result) { result->setInt(Simulator::VERSION_INT); }

// The first row describes the class: 4 groups, the first being "Experiment", and 56 properties.
// Three rows naming the other groups follow, then the properties, then a row with a null id that
// ends every walk over the table. The second value of a property is its group index, so 3 puts
// stop_on under "Error handling". Row order matters for the two import rows: calls by name reach
// the first, so the one with options must stay ahead. The null setters belong to procedures and
// read-only rows.
constexpr ParamEntry simulatorRows[] = {
    {"Experiment", 4, 56, "Simulator", "The Zylotica simulator.", 0, nullptr, nullptr, nullptr},
    {"Files", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Advanced scripting", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Error handling", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"print", 0, PARAM_UNLISTED, "Print information message", "p(s text)", 0, p_print, nullptr, nullptr},
    {"message", 0, PARAM_UNLISTED, "Print message", "p(s text,d level)", 0, p_message, nullptr, nullptr},
    {"sleep", 0, PARAM_UNLISTED, "Sleep", "p(d milliseconds)", 0, p_sleep, nullptr, nullptr},
    {"beep", 0, PARAM_UNLISTED, "Beep", "p()", 0, p_beep, nullptr, nullptr},
    {"sound", 0, PARAM_UNLISTED, "Sound", "p(d freqency in Hz,d length in milliseconds)", 0, p_sound, nullptr, nullptr},
    {"eval", 0, PARAM_UNLISTED, "Evaluate a statement", "p(s script statement)", 0, p_eval, nullptr, nullptr},
    {"load", 0, PARAM_UNLISTED, "load", "p(s filename)", 0, p_load, nullptr, nullptr},
    {"import", 0, PARAM_UNLISTED, "import", "p(s filename,d options)", 0, p_importWithOptions, nullptr, nullptr},
    {"import", 0, PARAM_UNLISTED, "Import", "p(s filename)", 0, p_import, nullptr, nullptr},
    {"save", 0, PARAM_UNLISTED, "Save", "p x(s filename)", 0, p_save, nullptr, nullptr},
    {"export", 0, PARAM_UNLISTED, "Export", "p x(s filename,d options,d genepool,d population)", 0, p_export, nullptr,
     nullptr},
    {"start", 0, PARAM_BARRIERFREE, "Start simulation", "p()", 0, p_start, nullptr, nullptr},
    {"stop", 0, PARAM_BARRIERFREE, "Stop simulation", "p()", 0, p_stop, nullptr, nullptr},
    {"running", 0, PARAM_NOTSAVED | PARAM_UNLISTED | PARAM_BARRIERFREE, "Is the simulation running?", "d 0 1", 0,
     get_running, set_running, nullptr},
    {"stop_on", 3, 0, "Error level to stop running simulation",
     "d 0 3 2 ~Don't stop~On warnings~On errors~On critical errors", 0, get_stop_on, set_stop_on, nullptr},
    {"step", 0, PARAM_UNLISTED, "Do a single simulation step", "p()", 0, p_step, nullptr, nullptr},
    {"time", 0, PARAM_NOTSAVED | PARAM_UNLISTED | PARAM_DEPRECATED, "Number of steps", "d", 0, get_stepNumber,
     set_stepNumber,
     "Simulator.time will be removed because of its misleading name, please use Simulator.stepNumber instead."},
    {"last_genotype_num", 0, PARAM_UNLISTED, "Largest previously used Genotype.num", "d 0 -1 0", 0,
     get_last_genotype_num, set_last_genotype_num, nullptr},
    {"last_creature_num", 0, PARAM_UNLISTED, "Largest previously used Creature.num", "d 0 -1 0", 0,
     get_last_creature_num, set_last_creature_num, nullptr},
    {"stepNumber", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Number of simulation steps", "d", 0,
     QuickGetter{get_stepNumber}, set_stepNumber, nullptr},
    {"simspeed", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED | PARAM_BARRIERFREE, "Simulation speed", "d", 0,
     get_simspeed, nullptr, "steps/second"},
    {"expdef", 0, 0, "Experiment definition", "s 0", 0, get_expdef, set_expdef, nullptr},
    {"expdef_title", 0, PARAM_READONLY | PARAM_NOTSAVED, "Title", "s 0", 0, get_expdef_title, nullptr, nullptr},
    {"expdef_info", 0, PARAM_READONLY | PARAM_NOTSAVED, "Description", "s 1", 0, get_expdef_info, nullptr, nullptr},
    {"init", 0, 0, "Initialize experiment", "p()", 0, p_init, nullptr, nullptr},
    {"loadexpdef", 0, 0, "Reload experiment definition", "p()", 0, p_loadexpdef, nullptr, nullptr},
    {"usercode", 2, 0, "Script override", "s 1 0", 0, get_usercode, set_usercode, nullptr},
    {"autosaveperiod", 1, 0, "Save backup", "d 0 100000", 0, getField<&Simulator::autosaveperiod>,
     setField<&Simulator::autosaveperiod>, nullptr},
    {"overwrite", 1, 0, "Overwrite files?", "d 0 1 0", 0, getField<&Simulator::overwrite>,
     setField<&Simulator::overwrite>, nullptr},
    {"filecomm", 1, 0, "Show file comments", "d 0 1 1", 0, getField<&Simulator::filecomm>,
     setField<&Simulator::filecomm>, nullptr},
    {"checkpoint", 1, PARAM_UNLISTED, "Notify that the experiment state was significantly updated.", "p()", 0,
     p_checkpoint, nullptr, "This function was previously called \"autosave\"."},
    {"checkpointData", 1, PARAM_UNLISTED, "Notify that the experiment state was significantly updated + pass data.",
     "p(x any_data)", 0, p_checkpointData, nullptr, nullptr},
    {"lastCheckpoint", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Last checkpoint", "x", 0,
     get_lastCheckpoint, nullptr, nullptr},
    {"resetToDefaults", 1, 0, "Reset the simulator state", "p()", 0, p_resetToDefaults, nullptr, nullptr},
    {"createrr", 3, 0, "Object creation errors", "d 0 2 1 ~Don't print (mute)~Print summary~Print details", 0,
     getField<&Simulator::createrr>, setField<&Simulator::createrr>, nullptr},
    {"groupchk", 3, 0, "Warn on adding invalid genotypes", "d 0 1 1", 0, getField<&Simulator::groupchk>,
     setField<&Simulator::groupchk>, nullptr},
    {"creatwarnfail", 3, 0, "Don't simulate genotypes with warnings", "d 0 1", 0,
     getField<&Simulator::creatwarnfail>, setField<&Simulator::creatwarnfail>, nullptr},
    {"vm_step_limit", 2, 0, "VM step limit", "d 0 1000000000 0", 0, getIntLimit<&VMachine::VMLimits::stepLimit>,
     setIntLimit<&VMachine::VMLimits::stepLimit>, nullptr},
    {"vm_step_warning", 2, 0, "VM step warning", "d 0 1000000000 0", 0, getIntLimit<&VMachine::VMLimits::warnSteps>,
     setIntLimit<&VMachine::VMLimits::warnSteps>, nullptr},
    {"vm_time_limit", 2, 0, "VM time limit", "fi 0 1000000000 0", 0,
     getTimeLimit<&VMachine::VMLimits::timeoutSeconds>, setTimeLimit<&VMachine::VMLimits::timeoutSeconds>, nullptr},
    {"vm_time_warning", 2, 0, "VM time warning", "fi 0 1000000000 0", 0,
     getTimeLimit<&VMachine::VMLimits::warnSeconds>, setTimeLimit<&VMachine::VMLimits::warnSeconds>, nullptr},
    {"new", 0, PARAM_UNLISTED, "create new Simulator", "p oSimulator()", 0, p_new, nullptr, nullptr},
    {"slaves", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Slave simulator objects", "oSlaveSimulators", 0,
     get_slaves, nullptr, nullptr},
    {"cpus", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Number of detected CPUs (\"cores\") on this machine",
     "d", 0, get_cpus, nullptr, nullptr},
    {"world", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "World object", "oWorld", 0, get_world, nullptr,
     nullptr},
    {"populations", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Populations object", "oPopulations", 0,
     get_populations, nullptr, nullptr},
    {"genepools", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Gene pools object", "oGenePools", 0,
     get_genepools, nullptr, nullptr},
    {"expproperties", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "ExpProperties", "oExpProperties", 0,
     get_expproperties, nullptr, nullptr},
    {"expstate", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "ExpState", "oExpState", 0, get_expstate, nullptr,
     nullptr},
    {"genman", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "GenMan object", "oGenMan", 0, get_genman, nullptr,
     nullptr},
    {"reloadNeurons", 0, PARAM_UNLISTED, "Reload neuron definitions", "p()", 0, p_reloadNeurons, nullptr, nullptr},
    {"userdata", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "User field", "x", 0, get_userdata, set_userdata, nullptr},
    {"identity", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Identity", "d", 0, get_identity, nullptr,
     "-1 for master simulator, 0...count-1 for slaves"},
    {"refreshGUI", 0, PARAM_UNLISTED, "Refresh GUI", "p()", 0, p_refreshGUI, nullptr, nullptr},
    {"version_string", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Version string", "s", 0,
     get_version_string, nullptr, "Current application version as a string (human-friendly)."},
    {"version_int", 0, PARAM_READONLY | PARAM_UNLISTED, "Version integer", "d", 0, get_version_int, nullptr,
     "Current application version as an integer."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The build stops when the counts in the first row don't match the rows, so adding a property
// means raising 56 as well, and a new group row means raising 4.
static_assert(paramFieldCountMatches(simulatorRows));
// Not const: the expdef row's type gains the available definitions once (listExpdefChoices).
constinit std::array<ParamEntry, std::size(simulatorRows)> simulatorTable = std::to_array(simulatorRows);

}  // namespace

// Returns the writable copy, not simulatorRows, so whoever holds the pointer also sees the expdef
// type that listExpdefChoices fills in. All simulators share this one table; what belongs to a
// single simulator comes in through the object pointer.
const ParamEntry* Simulator::getParamTable() { return simulatorTable.data(); }

// The library is dereferenced to reach its property table, so genepools must have been created
// before a script can ask for this object. The same holds for populations below.
ExtObject Simulator::getGenePoolsObject() { return genepoolsAnchor.get(genepools.get(), genepools->getGenePoolsParam()); }

ExtObject Simulator::getPopulationsObject() {
  return populationsAnchor.get(populations.get(), populations->getPopulationsParam());
}

void Simulator::listExpdefChoices() {
  // The table is shared by the whole process, so the directory is listed once, by whichever
  // simulator comes first; others calling at the same time wait until the row is complete.
  // Definitions added to the directory later don't appear in the list.
  static std::once_flag once;
  // Static because the row stores only the pointer from c_str(). A local string would leave the
  // table pointing at freed memory once the call ended, and changing this one later could do the
  // same.
  static SString type;
  std::call_once(once, [] {
    // The prefix repeats the type that the row has in simulatorRows, and its trailing space
    // separates it from the names.
    type = SString("s 0 ") + listDirectoryNames("scripts", ".expdef", nullptr, SString("*"), SString());
    // The walk ends at the null id. Group rows have no type and are passed over, and the whole id
    // is compared, so expdef_title and expdef_info keep their types.
    for (ParamEntry* row = simulatorTable.data(); row->id; row++)
      if (row->type && !strcmp(row->id, "expdef")) row->type = type.c_str();
  });
}
