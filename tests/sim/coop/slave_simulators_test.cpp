// tests/sim/coop/slave_simulators_test.cpp - slave simulators in their threads: creation, messages, stops, checkpoints, pausing, requests.
//
// Threads are waited for with bounded waits on observable state (queued
// messages, threads held by the pause); a watchdog ends the test binary with
// a message when a stop or join hangs.
#include "sim/coop/coop_controller.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "sim/coop/sim_coop.h"
#include "sim/simulator/simulator_thread_callback.h"
#include "tests/sim/simulator_files.h"
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// True as soon as condition holds, false when it still does not after 20 s.
bool waitFor(const std::function<bool()>& condition) {
  // A steady clock keeps the limit independent of changes to the system time. The deadline is
  // looked at only after the condition has failed, so a condition that comes true late still
  // counts, and a slow one can overrun the limit by its own running time.
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Ends the process with a message when the guarded code does not finish in time.
class Watchdog {
 public:
  // Keeps the pointer only, so the text must outlive the watchdog; the callers here pass string
  // literals.
  explicit Watchdog(const char* what) : what(what), thread([this] { watch(); }) {}
  ~Watchdog() {
    {
      // done changes under the mutex so that the wake-up cannot fall between the check of done and
      // the wait in watch(). The lock has to be released before the join, because watch() needs
      // the mutex again to return.
      std::lock_guard<std::mutex> lock(mutex);
      done = true;
    }
    condition.notify_all();
    thread.join();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex);
    // With a predicate, wait_for returns the value of done: a spurious wake-up goes back to
    // waiting, and false means that 30 s went by without the destructor being reached. The guarded
    // thread is stuck by then and could not report a failure itself, hence the abort.
    if (!condition.wait_for(lock, std::chrono::seconds(30), [this] { return done; })) {
      fprintf(stderr, "hung: %s\n", what);
      std::abort();
    }
  }
  const char* what;
  std::mutex mutex;
  std::condition_variable condition;
  bool done = false;
  // Has to stay the last member: members are initialised in the order of declaration, and watch()
  // uses the mutex, the condition and done as soon as the thread starts.
  std::thread thread;
};

// One script serves the master and the slaves, and the identity decides who does what: at step 0
// slave 0 prints and slave 1 sends a checkpoint, so that either one gives a test a message to wait
// for. The onSlave handlers print what the master receives.
const char* const kSlaveExpdef =
    "function onStep() {\n"
    "  if (Simulator.identity == 0 && Simulator.stepNumber == 0) Simulator.print(\"x\");\n"
    "  if (Simulator.identity == 1 && Simulator.stepNumber == 0) Simulator.checkpointData(5);\n"
    "}\n"
    "function onStop() { if (Simulator.identity >= 0) Simulator.print(\"slave stopped\"); }\n"
    "function onSlaveStop() { Simulator.print(\"onSlaveStop \" + StopEvent.index); }\n"
    "function onSlaveCheckpoint() {\n"
    "  Simulator.print(\"onSlaveCheckpoint \" + CheckpointEvent.index + \" \" + CheckpointEvent.data);\n"
    "}\n";

// Holds a master simulator whose slaves run in threads of their own. What a slave logs or reports
// waits in the controller's queue until the master steps, so the tests start slaves, wait with
// queued(), call masterStep() and then read the log with count().
class Slaves : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    // Written before the simulator is made, so that the script is in place under the name standard
    // when it is looked for.
    writeExpdef("standard", kSlaveExpdef);
    makeSimulator();
    controller = simulator->getController();
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    // Lives until the end of the function and so covers the reset, which has to end the threads of
    // slaves that a test left running.
    Watchdog watchdog("removing the slaves");
    simulator.reset();
  }

  // Copies the text into a std::string, since the evaluated value is a temporary that ends with
  // this statement.
  std::string text(const char* statement) { return eval(statement).getString().c_str(); }
  // Number of messages logged on the master's thread as object.method containing part.
  int count(const char* object, const char* method, const char* part) {
    int n = 0;
    // Object and method must match exactly, the text only in part, so a slave's entries, named
    // like #0/Script, never count for Script. An empty part matches every text.
    for (const auto& e : log.entries())
      if (e.object == object && e.method == method && e.text.find(part) != std::string::npos) n++;
    return n;
  }
  // A single step is enough for the master to take over what the slaves have queued.
  void masterStep() { eval("Simulator.start(); Simulator.step(); Simulator.stop();"); }
  // Makes n slaves; queued counts the messages queued after their start-up reports.
  void makeSlaves(int n) {
    eval(("Simulator.slaves.size=" + std::to_string(n) + ";").c_str());
    // Without this baseline the messages of the slaves' start-up would already satisfy queued(1).
    setUpMessages = controller->getQueuedMessageCount();
  }
  bool queued(int n) {
    // At least n, not exactly n: a running slave may queue more between two polls.
    return waitFor([&] { return controller->getQueuedMessageCount() >= setUpMessages + n; });
  }
  int setUpMessages = 0;

  CoopController* controller = nullptr;
};

