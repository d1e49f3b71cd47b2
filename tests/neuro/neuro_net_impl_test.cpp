// tests/neuro/neuro_net_impl_test.cpp - tests of NeuroNetImpl, the running neural network of one Model.
#include "neuro/neuro_net_impl.h"

#include "foundation/containers/function_callback_node.h"
#include "model/neuro_factory_param.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A neuron whose level, lateinit result and physics need are chosen by the
// test; go outputs how often it ran. Records goPhysics calls and deletions.
struct ProbeLog {
  std::vector<int> physicsCalls;  // the probes' tags, in call order
  int deleted = 0;
};

class Probe : public NeuroImpl {
 public:
  Probe(ProbeLog* log, int tag, int level, bool works, bool physics)
      : log(log), tag(tag), level(level), works(works), physics(physics) {}
  ~Probe() override { log->deleted++; }
  // Clones share the log, tag and settings but start with their own count of 0, so each neuron
  // outputs the number of its own steps.
  NeuroImpl* makeNew() override { return new Probe(log, tag, level, works, physics); }
  // The level is set here because the network reads priority after initialisation, and then clamps
  // it.
  bool lateinit() override {
    priority = level;
    return works;
  }
  void go() override { setState(++count); }
  void goPhysics() override { log->physicsCalls.push_back(tag); }
  bool needsPhysics() override { return physics; }

  ProbeLog* log;
  int tag, level;
  bool works, physics;
  int count = 0;
};

TEST(NeuroNetImpl, ModelWithoutNeuronsHasNoLevels) {
  NetFixture f;
  LogCapture log;
  NeuroNetImpl& net = f.build("");
  // An empty range, minimum above maximum, makes a loop over the levels run zero times.
  EXPECT_GT(net.getMinPriority(), net.getMaxPriority());
  EXPECT_EQ(net.getErrorCount(), 0);
  net.simulateStep();
  net.simulatePhysics();
  EXPECT_EQ(log.entries().size(), 0u);
}

TEST(NeuroNetImpl, RandomInitialisationMovesEveryStateWithinHalfTheRange) {
  {
    NetFixture f;
    f.build("n:d=D\nn:d=Ch\n");
    EXPECT_EQ(f.state(0), 0.0);
    EXPECT_EQ(f.state(1), 0.0);
  }
  NetFixture f;
  f.config.randinit = 1;
  LogCapture log;
  // The state belongs to the Model's neuron, so randomising it needs no implementation. Neuron 0
  // is the one checked for this at the end.
  std::string f0 = "p:1\nj:0, 1\nn:j=0, d=G\n";  // G has no implementation: moved all the same
  for (int i = 0; i < 50; i++) f0 += "n:d=D\n";
  f.build(f0);
  bool moved = false;
  for (int i = 0; i < f.model->getNeuroCount(); i++) {
    EXPECT_GE(f.state(i), -0.5);
    // The range is half open: with randinit 1 a state may be -0.5 but stays below 0.5.
    EXPECT_LT(f.state(i), 0.5);
    if (f.state(i) != 0) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_NE(f.state(0), 0.0);
}

TEST(NeuroNetImpl, LowerLevelsFeedHigherOnesInTheSameStep) {
  ProbeLog probes;
  NetFixture f;
  // The prototype must be in place before build, which clones it for every T neuron.
  f.factory.setImplementation(SString("T"), new Probe(&probes, 0, 0, true, false));
  // 0: probe at level 0; 1 reads 0; 2 reads 1 (both ChSel, level 1).
  f.build("n:p=0, d=T\nn:d=ChSel\nn:d=ChSel\nc:1, 0\nc:2, 1\n");
  EXPECT_EQ(f.net->getMinPriority(), 0);
  EXPECT_EQ(f.net->getMaxPriority(), 1);
  // In step 1 the probe gives 1 and neuron 1, one level up, already reads that 1. Neuron 2 shares
  // neuron 1's level, so it reads the value from before the commit, 0. From then on it stays one
  // step behind: 2, 2, 1 and 3, 3, 2.
  const double expected[][3] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}};
  for (const auto& e : expected) {
    f.steps(1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(f.state(i), e[i]) << "neuron " << i;
  }
}

