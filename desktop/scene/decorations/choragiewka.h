// desktop/scene/decorations/choragiewka.h - Choragiewka, a pennant that streams from its node's position with the wind and flutters.
//
// The strip's vertices are in world coordinates, rewritten once per wind
// tick; the node draws them under the camera's view alone. A new pennant's
// strip is all zero until the first tick. GUI thread only.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <cstdint>

class Choragiewka : public CMeshNode3D, public UsingSzmatex {
 public:
  // length: along the wind; height: of the cloth, hanging down from the staff point.
  Choragiewka(float length, float height);
  ~Choragiewka() override = default;

  // False while the pennant would be shorter than about five pixels.
  bool prepare() override;
  void draw() override;
  // Centred on the node, as far as the pennant reaches.
  void computeBounds() override;

  const int32_t segments = 8;
  float length;
  float height;
  float lastTime = 0;
  Vec3f smoothedPosition;
  int32_t tick = -1;
  float hideDistance;

 private:
  void update();
};