TEST_F(Slaves, AnImportAskedByTheMasterLogsAsTheSlave) {
  makeSlaves(1);
  eval("Simulator.slaves.get(0).import(\"no-such-file.gen\");");
  // The master's thread asked for the import, yet nothing may appear under the master's own name.
  EXPECT_EQ(count("Simulator", "load", "no-such-file.gen"), 0) << log.text();
  ASSERT_TRUE(queued(1)) << "the import's messages never reached the slave";
  masterStep();
  EXPECT_GE(count("#0/Simulator", "load", "no-such-file.gen"), 1) << log.text();
}

TEST_F(Slaves, SizeMakesIdleSlavesAndOnlyTheMasterMakesMore) {
  // In order: two slaves, none running, null for an index past the end and for a negative one,
  // then identity 0 for the first slave and not running for the second.
  EXPECT_EQ(text("Simulator.slaves.size=2; return [Simulator.slaves.size, Simulator.slaves.running, "
                 "Simulator.slaves.get(2), Simulator.slaves.get(-1), Simulator.slaves.get(0).identity, "
                 "Simulator.slaves.get(1).running];"),
            "[2,0,null,null,0,0]");
  Simulator* slave = controller->getSlave(1);
  EXPECT_EQ(slave->getMaster(), simulator.get());
  EXPECT_EQ(slave->getController(), nullptr);
  // A slave has no controller, so it can neither make simulators nor see a list of slaves.
  EXPECT_EQ(std::string(slave->eval(SString("return [Simulator.new(), Simulator.slaves];")).getString().c_str()),
            "[null,null]");
  EXPECT_EQ(simulator->getSimulatorList(), (std::vector<Simulator*>{simulator.get(), controller->getSlave(0), slave}));
  EXPECT_EQ(text("Simulator.slaves.remove(0); return [Simulator.slaves.size, Simulator.slaves.get(0).identity];"),
            "[1,0]");
  // The same object has moved from index 1 to 0, and its identity followed, as the 0 above shows.
  EXPECT_EQ(controller->getSlave(0), slave);
  EXPECT_EQ(text("Simulator.slaves.size=0; return Simulator.slaves.size;"), "0");
}

TEST_F(Slaves, SlaveMessagesReachTheMasterOnlyWhenItSteps) {
  makeSlaves(1);
  eval("Simulator.slaves.get(0).start();");
  ASSERT_TRUE(queued(1)) << "the slave's message never arrived";
  // The message is already queued, but only a step of the master brings it into the log.
  EXPECT_EQ(count("#0/Script", "Message", "x"), 0);
  masterStep();
  EXPECT_EQ(count("#0/Script", "Message", "x"), 1) << log.text();
  EXPECT_EQ(count("Script", "Message", "x"), 0) << "logged under the slave's name only";
}

TEST_F(Slaves, StopRunsTheSlavesOnStopThenTheMastersOnSlaveStop) {
  makeSlaves(1);
  eval("Simulator.slaves.get(0).start();");
  ASSERT_TRUE(queued(1));
  {
    Watchdog watchdog("stopping a running slave");
    eval("Simulator.slaves.get(0).stop();");
  }
  // stop() has returned, but the news of it is still queued and the handler waits for the master's
  // step.
  EXPECT_EQ(count("Script", "Message", "onSlaveStop"), 0);
  masterStep();
  EXPECT_EQ(count("#0/Script", "Message", "slave stopped"), 1) << log.text();
  EXPECT_EQ(count("Script", "Message", "onSlaveStop 0"), 1) << log.text();
  // The stopped message is logged before the master's handler runs.
  int stopped = -1, handler = -1;
  // Finds the last entry of each kind. A missing entry would leave -1, but the two counts above
  // already fail in that case.
  for (int i = 0; i < (int)log.entries().size(); i++) {
    if (log.entries()[i].text.find("slave stopped") != std::string::npos) stopped = i;
    if (log.entries()[i].text.find("onSlaveStop") != std::string::npos) handler = i;
  }
  EXPECT_LT(stopped, handler);
}

