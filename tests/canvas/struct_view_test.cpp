// tests/canvas/struct_view_test.cpp - the structure view: its turning camera, zoom toward the selection, blinking selection, brain levels and clicks.
#include "canvas/struct_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas/color_defs.h"
#include "model/geno.h"
#include "model/model.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/population/live_library.h"
#include "tests/canvas/recording_drawing.h"
#include "tests/sim/simulator_files.h"

namespace {

using Calls = std::vector<std::string>;

// Shows a small body in a StructView and checks the camera, the selection and the recorded drawing
// calls. The fixture creates the view on the simulator's first population, and show() turns a
// genotype into the body on display. Wheel steps, clicks and selection changes then go through the
// view, and the expected camera target and distance are worked out from the positions of parts and
// neurons. Tests that look at drawing use drawn(), which returns the calls of one frame.
constexpr int P = SelectInterface::kPartCode, J = SelectInterface::kJointCode, N = SelectInterface::kNeuroCode;
// Two parts 2 apart along x joined by a stick, a neuron on each part, the second fed by the first.
const char* kTwoParts = "//0\np:\np:2\nj:0,1\nn:p=0\nn:p=1\nc:1,0\n";

// Red sits in the low byte and blue in the third, so 0x0000FF becomes "setColor 255 0 0".
std::string colourCall(int32_t bgr) {
  return "setColor " + std::to_string(bgr & 0xFF) + " " + std::to_string((bgr >> 8) & 0xFF) + " " +
         std::to_string((bgr >> 16) & 0xFF);
}

int countStarting(const Calls& calls, const std::string& prefix) {
  int n = 0;
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test, and the comparison adds 0 or 1.
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

void expectNear(const Pt3D& got, const Pt3D& want, const char* note) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << note;
  EXPECT_NEAR(got.y, want.y, 1e-9) << note;
  EXPECT_NEAR(got.z, want.z, 1e-9) << note;
}

class StructViewTest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    // Four different greys, so a recorded colour call identifies which of these settings was used:
    // 0x0D0D0D is recorded as "setColor 13 13 13".
    colors.cdef_sback = 0x050505;
    colors.cdef_wxcreat = 0x151515;
    colors.cdef_ssel1 = 0x0D0D0D;
    colors.cdef_ssel2 = 0x0E0E0E;
    view = std::make_unique<StructView>(*simulator->getPopulations().getPopulation(0), &colors);
    out = std::make_unique<RecordingDrawing>(view.get());
  }
  void TearDown() override {
    // The recorder was built on the view, so it has to go first.
    out.reset();
    view.reset();
  }

  void show(const char* genotype) {
    Geno g(genotype);
    // A failed ASSERT returns only from this helper, not from the test that called it, so the test
    // would continue without a body.
    ASSERT_EQ(view->setGeno(&g), 0) << log.text();
    ASSERT_NE(view->getModel(), nullptr);
  }
  // The shown body's box, as the physics layer keeps it.
  void bodyBox(Pt3D& low, Pt3D& high) {
    auto* body = static_cast<MechObject*>(view->getModel()->userdata[bodyModelSlot()]);
    // Recomputes the box from the current parts before it is read.
    body->updateBoundingBox();
    low = body->boxLow;
    high = body->boxHigh;
  }
  Pt3D partPosition(int i) {
    Pt3D p;
    // EXPECT rather than ASSERT, because ASSERT contains a plain return and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(ModelFeedback::livePosition(view->getModel()->getPart(i), p));
    return p;
  }
  void wheel(int steps, int32_t flag) {
    // While a body is shown, a wheel step returns 128, which sets it apart from a pick and from
    // the start of a drag.
    for (int i = 0; i < steps; i++) EXPECT_EQ(view->mouseDown(50, 50, flag), 128);
  }
  Calls drawn() {
    // Throws away what was recorded earlier, so the result holds this frame alone.
    out->take();
    view->draw();
    return out->take();
  }

  ColorValues colors;
  std::unique_ptr<StructView> view;
  std::unique_ptr<RecordingDrawing> out;
};

}  // namespace

