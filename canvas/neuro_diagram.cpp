// canvas/neuro_diagram.cpp - NeuroDiagram: building the symbols of a network, following a creature's steps, probes, drawing, and its script class.
#include "canvas/neuro_diagram.h"

#include "canvas/color_defs.h"
#include "canvas/neuro_probe.h"
#include "canvas/neuro_symbol.h"
#include "canvas/nn_layout.h"
#include "canvas/nn_layout_state_neurodiagram.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/platform/clock.h"
#include "foundation/value/ext_value.h"
#include "model/model.h"
#include "model/model_object.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include <algorithm>
#include <utility>

// Shows a network as symbols in a scroll manager, with probes opened over them. Every change of
// network goes through setModel, which drops the old probes and listener, builds one symbol per
// neuron, lays them out and brings the step registration up to date. showCreature adds the live
// part on top, after which each simulator step samples the probes and asks for a redraw. The flag
// dynamic states what is wanted and stepRegistered what is in place.
NeuroDiagram::NeuroDiagram(const ColorValues* colors) : ZyloDrawToolkit(colors) {
  scroll.marginX = scroll.marginY = 10;
  setBackgroundColor(kNetworkBack);
}

NeuroDiagram::~NeuroDiagram() {
  // NeuroDiagramSelection reads this flag and asks for no redraw once it is set.
  beingDestroyed = true;
  clear();
  remove(&scroll);
  dynamic = false;
  // Takes the step callback off the simulator, which would otherwise go on calling a destroyed
  // diagram.
  updateStepRegistration();
  // The scroll manager deletes the symbols, then the container goes.
}

// The node hands back the pointer it was created with, a NeuroDiagram*, so a direct cast from
// void* is right here.
void NeuroDiagram::modelDeleted(void* diagram, intptr_t) { static_cast<NeuroDiagram*>(diagram)->setModel(nullptr); }

void NeuroDiagram::stepped(void* diagram, intptr_t) { static_cast<NeuroDiagram*>(diagram)->onStep(); }

void NeuroDiagram::clear() {
  hintExpiry = 0;
  // The listener has to go while the old model is still known, since setModel overwrites the
  // pointer right after this call.
  if (model && modelDeletedNode) model->delete_listeners.remove(modelDeletedNode);
  modelDeletedNode = nullptr;
  // A probe's destruction releases the neuron it holds.
  for (std::vector<NeuroProbe*> closing = std::exchange(probes, {}); NeuroProbe* probe : closing) delete probe;
  selection.clearSelection(false);
  dynamic = false;
  creature = nullptr;
}

void NeuroDiagram::setModel(Model* m) {
  // Probes refer to symbols and reach their neurons through them, so they are closed here before
  // removeAll takes the symbols away.
  clear();
  model = m;
  scroll.removeAll();
  if (m) {
    modelDeletedNode = m->delete_listeners.add(new FunctionCallbackNode(modelDeleted, this));
    // Adding in neuron order until the first null is what makes symbol i stand for neuron i;
    // openProbe and the selection depend on it.
    for (int i = 0; Neuro* neuron = m->getNeuro(i); i++) scroll.addWindow(new NeuroSymbol(*this, *neuron), true);
    if (symbolCount() > 0) {
      NNLayoutState_Neurodiagram state(*this);
      nnLayouts[kLayoutIndex].layout(state);
    }
    scroll.zoomToFit();
  }
  // clear() has set dynamic to false, so this ends the registration left by a creature shown
  // before.
  updateStepRegistration();
  requestRedraw();
}

void NeuroDiagram::showCreature(Creature* c) {
  // This resets creature and dynamic, so both can be set only after it.
  setModel(c ? &c->getModel() : nullptr);
  if (!c) return;
  creature = c;
  dynamic = true;
  updateStepRegistration();
  requestRedraw();
}

void NeuroDiagram::updateStepRegistration() {
  // Does nothing when the wish and the state agree, so it can be called after any change.
  if (dynamic == stepRegistered) return;
  if (dynamic) {
    // The simulator is reached through the creature's group and library, either of which may be
    // absent. In that case stepRegistered stays false and the next call tries again.
    const LiveGroup* population = creature ? creature->getPopulation() : nullptr;
    const LiveLibrary* library = population ? population->getLibrary() : nullptr;
    stepSource = library ? library->getSimulator() : nullptr;
    // A creature outside any simulator never steps.
    if (!stepSource) return;
    stepNode = stepSource->stepCallbacks.add(new FunctionCallbackNode(stepped, this));
  } else {
    // The source was remembered at registration because clear() has already forgotten the creature
    // that led to it.
    stepSource->stepCallbacks.remove(stepNode);
    stepNode = nullptr;
    stepSource = nullptr;
  }
  stepRegistered = dynamic;
}

void NeuroDiagram::onStep() {
  // Probes sample before the redraw is requested, so the new picture includes this step.
  for (NeuroProbe* probe : probes) probe->sample();
  requestRedraw();
}

