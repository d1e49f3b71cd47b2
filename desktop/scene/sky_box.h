// desktop/scene/sky_box.h - SkyBox, textured faces drawn around the camera at one fixed depth, so the scene always covers them.
//
// The box follows the camera's turning but not its moves: draw drops the
// translation of the modelview matrix. With depth > 0 every face lands at
// that depth through the depth-range stack; otherwise the faces are drawn
// without depth test and depth writes (so they must be drawn first).
#pragma once

#include "desktop/scene/inode3d.h"
#include <string>

class SkyBox : public INode3D {
 public:
  // Which faces build makes.
  enum Kind { OPEN_BOTTOM = 0, CLOSED = 1, MIRRORED = 2 };

  struct Faces {
    std::string front, back, right, left, top, bottom;
  };

  ~SkyBox() override = default;

  // Names the node "skybox" and replaces its children by the faces: a cube
  // of half size size whose top is at height·size, turned by turn about y
  // and moved by extra (may be null). CLOSED: six faces; OPEN_BOTTOM: five,
  // sides a little taller; MIRRORED: ten, the lower five a mirror image
  // tinted by mirrorColour (0xRRGGBB, 0 = none).
  void build(const Faces& faces, float size, float turn, float height, int kind, int mirrorColour,
             const Matrix4* extra);
  void draw() override;

  float depth = 0;
};
