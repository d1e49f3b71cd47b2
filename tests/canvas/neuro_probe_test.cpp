// tests/canvas/neuro_probe_test.cpp - the neuron probe: channels and their label, holding, the value slider, sampling and closing.
#include "canvas/neuro_probe.h"

#include "foundation/containers/multi_range.h"
#include "model/neuro.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"
#include "tests/canvas/diagram_on_canvas.h"

namespace {

// 0 a constant, 1 a three-channel signal of it, 2 a neuron fed by it, 3 a vector eye.
constexpr const char* kNetwork =
    "n:d=*\n"
    "n:d=Ch\nc:1, 0\nc:1, 0\nc:1, 0\n"
    "n:d=N\nc:2, 0\n"
    "n:p=0, d=VEye\n";

}  // namespace

// Sends mouse events through the diagram to probes opened on a small live network, then compares
// three views of the result: the neuron's own state and flags, the probe's answers, and the
// recorded draw calls. SetUp builds the creature, steps its network and shows it before a probe is
// opened, because the channel count is known only after a step. The mouse helpers take positions
// relative to the probe and turn them into diagram positions.
class NeuroProbeTest : public DiagramOnCanvas {
 protected:
  void SetUp() override {
    DiagramOnCanvas::SetUp();
    creature = liveCreature(kNetwork);
    ASSERT_NE(creature, nullptr) << log.text();
    network().simulateStep();  // the channels appear in the first step
    diagram.showCreature(creature);
    drawn();
  }

  NeuroNetImpl& network() { return *creature->getNeuralNet(); }
  Neuro& neuron(int i) { return *creature->getModel().getNeuro(i); }

  // A probe on neuron i, drawn once so that its label is measured.
  NeuroProbe* probeOn(int i) {
    diagram.openProbe(i);
    // The new probe is fetched as the last one, which relies on openProbe adding at the end of the
    // list.
    NeuroProbe* probe = diagram.probeAt(diagram.probeCount() - 1);
    probe->sample();
    drawn();
    return probe;
  }

  // Through the diagram, in the probe's coordinates.
  int32_t press(NeuroProbe* p, int x, int y, int32_t buttons = MouseInput::FIRST_BUTTON) {
    // The probe's position is read at each call, so a test may move a probe between two events and
    // still aim at the same spot on it.
    return diagram.mouseDown(p->x + x, p->y + y, buttons);
  }
  void move(NeuroProbe* p, int x, int y) { diagram.mouseMove(p->x + x, p->y + y, MouseInput::FIRST_BUTTON); }
  void release(NeuroProbe* p, int x, int y) { diagram.mouseUp(p->x + x, p->y + y, MouseInput::FIRST_BUTTON); }

  static std::string hintAt(NeuroProbe* p, int x, int y) { return p->hint(x, y).c_str(); }
  // Reads the flag on the model's neuron instead of asking the probe, so it checks the effect of a
  // click independently of isHolding().
  bool held(int i) { return (neuron(i).flags & NeuroImpl::kHoldFlag) != 0; }

  Creature* creature = nullptr;
};

TEST_F(NeuroProbeTest, DraggingTheChannelLabelSwitchesTenPixelsAChannelWithinTheChannels) {
  NeuroProbe* probe = probeOn(1);
  ASSERT_EQ(probe->getChannelCount(), 3);
  EXPECT_EQ(probe->getChannelLabelWidth(), 12) << "\"0/3\"";
  const int labelY = probe->height - 17;  // between h - 2 * th and h - th, above the hold strip
  EXPECT_EQ(hintAt(probe, 2, labelY), "channel 0 of 3 (click and drag to switch channels)");
  EXPECT_EQ(press(probe, 2, labelY), MouseInput::FIRST_BUTTON);
  struct Case {
    int x, channel;
  };
  // One press at x = 2 serves all the cases. The channel follows the distance from the press, not
  // from the previous move: 27 is 25 pixels away and gives 2, 80 would give 7 and is limited to 2,
  // and 12 is 10 pixels away and gives 1, although the pointer has just come back 68 pixels. At
  // -40 the lower limit 0 applies, as this neuron has no visual output.
  const Case cases[] = {{27, 2}, {80, 2}, {12, 1}, {2, 0}, {-40, 0}};
  for (const Case& c : cases) {
    move(probe, c.x, labelY);
    EXPECT_EQ(probe->getChannel(), c.channel) << "at " << c.x;
  }
  move(probe, 27, labelY);
  release(probe, 27, labelY);
  EXPECT_TRUE(has(drawn(), "drawText 2/3 -1"));
  EXPECT_FALSE(held(1)) << "the drag is not a click on the hold strip";
}

