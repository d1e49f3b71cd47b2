// desktop/scene/visible_bone.cpp - drawing and cloning the axes of a visible bone.
#include "desktop/scene/visible_bone.h"

#include "desktop/render/gl/glc_target.h"

INode3D* VisibleBone::clone() {
  auto* copy = new VisibleBone;
  cloneInto(copy);
  return copy;
}

void VisibleBone::draw() {
  static const float vertices[18] = {0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 50};
  // Dark at the origin, bright at the tip; opaque.
  static const unsigned char colours[24] = {
      119, 0, 0, 255, 255, 0, 0, 255,  // x
      0, 119, 0, 255, 0, 255, 0, 255,  // y
      0, 0, 119, 255, 0, 0, 255, 255,  // z
  };
  GLCTarget& gl = GLCTarget::instance();
  gl.disable(GL_DEPTH_TEST);
  gl.disable(GL_LIGHTING);
  gl.disableClientState(GL_NORMAL_ARRAY);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.enableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.disable(GL_TEXTURE_2D);
  gl.colorPointer(4, GL_UNSIGNED_BYTE, 0, colours);
  gl.vertexPointer(3, GL_FLOAT, 0, vertices);
  gl.drawArrays(GL_LINES, 0, 6);
  gl.enable(GL_DEPTH_TEST);
  gl.enable(GL_LIGHTING);
  INode3D::draw();
}
