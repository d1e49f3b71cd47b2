// desktop/scene/bone_skin_def.h - BoneSkinDef, one mesh's skin: per position, consecutive weighted bone entries in bind space.
#pragma once

#include "desktop/base/float_vectors.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>
#include <vector>

struct BoneSkinEntry {
  int32_t bone = 0;
  // Only the last entry of a position carries its number; the others carry −1.
  int32_t vertex = -1;
  float weight = 0;
  Vec3f position;
  Vec3f normal;
};

class BoneSkinDef : public RefCount {
 public:
  BoneSkinDef* copy() const {
    auto* def = new BoneSkinDef;
    def->entries = entries;
    return def;
  }

  std::vector<BoneSkinEntry> entries;
};
