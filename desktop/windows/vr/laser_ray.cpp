// desktop/windows/vr/laser_ray.cpp - the beam's two strips.
#include "desktop/windows/vr/laser_ray.h"

LaserRay::LaserRay() {
  name = "laser ray";
  CMesh* m = getMesh();
  const float w = HALF_WIDTH;
  m->positions = {{-w, 0, 0}, {w, 0, 0}, {-w, 0, -1}, {w, 0, -1},   // flat
                  {0, -w, 0}, {0, w, 0}, {0, -w, -1}, {0, w, -1}};  // upright
  m->indices = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
  m->primitive = GL_TRIANGLES;
  m->twoSided = true;
  m->dirty = true;
  setMaterialSpec("#e0ff3020L0");
  // Stretched along z every frame: its sphere is no help for culling.
  noCull = true;
}
