// tests/canvas/signal_view_test.cpp - the signal view: modes, source labels, label formulas and intensity maps.
#include "canvas/signal_view.h"

#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "sim/camera/camera.h"
#include "tests/canvas/recording_drawing.h"
#include "tests/canvas/top_view.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

using Calls = std::vector<std::string>;

// Draws signal labels and intensity maps into a recording back end and compares the recorded
// drawing calls as text. The fixture ties a SignalView to the simulator's settings and channels,
// with a fixed camera and a flat projection that make pixel positions computable by hand. Some
// tests call draw(), which goes through the mode and the settings' entries, while others call
// drawSignalLabel, drawSignals or drawMap directly to isolate one step. Label formulas run as
// scripts, so several tests check what happens when a formula fails or changes what is being
// drawn.
class FixedCamera : public Camera {
 public:
  Pt3D getTarget() override { return target; }
  Orient getOrient() override { return Orient::identity; }
  Pt3D getPosition() override { return target - Pt3D(distance, 0, 0); }
  double getDistance() override { return distance; }
  double getViewAngle() override { return 45; }

  Pt3D target;
  double distance = 0.8;
};

// The view (1000 × 800 pixels, 10 a unit, the world origin at (500, 400))
// draws the simulator's signals; channel "c" has one source of power 5.
class SignalViewTest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    // The simulator has to exist before the next line, because settings() returns a reference into
    // it.
    makeSimulator();
    settings().mode = SignalViewSettings::MODE_CUSTOM;
    channel = simulator->getSignalChannels().get(SString("c"), true);
    // The test owns the source and hands the channel a plain pointer, so the source must live as
    // long as something may draw the channel.
    source = std::make_unique<SigSource>(true, nullptr);
    source->power = 5;
    channel->add(source.get());
    view = std::make_unique<SignalView>(settings(), simulator->getSignalChannels(), &projection, camera,
                                        &simulator->getVM(), &simulator->getUserCode());
    out = std::make_unique<RecordingDrawing>(view.get());
    view->resize(1000, 800);
  }
  void TearDown() override {
    // The recorder was built on the view, so it goes before the view, and both go before the
    // source they draw.
    out.reset();
    view.reset();
    source.reset();
  }

  SignalViewSettings& settings() { return simulator->getSignalView(); }
  // Puts the source at the pixel.
  void placeAt(int x, int y) { source->setLocation(Pt3D((x - 500) / 10.0, (400 - y) / 10.0, 0)); }
  // Leaves the entry's kind at its default, which draws labels; a test that wants a map sets kind
  // to 1 itself.
  void addLabels(int32_t color) {
    SignalViewSettings::Entry entry;
    entry.channel = "c";
    entry.color = color;
    settings().add(entry);
  }
  // The text of the one label drawn, or "" when none.
  std::string drawnLabel() {
    // "drawText 5.0 -1" has 15 characters: dropping 9 in front and 3 behind leaves the 3 of "5.0".
    for (const std::string& call : out->take())
      if (call.rfind("drawText ", 0) == 0) return call.substr(9, call.size() - 9 - 3);  // without " -1"
    return "";
  }

  TopView projection;
  FixedCamera camera;
  SigChannel* channel = nullptr;
  std::unique_ptr<SigSource> source;
  std::unique_ptr<SignalView> view;
  std::unique_ptr<RecordingDrawing> out;
};

TEST_F(SignalViewTest, TheModesChooseWhatIsDrawn) {
  placeAt(500, 400);
  // Red is the low byte of a colour, so this value is recorded as "setColor 255 0 0".
  addLabels(0x0000FF);
  settings().mode = SignalViewSettings::MODE_OFF;
  view->draw();
  EXPECT_TRUE(out->take().empty());
  settings().mode = SignalViewSettings::MODE_CUSTOM;
  view->draw();
  // The text "5.0" measures 12 by 10 pixels, so centring it on (500, 400) puts its corner at (494,
  // 395). The background box is one pixel larger on each side: corner (493, 394), size 14 by 12.
  EXPECT_EQ(out->take(), (Calls{"setColor 0 0 0", "fillRect 493 394 14 12", "setColor 255 0 0", "moveTo 494 395",
                               "drawText 5.0 -1"}));
  settings().mode = SignalViewSettings::MODE_AUTOMATIC;
  view->draw();
  EXPECT_TRUE(out->saw("setColor 255 255 0")) << "automatic labels are yellow";
}

TEST_F(SignalViewTest, AutomaticModeWithoutChannelsDrawsNothing) {
  // The view takes its channels at construction, so testing an empty set needs a new view, and the
  // old one goes first together with its recorder.
  out.reset();
  view.reset();
  source.reset();
  SigChannels empty(nullptr);
  view = std::make_unique<SignalView>(settings(), empty, &projection, camera, &simulator->getVM(),
                                      &simulator->getUserCode());
  out = std::make_unique<RecordingDrawing>(view.get());
  view->resize(1000, 800);
  settings().mode = SignalViewSettings::MODE_AUTOMATIC;
  view->draw();
  EXPECT_TRUE(out->take().empty());
}

