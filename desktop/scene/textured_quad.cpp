// desktop/scene/textured_quad.cpp - addTexturedQuad: the strip, its material and its baked placement.
#include "desktop/scene/textured_quad.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh_node3d.h"

// Builds the square in its own plane, bakes the placement, the turn and the optional extra matrix
// into its vertices one after another, and hangs mesh and unlit material on a new node under the
// parent. Because the vertices already carry the position, the steps must keep this order: turning
// before the placement would spin the square about its own centre instead of the origin.
CMeshNode3D* addTexturedQuad(INode3D* parent, const TexturedQuad& quad, const Matrix4* extra) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  const float w = quad.halfWidth, h = quad.halfHeight, v = quad.vExtent;
  mesh->positions = {{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}};
  if (quad.mirror)
    mesh->texCoords = {1, 0, 0, 0, 1, v, 0, v};
  else
    mesh->texCoords = {0, 0, 1, 0, 0, v, 1, v};
  mesh->primitive = GL_TRIANGLE_STRIP;

  Matrix4 placement;
  placement.setTranslation(quad.position);
  placement.setRotationXYZ(quad.rotation);
  mesh->transform(placement);
  Matrix4 turn;
  turn.rotate(quad.turn, {0, 1, 0});
  mesh->transform(turn);
  if (extra) mesh->transform(*extra);

  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  material->lighting = false;
  material->setTexture(0, quad.image, quad.priority);
  // Clamped, so the seams between faces show no texels of the far edge.
  if (CTexture* texture = material->textures[0].get()) texture->setWrap(GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
  // Zero means no tint, so a pure black tint cannot be asked for. 0xFF8000 gives 255, 128, 0 with
  // full alpha.
  if (quad.colour != 0) {
    material->color[0] = static_cast<uint8_t>((quad.colour >> 16) & 0xFF);
    material->color[1] = static_cast<uint8_t>((quad.colour >> 8) & 0xFF);
    material->color[2] = static_cast<uint8_t>(quad.colour & 0xFF);
    material->color[3] = 255;
  }

  auto* node = new CMeshNode3D(mesh.get(), material.get());
  node->noCull = true;
  parent->addChild(node);
  return node;
}
