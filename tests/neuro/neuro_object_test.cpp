// tests/neuro/neuro_object_test.cpp - tests of the script classes Neuro and NeuroSignals of running neurons.
#include "foundation/value/script_handle.h"
#include "neuro/neuro_object.h"

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "model/neuro.h"
#include "model/neuro_def_object.h"
#include "neuro/neuro_signals_object.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "neuro/sig_source_set.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs member id of p with the arguments in their written order.
ExtValue call(ParamInterface& p, const char* id, std::vector<ExtValue> args = {}) {
  // Param::call takes its arguments last one first: (1, 7) is passed as 7, 1. The empty value
  // added behind them also gives a call without arguments a real element to point at.
  std::vector<ExtValue> reversed(args.rbegin(), args.rend());
  reversed.emplace_back();
  ExtValue result;
  p.call(p.findId(id), reversed.data(), &result);
  return result;
}

// The result may depend on temp, so temp has to live as long as the interface is used, and two
// interfaces in use at once need a temp each.
ParamInterface* access(const ExtObject& o, Param& temp) { return o.getParamInterface(temp); }

// The Neuro object of neuron i of the fixture's network.
struct LiveNeuron {
  // Members are initialised in the order of their declaration, not of this list, so p has to be
  // declared last: it is made from value and temp.
  LiveNeuron(NetFixture& f, int i) : value(f.impl(i)->getScriptObject()), p(access(value, temp)) {}
  ExtObject value;
  Param temp;
  ParamInterface* p;
};

TEST(NeuroObject, StateBecomesCurrentAtCommitCurrStateAtOnceHoldKeepsIt) {
  NetFixture f;
  f.build("n:d=N\n");
  LiveNeuron n(f, 0);
  ParamInterface& p = *n.p;
  p.setDoubleById("state", 0.7);
  EXPECT_EQ(p.getDoubleById("state"), 0.0) << "the old value until the next commit";
  // A commit without a step: nothing recomputes the neuron in between, so exactly the written 0.7
  // becomes current.
  f.impl(0)->commit();
  EXPECT_EQ(p.getDoubleById("state"), 0.7);

  p.setDoubleById("currState", 0.7);
  p.setIntById("hold", 1);
  EXPECT_EQ(p.getDoubleById("currState"), 0.7) << "at once";
  EXPECT_EQ(p.getIntById("hold"), 1);
  f.steps(5);
  EXPECT_EQ(p.getDoubleById("state"), 0.7) << "held across steps";
  p.setIntById("hold", 0);
  // The script property and the flag on the Model's neuron are the same thing, so either can end
  // what the other began.
  EXPECT_EQ(f.neuro(0)->flags & NeuroImpl::kHoldFlag, 0);
  f.steps(5);
  // Without input an N neuron does not stay at 0.7, which is what makes the held value above
  // meaningful.
  EXPECT_NE(p.getDoubleById("state"), 0.7) << "computed again without inputs";

  p.setDoubleById("currState", 1e300);
  EXPECT_EQ(p.getDoubleById("state"), 1e10) << "clamped";
}