TEST_F(StructViewTest, ANewViewTurnsByItselfUntilADragAndAFlickKeepsTurning) {
  SimpleCamera& camera = view->getCamera();
  const Orient start(Pt3D(0.5, 0.4, 0.3));
  expectNear(camera.getOrient().x, start.x, "rotation angles at construction");
  expectNear(camera.getOrient().z, start.z, "rotation angles at construction");
  show(kTwoParts);
  view->animate();
  EXPECT_GT((camera.getOrient().x - start.x).length(), 0.01) << "the preset spin turns the body";
  EXPECT_EQ(view->mouseDown(0, 0, MouseInput::FIRST_BUTTON), MouseInput::FIRST_BUTTON) << "nothing under the corner";
  // Releasing where the press happened leaves a last step of zero, so no flick results from it.
  view->mouseUp(0, 0, MouseInput::FIRST_BUTTON);
  Orient held = camera.getOrient();
  // Clearing the count here ties the single refresh below to the one animate() call.
  out->refreshes = 0;
  view->animate();
  expectNear(camera.getOrient().x, held.x, "a press stops the spin");
  EXPECT_EQ(out->refreshes, 1) << "a frame without a spin still asks for a redraw";
  view->mouseDown(0, 0, MouseInput::FIRST_BUTTON);
  view->mouseMove(10, 0, MouseInput::FIRST_BUTTON);
  view->mouseUp(10, 0, MouseInput::FIRST_BUTTON);
  held = camera.getOrient();
  view->animate();
  EXPECT_GT((camera.getOrient().x - held.x).length(), 0.01) << "a flick keeps turning";
}

TEST_F(StructViewTest, WithoutABodyTheViewSaysSoAndIgnoresTheMouse) {
  view->resize(200, 100);
  Calls calls = drawn();
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[0], colourCall(colors.cdef_sback));
  EXPECT_EQ(calls[2], "fillAll");
  // The text is 36 by 10 pixels, so it starts at (200 - 36) / 2 = 82 and (100 - 10) / 2 = 45.
  EXPECT_EQ(Calls(calls.end() - 4, calls.end()),
            (Calls{colourCall(colors.cdef_wxcreat), "setLineWidth 10", "moveTo 82 45", "drawText [No body] -1"}))
      << "centred: 9 characters of 4 pixels, 10-pixel lines";
  EXPECT_EQ(view->mouseDown(100, 50, MouseInput::FIRST_BUTTON), 0);
  EXPECT_EQ(view->mouseDown(100, 50, MouseInput::WHEEL_IN), 0);

  Model broken;  // never built, so no body can be made of it
  EXPECT_EQ(view->setModel(&broken), 1);
  EXPECT_EQ(view->getModel(), nullptr);
  EXPECT_TRUE(log.has("StructView", "setModel", LOG_WARN)) << log.text();
  show(kTwoParts);
  // Failing once more, now with a body on display, shows that the old body is dropped rather than
  // kept.
  EXPECT_EQ(view->setModel(&broken), 1);
  EXPECT_EQ(view->getModel(), nullptr) << "a failed model leaves the view empty";
  // The selection has to let go of the model too, or it would keep pointing at the one just
  // removed.
  EXPECT_EQ(view->getSelection()->getModel(), nullptr);
}

TEST_F(StructViewTest, WithNothingSelectedTheWheelKeepsTheWholeBodyInView) {
  show(kTwoParts);
  Pt3D low, high;
  bodyBox(low, high);
  const Pt3D centre = (low + high) * 0.5;
  // The camera stands at 1.6 times the diagonal of the box it frames; the other camera tests rely
  // on the same factor.
  const double distance = 1.6 * (high - low).length();
  const struct {
    int steps;
    int32_t flag;
    double zoom;
  } cases[] = {{5, MouseInput::WHEEL_IN, 0.5}, {8, MouseInput::WHEEL_IN, 1}, {3, MouseInput::WHEEL_OUT, 0.7}};
  // The cases build on each other at 0.1 a step: 5 steps in reach 0.5, 8 more stop at the limit of
  // 1 instead of 1.3, and 3 steps out lead to 0.7.
  for (const auto& c : cases) {
    wheel(c.steps, c.flag);
    EXPECT_NEAR(view->getZoom(), c.zoom, 1e-9);
    expectNear(view->getCamera().getTarget(), centre, "target");
    EXPECT_NEAR(view->getCamera().getDistance(), distance, 1e-9);
  }
}

