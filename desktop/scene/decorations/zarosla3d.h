// desktop/scene/decorations/zarosla3d.h - Zarosla3D, a patch of grass blades whose tops bend with the wind.
//
// Four vertices per blade (two at the foot, then two at the top) and six
// 16-bit indices, so a patch holds at most 16384 blades. Whoever builds a
// patch sets its wind source, tick and blade size. GUI thread only.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <cstdint>

class Zarosla3D : public CMeshNode3D, public UsingSzmatex {
 public:
  static constexpr int MAX_BLADES = 16384;

  Zarosla3D(float bladeWidth, float bladeHeight, CMaterial* material = nullptr);
  ~Zarosla3D() override = default;

  // False while there is no blade.
  bool prepare() override;
  // One blade at a random angle, of 0.75 to 1.25 times the blade height; refused (with an error) past MAX_BLADES.
  void addBlade(const Vec3f& point);

  int32_t tick = -1;
  float bladeWidth;
  float bladeHeight;
};
