// viewer/style/style_element.cpp - StyleElement, the Part, Joint or Neuro that a style function builds or updates, and the bindings it prepares.
#include "viewer/style/style_element.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "model/f0_tables.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/population/creature.h"
#include "viewer/style/style_mech_views.h"
#include "viewer/style/visual_model.h"

namespace {

// The script object is bound to this, so the untyped pointer handed to the table's functions is a
// StyleElement.
StyleElement* self(void* o) { return static_cast<StyleElement*>(o); }

// The method is a template argument, so each row gets a plain function pointer of its own and the
// table can stay constexpr. The script call returns null.
template <void (StyleElement::*USE)()>
void p_use(void* o, ExtValue*, ExtValue* r) {
  (self(o)->*USE)();
  r->setNull();
}
// WHICH is fixed per row, 1 for the first part and 2 for the second, so the script passes no
// argument.
template <int WHICH, void (StyleElement::*USE)(int)>
void p_usePartOf(void* o, ExtValue*, ExtValue* r) {
  (self(o)->*USE)(WHICH);
  r->setNull();
}

void get_node(void* o, ExtValue* r) { *r = self(o)->node; }
// node is a reference to the builder's storage, so a value set by a script lands there directly
// and not in a copy. A change is reported even when the same value is set again.
int set_node(void* o, const ExtValue* v) {
  self(o)->node = *v;
  return PSET_CHANGED;
}
void get_shadow(void* o, ExtValue* r) { r->setDouble(self(o)->shadow); }
int set_shadow(void* o, const ExtValue* v) {
  self(o)->shadow = v->getDouble();
  return PSET_CHANGED;
}

// A procedure whose template arguments contain a comma must stand in parentheses in these rows, or
// the preprocessor would split it into two macro arguments.
#define USE_ROW(id, name, proc) {id, 0, 0, name, "p", 0, proc, nullptr, nullptr}

// node and shadow are reference members, which a member offset cannot address, so they go through
// get and set functions. refno is a plain int and is read by its offset.
constexpr ParamEntry elementTable[] = {
    {"Element", 1, 16, "Element",
     "Information about current visual element: Part, Joint or Neuro. To be used in _build() or _update() "
     "functions.\n\nThis is a link between a creature's element (part/joint/neuron) and the geometry object "
     "(Element.node).\nCalling Element.useXXX() functions connects the static object references (Creature, Model, "
     "Part, Joint, Neuro, MechPart, MechJoint) to the proper creature elements. All these objects are invalid before "
     "doing that! E.g. you have to call \"Element.useCreature()\" before referring to \"Creature.energy\" in your "
     "_build() and _update() functions.",
     0, nullptr, nullptr, nullptr},
    {"node", 0, 0, "geometry node associated with the visual element", "oSSGNode", 0, get_node, set_node, nullptr},
    {"shadow", 0, 0, "shadow size for the visual element", "f", 0, get_shadow, set_shadow, nullptr},
    USE_ROW("useMechPart", "prepare MechPart object", p_use<&StyleElement::useMechPart>),
    USE_ROW("useMechJoint", "prepare MechJoint object", p_use<&StyleElement::useMechJoint>),
    USE_ROW("useMechJointPart1", "prepare first MechPart from current Joint",
            (p_usePartOf<1, &StyleElement::useMechJointPart>)),
    USE_ROW("useMechJointPart2", "prepare second MechPart from current Joint",
            (p_usePartOf<2, &StyleElement::useMechJointPart>)),
    USE_ROW("usePart", "prepare Part object", p_use<&StyleElement::usePart>),
    USE_ROW("useJoint", "prepare Joint object", p_use<&StyleElement::useJoint>),
    USE_ROW("useJointPart1", "prepare first Part from current Joint", (p_usePartOf<1, &StyleElement::useJointPart>)),
    USE_ROW("useJointPart2", "prepare second Part from current Joint", (p_usePartOf<2, &StyleElement::useJointPart>)),
    USE_ROW("useNeuro", "prepare Neuro object", p_use<&StyleElement::useNeuro>),
    USE_ROW("useNeuroPart", "prepare Part from current Neuro", p_use<&StyleElement::useNeuroPart>),
    USE_ROW("useNeuroJoint", "prepare Joint from current Neuro", p_use<&StyleElement::useNeuroJoint>),
    USE_ROW("useModel", "prepare Model object", p_use<&StyleElement::useModel>),
    USE_ROW("useCreature", "prepare Creature object", p_use<&StyleElement::useCreature>),
    {"refno", 0, PARAM_READONLY, "refno of part, joint or neuro currently being built", "d",
     MEMBER_OFFSET(StyleElement, refno), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 16 in the header row stands for node, shadow, the 13 use rows and refno. A new row has to be
// counted there too.
static_assert(paramFieldCountMatches(elementTable));

// Keeps the name the style sees.
void bind(Param& binding, void* target) { binding.setup(binding.getParamTable(), target, binding.getName()); }

// The slot holds an untyped pointer, so the caller must pass a part for the MechPart view and a
// joint for the MechJoint view. The kind check in currentPart and currentJoint ensures this.
void* mechOf(ModelElement* e) { return e ? e->userdata[bodyModelSlot()] : nullptr; }

}  // namespace

const ParamEntry* StyleElement::getParamTable() { return elementTable; }

// All views start with a table and a name but no target. node and shadow are kept as references,
// so the caller's storage must outlive this object.
StyleElement::StyleElement(ExtValue& node, double& shadow)
    : part(f0PartTable, nullptr, "Part"),
      joint(f0JointTable, nullptr, "Joint"),
      neuro(f0NeuroTable, nullptr, "Neuro"),
      mechPart(styleMechPartTable()),
      mechJoint(styleMechJointTable()),
      model(f0ModelTable, nullptr, "Model"),
      creature(Creature::getStaticParam().getParamTable(), nullptr, "Creature"),
      visualModel(VisualModel::getParamTable(), nullptr, "VisualModel"),
      node(node),
      shadow(shadow),
      param(elementTable, this) {}

void StyleElement::setCurrent(ModelElement* e, Kind k, int index) {
  current = e;
  // A null element forces NONE, so any other kind means that current is not null. The cast helpers
  // below depend on this.
  kind = e ? k : NONE;
  refno = index;
}
void StyleElement::setCurrent(Part* p, int index) { setCurrent(p, PART, index); }
void StyleElement::setCurrent(Joint* j, int index) { setCurrent(j, JOINT, index); }
void StyleElement::setCurrent(Neuro* n, int index) { setCurrent(n, NEURO, index); }
void StyleElement::clearCurrent() { setCurrent(static_cast<ModelElement*>(nullptr), NONE, 0); }
void StyleElement::forgetAll() {
  // Clearing the current element alone would leave the views on their last targets, because
  // setCurrent does not touch them. The visualModel view is emptied as well, so a later
  // useCreature finds no creature.
  clearCurrent();
  for (Param* binding : {&part, &joint, &neuro, &mechPart, &mechJoint, &model, &creature, &visualModel})
    bind(*binding, nullptr);
}

// The downcast from ModelElement is valid only because kind was stored together with the pointer;
// any other kind gives null instead of a wrongly typed part.
Part* StyleElement::currentPart() const { return kind == PART ? static_cast<Part*>(current) : nullptr; }
Joint* StyleElement::currentJoint() const { return kind == JOINT ? static_cast<Joint*>(current) : nullptr; }
Neuro* StyleElement::currentNeuro() const { return kind == NEURO ? static_cast<Neuro*>(current) : nullptr; }

// With a joint as the current element, currentPart gives null, mechOf passes null on, and the
// MechPart view ends up without a target.
void StyleElement::useMechPart() { bind(mechPart, mechOf(currentPart())); }
void StyleElement::useMechJoint() { bind(mechJoint, mechOf(currentJoint())); }
void StyleElement::useMechJointPart(int which) {
  Joint* j = currentJoint();
  // Any value of which other than 1 selects the second part. This fills the same view as
  // useMechPart, so the later of the two calls decides what MechPart shows.
  bind(mechPart, mechOf(j ? (which == 1 ? j->part1 : j->part2) : nullptr));
}
void StyleElement::usePart() { bind(part, currentPart()); }
void StyleElement::useJoint() { bind(joint, currentJoint()); }
void StyleElement::useJointPart(int which) {
  Joint* j = currentJoint();
  // With a neuron current there is no joint, so the Part view is emptied and does not keep an
  // earlier part.
  bind(part, j ? (which == 1 ? j->part1 : j->part2) : nullptr);
}
void StyleElement::useNeuro() { bind(neuro, currentNeuro()); }
void StyleElement::useNeuroPart() {
  Neuro* n = currentNeuro();
  // A neuron that has no part of its own also empties the view, and useNeuroJoint does the same
  // for a missing joint.
  bind(part, n ? n->part : nullptr);
}
void StyleElement::useNeuroJoint() {
  Neuro* n = currentNeuro();
  bind(joint, n ? n->joint : nullptr);
}
// owner belongs to ModelElement itself, so this works for a part, a joint or a neuron alike and
// needs no kind check.
void StyleElement::useModel() { bind(model, current ? current->owner : nullptr); }
void StyleElement::useCreature() {
  // The creature comes from the target of the visualModel view and not from the current element,
  // so that view must be set before a style calls this.
  auto* shown = static_cast<VisualModel*>(visualModel.getSelected());
  bind(creature, shown ? shown->getCreature() : nullptr);
}