TEST_F(StructViewTest, TheWheelZoomsTowardTheSelectedJointsAndNeurons) {
  show(kTwoParts);
  Pt3D neuron;
  Neuro* n = view->getModel()->getNeuro(0);
  ASSERT_TRUE(view->getNeuroPosition(n, neuron, n->getClass()));
  const Pt3D a = partPosition(0), b = partPosition(1);
  // A neuron is a point without extent, so a cube of side 0.2 around it is framed; its diagonal is
  // about 0.346.
  const double neuronBox = std::sqrt(3 * 0.2 * 0.2);
  const struct {
    int code;
    Pt3D centre;
    double size;
    const char* note;
  } cases[] = {
      {N, neuron, neuronBox, "a neuron and the 0.2 box around it"},
      {J, (a + b) * 0.5, (b - a).length(), "a joint between its parts"},
  };
  for (const auto& c : cases) {
    // Starting at 0 and taking ten steps of 0.1 ends at full zoom, where the camera frames the
    // selection alone and the rest of the body no longer counts.
    view->setZoom(0);
    view->getSelection()->select(MultiRange(c.code, c.code), true);
    wheel(10, MouseInput::WHEEL_IN);
    expectNear(view->getCamera().getTarget(), c.centre, c.note);
    EXPECT_NEAR(view->getCamera().getDistance(), 1.6 * c.size, 1e-9) << c.note;
  }
  view->getSelection()->select(MultiRange(N, N), true);
  view->getSelection()->addToSelection(MultiRange(J, J), true);
  // The expected box starts with the two ends of the joint and grows, coordinate by coordinate, to
  // include the neuron's cube of 0.1 to either side.
  Pt3D low = a, high = b;
  low.getMin(neuron - Pt3D(0.1));
  high.getMax(neuron + Pt3D(0.1));
  // No wheel step comes in between: the zoom is still 1 from the loop, so the change of selection
  // alone moves the camera.
  expectNear(view->getCamera().getTarget(), (low + high) * 0.5, "a changed selection moves the camera at once");
  EXPECT_NEAR(view->getCamera().getDistance(), 1.6 * (high - low).length(), 1e-9);
}

TEST_F(StructViewTest, TheShownCopyCarriesNoSelectionMarksOfItsSource) {
  Model source(Geno(kTwoParts), Model::SHAPETYPE_UNKNOWN, true);
  // The marks are set directly on the elements, so no selection object knows of them. Copied
  // along, they would show elements as selected in a view whose selection is empty.
  source.getPart(0)->flags |= ModelSelection::kSelectedFlag;
  source.getJoint(0)->flags |= ModelSelection::kSelectedFlag;
  source.getNeuro(1)->flags |= ModelSelection::kSelectedFlag;
  ASSERT_EQ(view->setModel(&source), 0) << log.text();
  Model* shown = view->getModel();
  // The view works on its own copy, so clearing marks there cannot reach the source.
  ASSERT_NE(shown, &source);
  EXPECT_EQ(shown->getPart(0)->flags & ModelSelection::kSelectedFlag, 0);
  EXPECT_EQ(shown->getJoint(0)->flags & ModelSelection::kSelectedFlag, 0);
  EXPECT_EQ(shown->getNeuro(1)->flags & ModelSelection::kSelectedFlag, 0);
  EXPECT_EQ(source.getPart(0)->flags & ModelSelection::kSelectedFlag, ModelSelection::kSelectedFlag) << "the source is left alone";
}

TEST_F(StructViewTest, ABodySmallerThanTheSmallestPartIsShownWithAGrownBox) {
  Model tiny(Geno("//0\np:"), Model::SHAPETYPE_UNKNOWN, true);
  // Size 0.001 reaches to both sides of the centre, so the box has sides of 0.002 and a diagonal
  // of about 0.0035.
  tiny.getPart(0)->size = 0.001;  // below what a genotype may ask for
  ASSERT_EQ(view->setModel(&tiny), 0) << log.text();
  const double grow = Model::getMinimalPart().scale.x;
  // Makes sure the body really is smaller than the limit; otherwise the box would not be grown and
  // the distance below would not apply.
  ASSERT_LT(0.002 * std::sqrt(3.0), grow);
  // The box grows by the minimal scale on both sides along each axis, so its side is 0.002 + 2 *
  // grow, and the diagonal of a cube is that times the root of 3.
  EXPECT_NEAR(view->getCamera().getDistance(), 1.6 * std::sqrt(3.0) * (0.002 + 2 * grow), 1e-9);
  expectNear(view->getCamera().getTarget(), partPosition(0), "centred on the part");
}

