// sim/camera/creatures_camera.h - CreaturesCamera, a tracking camera that follows the creatures of a selection.
//
// The target is the box around the selected creatures' bodies; with nothing
// selected it is the whole world (cam_world set) or stays where it was. A
// change of the selection makes the next tick start a transition to the new
// target; otherwise each tick follows the target as it moves.
#pragma once

#include "sim/camera/tracking_camera.h"

class CallbackNode;
class CreatureSelection;
class World;

class CreaturesCamera : public TrackingCamera {
 public:
  // Either may be null.
  CreaturesCamera(CreatureSelection* selection, World* world);
  ~CreaturesCamera() override;

  void setSelection(CreatureSelection* newSelection);
  void setWorld(World* newWorld) { world = newWorld; }
  void invalidate() { needsUpdate = 1; }
  // False (centre and size untouched) when nothing gives a target.
  bool computeTarget(Pt3D& centre, double& size);

  void restoreNow() override;
  void tick(double dt) override;

 private:
  static void onSelectionChanged(void* camera, intptr_t argument);
  // The current target (or the one computed), as a new target.
  void startComputedTarget();

  CreatureSelection* selection = nullptr;
  CallbackNode* selectionNode = nullptr;  // owned by the selection's list
  World* world = nullptr;
  int32_t needsUpdate = 1;
};