TEST(NeuroObject, InputsAndChannels) {
  NetFixture f;
  // Neuron 2 reads the constant 1 with weight 2, and with weight 3 a Ch neuron whose channels are
  // 0.5 and 0.25.
  f.build("n:d=*\nn:d=Ch\nn:d=N\nc:1, 0, 0.5\nc:1, 0, 0.25\nc:2, 0, 2\nc:2, 1, 3\n");
  f.steps(1);
  LiveNeuron n(f, 2);
  ParamInterface& p = *n.p;
  EXPECT_EQ(p.getIntById("getInputCount"), 2);
  struct Case {
    const char* id;
    std::vector<ExtValue> args;
    double expected;
  };
  // The script calls obey the same rules as the C++ ones. From input 0 the weighted sum is 2 * 1 +
  // 3 * 0.5 = 3.5. Channel 1 of input 1 weighs 3 * 0.25 = 0.75, and channel 7 falls back to that
  // last channel. Input 5 does not exist: it reads 0 and reports one channel.
  const Case cases[] = {
      {"getInputState", {ExtValue(0)}, 1},
      {"getInputState", {ExtValue(5)}, 0},
      {"getInputWeight", {ExtValue(1)}, 3},
      {"getInputWeight", {ExtValue(5)}, 0},
      {"getWeightedInputState", {ExtValue(1)}, 1.5},
      {"getInputSum", {ExtValue(1)}, 0.5},
      {"getWeightedInputSum", {ExtValue(0)}, 3.5},
      {"getInputChannelCount", {ExtValue(1)}, 2},
      {"getInputChannelCount", {ExtValue(5)}, 1},
      {"getInputStateChannel", {ExtValue(1), ExtValue(1)}, 0.25},
      {"getInputStateChannel", {ExtValue(1), ExtValue(7)}, 0.25},
      {"getWeightedInputStateChannel", {ExtValue(1), ExtValue(1)}, 0.75},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(call(p, c.id, c.args).getDouble(), c.expected) << c.id;
  // The properties take no argument and add up from input 0: 1 + 0.5, and 2 * 1 + 3 * 0.5.
  EXPECT_DOUBLE_EQ(p.getDoubleById("inputSum"), 1.5);
  EXPECT_DOUBLE_EQ(p.getDoubleById("weightedInputSum"), 3.5);

  // Written before growing, because the added channels copy the current value of the last channel.
  p.setDoubleById("currState", 0.4);
  p.setIntById("channelCount", 3);
  EXPECT_EQ(p.getIntById("channelCount"), 3);
  EXPECT_EQ(call(p, "getStateChannel", {ExtValue(2)}).getDouble(), 0.4) << "copied from the previous last channel";
  call(p, "setStateChannel", {ExtValue(2), ExtValue(0.9)});
  // Still 0.4: setStateChannel wrote the pending value, and no commit has followed.
  // setCurrStateChannel below is visible at once.
  EXPECT_EQ(call(p, "getStateChannel", {ExtValue(2)}).getDouble(), 0.4);
  call(p, "setCurrStateChannel", {ExtValue(1), ExtValue(-0.2)});
  EXPECT_EQ(call(p, "getStateChannel", {ExtValue(1)}).getDouble(), -0.2);
}

TEST(NeuroObject, PositionsAndBodyRecordsComeFromTheBody) {
  FakeBody body;
  NetFixture f;
  f.body = &body;
  f.buildModel("p:\np:1\nj:0, 1\nn:j=0\nn:p=1\n");
  body.positions[f.model->getPart(0)] = Pt3D(1, 2, 3);
  body.positions[f.model->getPart(1)] = Pt3D(3, 4, 5);
  LiveNeuron onJoint(f, 0);
  EXPECT_EQ(onJoint.p->getDoubleById("position_x"), 2) << "the middle of the joint's parts (hints without 4 and 8)";
  EXPECT_EQ(onJoint.p->getDoubleById("position_y"), 3);
  EXPECT_EQ(onJoint.p->getDoubleById("position_z"), 4);
  EXPECT_EQ(onJoint.p->getExtValueById("mechpart").getType(), TypeNull) << "not on a Part";
  EXPECT_EQ(onJoint.p->getExtValueById("mechjoint").getType(), TypeNull) << "the body gives none";
  EXPECT_EQ(onJoint.p->getExtValueById("creature").getType(), TypeNull);

  // The same script object now answers null, so the position is asked of the body on every read
  // and not remembered. Null also keeps "no position" apart from a coordinate of 0.
  body.positions.clear();
  EXPECT_EQ(onJoint.p->getExtValueById("position_x").getType(), TypeNull) << "no position";

  // The relative placement is still available here, with no position known to the body.
  ExtObject orient = onJoint.p->getObjectById("relative_orient");
  EXPECT_STREQ(orient.getClassName(), "Orient");
  EXPECT_STREQ(onJoint.p->getObjectById("relative_pos").getClassName(), "XYZ");
}

TEST(NeuroObject, DefinitionClassAndProperties) {
  NetFixture f;
  f.build("n:d=N:fo=0.25\n");
  LiveNeuron n(f, 0);
  Param temp;
  ExtObject def = n.p->getObjectById("def");
  EXPECT_STREQ(def.getClassName(), "NeuroDef");
  // The definition object wraps the Model's own neuron rather than a copy of it.
  EXPECT_EQ(ScriptHandle::targetOfShared(ExtValue(def), "NeuroDef", false), f.neuro(0));
  EXPECT_EQ(access(n.p->getObjectById("classObject"), temp)->getStringById("name"), "N");
  ExtObject properties = n.p->getObjectById("neuroproperties");
  EXPECT_EQ(access(properties, temp)->getDoubleById("fo"), 0.25);

  ExtObject live = NeuroObject::liveNeuroOf(f.neuro(0));
  EXPECT_EQ(live.getObject(), n.value.getObject()) << "one handle per neuron";
  // Reads the same link from the other side: a definition's property table, bound to the Model's
  // neuron, leads to the same live object as liveNeuroOf.
  Param defParam(NeuroDefObject::getStaticParam().getParamTable(), f.neuro(0));
  EXPECT_EQ(defParam.getObjectById("liveNeuro").getObject(), n.value.getObject());
}

TEST(NeuroObject, ValuesExpireWithTheNeuron) {
  NetFixture f;
  f.build("n:d=N\n");
  LiveNeuron n(f, 0);
  // The dependent objects have to be fetched while the neuron is alive. They are kept past its end
  // to show that they expire with it.
  ExtObject signals = n.p->getObjectById("signals");
  ExtObject properties = n.p->getObjectById("neuroproperties");
  f.model.reset();  // deletes the network and its neurons
  // Opened after the Model is gone, so that the three entries counted below come from the three
  // reads and not from the teardown.
  LogCapture log;
  Param temp;
  EXPECT_EQ(access(n.value, temp)->getExtValueById("state").getType(), TypeNull);
  EXPECT_EQ(access(signals, temp)->getExtValueById("size").getType(), TypeNull);
  EXPECT_EQ(access(properties, temp)->getExtValueById("fo").getType(), TypeNull);
  EXPECT_EQ(log.entries().size(), 3u) << "each stale access is reported";
}

TEST(NeuroSignals, AddReceiveAndOwnCreatureExclusion) {
  // The registry keeps the address of this variable. Size, registry and body are all declared
  // before the fixture, so they outlive the network that uses them.
  double worldSize = 20;
  SigChannels channels(&worldSize);
  FakeBody body;
  NetFixture f;
  f.body = &body;
  f.channels = &channels;
  // One neuron on each of two Parts of the same Model, 3 apart along x. Both get the same signal
  // owner from the body.
  f.buildModel("p:\np:3\nn:p=0\nn:p=1\n");
  body.positions[f.model->getPart(0)] = Pt3D(0, 0, 0);
  body.positions[f.model->getPart(1)] = Pt3D(3, 0, 0);

  Param temp;
  LiveNeuron sender(f, 0);
  ParamInterface* set = access(sender.p->getObjectById("signals"), temp);
  ExtValue signal = call(*set, "add", {ExtValue(SString("food"))});
  ASSERT_STREQ(signal.getObject().getClassName(), "Signal");
  EXPECT_EQ(set->getIntById("size"), 1);
  SigSource* source = SigSource::fromObject(signal);
  ASSERT_NE(source, nullptr);
  source->power = 2;
  // Brings the position up to date from the sender's Part, which lies at the origin; it is checked
  // right after.
  source->refreshIfNeeded();
  EXPECT_TRUE(source->positionValid);
  EXPECT_EQ(source->position.x, 0);
  EXPECT_EQ(source->channel, channels.get(SString("food"), false));
  EXPECT_EQ(source->owner, body.getSignalOwner()) << "belongs to the neuron's creature";

  LiveNeuron receiver(f, 1);
  Param temp2;
  ParamInterface* other = access(receiver.p->getObjectById("signals"), temp2);
  // The sender has power 2 and is within reach, so the 0 comes from the shared owner and not from
  // distance.
  EXPECT_EQ(call(*other, "receive", {ExtValue(SString("food"))}).getDouble(), 0.0)
      << "the signals of the own creature are not heard";
  EXPECT_EQ(call(*other, "receive", {ExtValue(SString("nothing"))}).getDouble(), 0.0);
  // With no source left to pick, receiveSingle answers null, while the summing receive answers 0.
  EXPECT_EQ(call(*other, "receiveSingle", {ExtValue(SString("food")), ExtValue(10.0)}).getType(), TypeNull);

  SigSourceSet world;  // a source of nobody's creature, beside the receiver
  // The null owner matches no creature, so the exclusion does not apply to this source.
  auto* foreign = new SigSourceInSet(&world, true, nullptr);
  // The receiver's Part is at (3, 0, 0), so the distance is exactly 1: inside the range of 10 used
  // next and outside the 0.5 used after it.
  foreign->setLocation(Pt3D(3, 1, 0));
  foreign->power = 1;
  channels.get(SString("food"), false)->add(foreign);
  world.add(foreign);
  // The same call gave 0 before the foreign source came, which shows that the channel works and
  // that the sender was filtered out.
  EXPECT_GT(call(*other, "receive", {ExtValue(SString("food"))}).getDouble(), 0.0);
  EXPECT_EQ(SigSource::fromObject(call(*other, "receiveSingle", {ExtValue(SString("food")), ExtValue(10.0)})),
            foreign);
  EXPECT_EQ(call(*other, "receiveFilter",
                 {ExtValue(SString("food")), ExtValue(0.5), ExtValue(0.0), ExtValue(1e99)}).getDouble(), 0.0)
      << "out of the given range";

  ExtValue got = call(*set, "get", {ExtValue(0)});
  EXPECT_EQ(SigSource::fromObject(got), source);
  EXPECT_EQ(call(*set, "get", {ExtValue(1)}).getType(), TypeNull);
  // Clearing the neuron's set also takes its signals out of the channel. Do not use source after
  // this point.
  call(*set, "clear");
  EXPECT_EQ(set->getIntById("size"), 0);
  EXPECT_EQ(channels.get(SString("food"), false)->getSourceCount(), 1) << "only the foreign source is left";
}

TEST(NeuroSignals, WithoutRegistryTheSignalGoesToTheDetachedChannel) {
  NetFixture f;
  // The fixture has neither channels nor a body here, so both fallbacks are exercised: the shared
  // dummy channel and the neuron itself as owner.
  f.build("n:d=N\n");
  LiveNeuron n(f, 0);
  Param temp;
  ParamInterface* set = access(n.p->getObjectById("signals"), temp);
  ExtValue signal = call(*set, "add", {ExtValue(SString("food"))});
  EXPECT_EQ(SigSource::fromObject(signal)->channel, SigChannels::getDummyChannel());
  // Adding a signal succeeds without a registry, but nobody hears it.
  EXPECT_EQ(call(*set, "receive", {ExtValue(SString("food"))}).getDouble(), 0.0);
  EXPECT_EQ(SigSource::fromObject(signal)->owner, f.impl(0)) << "without a body the neuron owns it";
}

}  // namespace
