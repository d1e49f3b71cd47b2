// tests/canvas/neuro_diagram_test.cpp - the network diagram: its notice, symbols, links, hints, selection, dragging and live creatures.
#include "canvas/neuro_diagram.h"

#include "canvas/model_selection.h"
#include "canvas/selection_group.h"
#include "foundation/param/param.h"
#include "foundation/process_hooks.h"
#include "foundation/value/ext_value.h"
#include "model/model_object.h"
#include "model/neuro.h"
#include "sim/population/live_group.h"
#include "tests/canvas/diagram_on_canvas.h"
#include <cstdio>
#include <utility>

namespace {

// Neuron i has the selection code N + i.
constexpr int N = SelectInterface::kNeuroCode;

struct Point {
  int x, y;
};

// The links drawn by one symbol: each starts at its stub (the stub's end is
// the first point) and goes through the lineTo points after it. Read from
// the calls after the symbol's label, up to the next window's clip.
std::vector<std::vector<Point>> linksOf(const std::vector<std::string>& calls, const std::string& label) {
  std::vector<std::vector<Point>> links;
  size_t i = 0;
  while (i < calls.size() && calls[i] != "drawText " + label + " -1") i++;
  // Steps past the label first. If the label was never drawn, i is already at the end and the
  // result is empty.
  for (i++; i < calls.size() && calls[i].rfind("setClip", 0) != 0; i++) {
    int a, b, c, d;
    // Needs four numbers, so "lineTo 5 6" does not match: the T stops the first conversion. Of the
    // stub only its end is kept, and a lineTo before the first stub is ignored.
    if (std::sscanf(calls[i].c_str(), "line %d %d %d %d", &a, &b, &c, &d) == 4)
      links.push_back({Point{c, d}});
    else if (std::sscanf(calls[i].c_str(), "lineTo %d %d", &a, &b) == 2 && !links.empty())
      links.back().push_back(Point{a, b});
  }
  return links;
}

// The colour set right after each stub of the symbol.
std::vector<std::string> colorsAfterStubs(const std::vector<std::string>& calls, const std::string& label) {
  std::vector<std::string> colors;
  size_t i = 0;
  while (i < calls.size() && calls[i] != "drawText " + label + " -1") i++;
  // The space in "line " leaves out lineTo calls, and the bound i + 1 keeps the look at the
  // following call inside the list. A stub with no setColor right after it adds nothing.
  for (i++; i + 1 < calls.size() && calls[i].rfind("setClip", 0) != 0; i++)
    if (calls[i].rfind("line ", 0) == 0 && calls[i + 1].rfind("setColor", 0) == 0) colors.push_back(calls[i + 1]);
  return colors;
}

// Accepts other calls in between. One call satisfies at most one wanted entry, so an entry listed
// twice must also be drawn twice.
bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
  size_t next = 0;
  for (const std::string& c : calls)
    if (next < wanted.size() && c == wanted[next]) next++;
  return next == wanted.size();
}

// Time is read through a plain function, so the tests move the clock by writing this variable.
double fakeNow = 1000;
double fakeClock() { return fakeNow; }

}  // namespace

class NeuroDiagramTest : public DiagramOnCanvas {
 protected:
  void TearDown() override {
    // Drops the fake clock before the base tears down, so that later tests do not go on reading
    // fakeNow.
    setTimeSource(nullptr);
    DiagramOnCanvas::TearDown();
  }
};

TEST_F(NeuroDiagramTest, ModelWithoutNeuronsDrawsTheNoticeCentredInTableColour16) {
  Model empty = staticModel("p:\n");
  // The expected position is (300 - 19 * 4) / 2 = 112 across and, with text 10 pixels high, (200 -
  // 10) / 2 = 95 down.
  diagram.setModel(&empty);
  // 19 characters of 4 pixels, centred in 300 × 200; entry 16 is 0x222222.
  EXPECT_TRUE(inOrder(drawn(), {"setColor 221 221 221", "fillRect 0 0 300 200", "setColor 34 34 34", "moveTo 112 95",
                                "drawText [No neural network] -1"}));

  Model two = staticModel("p:\nn:d=N\nn:d=N\n");
  diagram.setModel(&two);
  EXPECT_FALSE(has(drawn(), "drawText [No neural network] -1"));
  EXPECT_EQ(diagram.symbolCount(), 2);
}