TEST(NeuroNetImpl, PrioritiesAreClampedAndPhysicsNeuronsListed) {
  ProbeLog probes;
  NetFixture f;
  // The levels 7 and -4 lie outside the allowed 0 to 2 on purpose, one on each side.
  f.factory.setImplementation(SString("T"), new Probe(&probes, 1, 7, true, true));
  f.factory.setImplementation(SString("S"), new Probe(&probes, 2, -4, true, true));
  f.build("n:p=0, d=T\nn:p=0, d=S\nn:p=0, d=T\n");
  EXPECT_EQ(f.impl(0)->priority, 2);
  EXPECT_EQ(f.impl(1)->priority, 0);
  EXPECT_EQ(f.net->getMinPriority(), 0);
  EXPECT_EQ(f.net->getMaxPriority(), 2);
  f.net->simulatePhysics();
  // Physics calls follow the order of the neurons in the Model. By level, the S probe at level 0
  // would come first.
  EXPECT_EQ(probes.physicsCalls, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(f.impl(0)->status, NeuroImpl::STATUS_INITIALIZED);
}

TEST(NeuroNetImpl, FailedInitialisationIsCountedAndNeverStepped) {
  ProbeLog probes;
  NetFixture f;
  f.config.randinit = 1;
  // Fails in lateinit although it asks for physics, so both stepping and the physics list have to
  // leave it out.
  f.factory.setImplementation(SString("T"), new Probe(&probes, 0, 1, false, true));
  LogCapture log;
  f.build("n:p=0, d=T\nn:d=ChSel\nc:1, 0\n");
  EXPECT_TRUE(log.has("NeuroNetImpl", "create", LOG_WARN, "neuron #0 (T) initialization failed")) << log.text();
  EXPECT_EQ(f.net->getErrorCount(), 1);
  EXPECT_EQ(f.impl(0)->status, NeuroImpl::STATUS_INIT_FAILED);
  // The random start value distinguishes "left alone" from a stepped probe, which would output 1,
  // 2, 3.
  double start = f.state(0);
  f.steps(3);
  f.net->simulatePhysics();
  EXPECT_EQ(f.state(0), start);
  EXPECT_EQ(f.state(1), start) << "readers see the constant start state";
  EXPECT_TRUE(probes.physicsCalls.empty());
}

TEST(NeuroNetImpl, UnsupportedShapeTypeLeavesTheNeuronOut) {
  NetFixture f;
  LogCapture log;
  f.buildModel("p:sh=1\np:1, sh=1\nj:0, 1, sh=1\nn:j=0, d=G\nn:d=N\n", true);
  ASSERT_EQ(f.model->getShapeType(), Model::SHAPETYPE_SOLIDS);
  // The factory gives the reason first, then the network names the neuron. The assertion also
  // guards the access to entries()[1] below.
  ASSERT_EQ(log.entries().size(), 2u) << log.text();
  EXPECT_TRUE(log.has("NeuroFactory", "createNeuroImpl", LOG_WARN,
                      "Neuro class 'G' does not support shape type '1'"))
      << log.text();
  EXPECT_EQ(log.entries()[1].object, "NeuroNetImpl");
  EXPECT_EQ(log.entries()[1].method, "create");
  EXPECT_EQ(log.entries()[1].level, LOG_WARN);
  EXPECT_EQ(log.entries()[1].text, "neuron #0 (G) implementation not available");
  // Two messages, but one neuron failed, so one error. Neuron 1 is still created: a failure does
  // not abort the rest of the network.
  EXPECT_EQ(f.net->getErrorCount(), 1);
  EXPECT_EQ(f.impl(0), nullptr);
  EXPECT_NE(f.impl(1), nullptr);
}

TEST(NeuroNetImpl, DisabledClassGetsNoImplementation) {
  NetFixture f;
  NeuroFactoryParam flags;
  int n = flags.findId("ncl_N");
  ASSERT_EQ(flags.setInt(n, 0), PSET_CHANGED);
  LogCapture log;
  f.build("n:d=N\n");
  // The flag is shared state that outlives this test. It is switched back on before the checks,
  // since a failing ASSERT leaves the test early.
  flags.setInt(n, 1);
  EXPECT_EQ(f.impl(0), nullptr);
  ASSERT_EQ(log.entries().size(), 1u) << log.text();
  EXPECT_TRUE(log.has("NeuroNetImpl", "create", LOG_WARN, "neuron #0 (N) implementation not available"));
}

TEST(NeuroNetImpl, MuscleClaimBitsOfJointsAreCleared) {
  NetFixture f;
  auto model = modelFromF0("p:\np:1\nj:0, 1\n");
  // The value is 60; clearing 4, 8 and 16 leaves 32.
  model->getJoint(0)->flags = 4 | 8 | 16 | 32;
  // Not leaked: a network belongs to its Model and is deleted along with it.
  new NeuroNetImpl(*model, f.config);
  EXPECT_EQ(model->getJoint(0)->flags, 32) << "the bend, rotation and linear claims go, other bits stay";
}

// Registered after the network: sees the Model after the network is gone.
struct AfterNetwork {
  Model* model;
  ProbeLog* probes;
  // Stays -1 if the callback never ran, which cannot be mistaken for a count.
  int deletedSeen = -1;
  bool slotsClear = false;
  static void check(void* self, intptr_t) {
    auto* a = static_cast<AfterNetwork*>(self);
    a->deletedSeen = a->probes->deleted;
    a->slotsClear = true;
    for (int i = 0; i < a->model->getNeuroCount(); i++)
      if (NeuroNetImpl::getImpl(a->model->getNeuro(i))) a->slotsClear = false;
  }
};

TEST(NeuroNetImpl, DestroyingTheModelDeletesTheNetworkFirst) {
  ProbeLog probes;
  NetFixture f;
  f.factory.setImplementation(SString("T"), new Probe(&probes, 0, 1, true, false));
  f.build("n:p=0, d=T\nn:p=0, d=T\nn:d=N\n");
  AfterNetwork after{f.model.get(), &probes};
  // Listeners are called in the order they were added. The network added its own during build, so
  // by the time this one runs the network is gone, while the Model's neurons can still be read.
  f.model->delete_listeners.add(new FunctionCallbackNode(AfterNetwork::check, &after));
  f.model.reset();
  // The two T neurons; the N neuron is no Probe, and the prototype still belongs to the factory.
  EXPECT_EQ(after.deletedSeen, 2);
  EXPECT_TRUE(after.slotsClear);
  EXPECT_EQ(probes.deleted, 2);
}

TEST(NeuroNetImpl, SecondNetworkOnTheSameModelLeavesTheFirstAlone) {
  ProbeLog probes;
  NetFixture f;
  f.factory.setImplementation(SString("T"), new Probe(&probes, 0, 1, true, false));
  f.build("n:p=0, d=T\n");
  NeuroImpl* first = f.impl(0);
  LogCapture log;
  // Creating a network over an occupied Model is reported per neuron. The second network takes
  // over none of them and has nothing to step.
  NeuroNetImpl* second = new NeuroNetImpl(*f.model, f.config);
  EXPECT_TRUE(log.has("NeuroNetImpl", "create", LOG_ERROR, "neuron #0 (T) already belongs to another network"));
  EXPECT_EQ(second->getErrorCount(), 1);
  EXPECT_EQ(f.impl(0), first);
  second->simulateStep();
  // A step by the second network that reached the probe would have made this 1.
  EXPECT_EQ(f.state(0), 0.0);
  f.model.reset();
  // Both networks go with the Model, yet the neuron is deleted once, by the network that created
  // it.
  EXPECT_EQ(probes.deleted, 1);
}

}  // namespace
