// sim/simulator/simulator.h - Simulator, one experiment: its settings, its scripts and the start, stop and step cycle.
//
// Life of a simulator: construct, then init() once (loads the "scripts"
// directory and resets, which loads the standard experiment definition);
// afterwards it is idle until start(). The program's master simulator has no
// thread of its own: whoever owns it drives the steps (script calls of
// Simulator.step, the server loop through doSingleStep).
//
// Script code is layered: the global context (root; every object scripts may
// name), the experiment definition's code under it, and the user code
// (Simulator.usercode) under that, so user code overrides the definition's
// functions and reaches them with "super_". Everything that runs scripts for
// this simulator (command lines, eval, handlers, user scripts) compiles under
// the user code level and runs on getVM(). Command-line interfaces make their
// own code a child of getUserCode(); program objects that every script sees go
// into getGlobalCode() with addObject.
//
// Experiment files (simulator_files.cpp): save and export write through the
// script object File (this simulator's file object) into a file that is put
// in place only when complete; load and import read through a Loader of
// their own, which the script object Loader follows while it is in use, and
// a load context that says what the load in force may change (the expdef
// setter and nested loads ask it).
//
// A simulator is used by one thread at a time. requestStop() alone may also
// be called from a signal handler: it only touches lock-free atomics.
//
// A master may own slave simulators, each running in its own thread
// (sim/coop/coop_controller.h). Other threads read a slave only through running,
// inStep, simspeed (atomics) and getLastCheckpoint (a locked copy), and reach
// the rest through callInSimulatorThread or start and stop.
//
// Scripts see the simulator's gene pools, populations, world, experiment
// properties and state and genetics settings through the handles of anchors
// (foundation/value/script_handle.h), so the values a master keeps of a
// removed slave's parts read null with an error.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/script_handle.h"
#include "foundation/log/logger_base.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/mutable_param_list.h"
#include "foundation/param/param.h"
#include "foundation/platform/running_state.h"
#include "foundation/text/sstring.h"
#include "genetics/gen_man.h"
#include "model/gen_conv_manager.h"
#include "model/model_geometry.h"
#include "model/model_symmetry.h"
#include "model/neuro_class_lib_object.h"
#include "model/neuro_class_library.h"
#include "model/neuro_factory_param.h"
#include "model/geno_validator.h"
#include "model/similarity/simil_measure.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "neuro/sig_channels.h"
#include "neuro/vm_neuron_manager.h"
#include "script/classes/file_object.h"
#include "script/classes/loader_object.h"
#include "script/script_change_handlers.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"
#include "script/vmachine.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/simulator/expdef_file.h"
#include "sim/physics/mech_world.h"
#include "sim/signals/signal_view_settings.h"
#include "sim/simulator/user_scripts.h"
#include "sim/camera/wireframe_appearance.h"
#include "sim/world/world.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CoopController;
class EnergyParticles;
class GenLibrary;
class LibStats;
class LiveLibrary;
class SimCoop;
class SimulatorRunningInterface;
class SimulatorThreadCallback;
class VirtFILE;
class ZyloScriptCompiler;

class Simulator {
 public:
  // Experiment definition functions the simulator calls by name. ORDER HANDLERS
  enum Handler {
    ON_STEP,
    ON_START,
    ON_STOP,
    ON_KILL,
    ON_DIED,
    ON_BORN,
    ON_UPDATE,
    ON_EXPDEF_LOAD,
    ON_EXP_INIT,
    ON_EXP_SAVE,
    ON_EXP_LOAD,
    ON_SLAVE_START,
    ON_SLAVE_STOP,
    ON_SLAVE_MSG,
    ON_SLAVE_CHECKPOINT,
    HANDLER_COUNT
  };

  // Stops a running simulation at the end of the step in which a message of
  // level stop_on or above was logged. Sits on the logger stack of the thread
  // that set stop_on and passes every message on.
  class ErrorHandler : public LoggerBase {
   public:
    explicit ErrorHandler(Simulator& simulator) : LoggerBase(LOGGER_PASSTHROUGH), simulator(simulator) {}
    void handleSingleLine(const char* object, const char* method, int level, const char* line) override;