TEST_F(Slaves, RemovingBeforeTheMasterStepsGivesNoOnSlaveStop) {
  makeSlaves(1);
  eval("Simulator.slaves.get(0).start();");
  ASSERT_TRUE(queued(1));
  {
    Watchdog watchdog("removing a running slave");
    // The stop queues its event and the removal then discards whatever is queued from that slave,
    // so the master's step finds nothing to handle.
    eval("Simulator.slaves.get(0).stop(); Simulator.slaves.remove(0);");
  }
  masterStep();
  EXPECT_EQ(count("Script", "Message", "onSlaveStop"), 0) << log.text();
  EXPECT_EQ(controller->getQueuedMessageCount(), 0);
}

TEST_F(Slaves, CancelledMessagesNeverArriveAndObjectsNameSlaves) {
  makeSlaves(2);
  eval("Simulator.slaves.get(0).start();");
  ASSERT_TRUE(queued(1));
  // Slave 1 is the wrong sender for the messages of slave 0, so these must survive the first
  // cancel.
  eval("Simulator.slaves.get(0).stop(); Simulator.slaves.cancelEventsFromSlave(Simulator.slaves.get(1));");
  EXPECT_GT(controller->getQueuedMessageCount(), 0);
  eval("Simulator.slaves.cancelEventsFromSlave(Simulator.slaves.get(0));");
  // Zero covers the start-up messages of both slaves too, so the first cancel did take out those
  // of slave 1.
  EXPECT_EQ(controller->getQueuedMessageCount(), 0);
  masterStep();
  EXPECT_EQ(count("#0/Script", "Message", "x"), 0);
  // Only the first call names a slave; the world object and the index 7 are ignored, which leaves
  // 2 - 1 = 1.
  EXPECT_EQ(text("Simulator.slaves.remove(Simulator.slaves.get(1)); Simulator.slaves.remove(Simulator.world); "
                 "Simulator.slaves.remove(7); return Simulator.slaves.size;"),
            "1");
}

TEST_F(Slaves, CheckpointDataReachesOnSlaveCheckpoint) {
  makeSlaves(2);
  // Slave 1, because the script sends its checkpoint only under identity 1. The master's handler
  // then prints the index and the data, "1 5".
  eval("Simulator.slaves.get(1).start();");
  ASSERT_TRUE(queued(1));
  eval("Simulator.slaves.get(1).stop();");
  masterStep();
  EXPECT_EQ(count("Script", "Message", "onSlaveCheckpoint 1 5"), 1) << log.text();
  EXPECT_EQ(controller->getSlave(1)->getLastCheckpoint().getInt(), 5);
}

TEST_F(Slaves, StopAndRemoveWakeAPausedSlave) {
  eval("Simulator.slaves.size=2; Simulator.slaves.get(0).start(); Simulator.slaves.get(1).start();");
  simulator->setPaused(true);
  // setPaused does not by itself mean that the threads are held. Waiting until both are makes sure
  // that the calls below meet slaves that are really asleep.
  ASSERT_TRUE(waitFor([&] { return controller->getWaitingThreadCount() == 2; })) << "the slaves never paused";
  {
    Watchdog watchdog("stopping a paused slave");
    // The pause stays on, so the stop has to wake this thread itself; otherwise it would wait for
    // a thread that never moves.
    controller->getSlave(0)->stop();
  }
  EXPECT_FALSE(controller->getSlave(0)->running.isRunning());
  {
    Watchdog watchdog("removing a paused slave");
    // Slave 1 was never stopped and is still held by the pause, so the removal has to wake and end
    // its thread as well.
    controller->removeSlave(1);
  }
  EXPECT_EQ(controller->getSlaveCount(), 1);
}

