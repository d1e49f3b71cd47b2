// sim/simulator/simulator.cpp - Simulator, one experiment: its settings, its scripts and the start, stop and step cycle.
#include "sim/simulator/simulator.h"

#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "genetics/model_geno_validator.h"
#include "model/genetic_neuro_param.h"
#include "model/neuro_class_library.h"
#include "genetics/standard_converters.h"
#include "model/geno_object.h"
#include "model/joint_object.h"
#include "model/model_object.h"
#include "model/neuro_class_lib_object.h"
#include "model/neuro_def_object.h"
#include "model/part_object.h"
#include "script/classes/file_object.h"
#include "script/classes/function_reference_object.h"
#include "script/zyloscript_compiler.h"
#include "sim/population/body_constraints.h"
#include "sim/physics/body_noise.h"
#include "sim/coop/coop_controller.h"
#include "neuro/neuro_object.h"
#include "neuro/neuro_signals_object.h"
#include "neuro/sig_source.h"
#include "sim/population/creature.h"
#include "sim/energy/energy_particles.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/genepool/genotype.h"
#include "sim/population/lib_stats.h"
#include "sim/population/live_library.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_part.h"
#include "sim/coop/sim_coop.h"
#include "sim/process_hooks.h"
#include "sim/simulator/simulator_running_interface.h"
#include "sim/simulator/simulator_thread_callback.h"
#include "sim/simulator/standard_script_objects.h"
#include <ctime>