TEST_F(NeuroDiagramTest, SymbolsAreLabelledAndHintTheirInputs) {
  Model m = staticModel("p:\nn:d=\"Sin:f0=0.5\"\nn:d=N\nc:1, 0, 0.25\n");
  diagram.setModel(&m);
  drawn();
  NeuroSymbol* sin = diagram.symbolAt(0);
  NeuroSymbol* n = diagram.symbolAt(1);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(std::string(sin->label.c_str()), "#0 - Sin");
  EXPECT_EQ(std::string(n->label.c_str()), "#1 - N");
  // Near the top edge the hint describes the neuron itself; at the middle of the left edge, where
  // inputs enter, it describes the connection.
  EXPECT_EQ(std::string(sin->hint(sin->width / 2, 1).c_str()), "#0 - Sin (Sinus generator)\nf0=0.5");
  EXPECT_EQ(std::string(n->hint(n->width / 2, 1).c_str()), "#1 - N (Neuron)");
  EXPECT_EQ(std::string(n->hint(1, n->height / 2).c_str()), "connected to #0 - Sin (Sinus generator), weight=0.25");
  // Same position as the connection hint above, but without inputs the symbol falls back to its
  // own hint.
  EXPECT_EQ(std::string(sin->hint(1, sin->height / 2).c_str()), "#0 - Sin (Sinus generator)\nf0=0.5") << "no inputs";
  EXPECT_TRUE(has(drawn(), "drawText #1 - N -1"));
}

TEST_F(NeuroDiagramTest, SelfLinkGoesAboveForTheFirstHalfOfTheInputsAndBelowForTheOthers) {
  // Both connections lead from neuron 0 to itself. With two inputs the first half is input 0 and
  // the second half is input 1.
  Model m = staticModel("p:\nn:d=N\nc:0, 0, 1\nc:0, 0, 2\n");
  diagram.setModel(&m);
  // The result of this draw is thrown away. Positions and links are read after it, once the
  // symbols have been laid out.
  drawn();
  const std::vector<std::vector<Point>> links = linksOf(drawn(), "#0 - N");
  const NeuroSymbol* s = diagram.symbolAt(0);
  ASSERT_EQ(links.size(), 2u);
  for (size_t j = 0; j < 2; j++) {
    ASSERT_EQ(links[j].size(), 4u) << "stub end and three turns, input " << j;
    // A link ends at the middle of its source's right edge, which for a self link is the symbol's
    // own right edge.
    EXPECT_EQ(links[j][3].x, s->x + s->width);
    EXPECT_EQ(links[j][3].y, s->y + s->height / 2);
  }
  EXPECT_LT(links[0][1].y, s->y) << "above";
  EXPECT_GT(links[1][1].y, s->y + s->height) << "below";
}

TEST_F(NeuroDiagramTest, InputsLeftOfTheSymbolGetStraightLinksAndOthersRoutedOnes) {
  // A loop: the layout puts 0 left of 1, so 1's input comes from its left.
  Model m = staticModel("p:\nn:d=N\nn:d=N\nc:0, 1\nc:1, 0\n");
  diagram.setModel(&m);
  drawn();
  const std::vector<std::string> calls = drawn();
  const NeuroSymbol* s0 = diagram.symbolAt(0);
  const NeuroSymbol* s1 = diagram.symbolAt(1);
  // The rest depends on this layout: with neuron 0 left of neuron 1, one link is straight and the
  // other must be routed.
  ASSERT_LT(centreX(s0), s1->x);
  const std::vector<std::vector<Point>> straight = linksOf(calls, "#1 - N"), routed = linksOf(calls, "#0 - N");
  ASSERT_EQ(straight.size(), 1u);
  // Two points, the stub's end and the source's right edge, mean that there is no turn in between.
  ASSERT_EQ(straight[0].size(), 2u);
  EXPECT_EQ(straight[0][1].x, s0->x + s0->width);
  EXPECT_EQ(straight[0][1].y, s0->y + s0->height / 2);
  ASSERT_EQ(routed.size(), 1u);
  // The source lies to the right here, so the link takes three points after the stub to get round
  // to that symbol's right edge.
  ASSERT_EQ(routed[0].size(), 4u);
  EXPECT_EQ(routed[0][3].x, s1->x + s1->width);
  EXPECT_EQ(routed[0][3].y, s1->y + s1->height / 2);
}

