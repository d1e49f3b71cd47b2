// sim/camera/creatures_camera.cpp - CreaturesCamera, a tracking camera that follows the creatures of a selection.
#include "sim/camera/creatures_camera.h"

#include "foundation/containers/function_callback_node.h"
#include "sim/population/creature.h"
#include "sim/camera/creature_selection.h"
#include "sim/physics/mech_object.h"
#include "sim/world/world.h"
#include <cmath>

// Each tick this code works out a centre and a size and hands them to the tracking base class,
// which does all the easing. The selection's callback only raises needsUpdate; the next tick reads
// that flag to choose between setTarget, which starts a transition, and moveTarget, which does
// not.
CreaturesCamera::CreaturesCamera(CreatureSelection* selection, World* world) : world(world) { setSelection(selection); }

CreaturesCamera::~CreaturesCamera() { setSelection(nullptr); }

void CreaturesCamera::onSelectionChanged(void* camera, intptr_t) { static_cast<CreaturesCamera*>(camera)->invalidate(); }

void CreaturesCamera::setSelection(CreatureSelection* newSelection) {
  // The node leaves the old list before the new selection is stored. The destructor passes null to
  // get just this step, so no list keeps a callback to a destroyed camera.
  if (selection && selectionNode) selection->changedCallbacks.remove(selectionNode);
  selectionNode = nullptr;
  selection = newSelection;
  if (selection) selectionNode = selection->changedCallbacks.add(new FunctionCallbackNode(onSelectionChanged, this));
}

bool CreaturesCamera::computeTarget(Pt3D& centre, double& size) {
  if (selection && selection->count() > 0) {
    Pt3D low, high;
    bool first = true;
    for (int i = 0; i < selection->count(); i++) {
      Creature* creature = selection->get(i);
      MechObject* body = creature ? creature->getBody() : nullptr;
      if (!body) break;
      body->updateBoundingBox();
      if (first) {
        low = body->boxLow;
        high = body->boxHigh;
        first = false;
      } else {
        low.getMin(body->boxLow);
        high.getMax(body->boxHigh);
      }
    }
    if (!first) {
      centre = (low + high) * 0.5;
      // The size is the box diagonal: a box of 3 x 4 x 0 gives 5.
      size = (high - low).length();
      return true;
    }
  }
  if (cam_world && world) {
    Pt3D low, high;
    world->getBounds(low, high);
    centre = (low + high) * 0.5;
    size = world->getSize() * std::sqrt(2.0);
    return true;
  }
  // The outputs are filled even here, with the target already tracked, so startComputedTarget can
  // use them without checking the result.
  centre = getTrackedTarget();
  size = getTrackedSize();
  return false;
}

void CreaturesCamera::startComputedTarget() {
  Pt3D centre;
  double size = 0;
  computeTarget(centre, size);
  TrackingCamera::setTarget(centre.x, centre.y, centre.z, size);
}

void CreaturesCamera::restoreNow() {
  startComputedTarget();
  // Cleared so that the next tick does not start a transition away from the view restored here.
  needsUpdate = 0;
  TrackingCamera::restoreNow();
}

void CreaturesCamera::tick(double dt) {
  Pt3D centre;
  double size = 0;
  bool found = computeTarget(centre, size);
  if (needsUpdate) {
    TrackingCamera::setTarget(centre.x, centre.y, centre.z, size);
    needsUpdate = 0;
  } else if (found) {
    moveTarget(centre.x, centre.y, centre.z, size);
  }
  TrackingCamera::tick(dt);
}