   private:
    Simulator& simulator;
  };

  // Option bits of save and export.
  enum SaveOption : int32_t {
    SAVE_WHOLE = 1,  // the other bits but SAVE_BACKUP and SAVE_TO_TEXT are ignored
    SAVE_GENOTYPES = 2,
    SAVE_PARAMS = 4,
    SAVE_STATS = 8,
    SAVE_GENEPOOL_SETTINGS = 16,
    SAVE_POPULATION_SETTINGS = 32,
    SAVE_BACKUP = 64,
    SAVE_TO_TEXT = 128,
    SAVE_CREATURES = 256,
  };
  // Option bits of load and import.
  enum LoadOption : int32_t {
    LOAD_WHOLE = 1,  // the other bits but LOAD_SWITCH_EXPDEF are ignored
    LOAD_GENOTYPES = 2,
    LOAD_PARAMS = 4,
    LOAD_GENEPOOL_SETTINGS = 8,
    LOAD_POPULATION_SETTINGS = 16,
    LOAD_NEW_GROUPS = 32,
    LOAD_SWITCH_EXPDEF = 64,
    LOAD_CREATURES = 256,
    LOAD_IMPORT_DEFAULT = LOAD_GENOTYPES | LOAD_PARAMS | LOAD_GENEPOOL_SETTINGS | LOAD_POPULATION_SETTINGS,
  };
  // What the load in force is doing.
  struct LoadContext {
    bool loading = false;
    int32_t options = 0;
    SString path;  // the file being loaded, empty for none
  };

  static constexpr const char* VERSION_STRING = "5.0rc22";
  static constexpr int32_t VERSION_INT = 14;

  Simulator();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Completes set-up; call once after construction, on the thread that will use the simulator.
  void init();
  // Stops, returns every setting to its default and reloads the experiment
  // definition when it is not loaded ("standard" first when useStandardExpdef).
  void resetToDefaults(bool useStandardExpdef);

  // Callers check isIdle() first (startIfIdle does).
  void start();
  void stop();
  void startIfIdle();
  bool isIdle() const { return !running.isRunning() && !inStep; }
  // One step: onStep, the population step, the step callbacks, counters, then a pending stop.
  void step();
  // A step asked for from outside: warns when not running; never nests.
  void doSingleStep();
  // Records a stop for the end of the current or next step; 1 when recorded,
  // 0 when idle or a stop is already pending. Async-signal-safe.
  int requestStop(bool silent);
  void checkpoint(const ExtValue& data);

  // --- Slaves ---
  // The master's controller (made by init() unless this is a slave), else null.
  CoopController* getController() { return controller.get(); }
  // Holds or releases the slave threads at their next step boundary; nothing without a controller.
  void setPaused(bool paused);
  // Runs request for each simulator of the list in that simulator's own thread and waits for all.
  void callInSimulatorThread(SimulatorThreadCallback& request, const std::vector<Simulator*>& simulators);
  // This simulator, then its slaves in index order.
  std::vector<Simulator*> getSimulatorList();
  // The master of a slave, else this simulator.
  Simulator* getMaster();
  // For a slave asked from another thread, the value its master last received; else lastCheckpoint.
  ExtValue getLastCheckpoint();

  // Loads and compiles the definition named by the expdef name.
  void reloadexpdef();
  // Gives the neuron classes of the definition's neuron list their
  // implementations, unless that list is the one loaded last.
  void loadexpdefneurons();
  // Simulator.reloadNeurons: loads the definition's neuron list again.
  void reloadNeurons();
  // Simulator.loadexpdef: loads the named definition again and resets.
  void loadexpdef();
  // Setter of Simulator.expdef: PSET_CHANGED when it switched definitions.
  int setExpdef(const SString& name);
  // Setter of Simulator.usercode: PSET_CHANGED when the source changed.
  int setUserCode(const SString& source);
  // Simulator.init: runs onExpInit.
  void initExperiment();
  // Compiles the statement under the user code and runs it; the value it
  // returns, or an Error object holding the compiler's messages (which are
  // not logged).
  ExtValue eval(const SString& statement);