TEST_F(Slaves, RequestsRunInEachThreadAndLeaveThemPaused) {
  // Slave 1 stays idle on purpose, to have a slave without a thread next to two that have one.
  eval("Simulator.slaves.size=3; Simulator.slaves.get(0).start(); Simulator.slaves.get(2).start();");
  simulator->setPaused(true);
  ASSERT_TRUE(waitFor([&] { return controller->getWaitingThreadCount() == 2; }));
  // Each simulator answers whether the request ran on its own thread (1, 2; 3 for the master), plus 10 when
  // the request drew from the simulator's own generator and saw its own classes, wherever it ran.
  CallInSimulatorThread_CBInterface<int> request(
      [](Simulator& s) {
        // Compares addresses: the generator and the class library current on the executing thread
        // must be the very objects of s, even when another thread runs the request for it.
        bool own = &getRandomGenerator() == &s.getRandom() && &NeuroClassLibrary::current() == &s.getNeuroLibrary();
        return (s.coop ? (s.coop->onOwnThread() ? 1 : 2) : 3) + (own ? 10 : 0);
      },
      4);
  {
    Watchdog watchdog("a request to paused slaves");
    simulator->callInSimulatorThread(request, simulator->getSimulatorList());
  }
  // In the order of the simulator list: the master 3 + 10, slave 0 on its own thread 1 + 10, the
  // idle slave 1 on another thread 2 + 10, and slave 2 again 1 + 10.
  EXPECT_EQ(request.getResults(), (std::vector<int>{13, 11, 12, 11}));
  EXPECT_TRUE(controller->isPaused());
  // The threads woke to answer, so wait until both are held again; the pause itself was never
  // lifted.
  ASSERT_TRUE(waitFor([&] { return controller->getWaitingThreadCount() == 2; }));
}

TEST_F(Slaves, PausingWithoutSlaveThreadsChangesNothing) {
  simulator->setPaused(true);
  simulator->setPaused(false);
  eval("Simulator.slaves.size=1;");
  simulator->setPaused(true);
  // The slave exists but was never started, so there is no thread to hold.
  EXPECT_EQ(controller->getWaitingThreadCount(), 0);
  simulator->setPaused(false);
  EXPECT_FALSE(controller->isPaused());
}

TEST_F(Slaves, IsolationRefusesAccessWhileTheSlaveRuns) {
  makeSlaves(1);
  eval("Simulator.slaves.get(0).start();");
  // running may be read from outside while the slave runs; expdef is refused and comes back empty,
  // which gives "[1,]".
  EXPECT_EQ(text("return [Simulator.slaves.get(0).running, Simulator.slaves.get(0).expdef];"), "[1,]");
  EXPECT_TRUE(log.has("BarrierObject", "access", 2, "Isolation violation")) << log.text();
  eval("Simulator.slaves.get(0).stop(); Simulator.slaves.isolation=0;");
  EXPECT_EQ(text("return Simulator.slaves.get(0).expdef;"), "standard");
}

TEST_F(Slaves, ASlaveThatStoppedItselfStartsAgain) {
  eval("Simulator.slaves.size=1;");
  Simulator* slave = controller->getSlave(0);
  // Replaces the shared script, so that the slave ends its run from within, in its own thread.
  slave->setUserCode(SString("function onStep() { if (Simulator.stepNumber == 0) Simulator.stop(); }"));
  slave->startIfIdle();
  ASSERT_TRUE(waitFor([&] { return slave->isIdle(); })) << "the slave did not stop itself";
  {
    Watchdog watchdog("starting a slave again after it stopped itself");
    // Nobody has called stop() since the slave ended its own run, so the start has to cope with
    // whatever that run left behind.
    slave->startIfIdle();
  }
  EXPECT_TRUE(slave->running.isRunning());
  {
    Watchdog watchdog("stopping the restarted slave");
    slave->stop();
  }
  masterStep();
  // One event from the stop the slave made itself and one from the call of stop().
  EXPECT_EQ(count("Script", "Message", "onSlaveStop 0"), 2) << log.text();
}

TEST_F(Slaves, AValueOfARemovedSlaveReadsNullWithAnError) {
  for (const char* isolation : {"1", "0"}) {
    eval((std::string("Simulator.slaves.size=1; Simulator.slaves.isolation=") + isolation + ";").c_str());
    // s still refers to the simulator after its removal. Reading a field must give null and an
    // error rather than touch the deleted object, with isolation on or off.
    EXPECT_EQ(text("var s=Simulator.slaves.get(0); Simulator.slaves.remove(0); return [s.identity, s.running];"),
              "[null,null]")
        << isolation;
    EXPECT_TRUE(log.has("Simulator", "identity", 2, "deleted")) << log.text();
  }
}

