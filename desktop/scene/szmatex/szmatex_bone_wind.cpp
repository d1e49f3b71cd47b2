// desktop/scene/szmatex/szmatex_bone_wind.cpp - Szmatex seen through the BoneWind interface.
#include "desktop/scene/szmatex/szmatex_bone_wind.h"

#include "desktop/scene/szmatex/szmatex.h"

namespace {

// A stateless adapter that looks up the process-wide wind on each call, so a wind source set on a
// single node has no effect here.
class SzmatexBoneWind : public BoneWind {
 public:
  int32_t tick() const override { return Szmatex::instance().tick; }
  float strength() const override { return Szmatex::instance().strength; }
  // Advances the field at most once per frame, so several skeletons can call this without speeding
  // up the scroll.
  void updateLargeField() override { Szmatex::instance().large.update(); }
  double sampleLargeField(float x, float z) override { return Szmatex::instance().large.sample(x, z); }
  Vec2f largeFieldVelocity() const override {
    const WindField& large = Szmatex::instance().large;
    return {large.smoothedVelocityX, large.smoothedVelocityY};
  }
};

}  // namespace

BoneWind& szmatexBoneWind() {
  static SzmatexBoneWind wind;
  return wind;
}
