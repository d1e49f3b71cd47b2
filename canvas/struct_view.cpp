// canvas/struct_view.cpp - StructView, a canvas drawing of one model's body as a turning wireframe, with its selection.
#include "canvas/struct_view.h"

#include <algorithm>

#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "canvas/scanvas_impl.h"
#include "model/model.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"

namespace {

// The camera stands this many body diagonals away from what it shows.
constexpr double kDistancePerSize = 1.6;
// From the whole body it takes about ten steps inward to reach the selection; setZoom clamps
// whatever goes past either end.
constexpr double kWheelStep = 0.1;
// Half the side of the box a selected neuron adds to the selection box.
constexpr double kNeuronBoxHalf = 0.1;

constexpr ParamEntry structViewTable[] = {
    {"Body view", 1, 1, "structview", "Structure view", 0, nullptr, nullptr, nullptr},
    {"strneuroview", 0, 0, "Show brain", "d 0 2 ~No~Neurons only~Neurons and connections",
     MEMBER_OFFSET(StructView, neuronLevel), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(structViewTable));

// A growing axis-aligned box.
struct Box {
  // The first point becomes both corners, because the default corners are no real extent; each
  // later point can only widen the box.
  void add(const Pt3D& p) {
    if (empty) {
      low = high = p;
      empty = false;
      return;
    }
    low = Pt3D(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = Pt3D(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
  Pt3D low, high;
  bool empty = true;
};

}  // namespace

const ParamEntry* StructView::getParamTable() { return structViewTable; }

// Members are built in the order the header declares them, so clickSelection receives selection
// and rotator before either is constructed. Its constructor may therefore only keep their
// addresses, not use them.
StructView::StructView(LiveGroup& group, const ColorValues* colors)
    : ZyloDrawToolkit3D(colors),
      clickSelection(*this, *this, selection, &rotator),
      group(group),
      rotator(&camera, this),
      orthoProjection(&camera),
      param(structViewTable, this) {
  camera.setRotation(Pt3D(0.5, 0.4, 0.3));
  rotator.setSpin(0.02, 0);
  orthoProjection.setViewportSize(100, 100);
  setProjection(&orthoProjection);
  neuronLevel = 2;
  selection.changed.add(new FunctionCallbackNode(
      [](void* view, intptr_t) { static_cast<StructView*>(view)->onSelectionChanged(); }, this));
}

StructView::StructView(LiveGroup& group, const ColorValues* colors, NeuroNetConfig& netConfig)
    : StructView(group, colors) {
  // Set after the delegated constructor has run, which is early enough because only setModel reads
  // it.
  ownNetConfig = &netConfig;
}

StructView::~StructView() {
  // The selection lets go of the model while the Creature holding it still exists.
  selection.setModel(nullptr);
  creature.reset();
}

Model* StructView::getModel() { return creature ? &creature->getModel() : nullptr; }

// The old body is dropped before anything can fail, so each error path leaves an empty view. The
// argument must not be this view's own getModel(), because that copy is destroyed here before the
// new Creature would be built from it.
int StructView::setModel(Model* model) {
  selection.setModel(nullptr);  // before its model goes with the Creature
  creature.reset();
  if (!model) {
    requestRedraw();
    return 0;
  }
  LiveLibrary* library = group.getLibrary();
  Simulator* simulator = library ? library->getSimulator() : nullptr;
  if (!simulator && !ownNetConfig) {
    logPrintf("StructView", "setModel", LOG_ERROR, "group '%s' belongs to no simulator", group.name.c_str());
    setModel(nullptr);
    return 1;
  }
  // The view's own settings win even when the group has a simulator, and then no signal channels
  // are passed.
  auto built = ownNetConfig ? std::make_unique<Creature>(*ownNetConfig, *model, nullptr)
                            : std::make_unique<Creature>(simulator->getNeuroNetConfig(), *model,
                                                         &simulator->getSignalChannels());
  if (!built->isValid()) {
    logPrintf("StructView", "setModel", LOG_WARN, "the body of '%s' cannot be built",
              model->getSourceGeno().getName().c_str());
    setModel(nullptr);
    return 1;
  }
  built->setPopulation(&group);
  creature = std::move(built);
  Model& shown = creature->getModel();
  // The copy takes the source's flags; marks of another view's selection are not this view's.
  for (int i = 0; i < shown.getPartCount(); i++) shown.getPart(i)->flags &= ~ModelSelection::kSelectedFlag;
  for (int i = 0; i < shown.getJointCount(); i++) shown.getJoint(i)->flags &= ~ModelSelection::kSelectedFlag;
  for (int i = 0; i < shown.getNeuroCount(); i++) shown.getNeuro(i)->flags &= ~ModelSelection::kSelectedFlag;
  // Attached only after the copied marks are cleared, so the flags and the new selection start out
  // agreeing.
  selection.setModel(&shown);
  MechObject* body = creature->getBody();
  body->updateBoundingBox();
  Pt3D low = body->boxLow, high = body->boxHigh;
  const Pt3D& minimalScale = Model::getMinimalPart().scale;
  // A body whose box is almost a point would put the camera at nearly no distance. Padding by the
  // smallest part's scale on both sides gives a point a box two such scales wide on each axis.
  if ((high - low).length() < minimalScale.x) {
    low -= minimalScale;
    high += minimalScale;
  }
  bodyCentre = selectionCentre = (low + high) * 0.5;
  bodySize = selectionSize = (high - low).length();
  // With nothing selected the selection's box is the body's, so it is marked valid and setZoom has
  // nothing to recompute.
  selectionBoxValid = true;
  setZoom(0);
  return 0;
}

// Centre and size are blended linearly between body and selection. With a body size of 10, a
// selection size of 2 and zoom 0.5 the blended size is 6, and the camera stands at 6 * 1.6 = 9.6.
// Without a Creature the stored zoom is left unchanged.
void StructView::setZoom(double t) {
  if (!creature) return;
  zoom = std::clamp(t, 0.0, 1.0);
  // Must come before the two lines below, which read the selection's centre and size.
  updateSelectionBox();
  camera.setTarget(bodyCentre * (1 - zoom) + selectionCentre * zoom);
  camera.setDistance((bodySize * (1 - zoom) + selectionSize * zoom) * kDistancePerSize);
  requestRedraw();
}

void StructView::updateSelectionBox() {
  if (selectionBoxValid) return;
  selectionBoxValid = true;
  // The body's values go in first, so every early return below, such as for an empty selection,
  // leaves a usable target.
  selectionCentre = bodyCentre;
  selectionSize = bodySize;
  Model* model = getModel();
  if (!model) return;
  Box box;
  MultiRange joints = selection.getSelection();
  // Converts a local copy in place; the neuron pass below starts from the selection again, not
  // from this result.
  selection.toJointIndexes(joints);
  for (int r = 0; r < joints.rangeCount(); r++)
    for (int i = joints.getRange(r).begin; i <= joints.getRange(r).end; i++) {
      const Joint* j = model->getJoint(i);
      Pt3D p;
      // An end without a live position is left out of the box instead of adding a meaningless
      // point.
      if (ModelFeedback::livePosition(j->part1, p)) box.add(p);
      if (ModelFeedback::livePosition(j->part2, p)) box.add(p);
    }
  MultiRange neurons = selection.getSelection();
  selection.toNeuroIndexes(neurons);
  const Pt3D half(kNeuronBoxHalf, kNeuronBoxHalf, kNeuronBoxHalf);
  for (int r = 0; r < neurons.rangeCount(); r++)
    for (int i = neurons.getRange(r).begin; i <= neurons.getRange(r).end; i++) {
      Neuro* n = model->getNeuro(i);
      Pt3D p;
      if (!getNeuroPosition(n, p, n->getClass())) continue;
      // The margin keeps a lone neuron from giving a box of size zero: its cube has side 0.2 and
      // diagonal about 0.35, so at zoom 1 the camera stands about 0.55 away.
      box.add(p - half);
      box.add(p + half);
    }
  if (box.empty) return;
  selectionCentre = (box.low + box.high) * 0.5;
  selectionSize = (box.high - box.low).length();
}

// Applying the current zoom again makes the camera follow the new selection. At zoom 0 the
// selection has no weight, so the camera keeps its place.
void StructView::onSelectionChanged() {
  selectionBoxValid = false;
  setZoom(zoom);
}

// The counter advances on every call because draw takes the blink phase from it. A redraw is
// requested here only when spinStep reports no step.
void StructView::animate() {
  blinkCounter++;
  if (!rotator.spinStep()) requestRedraw();
}

void StructView::requestRedraw() {
  if (impl) impl->refresh();
}

void StructView::draw() {
  CanvasDrawing_Impl* out = drawingImpl();
  if (!out) return;
  orthoProjection.setViewportSize(width, height);
  // Has to precede the drawing of the model, since faded colours are mixed toward this background.
  setBackgroundColor(kStructureBack);
  setCurrentColor(kStructureBack, 0);
  // Bit 4 changes every four animate calls: counts 0 to 3 draw the selection thin in one colour, 4
  // to 7 thick in the other.
  selectionThick = (blinkCounter & 4) != 0;
  selectionColorIndex = selectionThick ? kSelection1 : kSelection2;
  out->fillAll();
  if (creature) {
    // The -1 means no overriding colour, so the appearances and the colour table decide.
    drawModel(&creature->getModel(), -1);
    return;
  }
  setCurrentColor(creatureColorIndex, 0);
  drawTextAligned(width / 2, (height - out->textHeight()) / 2, 0, "[No body]", -1, -1);
}

int32_t StructView::mouseDown(int x, int y, int32_t flags) {
  if (!creature) return 0;
  // Tested before the click selection sees the press, so a wheel step never changes what is
  // selected.
  if (flags & (WHEEL_IN | WHEEL_OUT)) {
    setZoom(zoom + (flags & WHEEL_IN ? kWheelStep : -kWheelStep));
    return WHEEL_IN;  // either direction answers with this bit
  }
  return clickSelection.mouseDown(x, y, flags);
}

// Moves and releases go straight to the rotator, the same one the click selection was given for
// presses that hit nothing.
void StructView::mouseMove(int x, int y, int32_t flags) { rotator.mouseMove(x, y, flags); }

void StructView::mouseUp(int x, int y, int32_t flags) { rotator.mouseUp(x, y, flags); }
