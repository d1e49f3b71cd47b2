// desktop/scene/creature_display.cpp - CreatureDisplay, the creature bodies kept in step with the physics world.
#include "desktop/scene/creature_display.h"

#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/visual_style.h"
#include "foundation/containers/function_callback_node.h"
#include "model/geno.h"
#include "model/model.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"

namespace {

// Keeps one child node per creature body of the physics world, led by the world's added and
// removed callbacks and the style's changed callback; these small functions turn the callback
// arguments back into method calls. The built flag governs it all: while it is false, arrivals and
// departures are ignored, and the next prepare builds everything from the world's own list. The
// bodies map and the child list have to change together.
void onAdded(void* display, intptr_t body) {
  static_cast<CreatureDisplay*>(display)->creatureAdded(reinterpret_cast<MechObject*>(body));
}
void onRemoved(void* display, intptr_t body) {
  static_cast<CreatureDisplay*>(display)->creatureRemoved(reinterpret_cast<MechObject*>(body));
}
void onStyleChanged(void* display, intptr_t) { static_cast<CreatureDisplay*>(display)->invalidate(); }

}  // namespace

CreatureDisplay::CreatureDisplay(MechWorld* world, VisualStyle* style) : world(world), style(style) {
  name = "world";
  flags |= CreatureObj3D::CREATURE_LAYER;
  noCull = true;
  if (world) {
    addedNode = world->addedCallbacks.add(new FunctionCallbackNode(onAdded, this));
    removedNode = world->removedCallbacks.add(new FunctionCallbackNode(onRemoved, this));
  }
  if (style) styleNode = style->changed.add(new FunctionCallbackNode(onStyleChanged, this));
}

CreatureDisplay::~CreatureDisplay() {
  // Cleared first because the callbacks are still registered while the bodies go; with built
  // false, creatureAdded and creatureRemoved return at once.
  built = false;
  deleteBodies();
  if (world) {
    world->addedCallbacks.remove(addedNode);
    world->removedCallbacks.remove(removedNode);
  }
  if (style) style->changed.remove(styleNode);
}

bool CreatureDisplay::prepare() {
  if (!built) buildAll();
  updateBodyBounds();
  return true;
}

void CreatureDisplay::buildAll() {
  // Set before the loop, since creatureAdded ignores every body while built is false.
  built = true;
  if (!world) return;
  PtrListTempl<MechObject*> list;
  world->getObjects(list);
  for (int i = 0; i < list.size(); i++) creatureAdded(list[i]);
}

void CreatureDisplay::creatureAdded(MechObject* body) {
  // The map lookup keeps a body that is announced twice from getting a second node.
  if (!built || !body || bodies.count(body)) return;
  auto* model = static_cast<Model*>(body->userData[bodyMechSlot()]);
  if (!model) return;
  auto* node = new CreatureObj3D(style);
  node->name = std::string("creature ") + model->getSourceGeno().getName().c_str();
  node->body = body;
  // buildBody reads node->body, so that is set beforehand. A node that fails is not yet a child or
  // in the map and can simply be deleted.
  if (!node->buildBody()) {
    delete node;
    return;
  }
  addChild(node);
  bodies[body] = node;
}

void CreatureDisplay::creatureRemoved(MechObject* body) {
  if (!built) return;
  auto it = bodies.find(body);
  if (it == bodies.end()) return;
  CreatureObj3D* node = it->second;
  // The node pointer was copied out above because erasing ends the iterator's validity.
  bodies.erase(it);
  removeChild(node);
  delete node;
}

void CreatureDisplay::invalidate() {
  built = false;
  deleteBodies();
}

void CreatureDisplay::deleteBodies() {
  // The map does not own the nodes; it is emptied first so that it never holds pointers to deleted
  // ones.
  bodies.clear();
  removeChildren(true);
}

void CreatureDisplay::updateBodyBounds() {
  for (int i = 0; i < childCount(); i++)
    if (auto* body = dynamic_cast<CreatureObj3D*>(getChild(i))) body->updateBounds();
}

CreatureObj3D* CreatureDisplay::findBody(const MechObject* body) const {
  auto it = bodies.find(body);
  return it == bodies.end() ? nullptr : it->second;
}
