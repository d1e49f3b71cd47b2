// desktop/windows/vr/laser_hitpoint.cpp - the marker's mesh, drawn on top.
#include "desktop/windows/vr/laser_hitpoint.h"

#include "desktop/render/gl/glc_target.h"

// Builds an octahedron around the origin, its six corners shared by eight triangles, and leaves
// the drawing itself to the base class.
LaserHitpoint::LaserHitpoint() {
  name = "laser hitpoint";
  CMesh* m = getMesh();
  const float r = RADIUS;
  m->positions = {{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
  m->indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 1, 0, 5, 2, 1, 5, 3, 2, 5, 0, 3, 5};
  m->primitive = GL_TRIANGLES;
  m->twoSided = true;
  m->dirty = true;
  setMaterialSpec("#ffffe040L0");
}

void LaserHitpoint::draw() {
  GLCTarget& gl = GLCTarget::instance();
  gl.disable(GL_DEPTH_TEST);
  CMeshNode3D::draw();
  // Switched on here whatever its state was before, so later drawing finds the test enabled.
  gl.enable(GL_DEPTH_TEST);
}