TEST_F(NeuroProbeTest, OneChannelWithoutVisualOutputHasNoLabelAndTheBottomLeftHolds) {
  NeuroProbe* probe = probeOn(2);
  EXPECT_EQ(probe->getChannelCount(), 1);
  EXPECT_EQ(probe->getChannelLabelWidth(), 0);
  EXPECT_FALSE(has(drawn(), "drawText 0/1 -1"));
  // This height falls in the band where a probe with several channels has its label. Without a
  // label the same spot belongs to the hold strip, so the 38-pixel drag must leave the channel
  // alone and set the hold flag.
  const int y = probe->height - 15;
  press(probe, 2, y);
  move(probe, 40, y);
  release(probe, 40, y);
  EXPECT_EQ(probe->getChannel(), 0);
  EXPECT_TRUE(held(2)) << "the press went to the hold strip";
}

TEST_F(NeuroProbeTest, ClickingTheBottomStripHoldsAndReleasesTheNeuron) {
  NeuroProbe* probe = probeOn(2);
  const int x = 20, y = probe->height - 5;
  struct Step {
    bool held;
    const char* hint;
    const char* text;
  };
  // The first entry is the state before any click; each later one is reached by one press and
  // release, so the third shows that a second click undoes the first.
  const Step steps[] = {{false, "Click to hold", "signal: "}, {true, "Click to release", "hold: "},
                        {false, "Click to hold", "signal: "}};
  for (size_t i = 0; i < std::size(steps); i++) {
    if (i > 0) {
      EXPECT_EQ(press(probe, x, y), MouseInput::FIRST_BUTTON);
      release(probe, x, y);
    }
    EXPECT_EQ(held(2), steps[i].held) << i;
    EXPECT_EQ(probe->isHolding(), steps[i].held) << i;
    EXPECT_EQ(hintAt(probe, x, y), steps[i].hint) << i;
    // Only the start of the text is compared, since the neuron's value follows it.
    bool textSeen = false;
    for (const std::string& call : drawn())
      if (call.rfind(std::string("drawText ") + steps[i].text, 0) == 0) textSeen = true;
    EXPECT_TRUE(textSeen) << i;
  }
}

TEST_F(NeuroProbeTest, TheSliderSetsTheHeldValueWhichSurvivesNetworkSteps) {
  NeuroProbe* probe = probeOn(2);
  const int x = probe->width - 8;
  // Pressing on the slider is enough to hold the neuron; no click on the bottom strip is needed
  // first.
  press(probe, x, probe->height / 2);
  EXPECT_TRUE(held(2));
  struct Case {
    int y;
    double value;
  };
  // Positions above and below the probe are limited to the ends of the range, 1 and -1. The last
  // case goes back to 1, the value that the steps after the release must preserve.
  const Case cases[] = {{-40, 1}, {probe->height + 40, -1}, {-3, 1}};
  for (const Case& c : cases) {
    move(probe, x, c.y);
    EXPECT_EQ(neuron(2).state, c.value) << "at " << c.y;
  }
  // Releasing at the y of the last case keeps the release from bringing in another slider
  // position.
  release(probe, x, -3);
  for (int i = 0; i < 3; i++) network().simulateStep();
  EXPECT_EQ(neuron(2).state, 1);
  EXPECT_TRUE(has(drawn(), "drawText hold: 1 -1"));

  // The counter-check: with the flag cleared by hand, one step must overwrite the -1. Without it,
  // a network that never updated this neuron would pass the checks above.
  neuron(2).state = -1;
  neuron(2).flags &= ~NeuroImpl::kHoldFlag;
  network().simulateStep();
  EXPECT_NE(neuron(2).state, -1) << "a neuron not held follows its input";
}