TEST_F(SignalViewTest, ALabelTouchingTheLeftOrTopEdgeIsNotDrawn) {
  // "5.0" is 12 × 10 pixels, centred on the source.
  struct Case {
    int x, y;
    bool drawn;
  };
  // Half the label is 6 pixels wide and 5 high. At x = 6 its left edge is 0 and it is dropped, at
  // x = 7 the edge is 1 and it is drawn; y = 5 and y = 6 do the same for the top.
  const Case cases[] = {{6, 50, false}, {7, 50, true}, {50, 5, false}, {50, 6, true}, {-40, 50, false}};
  for (const Case& c : cases) {
    placeAt(c.x, c.y);
    view->drawSignalLabel(*source, 1, 2, 3);
    EXPECT_EQ(drawnLabel() == "5.0", c.drawn) << c.x << ", " << c.y;
  }
  // The position itself would be drawable, so only the refusal of the projection can suppress the
  // label here.
  projection.projects = false;
  placeAt(50, 50);
  view->drawSignalLabel(*source, 1, 2, 3);
  EXPECT_TRUE(out->take().empty()) << "a source off the view";
}

TEST_F(SignalViewTest, LabelsComeFromTheFormulaOrElseFromTheValue) {
  placeAt(500, 400);
  struct Case {
    const char* formula;
    const char* value;  // null: none
    const char* label;
  };
  // Without a formula the value is the label, and without a value the power with one decimal. A
  // formula that does not compile falls back the same way, whereas one that writes to a read-only
  // member still runs on and returns its own label.
  const Case cases[] = {
      {"", nullptr, "5.0"},
      {"", "hello", "hello"},
      {"return \"p=\" + Signal.power + \" \" + Signal.channel;", nullptr, "p=5.0 c"},
      {"return Signal.pos.x;", nullptr, "0.0"},
      {"return (;", "hello", "hello"},
      {"Signal.power = 9; return \"set\";", nullptr, "set"},
  };
  for (const Case& c : cases) {
    settings().getLabelFormula().setSource(SString(c.formula));
    source->value = c.value ? ExtValue(c.value) : ExtValue();
    view->drawSignalLabel(*source, 1, 2, 3);
    EXPECT_EQ(drawnLabel(), c.label) << c.formula << "\n" << log.text();
    EXPECT_EQ(source->power, 5) << "the formula cannot change the signal: " << c.formula;
  }
}

TEST_F(SignalViewTest, AFormulaThatClearsTheSettingsWhileTheyAreDrawnStopsTheirDrawing) {
  placeAt(500, 400);
  addLabels(0xFF);
  addLabels(0xFF00);
  // The formula runs while the first entry is being drawn and empties the very list that draw() is
  // going through. Drawing has to stop there instead of going on to an entry that no longer
  // exists.
  settings().getLabelFormula().setSource(SString("SignalView.clear(); return \"x\";"));
  view->draw();
  EXPECT_TRUE(settings().getEntries().empty()) << log.text();
  // The second entry was added with 0xFF00, which would be recorded as pure green.
  EXPECT_FALSE(out->saw("setColor 0 255 0")) << "the second entry was gone";
}

TEST_F(SignalViewTest, AScriptsSignalIsLabelledOverTheView) {
  // The signal at (1, 2) lands on pixel (510, 380). "food!" is 5 characters of 4 pixels, so the
  // text starts at (500, 375) and its box at (499, 374) with size 22 by 12.
  eval("var s = World.signals.add(XYZ.new(1, 2, 0), \"w\"); s.value = \"food\"; SignalView.clear();"
       "SignalView.mode = 1; SignalView.addMap(\"w\", 0xFF00); SignalView.labels = \"return Signal.value + \\\"!\\\";\";");
  view->draw();
  EXPECT_EQ(out->take(), (Calls{"setColor 0 0 0", "fillRect 499 374 22 12", "setColor 0 255 0", "moveTo 500 375",
                               "drawText food! -1"}))
      << log.text();
}

TEST_F(SignalViewTest, AFormulaThatDeletesItsSignalLeavesItUnlabelled) {
  // Two signals are needed: labelling the first deletes both, so the loop over the channel must
  // cope with losing the current source as well as the next one.
  eval("World.signals.add(XYZ.new(1, 2, 0), \"w\"); World.signals.add(XYZ.new(3, 2, 0), \"w\");"
       "SignalView.labels = \"World.signals.clear(); return 1;\";");
  SigChannel* world = simulator->getSignalChannels().get(SString("w"), false);
  ASSERT_NE(world, nullptr);
  view->drawSignals(*world, 0xFF);
  // The formula does return 1, so this label would appear if the result were drawn for a signal
  // that is gone.
  EXPECT_FALSE(out->saw("drawText 1 -1")) << log.text();
  EXPECT_EQ(world->getSourceCount(), 0);
}