// Joints and parts go through the collected lines, which keep only their
// colour; the selected neuron shows the thick line.
TEST_F(StructViewTest, TheSelectionBlinksEveryFourFramesOnTheBackground) {
  show(kTwoParts);
  view->resize(800, 400);  // line-width scale 5: thick is width 5
  view->getParam().setIntById("strneuroview", 1);
  view->getSelection()->select(MultiRange(J, J), true);
  view->getSelection()->addToSelection(MultiRange(N, N), true);
  const std::string first = colourCall(colors.cdef_ssel1), second = colourCall(colors.cdef_ssel2);
  // The frames add up over the cases: after 3 the thin phase still holds, the 4th switches to
  // thick, the 7th is still thick and the 8th switches back.
  const struct {
    int frames;
    bool thick;
  } cases[] = {{3, false}, {1, true}, {3, true}, {1, false}};
  for (const auto& c : cases) {
    for (int i = 0; i < c.frames; i++) view->animate();
    Calls calls = drawn();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], colourCall(colors.cdef_sback));
    EXPECT_EQ(calls[2], "fillAll");
    int firstThick = 0;
    // Width 5 is recorded as 50. The width must directly follow the first selection colour, so a
    // thick line in another colour does not count.
    for (size_t i = 0; i + 1 < calls.size(); i++) firstThick += calls[i] == first && calls[i + 1] == "setLineWidth 50";
    EXPECT_EQ(countStarting(calls, first) > 0, c.thick) << c.frames;
    EXPECT_EQ(countStarting(calls, second) > 0, !c.thick) << c.frames;
    EXPECT_EQ(firstThick > 0, c.thick) << c.frames;
  }
}

TEST_F(StructViewTest, ShowBrainHidesNeuronsOrTheirConnections) {
  Param& p = view->getParam();
  ASSERT_EQ(p.getPropCount(), 1);
  EXPECT_STREQ(p.getId(0), "strneuroview");
  EXPECT_STREQ(p.getEntry(0)->type, "d 0 2 ~No~Neurons only~Neurons and connections");
  // Neurons and connections are both shown until the setting is changed.
  EXPECT_EQ(p.getInt(0), 2);
  show(kTwoParts);
  view->resize(100, 100);
  int marks[3], lines[3];
  for (int level : {0, 1, 2}) {
    p.setInt(0, level);
    // Draws the three levels from the same direction, so that differences in the counts come from
    // the level alone.
    view->getCamera().setRotation(Pt3D(0, 0, 0));  // no turn between the frames
    const Calls calls = drawn();
    // A neuron may be drawn as a dot or as a text symbol, so both are counted as marks.
    marks[level] = countStarting(calls, "dot") + countStarting(calls, "drawText");
    lines[level] = countStarting(calls, "line");
  }
  EXPECT_EQ(marks[0], 0);
  EXPECT_EQ(marks[1], 2);
  EXPECT_EQ(marks[2], 2);
  // Showing neurons without connections adds marks but no lines; the lines left at this level are
  // those of the body.
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_GT(lines[2], lines[1]) << "the connection";
}

TEST_F(StructViewTest, AClickOnAPartSelectsItAndAClickOnNothingTurnsTheCamera) {
  show(kTwoParts);
  view->resize(200, 200);
  view->draw();
  // A separate projection with the same camera and viewport size finds the pixel where part 1
  // appears. Both must match the view, or the click would land somewhere else.
  OrthoProjection probe(&view->getCamera());
  probe.setViewportSize(200, 200);
  int at[2];
  probe.project(partPosition(1), at);
  // A press that picks an element returns 1 and starts no drag.
  EXPECT_EQ(view->mouseDown(at[0], at[1], MouseInput::FIRST_BUTTON), 1);
  view->mouseUp(at[0], at[1], MouseInput::FIRST_BUTTON);
  EXPECT_EQ(view->getSelection()->getSelection(), MultiRange(P + 1, P + 1));
  // The pick must also mark the element in the shown model, not just change the selected range.
  EXPECT_EQ(view->getModel()->getPart(1)->flags & ModelSelection::kSelectedFlag, ModelSelection::kSelectedFlag);

  const Orient before = view->getCamera().getOrient();
  // The corner lies outside the body, so this press begins a camera drag, which the move below
  // turns into a rotation.
  EXPECT_NE(view->mouseDown(0, 0, MouseInput::FIRST_BUTTON), 0);
  view->mouseMove(20, 0, MouseInput::FIRST_BUTTON);
  view->mouseUp(20, 0, MouseInput::FIRST_BUTTON);
  EXPECT_GT((view->getCamera().getOrient().x - before.x).length(), 0.1);
  EXPECT_EQ(view->getSelection()->getSelection(), MultiRange(P + 1, P + 1)) << "a miss keeps the selection";
}