TEST_F(NeuroDiagramTest, InputWithoutASymbolDrawsItsStubButNoLink) {
  Model m = staticModel("p:\nn:d=N\nn:d=N\nc:1, 0\n");
  diagram.setModel(&m);
  // A neuron added after the diagram was built has no symbol.
  Neuro* extra = m.addNeuro(new Neuro);
  // Becomes the second input of neuron 1, after the one from the genotype, so it is links[1] that
  // stays a bare stub.
  m.getNeuro(1)->addInput(extra);
  drawn();
  const std::vector<std::vector<Point>> links = linksOf(drawn(), "#1 - N");
  ASSERT_EQ(links.size(), 2u);
  // The missing symbol must not disturb the link beside it, which is still drawn to its end.
  EXPECT_EQ(links[0].size(), 2u);
  EXPECT_EQ(links[1].size(), 1u) << "only the stub";
}

TEST_F(NeuroDiagramTest, DoublePressOnAStaticDiagramShowsTheHintAtThePressForTenSeconds) {
  setTimeSource(fakeClock);
  Model m = staticModel("p:\nn:d=N\n");
  diagram.setModel(&m);
  drawn();
  const NeuroSymbol* s = diagram.symbolAt(0);
  const int px = centreX(s), py = centreY(s);
  // The answer holds the double press without the MANIPULATE bit that was passed in.
  EXPECT_EQ(diagram.mouseDown(px, py, DOUBLE_PRESS | MouseInput::MANIPULATE), DOUBLE_PRESS);
  diagram.mouseUp(px, py, DOUBLE_PRESS);
  EXPECT_EQ(diagram.probeCount(), 0);
  // Both lines are centred on the press: "select a creature" has 17 characters, 68 pixels, so it
  // starts 34 to the left, and "to probe neurons" has 16, so it starts 32 to the left.
  const std::string first = "moveTo " + std::to_string(px - 34) + " " + std::to_string(py);
  const std::string second = "moveTo " + std::to_string(px - 32) + " " + std::to_string(py + 10);
  struct Case {
    double after;
    bool shown;
  };
  // The order matters. Once the draw at 10.5 seconds has dropped the hint, setting the clock back
  // to 9.5 must not bring it back.
  const Case cases[] = {{0, true}, {9.5, true}, {10.5, false}, {9.5, false}};
  const double pressed = fakeNow;
  for (const Case& c : cases) {
    // Counted from the press and not from the previous case, so the clock can also run backwards.
    fakeNow = pressed + c.after;
    const std::vector<std::string> calls = drawn();
    EXPECT_EQ(inOrder(calls, {first, "drawText select a creature -1", second, "drawText to probe neurons -1"}),
              c.shown)
        << c.after << " s after";
    EXPECT_EQ(diagram.hasHint(), c.shown) << c.after << " s after";
  }
}

