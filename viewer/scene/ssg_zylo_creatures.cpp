// viewer/scene/ssg_zylo_creatures.cpp - SSGZyloCreatures, the node holding one visual model per creature body of the physics world.
#include "viewer/scene/ssg_zylo_creatures.h"

#include "foundation/containers/function_callback_node.h"
#include "model/model.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "viewer/style/ssg_zylo_object.h"
#include "viewer/style/visual_model.h"

namespace {

// The callback's integer argument carries the body's address.
void added(void* node, intptr_t body) {
  static_cast<SSGZyloCreatures*>(node)->bodyAdded(*reinterpret_cast<MechObject*>(body));
}
void removed(void* node, intptr_t body) {
  static_cast<SSGZyloCreatures*>(node)->bodyRemoved(*reinterpret_cast<MechObject*>(body));
}

}  // namespace

SSGZyloCreatures::SSGZyloCreatures(MechWorld& mechWorld, GeomBuilder& builder)
    : mechWorld(mechWorld), builder(builder) {
  setName("zylocreatures");
  ref();  // kept by its owner
  addedListener = mechWorld.addedCallbacks.add(new FunctionCallbackNode(added, this));
  removedListener = mechWorld.removedCallbacks.add(new FunctionCallbackNode(removed, this));
  // Bodies that were in the world before the listeners get their visual models here; bodyAdded
  // passes over one that already has its own.
  for (int i = 0; i < mechWorld.getObjectCount(); i++) bodyAdded(*mechWorld.getObject(i));
}

SSGZyloCreatures::~SSGZyloCreatures() {
  // The visual models are found through the bodies, which outlive this node, so they are destroyed
  // here while their roots can still be taken out. The listeners go too, or the world would call a
  // dead node.
  for (int i = 0; i < mechWorld.getObjectCount(); i++) bodyRemoved(*mechWorld.getObject(i));
  mechWorld.addedCallbacks.remove(addedListener);
  mechWorld.removedCallbacks.remove(removedListener);
  removeAllKids();
  deRef();
}

void SSGZyloCreatures::bodyAdded(MechObject& body) {
  Model* model = static_cast<Model*>(body.userData[bodyMechSlot()]);
  // Skips bodies that carry no Model, and a second call for the same body.
  if (!model || VisualModel::of(body)) return;
  VisualModel* visual = new VisualModel(builder, *model);
  if (VisualModel::of(body) != visual) {
    // No free slot: the model could never be found again to be destroyed.
    delete visual;
    return;
  }
  addKid(visual->getRoot());
}

void SSGZyloCreatures::bodyRemoved(MechObject& body) {
  VisualModel* visual = VisualModel::of(body);
  if (!visual) return;
  // Taken out before the delete, after which the root could no longer be reached through the
  // visual model.
  removeKid(visual->getRoot());
  delete visual;
}

void SSGZyloCreatures::cull(sgFrustum* f, sgMat4 m, int test_needed) {
  // Must precede the base class's cull, which tests bounding spheres: a moved body with an old
  // sphere could be dropped from view at its new place. Bodies with equal counters keep their
  // cached sphere.
  for (int i = 0; i < mechWorld.getObjectCount(); i++) {
    MechObject* body = mechWorld.getObject(i);
    if (VisualModel* visual = VisualModel::of(*body))
      if (body->changeCounter != visual->getRoot()->createdCounter) visual->getRoot()->dirtyBSphere();
  }
  ssgBranch::cull(f, m, test_needed);
}
