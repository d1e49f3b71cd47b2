// desktop/scene/textured_quad.h - addTexturedQuad, one unlit, edge-clamped textured square placed by baking its transform into the vertices.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/matrix4.h"
#include <string>

class INode3D;
class CMeshNode3D;

struct TexturedQuad {
  Vec3f position;
  Vec3f rotation;  // angles for Matrix4::setRotationXYZ
  std::string image;
  bool mirror = false;  // texture turned left to right
  int colour = 0;       // 0xRRGGBB tint; 0 keeps the material's white
  float halfWidth = 1, halfHeight = 1;
  float turn = 0;      // about y, after the rotation
  float vExtent = 1;   // the top edge's v
  int priority = 0;    // of the texture loading queue
};

// The four-vertex strip of quad, moved by translation × rotation, then the
// turn, then extra (may be null); appended to parent. The node's own matrix
// stays the identity and it is never culled.
CMeshNode3D* addTexturedQuad(INode3D* parent, const TexturedQuad& quad, const Matrix4* extra);