TEST_F(Slaves, AResetRemovesEverySlave) {
  // One running and one idle slave, and isolation off, so that its return to 1 below shows that
  // the reset restored it.
  eval("Simulator.slaves.size=2; Simulator.slaves.get(0).start(); Simulator.slaves.isolation=0;");
  {
    Watchdog watchdog("resetting with a running slave");
    eval("Simulator.resetToDefaults();");
  }
  EXPECT_EQ(text("return [Simulator.slaves.size, Simulator.slaves.isolation];"), "[0,1]");
}

// Slaves build a creature at every step (the ThreadSanitizer build runs
// this too) while the master tries to change the settings they all read.
TEST_F(Slaves, SharedCreatureSettingsAreReadOnlyWhileSlavesRun) {
  const char* settings = "return [CreatureSettings.bnoise_vel, CreatureSettings.bnoise_struct, "
                         "CreatureSettings.maxjoint, CreatureSettings.minjoint, CreatureSettings.maxelements];";
  const char* writes = "CreatureSettings.bnoise_vel=0.3; CreatureSettings.bnoise_struct=0.1; "
                       "CreatureSettings.maxjoint=2.5; CreatureSettings.minjoint=0.2; "
                       "CreatureSettings.maxelements=5000;";
  // Values set while no slave exists, to recognise later: the refused writes below must leave
  // exactly these.
  eval("CreatureSettings.bnoise_vel=0.5; CreatureSettings.maxjoint=3;");
  const int n = 2;
  makeSlaves(n);
  // Each step adds a creature and deletes the first one once there are more than three, so the
  // shared settings are read all the time while the population stays small.
  for (int i = 0; i < n; i++)
    controller->getSlave(i)->setUserCode(SString(
        "function onStep() {\n"
        "  Populations[0].add(\"//0\\np:\\np:1\\nj:0,1\\n\"); if (Populations[0].size > 3) Populations[0].delete(0);\n"
        "  if (Simulator.stepNumber == 1) CreatureSettings.bnoise_vel = 0.25;\n"
        "  if (Simulator.stepNumber == 30) Simulator.print(\"30 steps\");\n"
        "}"));
  {
    Watchdog watchdog("slaves building creatures");
    // Each slave queues its refusal and its 30th step.
    int before = controller->getQueuedMessageCount();
    for (int i = 0; i < n; i++) controller->getSlave(i)->startIfIdle();
    EXPECT_TRUE(waitFor([&] {
      // The master tries again at every poll, which spreads its refused writes over the whole run.
      // Those refusals are logged under the master's own names and are counted further down.
      eval(writes);
      // Two messages from each of the two slaves make 4 above the baseline.
      return controller->getQueuedMessageCount() >= before + 2 * n;
    }));
    for (int i = 0; i < n; i++) controller->getSlave(i)->stop();
  }
  // 0.5 and 3 are the master's values from before; the other three were never changed.
  EXPECT_EQ(text(settings), "[0.5,0.0,3.0,0.0,100000]");
  for (const char* field : {"'bnoise_vel'", "'bnoise_struct'"})
    EXPECT_GT(count("BodyNoise", "set", field), 0) << field << "\n" << log.text();
  for (const char* field : {"'maxjoint'", "'minjoint'", "'maxelements'"})
    EXPECT_GT(count("CreatureSettings", "set", field), 0) << field;
  // The slaves' own write at their first step was refused too: bnoise_vel kept the master's 0.5 above.

  eval(writes);
  EXPECT_EQ(text(settings), "[0.3,0.1,2.5,0.2,5000]") << "writable again once the slaves stopped";
  // The settings belong to the whole process and outlive this simulator, so they are put back for
  // the tests that follow.
  eval("CreatureSettings.bnoise_vel=0; CreatureSettings.bnoise_struct=0; CreatureSettings.maxjoint=2; "
       "CreatureSettings.minjoint=0; CreatureSettings.maxelements=100000;");
}

