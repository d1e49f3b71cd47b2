// desktop/scene/tint_mesh_nodes.cpp - recolouring the materials of a subtree.
#include "desktop/scene/tint_mesh_nodes.h"

#include "desktop/scene/c_mesh_node3d.h"
#include <algorithm>

// Recolours a subtree by recursion, cloning a material that has other holders first so that they
// keep their colours.
void tintMeshNodes(INode3D& node, int colour) {
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(&node)) {
    if (CMaterial* material = meshNode->getMaterial()) {
      if (material->getRefCount() > 1) {
        material = CMaterial::clone(*material);
        meshNode->setMaterial(material);
        material->decref();
      }
      const int brightest = std::max({material->color[0], material->color[1], material->color[2]});
      // Integer arithmetic, rounded down: a brightest channel of 128 and colour 0xFF8000 give 128,
      // 64, 0.
      for (int i = 0; i < 3; i++) material->color[i] = uint8_t(((colour >> (16 - 8 * i)) & 255) * brightest / 255);
    }
  }
  for (int i = 0; i < node.childCount(); i++) tintMeshNodes(*node.getChild(i), colour);
}