TEST_F(NeuroDiagramTest, PressesSelectOrToggleTheNeuronAndAGroupMarksTheSymbols) {
  Model m = staticModel("p:\nn:d=N\nn:d=N\nn:d=N\nc:1, 0\nc:2, 1\n");
  diagram.setModel(&m);
  drawn();
  ModelSelection other;
  SelectionGroup group;
  group.addSelection(&other);
  group.addSelection(&diagram.selection);
  // The diagram gets the model through setModel and this second selection gets it here, so the
  // codes mean the same neurons in both.
  other.setModel(&m);
  auto press = [&](int i, int32_t buttons) {
    // Looked up at each press, because the press must land on the symbol's present position.
    const NeuroSymbol* s = diagram.symbolAt(i);
    const int32_t taken = diagram.mouseDown(centreX(s), centreY(s), buttons);
    diagram.mouseUp(centreX(s), centreY(s), buttons);
    return taken;
  };
  // One digit per symbol in index order, so "101" means that symbols 0 and 2 are marked.
  auto marked = [&] {
    std::string t;
    for (int i = 0; i < diagram.symbolCount(); i++) t += diagram.symbolAt(i)->selected ? '1' : '0';
    return t;
  };
  EXPECT_EQ(press(0, MouseInput::FIRST_BUTTON), MouseInput::FIRST_BUTTON);
  EXPECT_EQ(marked(), "100");
  // A toggle press adds to the selection and leaves symbol 0 marked; repeated on a marked symbol,
  // as below, it removes that one alone.
  EXPECT_EQ(press(2, TOGGLE_PRESS), TOGGLE_PRESS);
  EXPECT_EQ(marked(), "101");
  EXPECT_EQ(other.getSelection(), diagram.selection.getSelection()) << "the group follows the diagram";
  press(0, TOGGLE_PRESS);
  EXPECT_EQ(marked(), "001");

  MultiRange codes(N + 1, N + 1);
  codes.add(N + 7, N + 9);  // no such neurons
  // The range also holds a part, which has no symbol. Of all these codes, neuron 1 alone may mark
  // anything.
  codes.add(SelectInterface::kPartCode, SelectInterface::kPartCode);
  other.setSelection(codes, true);
  EXPECT_EQ(marked(), "010") << "the diagram follows the group";
  const NeuroSymbol* s = diagram.symbolAt(1);
  const std::string fill = "fillRect " + std::to_string(s->x) + " " + std::to_string(s->y) + " " +
                           std::to_string(s->width) + " " + std::to_string(s->height);
  // A marked symbol is filled in white over its whole rectangle.
  EXPECT_TRUE(inOrder(drawn(), {"setColor 255 255 255", fill}));

  // The diagram belongs to the fixture and outlives the model and the group, which are locals. It
  // lets go of the model and leaves the group before they are destroyed.
  diagram.setModel(nullptr);
  group.removeSelection(&diagram.selection);
}

TEST_F(NeuroDiagramTest, DraggingWithToggleMovesTheSymbolOnThePlane) {
  Model m = staticModel("p:\nn:d=N\nn:d=N\nn:d=N\nc:1, 0\nc:2, 1\n");
  diagram.setModel(&m);
  drawn();
  const NeuroSymbol* s = diagram.symbolAt(0);
  const int x0 = s->x, y0 = s->y, px = centreX(s), py = centreY(s);
  // Plane coordinates belong to the scroll manager, while s->x and s->y are the pixels where the
  // symbol is shown.
  const int planeX = diagram.scrollManager().itemAt(0)->x, planeY = diagram.scrollManager().itemAt(0)->y;
  diagram.mouseDown(px, py, TOGGLE_PRESS);
  diagram.mouseMove(px + 6, py + 30, TOGGLE_PRESS);
  diagram.mouseUp(px + 6, py + 30, TOGGLE_PRESS);
  // The new plane position becomes visible in s->x and s->y through this draw.
  drawn();
  EXPECT_GT(diagram.scrollManager().itemAt(0)->x, planeX);
  EXPECT_GT(diagram.scrollManager().itemAt(0)->y, planeY);
  // One plane unit covers as many pixels as the zoom, so a drag can be off by up to one unit, and
  // one more pixel is allowed for rounding.
  EXPECT_NEAR(s->x - x0, 6, diagram.scrollManager().getZoom() + 1);
  EXPECT_NEAR(s->y - y0, 30, diagram.scrollManager().getZoom() + 1);

  // Without the toggle bit a drag moves no symbol.
  const int planeXAfter = diagram.scrollManager().itemAt(0)->x;
  diagram.mouseDown(centreX(s), centreY(s), MouseInput::FIRST_BUTTON);
  diagram.mouseMove(centreX(s) + 20, centreY(s), MouseInput::FIRST_BUTTON);
  // Compared on the plane, where the symbol's own position is kept.
  EXPECT_EQ(diagram.scrollManager().itemAt(0)->x, planeXAfter);
}