// Four slaves with different neuron lists step ODE worlds at once (the
// ThreadSanitizer build runs this too): each keeps its own classes, flags and
// ODE world, and the master's classes and flags stay as they were.
TEST_F(Slaves, SlavesWithDifferentNeuronListsRunTogetherSharingNothing) {
  // TstA draws a random number at each run and TstB gives a constant, so slaves with TstA also use
  // their generators while they run side by side.
  write("scripts/tst_a.neuro", "class:\nname:TstA\nlongname:Long TstA\ncode:~\nfunction go() { Neuro.state = Math.rnd01; }\n~\n\n");
  write("scripts/tst_b.neuro", "class:\nname:TstB\nlongname:Long TstB\ncode:~\nfunction go() { Neuro.state = 0.5; }\n~\n\n");
  struct SlaveCase {
    const char* neurons;
    const char* neuron;  // the class of the creature's neuron
    bool standard;       // the built-in classes stay
  };
  // Covers the built-in classes alone, with an added one, and two lists without them. The last two
  // share TstB, which each slave must still hold for itself.
  const SlaveCase cases[] = {
      {"std", "G", true},
      {"std,tst_a.neuro", "TstA", true},
      {"tst_b.neuro", "TstB", false},
      {"tst_a.neuro,tst_b.neuro", "TstA", false},
  };
  const int n = (int)std::size(cases);
  // Writes e0 to e3, one per case. Each builds its one creature when the definition loads, with a
  // neuron of a class that only the slave's own list has to offer.
  for (int i = 0; i < n; i++)
    write("scripts/e" + std::to_string(i) + ".expdef",
          std::string("expdef:\nname:E\nneurons:") + cases[i].neurons +
              "\ncode:~\n"
              "function onExpDefLoad() {\n"
              "  World.simtype = 1; ODE.odeseed = 1;\n"
              "  Populations[0].add(\"//0\\np:5,5,1\\np:6,5,1\\nj:0,1\\nn:p=0,d=" +
              cases[i].neuron +
              "\\n\");\n"
              "}\n"
              "function onStep() { Math.rnd01; if (Simulator.stepNumber == 50) Simulator.print(\"50 steps\"); }\n~\n\n");
  // Settings of the master that making and running the slaves could overwrite; they are read again
  // below.
  eval("NeuronsSimEnabled.ncl_S = 0; CreatureSettings.bnoise_vel = 0.5; CreatureSettings.maxjoint = 3;");
  NeuroClassLibrary& masterClasses = simulator->getNeuroLibrary();
  const int masterClassCount = masterClasses.getClassCount();
  makeSlaves(n);
  EXPECT_EQ(eval("return NeuronsSimEnabled.ncl_S;").getInt(), 0) << "making slaves left the master's flags alone";
  EXPECT_EQ(eval("return CreatureSettings.bnoise_vel;").getDouble(), 0.5) << "and the process-wide settings";
  EXPECT_EQ(eval("return CreatureSettings.maxjoint;").getDouble(), 3);
  for (int i = 0; i < n; i++) {
    Simulator& slave = *controller->getSlave(i);
    // The master's thread runs the slave's code here, so the slave's own state has to be current
    // on this thread until the end of the pass. Without it the script would work with the
    // master's.
    Simulator::ThreadContext context(slave);
    slave.eval(SString(("Simulator.expdef = \"e" + std::to_string(i) + "\";").c_str()));
    // A count of 1 shows that the definition was loaded and its creature built before any thread
    // starts.
    ASSERT_EQ(slave.getMechWorld().getObjectCount(), 1) << i << "\n" << log.text();
  }
  {
    Watchdog watchdog("running four slaves");
    // Each slave reports its 50th step through the queue; the step counts are read once they stopped.
    int before = controller->getQueuedMessageCount();
    for (int i = 0; i < n; i++) controller->getSlave(i)->startIfIdle();
    // Counts messages without looking at them, so the step numbers are checked again after the
    // stops.
    EXPECT_TRUE(waitFor([&] { return controller->getQueuedMessageCount() >= before + n; }));
    for (int i = 0; i < n; i++) controller->getSlave(i)->stop();
  }
  for (int i = 0; i < n; i++) EXPECT_GE(controller->getSlave(i)->stepNumber, 50) << i;
  for (int i = 0; i < n; i++) {
    NeuroClassLibrary& classes = controller->getSlave(i)->getNeuroLibrary();
    // N stands for the built-in classes: present in cases 0 and 1, whose lists name std, absent in
    // 2 and 3.
    EXPECT_EQ(classes.findClass("N", true) != nullptr, cases[i].standard) << cases[i].neurons;
    EXPECT_NE(classes.findClass(cases[i].neuron, true), nullptr) << cases[i].neurons;
    // True for cases 2 and 3 only; finding TstB in 0 or 1 would mean that a class had leaked from
    // another slave.
    EXPECT_EQ(classes.findClass("TstB", true) != nullptr, strstr(cases[i].neurons, "tst_b") != nullptr);
  }
  EXPECT_EQ(masterClasses.getClassCount(), masterClassCount);
  for (const char* name : {"N", "S"}) EXPECT_NE(masterClasses.findClass(name, false), nullptr) << name;
  EXPECT_EQ(masterClasses.findClass("TstA", false), nullptr) << "made before the class was written";
  EXPECT_EQ(eval("return NeuronsSimEnabled.ncl_S;").getInt(), 0);
  // The empty part counts every entry of that object and method, so this asks for none at all.
  EXPECT_EQ(count("Simulator", "ErrorHandler", ""), 0) << log.text();
}

