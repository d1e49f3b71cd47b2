// desktop/scene/part_look.cpp - copying a shared mesh before scaling it, and the part's new material.
#include "desktop/scene/part_look.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/body_texture_pair.h"
#include "desktop/scene/c_mesh_node3d.h"

namespace {

// Gives one node its own look without changing other nodes that share its mesh or material.
// applyPartLook() first replaces a shared mesh by a scaled private copy, then, if a texture or
// colour is given, builds a new material that takes what the arguments leave open from the old
// one. References held here to new objects are dropped once the node has them.
void scaleIntoPrivateCopy(CMeshNode3D& node, const float scale[3], float t) {
  CMesh* copy = node.getMesh()->clone();
  Matrix4 scaling;
  scaling.scale(Vec3f{scale[0], scale[1], scale[2]});
  copy->transform(scaling);
  copy->normalizeNormals();
  if (t > 0)
    for (float& coordinate : copy->texCoords) coordinate *= t;
  node.setMesh(copy);
  copy->decref();
  node.invalidateBounds();
}

// Truncated like the colour bytes, but kept within a byte: a component
// outside 0..1 must not wrap around.
uint8_t colourByte(double component) {
  const double v = 255.0 * component;
  // 0.5 gives 127.5, cut to 127; 1.2 is held at 255; NaN fails the first test and gives 0.
  return v > 0 ? (v < 255 ? uint8_t(v) : uint8_t(255)) : uint8_t(0);
}

}  // namespace

void applyPartLook(CMeshNode3D& node, const float scale[3], const BodyTexturePair* pair, int shininess,
                   const double* colour, float t) {
  // A private copy held by this node alone is not scaled again by a second call.
  if (node.getMesh()->getRefCount() > 1) scaleIntoPrivateCopy(node, scale, t);
  const bool textured = pair && !pair->first.empty();
  if (!textured && !colour) return;
  CMaterial* previous = node.getMaterial();
  auto* material = new CMaterial;
  material->lighting = true;
  material->shininess = shininess;
  material->alphaThreshold = 0;
  if (textured)
    pair->applyTo(*material);
  else if (previous && previous->textures[0])
    material->setTextureObject(0, previous->textures[0].get());
  if (colour) {
    for (int i = 0; i < 3; i++) material->color[i] = colourByte(colour[i]);
    // colour has three components, so alpha comes from the old material or is full.
    material->color[3] = previous ? previous->color[3] : 255;
  } else if (previous) {
    for (int i = 0; i < 4; i++) material->color[i] = previous->color[i];
  }
  // Comes last, as it may drop the final reference to previous.
  node.setMaterial(material);
  material->decref();
}