  // Writes the header and then the whole experiment (onExpSave) or the objects
  // the options select, of gene pool genepool and population population (-1:
  // all). With SAVE_TO_TEXT the file is a text in memory, copied to text when
  // given; otherwise the file path is replaced only once everything was
  // written. 0 on success, 1 on failure (logged).
  int save(const SString& path, int options, int genepool, int population, SString* text = nullptr);
  // The next automatic backup of experimentFileName, as "name_NNN.ext".
  void autosave();
  // Reads the file (LOAD_WHOLE: a whole experiment, in two passes; otherwise
  // an import of the objects the options select). 0, or 1 when the file
  // cannot be read (logged, nothing changed).
  int load(const SString& path, int options);
  // The procedures save and export of scripts: the name as typed by the user,
  // else through the script sandbox. The saved text for a null name.
  ExtValue saveFromScript(const ExtValue& name, int options, int genepool, int population, const char* method);
  // How messages name lastFileName: "string://", "'path'" (shortForm: only its
  // last element), or "unknown file".
  SString describeFile(bool shortForm = false) const;
  // The loader the script object Loader stands for now.
  Loader& getLoader() { return *currentLoader; }
  const LoadContext& getLoadContext() const { return *loadContext; }

  // Runs the handler when the definition (or the user code) has it; true when it ran.
  bool runHandler(Handler handler);
  // The same with one argument (a creature for onBorn, onDied, onUpdate).
  bool runHandler(Handler handler, const ExtValue& argument);
  // Runs a handler on the VM with argument pushed as its one argument; true when it ran.
  bool callWithArgument(VMLaunchCode* handler, const ExtValue& argument);
  bool hasHandler(Handler handler);

  // Sets the stop level: 0 takes the error handler off the logger stack,
  // other levels put it on top of the calling thread's stack.
  int setStopOn(int level);
  int getStopOn() const { return stopOn; }

  VMachine& getVM() { return vm; }
  VMCode& getGlobalCode() { return globalCode; }
  VMCode& getExpdefCode() { return expdefCode; }
  VMCode& getUserCode() { return userCode; }
  // The script object "Simulator".
  Param& getParam() { return param; }
  MutableParam& getExpProperties() { return expProperties; }
  MutableParam& getExpState() { return expState; }
  GenMan& getGenMan() { return genman; }
  MutableParamList& getSimParams() { return simParams; }
  // "stats": the statistics of the genetic operations, the gene pools and the populations.
  MutableParamList& getStats() { return stats; }
  UserScripts& getUserScripts() { return userScripts; }
  GenConvManager& getConvManager() { return convManager; }
  GenoValidatorList& getValidators() { return validators; }
  NeuroFactory& getNeuroFactory() { return neuroFactory; }
  // "nnsim": the settings every neural network of this simulator is built with.
  NeuroNetConfig& getNeuroNetConfig() { return nnsim; }
  ErrorHandler& getErrorHandler() { return errorHandler; }
  MechWorld& getMechWorld() { return mechWorld; }
  SigChannels& getSignalChannels() { return signalChannels; }
  WireframeAppearance& getWireframeAppearance() { return wireframe; }
  World& getWorld() { return world; }
  // The script values of the gene pools, populations and world (the same handle on every call).
  ExtObject getGenePoolsObject();
  ExtObject getPopulationsObject();
  ExtObject getWorldObject() { return worldAnchor.get(&world, world.getParam()); }
  ExtObject getExpPropertiesObject() { return expPropertiesAnchor.get(expProperties); }
  ExtObject getExpStateObject() { return expStateAnchor.get(expState); }
  ExtObject getGenManObject() { return genmanAnchor.get(genman.getScriptObject()); }
  EnergyTransferManager& getEnergyTransfers() { return energyTransfers; }
  EnergyParticles& getEnergyParticles() { return *energyParticles; }
  SignalViewSettings& getSignalView() { return signalView; }
  LiveLibrary& getPopulations() { return *populations; }
  GenLibrary& getGenePools() { return *genepools; }
  // Dissimilarity of two genotypes by the measure SimilMeasure selects; -1 when it fails.
  double evaluateDistance(const Geno& first, const Geno& second);
  SimilMeasure& getSimilMeasure() { return similMeasure; }