NeuroSymbol* NeuroDiagram::symbolAt(int i) const {
  // Every item is a symbol.
  return static_cast<NeuroSymbol*>(scroll.windowAt(i));
}

void NeuroDiagram::openProbe(int i) {
  NeuroSymbol* symbol = symbolAt(i);
  if (!symbol) return;
  auto* probe = new NeuroProbe(*symbol);
  // A third of the diagram's smaller side, but no less than the probe's own width: in a 600 by 450
  // diagram a probe 100 wide gets 150.
  const int s = std::max(std::min(width / 3, height / 3), probe->width);
  probes.push_back(probe);
  add(probe);
  // The insets are read in the next statement, so they must be computed first; they are added
  // around s.
  probe->computeInsets();
  probe->setSize(s + probe->insets[0] + probe->insets[2], s + probe->insets[1] + probe->insets[3]);
  updateStepRegistration();
  requestRedraw();
}

void NeuroDiagram::probeClosed(NeuroProbe* probe) {
  // Only drops the pointer, so that clear() does not delete the probe a second time; a probe not
  // in the list is ignored.
  const auto at = std::find(probes.begin(), probes.end(), probe);
  if (at != probes.end()) probes.erase(at);
}

void NeuroDiagram::showStaticHint(int px, int py) {
  hintExpiry = getWallTime() + kHintSeconds;
  hintX = px;
  hintY = py;
  requestRedraw();
}

void NeuroDiagram::requestRedraw() {
  if (CanvasDrawing_Impl* c = drawingImpl()) c->refresh();
}

bool NeuroDiagram::resize(int32_t w, int32_t h) {
  // The qualified call matters: this class's own setSize calls resize, so an unqualified call
  // would recurse without end.
  CanvasWindowContainer::setSize(w, h);
  scroll.zoomToFit();
  return true;
}

void NeuroDiagram::draw() {
  CanvasDrawing_Impl* c = drawingImpl();
  if (!c) return;
  if (opaque) {
    setTableColor(kNetworkBack, 0);
    c->fillAll();
  }
  const int th = c->textHeight();
  if (symbolCount() == 0) {
    setTableColor(kNetworkNeuron, 0);
    drawTextAligned(width / 2, (height - th) / 2, 0, "[No neural network]", -1, -1);
  } else {
    CanvasWindowContainer::draw();
  }
  // The hint has no timer; the first draw after its expiry resets it and leaves the text out.
  if (hintExpiry == 0) return;
  if (hintExpiry < getWallTime()) {
    hintExpiry = 0;
    return;
  }
  setFadedColor(0, 0, 0, 0);
  drawTextAligned(hintX, hintY, 0, "select a creature", -1, -1);
  drawTextAligned(hintX, hintY + th, 0, "to probe neurons", -1, -1);
}

namespace {

// The script object is held as a DestrBase pointer. With several bases the address may need
// adjusting, which only the second cast, from a typed pointer, can do.
NeuroDiagram* self(void* object) { return static_cast<NeuroDiagram*>(static_cast<DestrBase*>(object)); }

void p_new(ExtValue*, ExtValue* result) {
  auto* diagram = new NeuroDiagram(&globalColorDefs());
  diagram->opaque = false;  // a Window gives the background
  result->setObject(ExtObject::refCounted(diagram, &NeuroDiagram::getStaticParam()));
}

void p_showCreature(void* o, ExtValue* args, ExtValue* result) {
  // A null argument clears quietly; anything else but a Creature is reported.
  Creature* c = Creature::fromObject(args[0], !args[0].isNull());
  self(o)->showCreature(c);
  result->setNull();
}

void p_showModel(void* o, ExtValue* args, ExtValue* result) {
  self(o)->setModel(ModelObject::fromObject(args[0], !args[0].isNull()));
  result->setNull();
}

void p_hide(void* o, ExtValue*, ExtValue* result) {
  self(o)->setModel(nullptr);
  result->setNull();
}

constexpr int32_t kClassMember = PARAM_UNLISTED, kMember = PARAM_UNLISTED | PARAM_INSTANCEMEMBER;

constexpr ParamEntry neuroDiagramTable[] = {
    {"NeuroDiagram", 1, 4, "NeuroDiagram", "Can be used as the client object in the Window.", 0, nullptr, nullptr,
     nullptr},
    {"new", 0, kClassMember, "create new NeuroDiagram", "p oNeuroDiagram", 0, p_new, nullptr, nullptr},
    {"showCreature", 0, kMember, "show dynamic NN", "p(oCreature)", 0, p_showCreature, nullptr, nullptr},
    {"showModel", 0, kMember, "show static NN", "p(oModel)", 0, p_showModel, nullptr, nullptr},
    {"hide", 0, kMember, "hide NN", "p()", 0, p_hide, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(neuroDiagramTable));

}  // namespace

Param& NeuroDiagram::getStaticParam() {
  // Built at the first call and shared by all diagrams.
  static Param param(neuroDiagramTable);
  return param;
}