// Slaves with ODE worlds build a creature and remove one at every step, all at
// once (the ThreadSanitizer build runs this too): each world ends its bodies
// in its own thread, and no lock is needed between the worlds.
TEST_F(Slaves, SlavesAddAndRemoveODEBodiesAtOnce) {
  const int n = 3;
  makeSlaves(n);
  for (int i = 0; i < n; i++) {
    Simulator& slave = *controller->getSlave(i);
    Simulator::ThreadContext context(slave);
    slave.eval(SString("World.simtype = 1;"));
    // Confirms that simtype 1 took effect, as the test would prove nothing about ODE in a world
    // run by another engine.
    ASSERT_EQ(slave.getMechWorld().getEngineNumber(), 1) << i;
    // Once the third step has passed, each step goes from 2 creatures to 3 and back to 2, so a
    // body is made and one ended at every step.
    slave.setUserCode(SString(
        "function onStep() {\n"
        "  Populations[0].add(\"//0\\np:\\np:1\\nj:0,1\\n\"); if (Populations[0].size > 2) Populations[0].delete(0);\n"
        "  if (Simulator.stepNumber == 40) Simulator.print(\"40 steps\");\n"
        "}"));
  }
  {
    Watchdog watchdog("slaves adding and removing ODE bodies");
    const int before = controller->getQueuedMessageCount();
    for (int i = 0; i < n; i++) controller->getSlave(i)->startIfIdle();
    EXPECT_TRUE(waitFor([&] { return controller->getQueuedMessageCount() >= before + n; }));
    for (int i = 0; i < n; i++) controller->getSlave(i)->stop();
  }
  for (int i = 0; i < n; i++) {
    Simulator& slave = *controller->getSlave(i);
    EXPECT_GE(slave.stepNumber, 40) << i;
    // Holds wherever the slave was stopped, as long as it had finished two steps: 1, 2, then 3
    // less 1.
    EXPECT_EQ(slave.getMechWorld().getObjectCount(), 2) << i;
  }
  EXPECT_EQ(count("Simulator", "ErrorHandler", ""), 0) << log.text();
}

// Each slave draws from a generator of its own, seeded from the master's: a
// seeded master makes the same slaves again, and no two slaves draw alike.
TEST_F(Slaves, SlavesDrawTheirOwnNumbersSeededByTheMaster) {
  auto firstWords = [&] {
    // The seed comes first, because a slave gets its own when it is made. Going through size 0
    // removes the old slaves, so that all three are made anew from seed 42.
    eval("Math.seed = 42; Simulator.slaves.size = 0; Simulator.slaves.size = 3;");
    std::vector<uint32_t> words;
    for (int i = 0; i < 3; i++) words.push_back(controller->getSlave(i)->getRandom().nextWord());
    return words;
  };
  std::vector<uint32_t> first = firstWords();
  // The second round makes new slaves from the same master seed and has to give the same three
  // words.
  EXPECT_EQ(firstWords(), first);
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  // Compares addresses, not numbers: the slave must have a separate generator object.
  EXPECT_NE(&controller->getSlave(0)->getRandom(), &getRandomGenerator()) << "not the master's generator";
}

}  // namespace
