// desktop/scene/bone_set.h - BoneSet, the bones and animations shared by one model's skinned meshes.
//
// Bones are nodes of the model's tree and are not owned. Every new pose
// raises poseCounter, which the skinned meshes compare against the pose they
// last skinned for. GUI thread only.
#pragma once

#include "desktop/scene/bone_anim_entry.h"
#include "desktop/scene/bone_wind.h"
#include "desktop/scene/inode3d.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>
#include <vector>

class BoneSet : public RefCount {
 public:
  BoneSet() = default;
  ~BoneSet() override;

  // Takes ownership of entry.
  void addAnimation(BoneAnimEntry* entry);
  void removeAnimation(int index);
  BoneAnimEntry* getAnimation(int index) const;
  BoneAnimEntry* findAnimation(const std::string& name) const;
  int animationCount() const { return int(animations.size()); }

  void play(BoneAnimEntry* entry, float speed);
  void stop() { current = nullptr; }
  // Advances the current animation by the frame time passed since the last update.
  void update();
  void updateIfPlaying() {
    if (current) update();
  }
  // Points at the cloned bones, which must be cloned first; registered in the clone table.
  BoneSet* clone() const;

  // The bone at index, or null outside the list.
  INode3D* boneAt(int index) const;

  BoneWind* wind = nullptr;  // null: the process-wide wind (szmatexBoneWind)
  int32_t poseCounter = 0;
  bool szmatex = false;
  int32_t lastWindTick = 0;
  BoneAnimEntry* current = nullptr;
  float time = 0;
  float speed = 0;
  float lastTime = 0;
  std::vector<INode3D*> bones;  // not owned
  std::vector<BoneAnimEntry*> animations;
  const BoneAnimEntry* lastAppliedEntry = nullptr;
  float lastAppliedFrame = 0;
};