TEST_F(NeuroDiagramTest, LiveDiagramColoursLinksBySignalAndFollowsTheSimulatorSteps) {
  Creature* creature = liveCreature("n:d=N\nn:d=N\nc:1, 0\n");
  ASSERT_NE(creature, nullptr) << log.text();
  // Other code may have registered callbacks already, so later checks compare with this count
  // instead of fixed numbers.
  const int callbacks = simulator->stepCallbacks.size();
  diagram.showCreature(creature);
  EXPECT_TRUE(diagram.isDynamic());
  EXPECT_EQ(simulator->stepCallbacks.size(), callbacks + 1);
  drawn();
  // Half-way toward the symbols' black: magenta for 1, cyan for -1.
  struct Case {
    double state;
    const char* color;
  };
  // At 1 the signal colour is 255 0 255, halved to 127 0 127. At 0.5 red is 127 before the halving
  // and 63 after it, while blue stays at 127.
  const Case cases[] = {{1, "setColor 127 0 127"}, {-1, "setColor 0 127 127"}, {0.5, "setColor 63 0 127"}};
  for (const Case& c : cases) {
    // Neuron 0 is the source of the link. Its state is written directly, so no simulation step is
    // needed to change the colour.
    creature->getModel().getNeuro(0)->state = c.state;
    // The link is drawn with the symbol that receives it, so the colour is looked up under neuron
    // 1.
    const std::vector<std::string> colors = colorsAfterStubs(drawn(), "#1 - N");
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(colors[0], c.color) << c.state;
  }

  const int refreshes = recorder.refreshes;
  // Runs the step callbacks by hand, as a simulator step would, and the diagram must ask for a
  // redraw.
  simulator->stepCallbacks.action(0);
  EXPECT_GT(recorder.refreshes, refreshes);

  Model copy = creature->getModel();
  // A plain copy of the model has no creature behind it, so the diagram turns static and must take
  // its step callback back.
  diagram.setModel(&copy);
  EXPECT_FALSE(diagram.isDynamic());
  EXPECT_EQ(simulator->stepCallbacks.size(), callbacks);
}

TEST_F(NeuroDiagramTest, DoublePressOnALiveDiagramOpensAProbeAtTheSymbol) {
  Creature* creature = liveCreature("n:d=N\nn:d=N\nc:1, 0\n");
  ASSERT_NE(creature, nullptr) << log.text();
  diagram.showCreature(creature);
  drawn();
  const NeuroSymbol* s = diagram.symbolAt(1);
  // The same press that shows a notice on a static diagram opens a probe here, because a creature
  // is shown.
  EXPECT_EQ(diagram.mouseDown(centreX(s), centreY(s), DOUBLE_PRESS), DOUBLE_PRESS);
  ASSERT_EQ(diagram.probeCount(), 1);
  const NeuroProbe* probe = diagram.probeAt(0);
  EXPECT_EQ(probe->parent, &diagram);
  // The probe's corner is the symbol's corner, not the pressed pixel in its centre.
  EXPECT_EQ(probe->x, s->x);
  EXPECT_EQ(probe->y, s->y);
  EXPECT_EQ(probe->style, 27);
  EXPECT_EQ(std::string(probe->title.c_str()), "#1 - N");
  EXPECT_EQ(std::string(probe->hintText.c_str()), "Probe for #1 - N (Neuron)");
  // A client of 100 × 100 (a third of the diagram is less) inside the frame.
  EXPECT_EQ(probe->width, 100 + 2);
  EXPECT_EQ(probe->height, 100 + 2 + 10 + 1);

  // With two neurons the valid indexes are 0 and 1, so these are the nearest ones outside on
  // either side.
  diagram.openProbe(2);
  diagram.openProbe(-1);
  EXPECT_EQ(diagram.probeCount(), 1) << "no symbol, no probe";
}

