// desktop/scene/creature_display.h - CreatureDisplay, the scene node "world" holding one CreatureObj3D per creature living in the world.
//
// Bodies are built when a mechanical body joins the MechWorld and deleted
// when it leaves; a change of the visual style deletes them all and the next
// prepare builds them again. The display finds a leaving body's node in its
// own map (never through the mechanical records' display slot, which a
// second body of the same MechObject may have taken over), so no body is
// left on a freed MechObject. GUI thread only.
#pragma once

#include "desktop/scene/inode3d.h"
#include <unordered_map>

class CallbackNode;
class CreatureObj3D;
class MechObject;
class MechWorld;
class VisualStyle;

class CreatureDisplay : public INode3D {
 public:
  CreatureDisplay(MechWorld* world, VisualStyle* style);
  // Deletes the bodies and leaves the callback lists.
  ~CreatureDisplay() override;

  // Builds every body on the first call after construction or a style change; refreshes the bounds.
  bool prepare() override;

  void creatureAdded(MechObject* body);
  void creatureRemoved(MechObject* body);
  void invalidate();
  void buildAll();
  void updateBodyBounds();

  // The node showing the mechanical body, or null.
  CreatureObj3D* findBody(const MechObject* body) const;

  CallbackNode* addedNode = nullptr;
  CallbackNode* removedNode = nullptr;
  CallbackNode* styleNode = nullptr;
  bool built = false;
  MechWorld* world;
  VisualStyle* style;

 private:
  void deleteBodies();

  std::unordered_map<const MechObject*, CreatureObj3D*> bodies;
};
