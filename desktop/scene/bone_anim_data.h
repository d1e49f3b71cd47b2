// desktop/scene/bone_anim_data.h - BoneAnimData, one bone animation: key frames of position and rotation per animated bone.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/quaternion.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>
#include <string>
#include <vector>

struct BoneKey {
  Vec3f position;
  Quaternion rotation;
};

class BoneAnimData : public RefCount {
 public:
  // The key of frame f and track t is keys[f × tracks.size() + t].
  bool hasCompleteKeys() const {
    return frameCount > 0 && keys.size() >= size_t(frameCount) * tracks.size();
  }
  const BoneKey& key(int frame, size_t track) const { return keys[size_t(frame) * tracks.size() + track]; }

  std::string name;
  int32_t frameCount = 0;
  std::vector<int32_t> tracks;  // bone indices, one per animated bone
  std::vector<BoneKey> keys;
};