TEST(SignalDrawing, FormulasSeeTheSignalMembersReadOnlyAndNoRemove) {
  Param signal(SignalDrawing::readOnlySignalTable());
  ASSERT_EQ(signal.getPropCount(), 5);
  const char* ids[] = {"value", "power", "flavor", "channel", "pos"};
  for (int i = 0; i < 5; i++) {
    EXPECT_STREQ(signal.getId(i), ids[i]);
    // The flags are compared as a whole, so a further flag on a member would fail here too.
    EXPECT_EQ(signal.getFlags(i), PARAM_READONLY) << ids[i];
  }
  EXPECT_STREQ(signal.getName(), "Signal");
  EXPECT_STREQ(signal.getHelp(signal.findId("channel")), "Channel name, read-only.");
  EXPECT_EQ(signal.getDescription(), nullptr);
}

TEST_F(SignalViewTest, TheViewLeavesTheFormulaAsItGoes) {
  VMCode& formula = settings().getLabelFormula();
  // The view has attached the formula to the user code and given it one object. The settings
  // belong to the simulator and outlive the view, so these links must be undone when the view
  // goes.
  ASSERT_EQ(formula.getParent(), &simulator->getUserCode());
  ASSERT_EQ(formula.getObjects().size(), 1u);
  out.reset();
  view.reset();
  EXPECT_EQ(formula.getParent(), nullptr);
  EXPECT_TRUE(formula.getObjects().empty());
}

TEST_F(SignalViewTest, MapCellsFadeWithTheirPowerAndFullPowerIsOpaque) {
  // One cell of size 1 around the origin, sampled at (0.5, 0.5).
  source->setLocation(Pt3D(0.5, 0.5, 0));
  struct Case {
    double power;
    int alpha;  // -1: not drawn
  };
  // Alpha is the power's share of the range 0..10 times 255, rounded down: 1.5 gives 38 and 5
  // gives 127. Power 25 lies above the range and is capped at 255, while power 1 would give 25 but
  // is already too faint to be drawn.
  const Case cases[] = {{1, -1}, {0.5, -1}, {1.5, 38}, {5, 127}, {25, 255}, {-3, -1}};
  for (const Case& c : cases) {
    source->power = c.power;
    double range[2] = {0, 10};
    // The range works both ways: its values on entry scale the alpha, and on return it holds the
    // lowest and highest power sampled, also for cells that were not drawn.
    view->drawMap(*channel, int32_t(0xFF102030), Pt3D(), Orient::identity, 1, 1.0, 0, 1e99, range);
    const Calls calls = out->take();
    if (c.alpha < 0) {
      EXPECT_TRUE(calls.empty()) << c.power;
    } else {
      // The cell covers 10 by 10 pixels from (500, 400) up to (510, 390), and its outline is drawn
      // one pixel inside that. The colour splits into red 0x30, green 0x20 and blue 0x10, the 48,
      // 32 and 16 of the call.
      EXPECT_EQ(calls, (Calls{"setColorA 48 32 16 " + std::to_string(c.alpha), "lineP 501 399 509 399",
                              "lineToP 509 391", "lineToP 501 391", "lineToP 501 399"}))
          << c.power;
    }
    EXPECT_EQ(range[0], c.power);
    EXPECT_EQ(range[1], c.power);
  }
}

TEST_F(SignalViewTest, MapRangesMoveTwoPercentAFrameTowardThePowersSeen) {
  source->setLocation(Pt3D(0.5, 0.5, 0));
  // The range starts at 0..100 and the single cell sees 50 for both ends, so one frame moves each
  // end by 2% of 50: the low end to 1 and the high end to 99.
  source->power = 50;
  SignalViewSettings::Entry entry;
  entry.channel = "c";
  entry.kind = 1;
  settings().add(entry);
  view->resize(20, 20);  // one cell
  view->draw();
  EXPECT_DOUBLE_EQ(settings().getEntries()[0].rangeLow, 1);
  EXPECT_DOUBLE_EQ(settings().getEntries()[0].rangeHigh, 99);
  // In automatic mode the moving range is kept in the view itself, not in a settings entry, and
  // starts again from 0..100.
  settings().mode = SignalViewSettings::MODE_AUTOMATIC;
  view->draw();
  EXPECT_DOUBLE_EQ(view->automaticRange[0], 1);
  EXPECT_DOUBLE_EQ(view->automaticRange[1], 99);
}

TEST_F(SignalViewTest, AViewTooSmallForACellDrawsNoMap) {
  placeAt(500, 400);
  // One pixel less than the 20 that give a single cell.
  view->resize(19, 19);
  settings().mode = SignalViewSettings::MODE_AUTOMATIC;
  view->draw();
  // The range still has its starting values, which shows that a frame without cells does not move
  // it toward anything.
  EXPECT_EQ(view->automaticRange[0], 0);
  EXPECT_EQ(view->automaticRange[1], 100);
}

}  // namespace
