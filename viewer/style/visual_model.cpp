// viewer/style/visual_model.cpp - VisualModel, the geometry a visual style builds for one creature (or one model shown alone).
#include "viewer/style/visual_model.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "model/model.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_node.h"
#include "viewer/style/ssg_zylo_object.h"

namespace {

VisualModel* self(void* o) { return static_cast<VisualModel*>(o); }

// Claimed by the first visual model, and again while a claim found none free.
int viewSlotNumber = 0;
// 0 stands for "no slot", which is why users of the numbers test them before indexing.
int visualSlotNumber = 0;

// Each slot is tested separately, so one that was obtained is not claimed a second time while the
// other is retried.
void claimSlots() {
  if (!viewSlotNumber) viewSlotNumber = mechUserSlots().claim();
  if (!visualSlotNumber) visualSlotNumber = elementUserSlots().claim();
}

// The style's own results: scripts read them, and a write is refused
// rather than landing in the row's unused offset.
int refuse(void*, const ExtValue*) { return 0; }

void get_rootNode(void* o, ExtValue* r) { *r = self(o)->rootNode; }
void get_style(void* o, ExtValue* r) { r->setString(self(o)->getStyle().style); }
void get_args(void* o, ExtValue* r) { r->setString(self(o)->getStyle().args); }
void p_getArg(void* o, ExtValue* args, ExtValue* r) { r->setString(self(o)->getStyle().getArg(args[0].getString())); }
void get_color(void* o, ExtValue* r) { r->setInt(self(o)->colors.color); }
// A colour that setColor turns down is reported to the script as no change.
int set_color(void* o, const ExtValue* v) { return self(o)->colors.setColor(v->getInt()) ? PSET_CHANGED : 0; }
void get_brightness(void* o, ExtValue* r) { r->setDouble(self(o)->colors.brightness); }
int set_brightness(void* o, const ExtValue* v) {
  return self(o)->colors.setBrightness(v->getDouble()) ? PSET_CHANGED : 0;
}

constexpr int32_t FLAGS = PARAM_NOTSAVED | PARAM_UNLISTED;

// The 8 in the head row counts the rows up to the closing null row. The two shadow sizes have no
// accessor functions and are reached through their member offsets.
constexpr ParamEntry visualModelTable[] = {
    {"VisualModel", 1, 8, "VisualModel", "Visual representation of the Creature object.", 0, nullptr, nullptr,
     nullptr},
    {"rootNode", 0, FLAGS, "object's root node", "oSSGNode", 0, get_rootNode, refuse, nullptr},
    {"partshadow", 0, FLAGS, "part shadow size", "f", MEMBER_OFFSET(VisualModel, partshadow), nullptr, nullptr,
     nullptr},
    {"jointshadow", 0, FLAGS, "joint shadow size", "f", MEMBER_OFFSET(VisualModel, jointshadow), nullptr, nullptr,
     nullptr},
    {"style", 0, FLAGS, "style name", "s", 0, get_style, refuse, "visual style applied to this object"},
    {"args", 0, FLAGS, "style args", "s", 0, get_args, refuse, "style parameters: Vstyle=name(args)"},
    {"getArg", 0, FLAGS, "get argument value", "p s(s name)", 0, p_getArg, nullptr,
     "retrieve single style argument, as in:\nVstyle=name(a=1,b=3)\nVisualModel.getArg(\"a\") returns 1"},
    {"color", 0, FLAGS, "color", "dc 0 16777215 16777215", 0, get_color, set_color,
     "RGB format, 0xRRGGBB in hexadecimal"},
    {"brightness", 0, FLAGS, "brightness", "f 0 2 1", 0, get_brightness, set_brightness, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(visualModelTable));

// The lists are sized once, from the model's counts at construction, so an index past them is
// answered with 0 rather than read.
float shadowAt(const std::vector<float>& shadows, int i) {
  return i >= 0 && i < static_cast<int>(shadows.size()) ? shadows[i] : 0.0f;
}

}  // namespace

const ParamEntry* VisualModel::getParamTable() { return visualModelTable; }

int VisualModel::viewSlot() { return viewSlotNumber; }
int VisualModel::visualSlot() { return visualSlotNumber; }

VisualModel* VisualModel::of(const MechObject& body) {
  return viewSlotNumber ? static_cast<VisualModel*>(body.userData[viewSlotNumber]) : nullptr;
}

// The slot holds a plain void*, so whatever is stored there must have been converted from an
// ssgEntity*, not from a pointer to a derived class.
ssgEntity* VisualModel::nodeOf(const ModelElement& element) {
  return visualSlotNumber ? static_cast<ssgEntity*>(element.userdata[visualSlotNumber]) : nullptr;
}

VisualModel::VisualModel(GeomBuilder& builder, Model& model, const SString& styleOverride)
    : builder(builder),
      model(model),
      body(static_cast<MechObject*>(model.userdata[bodyModelSlot()])),
      styleOverride(styleOverride),
      partShadows(model.getPartCount()),
      jointShadows(model.getJointCount()) {
  // Must come before the slot number is used on the next line, since the first visual model is the
  // one that claims it.
  claimSlots();
  if (body && viewSlotNumber) body->userData[viewSlotNumber] = this;
  // The root's counter starts one behind the body's, for example 4 when the body is at 5, so the
  // two differ from the outset.
  root = new ssgZyloObject(this, body, bodyCounter() - 1);
  root->ref();
  rootNode = SSGNode::makeValue(root);
}

VisualModel::~VisualModel() {
  // The style's views were last pointed at this model's elements and creature.
  if (builder.element.visualModel.getSelected() == this) builder.element.forgetAll();
  // Cleared only if it still points here: another visual model made later for the same body would
  // have put itself in the slot.
  if (body && viewSlotNumber && body->userData[viewSlotNumber] == this) body->userData[viewSlotNumber] = nullptr;
  // The node references held by the records and by rootNode go before the builder's last hold on
  // the root is released below.
  elementNodes.clear();
  rootNode = ExtValue();
  // Scripts may still hold the root; it must not reach this object any more.
  root->detach();
  // Gives back the reference from the constructor; the root is deleted only if nobody else holds
  // one.
  ssgDeRefDelete(root);
}

Creature* VisualModel::getCreature() const { return body ? body->creature : nullptr; }

float VisualModel::getPartShadow(int i) const { return shadowAt(partShadows, i); }
float VisualModel::getJointShadow(int i) const { return shadowAt(jointShadows, i); }

// A model without a body reports a constant 0, so it shows no change from one draw to the next.
int32_t VisualModel::bodyCounter() const { return body ? body->changeCounter : 0; }

void VisualModel::update() {
  // An unbuilt model goes straight to the build; checkRebuild is asked only about existing
  // geometry, which it removes before answering true.
  if (!built || checkRebuild()) builder.buildVisualModel(*this);
  // Read once, before any script runs: if an update function moves the counter, the stored value
  // is already out of date and the next call updates again.
  const int32_t counter = bodyCounter();
  if (counter == lastUpdate) return;
  // Scripts see the visual model through this selection, so it must be in place before the first
  // launch; the destructor checks the same selection.
  builder.element.visualModel.select(this);
  // The model's function runs before those of the elements, which can therefore rely on what it
  // prepared.
  if (modelUpdate) builder.launches.runLaunch(modelUpdate);
  for (const ElementNode& e : elementNodes) {
    if (!e.update) continue;
    // Current element and node are set for each record just before its launch, so an update
    // function sees its own element and not the previous one.
    builder.element.setCurrent(e.element, e.kind, e.index);
    builder.updatingNode = e.node;
    builder.launches.runLaunch(e.update);
  }
  lastUpdate = counter;
  builder.resetVertexBuilder();
}

// The root itself stays and only its children go, so whoever holds the root keeps a valid node
// across a restyle.
bool VisualModel::checkRebuild() {
  if (generationAtBuild == builder.getGeneration()) return false;
  while (root->getNumKids() > 0) root->removeKid(0);
  elementNodes.clear();
  // The cached bounding sphere still covered the removed children and has to be recomputed.
  root->dirtyBSphere();
  // generationAtBuild is left alone here, so the clear flag and the differing generation both keep
  // asking for a build until one is done.
  built = false;
  return true;
}
