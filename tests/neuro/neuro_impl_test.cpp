// tests/neuro/neuro_impl_test.cpp - tests of NeuroImpl, the behaviour of one neuron of a running network.
#include "neuro/neuro_impl.h"

#include "model/neuro_class.h"
#include "neuro/neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <map>

namespace {

TEST(NeuroImplInputs, OutOfRangeInputsReadZero) {
  NetFixture f;
  // Neuron 0 is the constant 1. Neuron 1 reads it twice, with weights 0.5 and 0.25, which become
  // its channels 0 and 1. Neuron 2 reads neuron 0 with weight 2 and neuron 1 with weight 3.
  f.build("n:d=*\nn:d=Ch\nn:d=N\nc:1, 0, 0.5\nc:1, 0, 0.25\nc:2, 0, 2\nc:2, 1, 3\n");
  f.steps(1);
  NeuroImpl* n = f.impl(2);
  ASSERT_EQ(n->getInputCount(), 2);
  EXPECT_EQ(n->getInputState(5), 0.0);
  EXPECT_EQ(n->getInputState(-1), 0.0);
  EXPECT_EQ(n->getWeightedInputState(5, 1), 0.0);
  // A missing input reports one channel, not none, and that channel reads as 0.
  EXPECT_EQ(n->getInputChannelCount(5), 1);
  EXPECT_EQ(n->getInputSum(5), 0.0);
  EXPECT_EQ(n->getWeightedInputSum(-1), 0.0);

  EXPECT_EQ(n->getInputChannelCount(0), 1);
  EXPECT_EQ(n->getInputChannelCount(1), 2);
  // The argument is the first input to include, not the one to read: from 0 the sum is 1 + 0.5 =
  // 1.5, from 1 it is 0.5. Each input adds its channel 0, so the 0.25 of channel 1 does not
  // appear.
  EXPECT_DOUBLE_EQ(n->getInputSum(0), 1 + 0.5);
  EXPECT_DOUBLE_EQ(n->getInputSum(1), 0.5);
  EXPECT_DOUBLE_EQ(n->getWeightedInputSum(0), 2 * 1 + 3 * 0.5);
  // The input comes first, then the channel; the weight belongs to the connection and applies to
  // every channel, giving 0.75.
  EXPECT_DOUBLE_EQ(n->getWeightedInputState(1, 1), 3 * 0.25);
  // Channels past the source's last read the last one; 0 and below read channel 0.
  EXPECT_DOUBLE_EQ(n->getInputState(1, 7), 0.25);
  EXPECT_DOUBLE_EQ(n->getInputState(1, -2), 0.5);
  // A source with a single channel answers its state on any channel.
  EXPECT_EQ(n->getInputState(0, 3), 1.0);
}

TEST(NeuroImplInputs, SourceWithoutImplementationGivesItsNeuroState) {
  NetFixture f;
  LogCapture log;
  f.build("p:1\nj:0, 1\nn:j=0, d=G\nn:d=N\nc:1, 0\n");
  // Set on the Model's neuron directly, since there is no implementation to write through. The
  // reader falls back to this value and ignores the channel asked for.
  f.neuro(0)->state = 0.375;
  NeuroImpl* n = f.impl(1);
  EXPECT_EQ(f.impl(0), nullptr);
  EXPECT_EQ(n->getInputState(0, 2), 0.375);
  EXPECT_EQ(n->getInputChannelCount(0), 1);
}

TEST(NeuroImplChannels, GrowingCopiesTheLastChannelAndShrinkingKeepsStates) {
  NetFixture f;
  f.build("n:d=N\n");
  NeuroImpl* n = f.impl(0);
  n->setCurrentState(0, 0.3);
  // The new channels take over both the current and the pending state of channel 0, so reads
  // before and after the next commit agree.
  n->setChannelCount(3);
  ASSERT_EQ(n->getChannelCount(), 3);
  for (int ch = 1; ch < 3; ch++) {
    EXPECT_EQ(n->getState(ch), 0.3) << ch;
    EXPECT_EQ(n->getNewState(ch), 0.3) << ch;
  }
  n->setCurrentState(2, 0.7);
  // setCurrentState has just written both values of the channel. setState replaces the pending one
  // alone, so 0.7 stays readable until a commit.
  n->setState(2, -0.1);
  EXPECT_EQ(n->getState(2), 0.7);
  EXPECT_EQ(n->getNewState(2), -0.1);
  EXPECT_EQ(n->getState(9), 0.7);

  n->setChannelCount(2);
  EXPECT_EQ(n->getState(9), 0.3);  // now channel 1 is the last
  // Channel 2 held 0.7 before the shrink. Growing again must not bring that back: channels 2 and 3
  // both start from channel 1, which is 0.3.
  n->setChannelCount(4);
  for (int ch = 2; ch < 4; ch++) EXPECT_EQ(n->getState(ch), 0.3) << "refilled from channel 1";

  // Counts below 1 become 1, so channel 0 is always there. It is the neuron's own state, and reads
  // past the end now land on it.
  n->setChannelCount(-5);
  EXPECT_EQ(n->getChannelCount(), 1);
  EXPECT_EQ(n->getState(2), f.state(0));
}

TEST(NeuroImplChannels, WritesAreClamped) {
  NetFixture f;
  f.build("n:d=N\n");
  NeuroImpl* n = f.impl(0);
  n->setChannelCount(2);
  n->setState(0, 1e12);
  n->setState(1, -1e12);
  EXPECT_EQ(n->getNewState(0), 1e10);
  EXPECT_EQ(n->getNewState(1), -1e10);
  n->setCurrentState(0, -1e300);
  // NaN compares false with both limits, so a plain range check would let it through. It is stored
  // as 0 instead.
  n->setCurrentState(1, NAN);
  EXPECT_EQ(f.state(0), -1e10);
  EXPECT_EQ(n->getState(1), 0.0);
}

// Ch over two constants (0.5 and -0.25), and a Sin: all are changed by every step.
const char* const kTwoChannels = "n:d=*\nn:d=Ch\nn:d=Sin\nc:1, 0, 0.5\nc:1, 0, -0.25\n";

TEST(NeuroImplCommit, NeuronOnHoldKeepsItsStatesAndGetsNoNoise) {
  NetFixture f;
  f.config.nnoise = 0.5;
  f.build(kTwoChannels);
  f.steps(1);
  NeuroImpl* ch = f.impl(1);
  // Taken after a noisy step, so these are no round values. Any recomputation or added noise in
  // the held steps would break the exact comparisons below.
  double s0 = ch->getState(0), s1 = ch->getState(1), sin = f.state(2);
  // The flag sits on the Model's neuron, not on the implementation, and is looked at when a step
  // is committed. It freezes every channel, not just channel 0.
  f.neuro(1)->flags |= NeuroImpl::kHoldFlag;
  f.neuro(2)->flags |= NeuroImpl::kHoldFlag;
  EXPECT_EQ(ch->getNewState(1), s1);
  f.steps(20);
  EXPECT_EQ(ch->getState(0), s0);
  EXPECT_EQ(ch->getState(1), s1);
  EXPECT_EQ(f.state(2), sin);
  EXPECT_NE(f.state(0), 1.0) << "the constant, not held, gets noise";

  // Clearing the flag is enough to resume; the next step stores a newly computed state.
  f.neuro(2)->flags &= ~NeuroImpl::kHoldFlag;
  f.steps(1);
  EXPECT_NE(f.state(2), sin);
}

TEST(NeuroImplCommit, NoiseIsIndependentPerChannelAndStep) {
  NetFixture f;
  f.config.nnoise = 0.01;
  // The weights of 0 make the computed value of all three channels 0, so whatever is read after a
  // step is the noise alone.
  f.build("n:d=Ch\nn:d=Ch\nc:0, 1, 0\nc:0, 1, 0\nc:0, 1, 0\n");
  NeuroImpl* ch = f.impl(0);
  double previous[3] = {};
  for (int step = 0; step < 3; step++) {
    f.steps(1);
    ASSERT_EQ(ch->getChannelCount(), 3);
    double offsets[3];
    for (int c = 0; c < 3; c++) {
      offsets[c] = ch->getState(c);  // the computed value is 0 (weights 0)
      EXPECT_NE(offsets[c], 0.0);
      // The bound is ten times the configured 0.01. It checks the scale of the noise rather than
      // its exact spread.
      EXPECT_LT(std::fabs(offsets[c]), 0.1);
      EXPECT_NE(offsets[c], previous[c]);
      previous[c] = offsets[c];
    }
    EXPECT_NE(offsets[0], offsets[1]);
    EXPECT_NE(offsets[1], offsets[2]);
  }
}

TEST(NeuroImplProperties, ReadFromTheClassTextOverDefaults) {
  NetFixture f;
  LogCapture log;
  // Neuron 0 overrides f0 in its class text and neuron 1 keeps the defaults, which shows that
  // properties belong to the neuron and not to the class. The unknown zz is reported and does not
  // stop f0 from being applied.
  f.build("n:d=\"Sin:f0=0.5,zz=3\"\nn:d=Sin\nn:d=D\n");
  EXPECT_NE(log.text().find("Unknown property 'Sin.zz' (ignored)"), std::string::npos) << log.text();

  ExtObject* props = f.impl(0)->makeProperties();
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(props, f.impl(0)->makeProperties()) << "made once";
  ParamInterface* p = props->getParam();
  EXPECT_STREQ(p->getName(), "NeuroProperties");
  EXPECT_EQ(p->getDoubleById("f0"), 0.5);
  EXPECT_EQ(p->getDoubleById("t"), 0.0);
  EXPECT_EQ(f.impl(1)->makeProperties()->getParam()->getDoubleById("f0"), 0.06283185307);

  p->setDoubleById("t", 1.0);
  f.steps(1);
  // The phase is advanced before the sine is taken: 1.0 set through the view plus f0 of 0.5 gives
  // sin(1.5), not sin(1.0).
  EXPECT_DOUBLE_EQ(f.state(0), std::sin(1.5)) << "the view edits the live phase";

  // A class without properties still gives an object, with an empty property list, so callers need
  // no null check for it.
  EXPECT_EQ(f.impl(2)->makeProperties()->getParam()->getPropCount(), 0);
}

TEST(NeuroImplAttachment, PositionOfThePartOrOfTheJointPartsByVisualHints) {
  // Declared before the fixture, which keeps a pointer to it, so that it is destroyed after the
  // network.
  FakeBody body;
  NetFixture f;
  f.body = &body;
  // Neuron 0 sits on Part 1, neuron 1 on the joint of both Parts and neuron 2 on nothing.
  // Positions can be filled in after this, as they are looked up when asked for.
  f.buildModel("p:\np:1\nj:0, 1\nn:p=1\nn:j=0\nn:\n");
  body.positions[f.model->getPart(0)] = Pt3D(1, 2, 3);
  body.positions[f.model->getPart(1)] = Pt3D(3, 4, 5);

  Pt3D pos;
  ASSERT_TRUE(f.impl(0)->getAttachmentPosition(pos));
  EXPECT_EQ(pos.x, 3);
  EXPECT_EQ(pos.z, 5);
  EXPECT_FALSE(f.impl(2)->getAttachmentPosition(pos)) << "not attached";

  // One named entry and the null terminator: just enough of a table to construct a NeuroClass
  // from.
  ParamEntry table[] = {{"Hinted", 1, 0, "Hinted", nullptr, 0, nullptr, nullptr, nullptr},
                        {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}};
  struct Case {
    int hints;
    Pt3D expected;
  };
  // Without 4 or 8 the result is the middle of the joint's Parts: (1+3)/2, (2+4)/2, (3+5)/2 = (2,
  // 3, 4). With 4 it is the first Part, with 8 the second, and 4 wins when both are set.
  const Case cases[] = {{2, Pt3D(2, 3, 4)}, {4, Pt3D(1, 2, 3)}, {8, Pt3D(3, 4, 5)}, {4 | 8, Pt3D(1, 2, 3)}};
  NeuroImpl* n = f.impl(1);
  NeuroClass* bound = n->neuroClass;  // held by the neuron; put back below
  for (const Case& c : cases) {
    // Exists for one round of the loop only, so the neuron must be pointed at the next one, and in
    // the end back at its real class, before it uses the class again.
    NeuroClass hinted(table, "", -1, 1, 2, nullptr, false, c.hints, 3, 15);
    n->neuroClass = &hinted;
    ASSERT_TRUE(n->getAttachmentPosition(pos)) << c.hints;
    EXPECT_EQ(pos.x, c.expected.x) << c.hints;
    EXPECT_EQ(pos.y, c.expected.y) << c.hints;
    EXPECT_EQ(pos.z, c.expected.z) << c.hints;
  }
  n->neuroClass = bound;

  body.positions.clear();
  EXPECT_FALSE(f.impl(0)->getAttachmentPosition(pos)) << "the body does not know the Part";
}

TEST(NeuroImplAttachment, NoBodyNoPosition) {
  NetFixture f;
  f.buildModel("p:\nn:p=0\n");
  Pt3D pos;
  EXPECT_FALSE(f.impl(0)->getAttachmentPosition(pos));
}

}  // namespace