  const SString& getExpdefName() const { return expdefName; }
  const ExpdefFile& getExpdef() const { return expdefTexts; }
  bool isExpdefLoaded() const { return expdefLoaded; }

  // The simulator that the calling thread works for, or null (who sets it: sim/process_hooks.h).
  static Simulator* getCurrent();
  static void setCurrent(Simulator* simulator);

  // While it lives, the simulator is the calling thread's current one with its
  // converters, validators, gene manager, neuron classes and random generator;
  // the thread's previous ones come back when it ends.
  class ThreadContext {
   public:
    explicit ThreadContext(Simulator& simulator);
    ~ThreadContext();
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;

   private:
    GenConvManager* converters;
    GenoValidatorList* validators;
    GenMan* genman;
    NeuroClassLibrary* neuroLibrary;
    RandomGenerator* random;
    Simulator* simulator;
  };
  // Seeded with 0 when made, as the process's generator is; a slave's is seeded from its master's.
  RandomGenerator& getRandom() { return random; }
  NeuroClassLibrary& getNeuroLibrary() { return neuroLibrary; }

  static const ParamEntry* getParamTable();
  // Offers the definitions found in "scripts" as the choices of the expdef
  // field; the table is shared, so the first simulator of the process does it.
  static void listExpdefChoices();

  // --- Read and written by the script table (simulator_param.cpp) and the program ---
  RunningState running;
  std::atomic<bool> inStep{false};
  std::atomic<int32_t> pendingStop{0};  // 0 none, 1 with a message, 2 silent
  int64_t stepNumber = 0;
  std::atomic<int32_t> simspeed{0};  // steps in the last whole wall-clock second
  std::atomic<int32_t> identity{-1};  // -1 for a master, else the slave index (renumbered while slaves run)
  int32_t userCommandActive = 0;  // set by the shell around each user command
  SimulatorRunningInterface* runningInterface = nullptr;  // not owned
  SimCoop* coop = nullptr;  // a slave's thread, set by its controller; null for a master
  ExtValue lastCheckpoint;
  ExtValue userdata;
  SString experimentFileName{"untitled.expt"};
  SString lastFileName;  // of the last save or load, for messages
  int32_t backupCounter = 0;
  int32_t checkpointCounter = 0;
  int32_t autosaveperiod = 0;
  int32_t filecomm = 1;
  int32_t overwrite = 0;
  int32_t createrr = 1;
  int32_t creatwarnfail = 0;
  int32_t groupchk = 1;
  bool resettingDefaults = false;

  CallbackList stepCallbacks;        // fired with 0 in every step
  CallbackList checkpointCallbacks;  // fired with 0
  CallbackList expdefLoadedCallbacks;  // fired with 0
  CallbackList statusCallbacks;      // fired with the simulator
  // Fired with the simulator as its destruction begins, so that whoever keeps a
  // reference or a node on these lists can let go of them.
  CallbackList goneCallbacks;

 private:
  // ExpProperties and ExpState to their defaults without the change handlers, then onExpDefLoad.
  void runExpdefLoadSequence();
  // Every neuron class active in simulation, the default ones for genetics.
  void resetNeuronFlags();
  // Makes this simulator's per-thread objects (see ThreadContext) the calling thread's.
  void makeCurrentForThread();
  void updateSimspeed();
  // SimilMeasure, its three measures, ModelSymmetry and ModelGeometry, in the order scripts and sim_params list them.
  std::array<ParamInterface*, 6> similarityAndGeometry();
  // What saveObjects wrote, told once the file is in place.
  struct SaveReport {
    bool settings = false;
    int genotypes = 0;
    int creatures = 0;
  };
  // Writes the objects the options select; true when a write failed (logged).
  bool saveObjects(VirtFILE* file, int options, int genepool, int population, SaveReport& report);
  void logSaveReport(const SaveReport& report);
  // Reads the objects the options select through the loader in use.
  void doImport(int options);
  // One pass of a load over a fresh loader; false when the file cannot be read.
  bool loadPass(const SString& path, int options, bool firstPass);