TEST_F(NeuroDiagramTest, DeletingTheShownCreatureEmptiesTheDiagramAndClosesItsProbes) {
  Creature* creature = liveCreature("n:d=N\nn:d=N\nc:1, 0\n");
  ASSERT_NE(creature, nullptr) << log.text();
  const int callbacks = simulator->stepCallbacks.size();
  diagram.showCreature(creature);
  diagram.openProbe(0);
  diagram.openProbe(1);
  ASSERT_EQ(diagram.probeCount(), 2);
  drawn();
  // Fetched before the deletion, since the creature pointer must not be used afterwards.
  LiveGroup* population = creature->getPopulation();
  population->deleteCreature(population->indexOfCreature(creature));
  // Nobody told the diagram directly. It has to notice the deletion itself, or it would go on
  // drawing a destroyed model.
  EXPECT_EQ(diagram.getModel(), nullptr);
  EXPECT_EQ(diagram.getCreature(), nullptr);
  EXPECT_EQ(diagram.symbolCount(), 0);
  EXPECT_EQ(diagram.probeCount(), 0);
  EXPECT_EQ(root.childCount(), 1) << "only the diagram is left";
  // The symbols and both probes must be gone from the child lists too, not just from the diagram's
  // own counts.
  EXPECT_EQ(diagram.childCount(), 1) << "only the scroll manager is left";
  EXPECT_FALSE(diagram.isStepRegistered());
  // A callback left behind would run at the next step for a creature that no longer exists.
  EXPECT_EQ(simulator->stepCallbacks.size(), callbacks);
  EXPECT_TRUE(has(drawn(), "drawText [No neural network] -1"));
}

TEST_F(NeuroDiagramTest, ScriptClassShowsCreaturesAndModelsAndRefusesOtherValues) {
  Creature* creature = liveCreature("n:d=N\nn:d=N\nc:1, 0\n");
  ASSERT_NE(creature, nullptr) << log.text();
  Param& cls = NeuroDiagram::getStaticParam();
  ExtValue made;
  // Creating is a call on the class, so no object is passed. The new diagram lives as long as made
  // holds it, and shown is a plain pointer to it.
  cls.call(cls.findId("new"), nullptr, &made);
  NeuroDiagram* shown = dynamic_cast<NeuroDiagram*>(static_cast<DestrBase*>(made.asObject().getObject()));
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->opaque);
  EXPECT_EQ(shown->colorTable(), &globalColorDefs());
  // 14540253 is 0xDDDDDD, 221 for each component, the same background the notice test sees drawn.
  EXPECT_EQ(globalColorDefs().cdef_nback, 14540253);

  // Binds the class's table to this one diagram, so the calls below act on it.
  Param instance(cls.getParamTable(), static_cast<DestrBase*>(shown));
  auto call = [&](const char* id, ExtValue argument) {
    ExtValue result;
    instance.call(instance.findId(id), &argument, &result);
  };
  call("showCreature", ExtValue(Creature::wrapCreature(creature)));
  EXPECT_TRUE(shown->isDynamic());
  EXPECT_EQ(shown->symbolCount(), 2);
  // Takes no argument, so an empty value is passed, and the symbols of the creature shown before
  // must disappear.
  call("hide", ExtValue());
  EXPECT_EQ(shown->symbolCount(), 0);

  Model model = staticModel("p:\nn:d=N\n");
  call("showModel", ExtValue(ModelObject::wrapModel(&model)));
  EXPECT_EQ(shown->getModel(), &model);
  // Switching from a creature to a plain model also ends the live state.
  EXPECT_FALSE(shown->isDynamic());
  // Counted just before the refused call, so that earlier messages do not satisfy the check.
  const size_t logged = log.entries().size();
  call("showCreature", ExtValue(7));
  // A refused value does not leave the earlier model in place: the diagram ends up empty, and the
  // refusal is logged.
  EXPECT_EQ(shown->getModel(), nullptr);
  EXPECT_GT(log.entries().size(), logged) << "a number is not a creature";
}