TEST_F(NeuroProbeTest, TheSliderSetsTheShownOutputChannel) {
  NeuroProbe* probe = probeOn(1);
  // The slider writes to the channel being shown, so the channel has to be chosen before the
  // press.
  ASSERT_TRUE(probe->setChannel(2));
  const int x = probe->width - 8;
  press(probe, x, probe->height / 2);
  move(probe, x, probe->height + 40);
  release(probe, x, probe->height + 40);
  // Channels past the first are read through the implementation object, while the model neuron's
  // state field is compared for channel 0.
  const NeuroImpl* channels = NeuroNetImpl::getImpl(&neuron(1));
  EXPECT_EQ(channels->getState(2), -1);
  EXPECT_EQ(neuron(1).state, 1) << "channel 0 keeps the constant's value";
  for (int i = 0; i < 2; i++) network().simulateStep();
  EXPECT_EQ(channels->getState(2), -1) << "held";
}

TEST_F(NeuroProbeTest, ClosingAHoldingProbeReleasesTheNeuron) {
  NeuroProbe* probe = probeOn(2);
  NeuroProbe* other = probeOn(1);
  press(probe, 20, probe->height - 5);
  release(probe, 20, probe->height - 5);
  ASSERT_TRUE(held(2));
  // Counted while both probes are open, so that closing must take exactly one child window out of
  // the diagram.
  const int children = diagram.childCount();
  // Pressing the title takes the press and selects the probed neuron.
  press(other, 70, 5);
  release(other, 70, 5);
  // The range holds the single code of neuron 1, the one probed by the window whose title was
  // pressed.
  EXPECT_EQ(diagram.selection.getSelection(), MultiRange(SelectInterface::kNeuroCode + 1, SelectInterface::kNeuroCode + 1));
  const int closeX = probe->width - 3, closeY = 3;
  // The other probe lies over this one: bring this one to the top-left corner, clear of it.
  probe->x = 0;
  probe->y = 0;
  other->x = 150;
  press(probe, closeX, closeY);
  release(probe, closeX, closeY);
  ASSERT_EQ(diagram.probeCount(), 1);
  EXPECT_EQ(diagram.probeAt(0), other);
  EXPECT_EQ(diagram.childCount(), children - 1);
  EXPECT_FALSE(held(2));
}

TEST_F(NeuroProbeTest, EveryStepSamplesTheShownValue) {
  NeuroProbe* probe = probeOn(2);
  // Opening the probe has already taken a sample, so the test counts from the present number and
  // not from zero.
  const int before = probe->chart.values.count;
  for (int i = 0; i < 3; i++) {
    network().simulateStep();
    // Stepping the network directly does not stand for a whole simulator step here, so the step
    // callback is fired by hand after each one.
    simulator->stepCallbacks.action(0);
  }
  EXPECT_EQ(probe->chart.values.count, before + 3);
  // An age of 0 is the newest sample; the neuron's state is narrowed to float for the comparison.
  EXPECT_FLOAT_EQ(probe->chart.values.valueAgo(0), float(neuron(2).state));
}

TEST_F(NeuroProbeTest, TheVisualOutputIsTheChannelLeftOfZero) {
  NeuroProbe* probe = probeOn(3);
  EXPECT_EQ(probe->getVisualOutputCount(), 1);
  EXPECT_TRUE(has(drawn(), "drawText 0/1 -1"));
  const int labelY = probe->height - 17;
  // Moving from 8 to -2 is 10 pixels to the left, one channel down from 0, which reaches -1
  // because this neuron has one visual output.
  press(probe, 8, labelY);
  move(probe, -2, labelY);
  release(probe, -2, labelY);
  EXPECT_EQ(probe->getChannel(), -1);
  EXPECT_EQ(probe->getClient(), nullptr) << "no chart for a drawing";
  EXPECT_TRUE(has(drawn(), "drawText A/A -1"));
  ASSERT_TRUE(probe->setChannel(0));
  EXPECT_EQ(probe->getClient(), &probe->chart);
}