  // Made current for the thread with the simulator; before everything that uses neuron classes.
  NeuroClassLibrary neuroLibrary;
  RandomGenerator random;
  NeuroFactory neuroFactory{&neuroLibrary};
  NeuroNetConfig nnsim{&neuroFactory};
  GenConvManager convManager;
  GenMan genman;
  NeuroFactoryParam neuronsEnabled{&neuroLibrary};  // neuron classes enabled in simulation
  NeuroClassLibObject neuroClassLib{&neuroLibrary};  // the script objects NeuroClassLibrary and NeuroClass
  GenoValidatorList validators;
  MutableParam expProperties;
  MutableParam expState;
  VMachine vm;
  std::unique_ptr<ZyloScriptCompiler> compiler;
  VMCode globalCode;
  VMCode expdefCode;
  VMCode userCode;
  ScriptChangeHandlers changeHandlers;
  SString expdefName;
  ExpdefFile expdefTexts;
  SString neuronsLastLoaded;  // the neuron list loadexpdefneurons worked on last
  Param param;  // the Simulator table bound to this
  FileObject fileObject;  // the script object File of this simulator
  Loader loader;          // the simulator's own loader
  Loader* currentLoader = &loader;  // the loader in use: a load's own while it runs
  Param loaderParam;      // the script object Loader, over currentLoader
  LoadContext idleContext;
  LoadContext* loadContext = &idleContext;  // the context in force
  uint32_t fileTakeovers = 0;  // counts the files given to fileObject, so a save sees another one take it
  VMNeuronManager neuronManager{vm, &globalCode, nnsim};
  UserScripts userScripts;
  std::unique_ptr<VMLaunchCode> handlers[HANDLER_COUNT];
  MutableParamList simParams;
  MutableParamList creatureSettings;
  int32_t stopOn = 0;
  int32_t stepsThisSecond = 0;
  int64_t lastSecond = 0;
  MechWorld mechWorld;
  World world{mechWorld};
  SigChannels signalChannels{world.getSizeLocation()};
  std::unique_ptr<GenLibrary> genepools;  // its formulas run on vm with userCode as parent
  std::unique_ptr<LiveLibrary> populations;  // deleted first: creatures before the neuron implementations
  std::unique_ptr<LibStats> genepoolStats;   // both deleted before their libraries
  std::unique_ptr<LibStats> populationStats;
  EnergyTransferManager energyTransfers{&stepNumber};
  std::unique_ptr<EnergyParticles> energyParticles;  // made last, deleted in the destructor
  SignalViewSettings signalView{&userCode};
  SimilMeasure similMeasure;
  ModelSymmetry modelSymmetry;
  ModelGeometry modelGeometry;  // the class object ModelGeometry, without a Model
  WireframeAppearance wireframe;
  MutableParamList stats{"stats", "Statistics of the genetic operations, the gene pools and the populations"};
  bool expdefChangedDuringLoad = false;
  bool expdefLoaded = false;
  bool expdefLoadHandled = false;
  bool autosaveRequested = false;
  ErrorHandler errorHandler;
  std::unique_ptr<CoopController> controller;
  // Last, so they expire before anything they point at goes.
  ScriptAnchor genepoolsAnchor;
  ScriptAnchor populationsAnchor;
  ScriptAnchor worldAnchor;
  ScriptAnchor expPropertiesAnchor;
  ScriptAnchor expStateAnchor;
  ScriptAnchor genmanAnchor;
};
