// tests/sim/simulator/simulator_test.cpp - Simulator: eval, start, stop and step, stop requests, checkpoints and reset.
#include "sim/simulator/simulator.h"

#include "foundation/value/error_object.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "model/neuro_class_library.h"
#include "neuro/neuro_impl.h"
#include "sim/simulator/simulator_running_interface.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>

namespace {

using SimulatorCore = SimulatorFiles;

// Handlers that leave a trace in ExpState.trace.
const char* const tracingCode =
    "function onStart() { ExpState.trace += \"start \"; }\n"
    "function onStop() { ExpState.trace += \"stop \"; }\n"
    "function onStep() { ExpState.trace += \"step \"; }\n";
// One text field, empty to begin with. The handlers append their names to it, so the string
// records the order of the calls as well as their number.
const char* const traceState = "state:\nid:trace\ntype:s\n\n";

std::string trace(Simulator& sim) { return sim.eval(SString("return ExpState.trace;")).getString().c_str(); }

TEST_F(SimulatorCore, EvalReturnsTheValueOrAnErrorWithoutLogging) {
  makeSimulator();
  EXPECT_EQ(eval("return 2+2;").getInt(), 4);

  // This text has no return and no semicolon and does not compile. The failure comes back as a
  // value, an Error object, and the log stays as it was. An error while running is different: the
  // call of the vanished f() further down is logged.
  size_t before = log.entries().size();
  ExtValue failed = eval("2+2");
  EXPECT_EQ(log.entries().size(), before) << log.text();
  ErrorObject* error = static_cast<ErrorObject*>(failed.getObjectTarget("Error", false));
  ASSERT_NE(error, nullptr) << failed.getString().c_str();
  EXPECT_NE(strstr(error->message.c_str(), "compile error"), nullptr) << error->message.c_str();

  // A function an evaluated statement defines goes with its code.
  EXPECT_EQ(eval("function f() { return 5; } return f();").getInt(), 5);
  eval("return f();");
  EXPECT_TRUE(log.has("VMachine", "call", LOG_ERROR, "Unresolved function or label: 'f'")) << log.text();
}

TEST_F(SimulatorCore, ScriptsSeeVectorArithmeticAndSerializedValues) {
  makeSimulator();
  EXPECT_STREQ(eval("return [1,2]+[3];").getString().c_str(), "[1,2,3]");
  EXPECT_STREQ(eval("return String.serialize([1,\"a\"]);").getString().c_str(), "[1,\"a\"]");
  EXPECT_STREQ(eval("return String.deserialize(\"[4,5]\")[1];").getString().c_str(), "5");
}

TEST_F(SimulatorCore, ScriptsReachTheGeneticsManagerAndTheLoader) {
  makeSimulator();
  EXPECT_STREQ(eval("return GenMan.getSimplest(\"0\").genotype;").getString().c_str(), "//0\np:\np:1\nj:0,1");
  EXPECT_EQ(eval("return Simulator.genman.f1_xo_propor;").getInt(), 1);
  EXPECT_EQ(eval("GenMan.mutate(Geno.newFromString(\"XX\")); return GenManStats.gen_count;").getInt(), 1);
  // GenMan judges genotypes first: an f1 genotype is valid through its own test.
  EXPECT_EQ(eval("return Geno.newFromString(\"X(X\").is_valid;").getInt(), 0);
  // Getting the 1 back shows that the script ran past the call, so Loader was found.
  EXPECT_EQ(eval("Loader.clearClasses(); return 1;").getInt(), 1);
  // Genetic operators may add the default neuron classes.
  EXPECT_EQ(eval("return GenMan.neuadd_N;").getInt(), 1);
}

TEST_F(SimulatorCore, WithoutScriptsTheStandardDefinitionIsMissing) {
  Simulator& sim = makeSimulator();
  EXPECT_TRUE(log.has("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition 'standard' not found"));
  EXPECT_STREQ(eval("return Simulator.expdef_title;").getString().c_str(), "No experiment definition");
  EXPECT_STREQ(eval("return Simulator.expdef;").getString().c_str(), "standard");
  // The name stays "standard" although loading failed, so the name alone does not tell whether a
  // definition is present.
  EXPECT_FALSE(sim.isExpdefLoaded());
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_EQ(eval("return Simulator.version_string;").getString(), SString("5.0rc22"));
  EXPECT_EQ(eval("return Simulator.version_int;").getInt(), 14);
  EXPECT_EQ(eval("return Simulator.identity;").getInt(), -1);
  EXPECT_GE(eval("return Simulator.cpus;").getInt(), 1);
}

TEST_F(SimulatorCore, StepWhileStoppedWarnsAndStillSteps) {
  writeExpdef("standard", tracingCode, traceState);
  Simulator& sim = makeSimulator();
  // Stepping an idle simulator runs onStep alone, with no onStart before it and no onStop after
  // it, as the trace shows.
  eval("Simulator.step();");
  EXPECT_TRUE(log.has("Simulator", "doSingleStep", LOG_WARN, "performing step() while not running"));
  EXPECT_EQ(sim.stepNumber, 1);
  EXPECT_EQ(trace(sim), "step ");
}

TEST_F(SimulatorCore, StartStepStopRunTheHandlersInOrder) {
  writeExpdef("standard", tracingCode, traceState);
  Simulator& sim = makeSimulator();
  int statusCalls = 0;
  sim.statusCallbacks.add(new FunctionCallbackNode(
      [](void* counter, intptr_t) { ++*static_cast<int*>(counter); }, &statusCalls));
  // The second start() finds the simulator running and the last stop() finds it idle, so neither
  // runs a handler. Writing 0 to running stops it just as stop() does and accounts for the one
  // "stop " in the trace.
  eval("Simulator.start(); Simulator.start(); Simulator.step(); Simulator.running = 0; Simulator.stop();");
  EXPECT_EQ(trace(sim), "start step stop ");
  EXPECT_FALSE(log.has("Simulator", "doSingleStep", LOG_WARN));
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_GE(statusCalls, 3);  // start, stop, the idle stop (and possibly a new second)
}

// Counts the notifications of a running interface.
struct CountingInterface : SimulatorRunningInterface {
  void simulationStarted() override { started++; }
  void simulationStopped() override { stopped++; }
  int started = 0;
  int stopped = 0;
};

TEST_F(SimulatorCore, RunningInterfaceHearsStartAndStop) {
  Simulator& sim = makeSimulator();
  CountingInterface interface;
  sim.runningInterface = &interface;
  sim.startIfIdle();
  sim.startIfIdle();
  sim.stop();
  sim.stop();
  EXPECT_EQ(interface.started, 1);
  EXPECT_EQ(interface.stopped, 1);
  // The interface lives on this test's stack and the simulator outlives it, so the pointer has to
  // be taken back.
  sim.runningInterface = nullptr;
}

TEST_F(SimulatorCore, StopOnWarningsStopsAtTheEndOfTheStep) {
  writeExpdef("standard", "function onStep() { Simulator.message(\"x\", 1); ExpState.trace += \"after \"; }",
              traceState);
  Simulator& sim = makeSimulator();
  // Level 1 is a warning, and stop_on 1 lets warnings stop the run. The message raised in onStep
  // leaves a stop pending until the step is over, so "after " is still appended and running is 0
  // afterwards.
  eval("Simulator.stop_on = 1; Simulator.start();");
  eval("Simulator.step();");
  EXPECT_TRUE(log.has("Simulator", "ErrorHandler", LOG_ERROR,
                      "Stopping the simulation as requested in the error level settings due to '[WARN] x'"))
      << log.text();
  EXPECT_EQ(trace(sim), "after ") << "the step goes on to its end";
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_FALSE(log.has("Simulator", "doSingleStep", LOG_INFO, "stopping simulation...")) << "silent stop";

  // Idle, the same warning stops nothing.
  size_t stops = 0;
  // This step raises the same message again. The loop below counts over the entire log, so 1
  // stands for the earlier stop and shows that no second one followed.
  eval("Simulator.step();");
  for (const LogCapture::Entry& e : log.entries()) stops += e.method == "ErrorHandler";
  EXPECT_EQ(stops, 1u);
  EXPECT_EQ(sim.pendingStop, 0);
}

TEST_F(SimulatorCore, MessagesOutsideAStepNeverStop) {
  Simulator& sim = makeSimulator();
  // The message has level 2, high enough to stop a run, and the simulator is running; but no step
  // is in progress, so no stop becomes pending.
  eval("Simulator.stop_on = 1; Simulator.start(); Simulator.message(\"outside\", 2);");
  EXPECT_EQ(sim.running.get(), 1);
  EXPECT_EQ(sim.pendingStop, 0);
  EXPECT_FALSE(log.has("Simulator", "ErrorHandler", LOG_ERROR));
  eval("Simulator.stop_on = 0;");
  EXPECT_FALSE(sim.getErrorHandler().isEnabled()) << "no stop level: off the logger stack";
}

TEST_F(SimulatorCore, StopRequests) {
  Simulator& sim = makeSimulator();
  EXPECT_EQ(sim.requestStop(false), 0) << "idle";
  sim.start();
  EXPECT_EQ(sim.requestStop(false), 1);
  // requestStop() returns 1 when it accepts a request. While one is pending, another is refused
  // and the first keeps its manner: the silent request comes too late, so the step still logs that
  // it is stopping. Carrying the stop out clears the request.
  EXPECT_EQ(sim.requestStop(true), 0) << "already pending";
  sim.step();
  EXPECT_TRUE(log.has("Simulator", "doSingleStep", LOG_INFO, "stopping simulation..."));
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_EQ(sim.pendingStop, 0);

  sim.start();
  size_t before = log.entries().size();
  EXPECT_EQ(sim.requestStop(true), 1);
  sim.step();
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_EQ(log.entries().size(), before) << "a silent stop says nothing: " << log.text();
}

TEST_F(SimulatorCore, StepNumberIsSixtyFourBitsAndScriptsSeeTheLowHalf) {
  Simulator& sim = makeSimulator();
  eval("Simulator.stepNumber = 5;");
  sim.doSingleStep();
  EXPECT_EQ(eval("return Simulator.stepNumber;").getInt(), 6);
  EXPECT_EQ(eval("return Simulator.time;").getInt(), 6);

  // The low half is 2^31-1, the largest signed 32-bit number. One step more makes it 0x80000000:
  // the full counter simply goes on, while a script, which reads the low half as a signed number,
  // gets INT32_MIN. A script that writes -3 sets the whole counter, not just its low half.
  sim.stepNumber = (int64_t(1) << 32) + 0x7fffffff;
  sim.step();
  EXPECT_EQ(sim.stepNumber, (int64_t(1) << 32) + 0x80000000LL);
  EXPECT_EQ(eval("return Simulator.stepNumber;").getInt(), INT32_MIN);
  eval("Simulator.stepNumber = -3;");
  EXPECT_EQ(sim.stepNumber, -3);
}

TEST_F(SimulatorCore, CheckpointsKeepTheirDataAndCountTowardsBackups) {
  Simulator& sim = makeSimulator();
  int checkpointCalls = 0;
  sim.checkpointCallbacks.add(new FunctionCallbackNode(
      [](void* counter, intptr_t) { ++*static_cast<int*>(counter); }, &checkpointCalls));
  // checkpointData() keeps its argument as the last checkpoint; the plain checkpoint() after it
  // replaces that with null. Both run the callbacks, hence the 2 calls.
  eval("Simulator.checkpointData([1,2]);");
  EXPECT_STREQ(eval("return Simulator.lastCheckpoint;").getString().c_str(), "[1,2]");
  eval("Simulator.checkpoint();");
  EXPECT_EQ(sim.lastCheckpoint.getType(), TypeNull);
  EXPECT_EQ(checkpointCalls, 2);

  eval("Simulator.autosaveperiod = 3;");
  // With a period of 3 the third checkpoint completes the count, which returns to 0, and the
  // fourth starts again at 1. The two checkpoints made before the period was set do not show in
  // the counter.
  const int expected[] = {1, 2, 0, 1};
  for (int counter : expected) {
    sim.checkpoint(ExtValue());
    EXPECT_EQ(sim.checkpointCounter, counter);
  }
}

TEST_F(SimulatorCore, ResetStopsAndReturnsSettingsToDefaults) {
  writeExpdef("standard", tracingCode, traceState);
  Simulator& sim = makeSimulator();
  // These settings get values that differ from their defaults, or the checks after the reset would
  // pass without one. Stop level 0 also disables the error handler, which the reset has to bring
  // back together with level 2.
  eval("Simulator.start(); Simulator.step(); Simulator.usercode = \"function f() { return 1; }\";"
       "Simulator.userdata = 7; Simulator.overwrite = 1; Simulator.stop_on = 0; Simulator.vm_step_limit = 99;");
  EXPECT_EQ(eval("return f();").getInt(), 1);
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_EQ(sim.stepNumber, 0);
  EXPECT_EQ(sim.getUserCode().getSource(), SString());
  EXPECT_EQ(sim.userdata.getType(), TypeNull);
  EXPECT_EQ(sim.overwrite, 0);
  EXPECT_EQ(sim.getStopOn(), 2);
  EXPECT_TRUE(sim.getErrorHandler().isEnabled());
  EXPECT_EQ(sim.getVM().limits.stepLimit, 0);
  // onStop ran; the reset kept the definition and set its state to defaults.
  EXPECT_TRUE(sim.isExpdefLoaded());
  EXPECT_EQ(trace(sim), "");
}

TEST_F(SimulatorCore, StandardScriptObjectsAreVisible) {
  makeSimulator();
  EXPECT_EQ(eval("return Math.abs(-3);").getInt(), 3);
  EXPECT_EQ(eval("return String.len(\"abcd\");").getInt(), 4);
  EXPECT_EQ(eval("var v = Vector.new(); v.add(1); return v.size;").getInt(), 1);
  EXPECT_EQ(eval("var d = Dictionary.new(); d.set(\"a\", 2); return d[\"a\"];").getInt(), 2);
  EXPECT_EQ(eval("return XYZ.new(1, 2, 3).y;").getInt(), 2);
  EXPECT_EQ(eval("return Orient.new().x.x;").getInt(), 1);
  EXPECT_STREQ(eval("return Interface.makeFrom(Simulator.expstate).name;").getString().c_str(), "ExpState");
  EXPECT_STREQ(eval("return Geno.newFromString(\"X\").genotype;").getString().c_str(), "X");
  // The simulator's converters and model validator judge genotypes.
  EXPECT_EQ(eval("return Geno.newFromString(\"XX\").is_valid;").getInt(), 1);
  EXPECT_EQ(eval("return Geno.newFromString(\"//0\\nj:0,1\\n\").is_valid;").getInt(), 0);
  EXPECT_EQ(eval("var x = 3; var r = &x; return r.value;").getInt(), 3) << log.text();
  // The count is read before close(). While the catcher is open the warning goes to it instead of
  // the log, which the check after this confirms.
  EXPECT_EQ(eval("var c = MessageCatcher.new(); Simulator.message(\"m\", 1); var n = c.warning_count; c.close();"
                 "return n;")
                .getInt(),
            1);
  EXPECT_FALSE(log.has("Script", "Message", LOG_WARN, "m"));
}

TEST_F(SimulatorCore, NeuralNetworkSettingsAreScriptVisibleAndReset) {
  Simulator& sim = makeSimulator();
  EXPECT_DOUBLE_EQ(eval("return CreatureSettings.randinit;").getDouble(), 0.01);
  // CreatureSettings and sim_params are two ways to the same configuration: nnoise is written
  // through the first and read through the second, and touchrange, written through sim_params,
  // arrives in the same object.
  eval("CreatureSettings.nnoise = 0.25; sim_params.touchrange = 7;");
  EXPECT_DOUBLE_EQ(sim.getNeuroNetConfig().nnoise, 0.25);
  EXPECT_DOUBLE_EQ(eval("return sim_params.nnoise;").getDouble(), 0.25);
  EXPECT_DOUBLE_EQ(sim.getNeuroNetConfig().touchrange, 7);
  EXPECT_EQ(sim.getNeuroNetConfig().factory, &sim.getNeuroFactory());
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(sim.getNeuroNetConfig().nnoise, 0.0);
  EXPECT_EQ(sim.getNeuroNetConfig().touchrange, 1.0);
}

TEST_F(SimulatorCore, NeuronClassFlagsReachTheFactory) {
  Simulator& sim = makeSimulator();
  NeuroClass* n = NeuroClassLibrary::current().findClass(SString("N"), false);
  // The caller owns the implementation it gets, so the unique_ptr frees it. Once the class is
  // switched off the factory returns null, and there is nothing to free.
  std::unique_ptr<NeuroImpl> impl(sim.getNeuroFactory().createNeuroImpl(n, 0));
  EXPECT_NE(impl, nullptr) << "start-up registers the built-in implementations";
  eval("NeuronsSimEnabled.ncl_N = 0;");
  EXPECT_EQ(sim.getNeuroFactory().createNeuroImpl(n, 0), nullptr);
  EXPECT_EQ(eval("return sim_params.ncl_N;").getInt(), 0);
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(eval("return NeuronsSimEnabled.ncl_N;").getInt(), 1) << "a reset makes every class active again";
}

TEST_F(SimulatorCore, ModelScriptClassesAreVisible) {
  Simulator& sim = makeSimulator();
  // Two counts are folded into one number: two parts and one neuron give 2*10+1 = 21.
  EXPECT_EQ(eval("var m = Model.newFromString(\"//0\\np:\\np:1\\nj:0,1\\nn:p=0,d=N\\n\");"
                 "return m.numparts * 10 + m.numneurons;")
                .getInt(),
            21);
  EXPECT_STREQ(eval("var m = Model.newFromString(\"//0\\np:\\nn:p=0,d=N\\n\");"
                    "return m.getNeuroDef(0).classObject.longname;")
                   .getString()
                   .c_str(),
               "Neuron");
  // The class objects themselves are in the global context.
  for (const char* name : {"Model", "Part", "Joint", "NeuroDef", "NeuroClass", "CreatureSettings"}) {
    int readOnly;
    ParamInterface* object = sim.getGlobalCode().findObject(name, static_cast<int>(strlen(name)), &readOnly);
    // Ends the test when a class is missing, because the next statement uses the pointer. The name
    // is streamed to tell which round failed.
    ASSERT_NE(object, nullptr) << name;
    EXPECT_STREQ(object->getName(), name);
  }
}

}  // namespace
