// desktop/scene/boned_mesh.h - BonedMesh, a mesh skinned on the CPU: its vertices follow the bones of a bone set, or sway with the wind.
//
// Skinning runs only when the bone set's poseCounter moved since the pose
// the mesh was last skinned for. The skin definition keeps bind-space
// positions and normals, so one update is a matrix product per entry.
// GUI thread only: the bone matrices live in process-wide scratch lists.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/bone_set.h"
#include "desktop/scene/bone_skin_def.h"
#include "desktop/scene/c_mesh.h"

class BonedMesh : public CMesh {
 public:
  void setBoneSet(BoneSet* set) { boneSet = CountedRef<BoneSet>::share(set); }
  BoneSet* getBoneSet() const { return boneSet.get(); }
  void setSkinDef(BoneSkinDef* def) { skinDef = CountedRef<BoneSkinDef>::share(def); }
  BoneSkinDef* getSkinDef() const { return skinDef.get(); }

  // Bind-space data of the skin from the current positions and bone pose.
  void prepareSkin();
  // New positions and normals when the pose changed; reference is the node drawing the mesh.
  void updateSkin(const INode3D* reference);
  // Shares the skin and the bone set's clone (or clones the set).
  BonedMesh* clone() const;

  int32_t lastPose = -1;

 private:
  void swayWithWind(BoneWind& wind, float strength);
  void followBones(const std::vector<Matrix4>& matrices);

  CountedRef<BoneSet> boneSet;
  CountedRef<BoneSkinDef> skinDef;
};
