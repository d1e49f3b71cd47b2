// desktop/scene/sky_box.cpp - SkyBox: the faces' placement and the camera-centred, fixed-depth draw.
#include "desktop/scene/sky_box.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/render/gl/matrix4_gl.h"
#include "desktop/scene/depth_range.h"
#include "desktop/scene/textured_quad.h"
#include <cmath>

namespace {

// Builds a box of textured quads as child nodes and draws them with the camera's translation
// removed, so they never come nearer. The kind passed to build decides how far the sides reach and
// which lower faces exist. The depth field, read at draw time, selects between a fixed depth range
// and drawing with depth test and writes off.
constexpr float PI = 3.14159265358979f;
// Texture loading priorities: the top shows most, the bottom and the mirror least.
constexpr int TOP_PRIORITY = 5, SIDE_PRIORITY = 9, LOW_PRIORITY = 0;

}  // namespace

void SkyBox::build(const Faces& faces, float size, float turn, float height, int kind, int mirrorColour,
                   const Matrix4* extra) {
  name = "skybox";
  removeChildren(true);
  const float s = size, d = height * size;
  float centre = 0, half = d, sideV = 1;
  // A closed box has sides from -d to d; the other kinds start at the horizon, from 0 to d.
  if (kind != CLOSED) centre = half = d / 2;
  if (kind == OPEN_BOTTOM) {
    // Taller sides hide the gap at the open bottom's edge.
    centre -= 0.005f * half;
    // Scaled after centre was shifted by the old half. With d = 100, centre is 49.75 and half
    // 50.5, so the sides run from -0.75 to 100.25.
    half *= 1.01f;
    // The texture extent grows with the height, so the image is not stretched.
    sideV = 1.01f;
  }

  auto add = [&](const std::string& image, Vec3f position, Vec3f rotation, float halfHeight, float vExtent,
                 int priority, bool mirror, int colour) {
    TexturedQuad q;
    q.position = position;
    q.rotation = rotation;
    q.image = image;
    q.mirror = mirror;
    q.colour = colour;
    q.halfWidth = s;
    q.halfHeight = halfHeight;
    q.turn = turn;
    q.vExtent = vExtent;
    q.priority = priority;
    addTexturedQuad(this, q, extra);
  };

  add(faces.top, {0, d, 0}, {PI / 2, 0, 0}, s, 1, TOP_PRIORITY, false, 0);
  if (kind == CLOSED) add(faces.bottom, {0, -height * s, 0}, {-PI / 2, 0, 0}, s, 1, LOW_PRIORITY, false, 0);
  add(faces.back, {0, centre, -s}, {0, 0, PI}, half, sideV, SIDE_PRIORITY, false, 0);
  add(faces.front, {0, centre, s}, {0, PI, PI}, half, sideV, SIDE_PRIORITY, false, 0);
  add(faces.right, {s, centre, 0}, {PI, PI / 2, 0}, half, sideV, SIDE_PRIORITY, false, 0);
  add(faces.left, {-s, centre, 0}, {PI, -PI / 2, 0}, half, sideV, SIDE_PRIORITY, false, 0);
  // The lower half reuses the upper images, so faces.bottom is not used here. Its sides are
  // centred at -centre and run from -d to 0, meeting the upper ones at the horizon.
  if (kind == MIRRORED) {
    add(faces.top, {0, -height * s, 0}, {-PI / 2, PI, 0}, s, 1, LOW_PRIORITY, true, mirrorColour);
    add(faces.back, {0, -centre, -s}, {0, 0, 0}, half, 1, LOW_PRIORITY, true, mirrorColour);
    add(faces.front, {0, -centre, s}, {0, PI, 0}, half, 1, LOW_PRIORITY, true, mirrorColour);
    add(faces.right, {s, -centre, 0}, {0, -PI / 2, 0}, half, 1, LOW_PRIORITY, true, mirrorColour);
    add(faces.left, {-s, -centre, 0}, {0, PI / 2, 0}, half, 1, LOW_PRIORITY, true, mirrorColour);
  }
}

void SkyBox::draw() {
  GLCTarget& gl = GLCTarget::instance();
  if (depth > 0) {
    pushDepthRange(depth, depth);
  } else {
    gl.disable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
  }
  // Taken from GL rather than from the node, so the rotation is whatever the caller has loaded at
  // this moment.
  Matrix4 view;
  loadFromGL(view, GL_MODELVIEW_MATRIX);
  view.setTranslation({0, 0, 0});
  gl.matrixMode(GL_MODELVIEW);
  gl.pushMatrix();
  gl.loadMatrixf(view.m);
  // The faces reach behind the camera: the GL target's draws hold the trap off while the driver clips them.
  INode3D::draw();
  gl.popMatrix();
  // Repeats the test made at the start, so depth must not change while the children draw, or the
  // push and pop would no longer pair up.
  if (depth > 0) {
    popDepthRange(1);
  } else {
    gl.enable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
}