namespace {

// Builds one experiment, wires its scripts to its objects and drives it through reset, start, step
// and stop. The constructor links settings, statistics and script objects by address, so the
// destructor unlinks them in a set order before their owners go. init() makes the simulator's
// services current for the thread, autoloads scripts and resets, which loads the definition.
// Script handlers run at fixed points of the cycle on one VM. Stop requests and backups that arise
// during a step are only noted, and are carried out once the step is over.
const char* const handlerNames[Simulator::HANDLER_COUNT] = {  // ORDER HANDLERS
    "onStep",      "onStart",     "onStop",       "onKill",        "onDied",
    "onBorn",      "onUpdate",    "onExpDefLoad", "onExpInit",     "onExpSave",
    "onExpLoad",   "onSlaveStart", "onSlaveStop", "onSlaveMsg",    "onSlaveCheckpoint",
};

// An experiment definition without it still saves, with a warning.
const char* const globalContextSource =
    "function onExpSave()\n{\nSimulator.message(\"The experiment cannot be saved without the experiment "
    "definition\",1);\n}\nfunction onExpLoad()\n{\nLoader.addClass(sim_params.*);\nLoader.run();\n}\n";

const char* const simParamsHelp =
    "This object groups all simulator parameters so they can be loaded or saved with a single call (see "
    "scripts/standard_loadsave.inc). For other purposes please use specific objects, like Simulator, World, "
    "Populations, etc.";

// One pointer per thread, so a slave's thread and its master's can each have their own current
// simulator.
thread_local Simulator* currentSimulator = nullptr;

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The body then links them together; no definition is loaded until init() resets the simulator.
Simulator::Simulator()
    : genman(std::make_unique<GeneticNeuroParam>(nullptr, &neuroLibrary)),
      expProperties("ExpProperties", "Experiment: Parameters", 1),
      expState("ExpState", "Experiment: Status", 1),
      compiler(std::make_unique<ZyloScriptCompiler>()),
      globalCode(nullptr, SString(globalContextSource)),
      expdefCode(&globalCode),
      userCode(&expdefCode),
      changeHandlers(&vm, &expdefCode, &expProperties),
      param(getParamTable(), this),
      loader(&vm, &userCode),
      loaderParam(Loader::getParamTable(), &loader),
      userScripts(&vm, &expdefCode),
      simParams("sim_params", simParamsHelp),
      creatureSettings("CreatureSettings", "Creature building parameters"),
      genepools(std::make_unique<GenLibrary>(this, &vm, &userCode)),
      populations(std::make_unique<LiveLibrary>(*this)),
      errorHandler(*this) {
  listExpdefChoices();
  // The closing nullptr marks the end of the list. Static storage keeps the array valid after the
  // constructor returns.
  static const char* const genotypeStatFields[] = {"numparts", "numjoints", "numneurons", "numconnections", "num",
                                                   "gnum", "instances", "lifespan", "velocity", "distance",
                                                   "vertvel", "vertpos", "fit", "fit2", nullptr};
  static const char* const creatureStatFields[] = {
      "lifespan", "distance", "c_velocity", "c_vertvelocity", "c_vertpos", "velocity", "vertpos",
      "vertvel", "pos_x", "pos_y", "pos_z", "size_x", "size_y", "size_z",
      "center_x", "center_y", "center_z", "numparts", "numjoints", "numneurons", nullptr};
  // Made after both libraries, since each LibStats takes a pointer to one. The libraries get a
  // pointer back below, a cycle that the destructor has to undo by hand.
  genepoolStats = std::make_unique<LibStats>(genepools.get(), Genotype::getParamTable(), genotypeStatFields, "popsiz");
  populationStats = std::make_unique<LibStats>(populations.get(), Creature::getStaticParam().getParamTable(),
                                               creatureStatFields, nullptr);
  genepools->setStats(genepoolStats.get());
  populations->setStats(populationStats.get());
  stats.add(genman.getStatsObject());
  stats.addMutable(genepoolStats->getCombined());
  stats.addMutable(populationStats->getCombined());
  world.setPopulations(populations.get());
  world.setSignalChannels(&signalChannels);
  registerStandardConverters(convManager);
  validators.push(&genman);
  validators.push(&ModelGenoValidator::global());
  globalCode.name = "Global context";
  globalCode.inheritedText = "scripts";  // include directory of every level
  globalCode.compiler = compiler.get();
  expdefCode.name = "Experiment definition";
  userCode.name = "Simulator.usercode";
  for (int h = 0; h < HANDLER_COUNT; h++) {
    // The enum value is the index of the name: ON_EXP_INIT is 8 and handlerNames[8] is
    // "onExpInit". A handler added to only one of the two lists would shift the names after it.
    // Being children of userCode, the launch codes find a user's override before the definition's
    // function.
    handlers[h] = std::make_unique<VMLaunchCode>(&userCode, SString(handlerNames[h]));
    handlers[h]->name = handlerNames[h];
  }

  simParams.add(param);
  simParams.addMutable(expProperties);
  simParams.addMutable(expState);
  simParams.add(world.getParam());
  for (Param* settings : mechWorld.getEngineSettings()) simParams.add(*settings);
  simParams.addMutable(genman.getScriptObject());
  simParams.add(convManager.getParam());
  simParams.add(nnsim);
  simParams.add(BodyNoise::getStaticParam());
  simParams.addMutable(neuronsEnabled);
  for (ParamInterface* settings : similarityAndGeometry()) simParams.add(*settings);
  simParams.add(bodyConstraintsParam());
  simParams.addMutable(userScripts.getParam());
  // These three groups are the same objects that sim_params lists, so a change made through one
  // list shows in the other.
  creatureSettings.add(bodyConstraintsParam());
  creatureSettings.add(nnsim);
  creatureSettings.add(BodyNoise::getStaticParam());

  // Names added at the root are visible to the definition and the user code below it. They are
  // registered by address, so those living inside the gene pools and populations have to be
  // removed again before their owners go.
  globalCode.addObject(&param);
  globalCode.addObject(&VMachine::JumpTargetObject::getStaticParam());
  globalCode.addObject(&GenoObject::getStaticParamInterface());
  globalCode.addObject(&ModelObject::getStaticParamInterface());
  globalCode.addObject(&genepools->getGenePoolsParam());
  globalCode.addObject(&fileObject.param);
  globalCode.addObject(&loaderParam);
  globalCode.addObject(&genepools->getGenePoolParam());
  globalCode.addObject(&genepools->getGenotypeParam());
  globalCode.addObject(&populations->getPopulationsParam());
  globalCode.addObject(&populations->getPopulationParam());
  globalCode.addObject(&populations->getCreatureParam());
  globalCode.addObject(&Creature::getSignalsParam());
  globalCode.addObject(&Creature::getSnapshotParam());
  globalCode.addObject(&neuroClassLib.getLibraryParam());
  globalCode.addObject(&neuroClassLib.getClassParam());
  globalCode.addObject(&NeuroSignalsObject::getStaticParam());
  globalCode.addObject(&world.getParam());
  globalCode.addObject(&world.getMapParam());
  for (Param* settings : mechWorld.getEngineSettings()) globalCode.addObject(settings);
  globalCode.addObject(&world.getSignalsParam());
  globalCode.addObject(&SigSource::getStaticParam());
  globalCode.addObject(&MechPart::getStaticParam());
  globalCode.addObject(&MechJoint::getStaticParam());
  globalCode.addObject(&PartObject::getStaticParam());
  globalCode.addObject(&JointObject::getStaticParam());
  globalCode.addObject(&NeuroDefObject::getStaticParam());
  globalCode.addObject(&NeuroObject::getStaticParam());
  globalCode.addObject(&genman.getStatsObject());
  globalCode.addObject(&stats);
  globalCode.addObject(&simParams);
  globalCode.addObject(&genman.getScriptObject());
  globalCode.addObject(&wireframe.getParam());
  for (ParamInterface* object : similarityAndGeometry()) globalCode.addObject(object);
  globalCode.addObject(&signalView.getParam());
  globalCode.addObject(&userScripts.getParam());
  globalCode.addObject(&creatureSettings);
  globalCode.addObject(&neuronsEnabled);
  registerStandardScriptObjects(globalCode);
  // Registered one level below the root: the definition and the user code can name these two
  // directly, the global context's own code cannot.
  expdefCode.addObject(&expProperties);
  expdefCode.addObject(&expState);
  // Takes references to energyTransfers and stepCallbacks, so it must be reset while both still
  // exist.
  energyParticles = std::make_unique<EnergyParticles>(energyTransfers, stepCallbacks);
}

// Takes the links apart in the reverse sense of the constructor: first the outside users and
// slaves, then script and thread pointers, then statistics, and last the libraries and what they
// rely on.
Simulator::~Simulator() {
  goneCallbacks.action(reinterpret_cast<intptr_t>(this));
  // The slaves' controller goes while the master is still whole, as it was given a pointer to this
  // simulator.
  controller.reset();
  errorHandler.disable();
  // Detached so that changes to the properties during the teardown start no script handler.
  changeHandlers.attach(nullptr);
  // Each thread-wide pointer is cleared only when it points at this simulator's own part. Another
  // simulator may be current on this thread, and its services must stay in place.
  if (currentSimulator == this) currentSimulator = nullptr;
  if (getCurrentGenMan() == &genman) setCurrentGenMan(nullptr);
  if (Geno::getThreadConvManager() == &convManager) Geno::setThreadConvManager(nullptr);
  if (Geno::getThreadValidators() == &validators) Geno::setThreadValidators(nullptr);
  if (NeuroClassLibrary::getThreadLibrary() == &neuroLibrary) NeuroClassLibrary::setThreadLibrary(nullptr);
  if (&getRandomGenerator() == &random) setThreadRandomGenerator(nullptr);
  // `stats` lists the combined statistics owned by the two LibStats, so it leaves the global code
  // and is emptied before they are deleted.
  globalCode.removeObject(&stats);
  stats.clear();
  // The libraries let go of their statistics first; otherwise clearAll() below would work with a
  // library that still points at a deleted LibStats.
  genepools->setStats(nullptr);
  populations->setStats(nullptr);
  genepoolStats.reset();
  populationStats.reset();
  genepools->clearAll();
  if (Geno::getThreadConvManager() == &convManager) Geno::setThreadConvManager(nullptr);
  if (Geno::getThreadValidators() == &validators) Geno::setThreadValidators(nullptr);
  // These six belong to the libraries, while globalCode outlives the populations deleted next.
  // Leaving them registered would keep dangling pointers in the root context.
  for (ParamInterface* object : {static_cast<ParamInterface*>(&genepools->getGenePoolsParam()),
                                 static_cast<ParamInterface*>(&genepools->getGenePoolParam()),
                                 static_cast<ParamInterface*>(&genepools->getGenotypeParam()),
                                 static_cast<ParamInterface*>(&populations->getPopulationsParam()),
                                 static_cast<ParamInterface*>(&populations->getPopulationParam()),
                                 static_cast<ParamInterface*>(&populations->getCreatureParam())})
    globalCode.removeObject(object);
  populations.reset();
  simParams.clear();
  creatureSettings.clear();
  neuroFactory.removeImplementations();
  energyParticles.reset();
  signalView.clear();
}

double Simulator::evaluateDistance(const Geno& first, const Geno& second) {
  return similMeasure.evaluateDistance(&first, &second);
}

std::array<ParamInterface*, 6> Simulator::similarityAndGeometry() {
  return {&similMeasure.param,         &similMeasure.greedy.param, &similMeasure.optimal.param,
          &similMeasure.distribution.param, &modelSymmetry.param,       &modelGeometry.param};
}

Simulator* Simulator::getCurrent() { return currentSimulator; }

void Simulator::setCurrent(Simulator* simulator) { currentSimulator = simulator; }

// The initialisers save the thread's previous services before the body replaces them.
// setThreadRandomGenerator hands back the generator it replaces, so null is passed just to fetch
// the old one, and makeCurrentForThread() then installs the new one. In the body `simulator` is
// the parameter, not the member of that name.
Simulator::ThreadContext::ThreadContext(Simulator& simulator)
    : converters(Geno::getThreadConvManager()),
      validators(Geno::getThreadValidators()),
      genman(getCurrentGenMan()),
      neuroLibrary(NeuroClassLibrary::getThreadLibrary()),
      random(setThreadRandomGenerator(nullptr)),
      simulator(Simulator::getCurrent()) {
  simulator.makeCurrentForThread();
  Simulator::setCurrent(&simulator);
}

// Here `simulator` is the saved pointer, so the previous current simulator returns, or null if
// there was none. Contexts on one thread must therefore end in the reverse order of their
// creation.
Simulator::ThreadContext::~ThreadContext() {
  Geno::setThreadConvManager(converters);
  Geno::setThreadValidators(validators);
  setCurrentGenMan(genman);
  NeuroClassLibrary::setThreadLibrary(neuroLibrary);
  setThreadRandomGenerator(random);
  Simulator::setCurrent(simulator);
}

// Leaves the current simulator pointer alone: ThreadContext sets that itself, and init() does not
// set it.
void Simulator::makeCurrentForThread() {
  Geno::setThreadConvManager(&convManager);
  Geno::setThreadValidators(&validators);
  setCurrentGenMan(&genman);
  NeuroClassLibrary::setThreadLibrary(&neuroLibrary);
  setThreadRandomGenerator(&random);
}

// The thread's services come first because the steps after them work with neuron classes and
// scripts. `coop` must be set before this call, as it decides whether a controller is made. The
// reset comes last, since it loads the definition and also resets the controller.
void Simulator::init() {
  makeCurrentForThread();
  neuroFactory.registerStandardImplementations();
  FileObject::installStandardHooks();
  neuronManager.autoload("scripts", ".neuro");
  userScripts.autoload("scripts", ".script");
  if (!coop && !controller) controller = std::make_unique<CoopController>(this);
  resetToDefaults(true);
}

void Simulator::resetToDefaults(bool useStandardExpdef) {
  // With the definition "foraging" in force and true passed, the name becomes "standard" and is
  // marked not loaded, so the end of the reset loads it. If "standard" is already loaded, its
  // texts are kept and only its load sequence runs again.
  if (useStandardExpdef && !(expdefName == "standard")) {
    expdefName = "standard";
    expdefLoaded = false;
  }
  // Cleared before any setting is touched, so the end of the reset can tell whether the load
  // sequence already ran in between.
  expdefLoadHandled = false;
  lastCheckpoint.setNull();
  genepools->resetToInitial();
  populations->reset();
  energyParticles->clear();
  energyTransfers.clear();

  // The old value is put back instead of false, so a reset nested in another leaves the outer
  // one's flag raised.
  bool previous = resettingDefaults;
  resettingDefaults = true;
  param.setDefaults();
  resettingDefaults = previous;
  // Must follow setDefaults(), which could otherwise overwrite the 0 a slave needs.
  if (coop) filecomm = 0;
  if (controller) controller->resetToDefaults();
  // Process-wide settings belong to the master: making or resetting a slave leaves them alone.
  if (!coop) {
    bodyConstraintsParam().setDefaults();
    BodyNoise::getStaticParam().setDefaults();
  }
  for (ParamInterface* settings : similarityAndGeometry()) settings->setDefaults();
  world.getParam().setDefaults();
  world.getSignalSet().clear();
  for (Param* settings : mechWorld.getEngineSettings()) settings->setDefaults();
  nnsim.setDefaults();
  genman.setDefaults();
  signalView.clear();
  resetNeuronFlags();
  wireframe.clear();
  wireframe.setDefaults();

  // Three outcomes: a definition not loaded is loaded now; a loaded one whose sequence has not run
  // since the flag was cleared gets it here; if it has run already, nothing is done, so
  // onExpDefLoad is not run twice.
  if (!expdefLoaded)
    reloadexpdef();
  else if (!expdefLoadHandled)
    runExpdefLoadSequence();
}

void Simulator::resetNeuronFlags() {
  neuroLibrary.resetActiveFlags();
  neuroLibrary.setGenActive(NeuroClassLibrary::defaultGenActive);
}

void Simulator::runExpdefLoadSequence() {
  // While detached, setting the defaults starts no change handlers. They are attached again before
  // onExpDefLoad, so properties assigned by that function do reach them.
  changeHandlers.attach(nullptr);
  expProperties.setDefaults();
  expState.setDefaults();
  changeHandlers.attach(&expProperties);
  runHandler(ON_EXPDEF_LOAD);
  expdefLoadHandled = true;
}

bool Simulator::hasHandler(Handler handler) { return handlers[handler]->isDefined(); }

bool Simulator::runHandler(Handler handler) {
  // False therefore means either that no script defines the handler or that the VM reported a
  // failure.
  if (!hasHandler(handler)) return false;
  return vm.invoke(handlers[handler].get());
}

bool Simulator::runHandler(Handler handler, const ExtValue& argument) {
  if (!hasHandler(handler)) return false;
  return callWithArgument(handlers[handler].get(), argument);
}

// The stack grows downwards. With the pointer at 100, the argument goes into cell 99 and the
// pointer moves there; once the handler has run and left it at 99, adding 1 drops the argument and
// restores 100.
bool Simulator::callWithArgument(VMLaunchCode* handler, const ExtValue& argument) {
  int32_t sp = vm.getStackPointer() - 1;
  vm.setStackPointer(sp);
  *vm.stackCell(sp) = argument;
  bool ok = vm.execute(handler, 1);
  vm.setStackPointer(vm.getStackPointer() + 1);
  return ok;
}

// Sets the running state before onStart, so that function already sees a running simulator. An old
// stop request is dropped before the handler runs, so one made inside onStart survives and takes
// effect at the end of the first step.
void Simulator::start() {
  if (stopOn > 0) errorHandler.resume();
  running.set(1);
  pendingStop = 0;
  runHandler(ON_START);
  mechWorld.running = 1;
  if (runningInterface) runningInterface->simulationStarted();
  statusCallbacks.action(reinterpret_cast<intptr_t>(this));
}

void Simulator::startIfIdle() {
  if (isIdle()) start();
}

// When already idle it still pauses the error handler and fires the status callbacks, but skips
// onStop.
void Simulator::stop() {
  errorHandler.pause();
  if (running.isRunning()) {
    // Cleared before onStop runs, so a stop() called from that function finds nothing running and
    // does not start onStop again.
    running.set(0);
    pendingStop = 0;
    // A slave's thread runs its own onStop when stopped from elsewhere.
    if (coop && !coop->onOwnThread() && coop->isThreadRunning())
      coop->stopFromOtherThread = true;
    else
      runHandler(ON_STOP);
    if (runningInterface) runningInterface->simulationStopped();
    mechWorld.running = 0;
  }
  statusCallbacks.action(reinterpret_cast<intptr_t>(this));
}

void Simulator::step() {
  // While set, doSingleStep() refuses to nest, checkpoint() postpones its backup and the error
  // handler may request a stop.
  inStep = true;
  runHandler(ON_STEP);
  populations->doSingleStep();
  energyTransfers.update();
  stepCallbacks.action(0);
  if (controller) controller->processMessages();
  signalChannels.advanceStamp();
  stepNumber++;
  updateSimspeed();
  // The flag is dropped before the backup and the stop, so both take place outside the step, when
  // the populations are fully updated.
  bool backupDue = autosaveRequested;
  inStep = false;
  if (backupDue) autosave();
  // Read after the backup, so a stop requested while it was written still counts. Kind 1 logs a
  // message and kind 2 stays silent. The request is cleared before stop(), which runs scripts.
  int32_t stopKind = pendingStop;
  if (stopKind) {
    if (stopKind != 2) logPrintf("Simulator", "doSingleStep", LOG_INFO, "stopping simulation...");
    pendingStop = 0;
    stop();
  }
}

// Counts steps until the clock shows a new second. After 30 steps in one second, the first step of
// the next raises the count to 31, which is published before counting restarts at 0. As lastSecond
// begins at 0, the very first step publishes 1.
void Simulator::updateSimspeed() {
  stepsThisSecond++;
  int64_t second = static_cast<int64_t>(time(nullptr));
  if (second > lastSecond) {
    simspeed = stepsThisSecond;
    stepsThisSecond = 0;
    lastSecond = second;
    statusCallbacks.action(reinterpret_cast<intptr_t>(this));
  }
}

// Not running brings only a warning, and the step is still made. A call from within a step is
// ignored, which keeps onStep from recursing.
void Simulator::doSingleStep() {
  if (!running.isRunning())
    logPrintf("Simulator", "doSingleStep", LOG_WARN, "performing step() while not running");
  if (!inStep) step();
}

// The interrupt handler calls requestStop: only lock-free atomics are async-signal-safe.
static_assert(std::atomic<int32_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// The exchange succeeds only from 0, so the first request decides the kind. After
// requestStop(false) stored 1, requestStop(true) returns 0 and leaves the 1, so the stop is still
// announced.
int Simulator::requestStop(bool silent) {
  if (!running.isRunning()) return 0;
  int32_t expected = 0;
  return pendingStop.compare_exchange_strong(expected, silent ? 2 : 1) ? 1 : 0;
}

void Simulator::checkpoint(const ExtValue& data) {
  lastCheckpoint = data;
  checkpointCallbacks.action(0);
  // Slaves and a period of 0 or less end here: the value is kept and the callbacks have fired, but
  // no backup is counted.
  if (identity != -1 || autosaveperiod <= 0) return;
  // With a period of 3, the first two calls raise the counter to 1 and 2, and the third resets it
  // to 0 and makes a backup.
  if (checkpointCounter + 1 < autosaveperiod) {
    checkpointCounter++;
    return;
  }
  checkpointCounter = 0;
  if (inStep)
    autosaveRequested = true;  // written at the end of the step
  else
    autosave();
}

int Simulator::setStopOn(int level) {
  if (level == stopOn) return 0;
  stopOn = level;
  // A slave only remembers its level; its handler is not put on a logger stack.
  if (identity != -1) return PSET_CHANGED;
  if (level == 0) {
    errorHandler.disable();
  } else {
    // Re-attaching moves the handler to the top of this thread's stack.
    errorHandler.disable();
    errorHandler.enable();
    // stop() or an earlier matching message may have left the handler paused, so enabling it alone
    // would not be enough.
    errorHandler.resume();
  }
  return PSET_CHANGED;
}

// Messages logged between steps or while idle never stop anything, whatever their level. After a
// match the handler stays paused until start() or setStopOn() resumes it.
void Simulator::ErrorHandler::handleSingleLine(const char*, const char*, int level, const char* line) {
  if (level < simulator.stopOn || !simulator.running.isRunning() || !simulator.inStep) return;
  pause();  // its own message and the rest of this one are not examined again
  passDownPrintf("Simulator", "ErrorHandler", LOG_ERROR,
                 "Stopping the simulation as requested in the error level settings due to '%s%s'",
                 logLevelPrefix(level), line);
  // Kind 2 is used because the reason has just been logged. A request already pending is left as
  // it is.
  int32_t expected = 0;
  if (simulator.running.isRunning()) simulator.pendingStop.compare_exchange_strong(expected, 2);
}

int Simulator::setUserCode(const SString& source) {
  // An unchanged text returns before setSource(), so the code in place is not replaced.
  if (source == userCode.getSource()) return 0;
  userCode.setSource(source);
  return PSET_CHANGED;
}

void Simulator::initExperiment() {
  // Cleared before onExpInit, so a new experiment does not begin with the previous one's
  // checkpoint.
  lastCheckpoint.setNull();
  if (!runHandler(ON_EXP_INIT))
    logPrintf("Simulator", "expinit", LOG_INFO,
              "Experiment initialization function onExpInit() not defined in %s.expdef", expdefName.c_str());
}

ExtValue Simulator::eval(const SString& statement) {
  VMCode code(&userCode, statement);
  code.name = "Simulator.eval()";
  int status;
  {
    // Collects messages only inside this block, which covers compilation. The logger is gone
    // before the statement runs, so its own messages go to the usual loggers.
    LoggerToMemory messages(LOGGER_ENABLE | MEMORY_KEEP_ALL);
    status = code.ensureCompiled();
    if (status != VMCode::COMPILED) {
      ExtValue error;
      error.setError(messages.getMessages());
      return error;
    }
  }
  // invoke() leaves the result in the cell just below the old stack pointer: with sp at 100 it is
  // read from cell 99. It is copied for the caller at once, before a later script can reuse the
  // cell.
  int32_t sp = vm.getStackPointer();
  vm.invoke(&code);
  return *vm.stackCell(sp - 1);
}

void Simulator::setPaused(bool paused) {
  if (controller) controller->setPaused(paused);
}

void Simulator::callInSimulatorThread(SimulatorThreadCallback& request, const std::vector<Simulator*>& simulators) {
  if (controller) {
    controller->callInSimulatorThread(request, simulators);
    return;
  }
  // With no controller the requests run one after another in the calling thread, in list order.
  for (Simulator* simulator : simulators) request.run(*simulator);
}

std::vector<Simulator*> Simulator::getSimulatorList() {
  std::vector<Simulator*> list{this};
  if (controller)
    for (int i = 0; i < controller->getSlaveCount(); i++) list.push_back(controller->getSlave(i));
  return list;
}

Simulator* Simulator::getMaster() { return coop ? coop->getMaster() : this; }

ExtValue Simulator::getLastCheckpoint() {
  // The slave's own thread may be assigning lastCheckpoint in checkpoint() at this moment, so
  // another thread takes the copy instead of reading the member.
  if (coop && !coop->onOwnThread()) return coop->getCheckpointCopy();
  return lastCheckpoint;
}
