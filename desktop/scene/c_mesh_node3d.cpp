// desktop/scene/c_mesh_node3d.cpp - drawing, bounding and cloning mesh nodes, and scaling and transforming subtrees.
#include "desktop/scene/c_mesh_node3d.h"

// Draws a counted mesh that several nodes may hold at once, and offers two subtree operations that
// treat sharing differently: scaleSubtree gives a node its own copy first, transformMeshes changes
// the mesh for all its holders. Here share adds a reference to a given mesh, while adopt takes
// over the one a new mesh starts with.
CMeshNode3D::CMeshNode3D(CMesh* m, CMaterial* material)
    : MaterialNode3D(material), mesh(m ? CountedRef<CMesh>::share(m) : CountedRef<CMesh>::adopt(new CMesh)) {}

void CMeshNode3D::setMesh(CMesh* m) {
  if (m) mesh = CountedRef<CMesh>::share(m);
}

void CMeshNode3D::setMaterialSpec(const std::string& text) {
  auto* material = new CMaterial;
  material->setFromText(text, CMaterial::ALL);
  setMaterial(material);
  // Gives up the creator's reference, leaving the material to the node.
  material->decref();
}

INode3D* CMeshNode3D::clone() {
  auto* copy = new CMeshNode3D(mesh.get(), getMaterial());
  cloneInto(copy);
  return copy;
}

void CMeshNode3D::draw() {
  // A deferred node reaches draw straight from the pass, past its parent's visibility test.
  if (!visible) return;
  if (CMaterial* material = getMaterial()) CMaterial::apply(material);
  mesh->draw();
  INode3D::draw();
}

void CMeshNode3D::computeBounds() { mesh->computeBoundingSphere(bounds); }

void scaleSubtree(INode3D* node, float factor) {
  node->setPosition(node->getPosition() * factor);
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(node)) {
    CMesh* mesh = meshNode->getMesh();
    // If two nodes of the subtree are the only holders of a mesh, the first moves to a copy, the
    // count falls to 1 and the second scales the original in place, so each is scaled once.
    if (mesh->getRefCount() > 1) {
      CMesh* own = mesh->clone();
      meshNode->setMesh(own);
      own->decref();
      mesh = own;
    }
    Matrix4 scaling;
    scaling.scale(Vec3f{factor, factor, factor});
    mesh->transform(scaling);
    node->invalidateBounds();
  }
  for (int i = 0; i < node->childCount(); i++) scaleSubtree(node->getChild(i), factor);
}

// The matrix acts in each mesh's own coordinates; node transforms are neither changed nor taken
// into account.
void transformMeshes(INode3D* node, const Matrix4& matrix) {
  if (auto* meshNode = dynamic_cast<CMeshNode3D*>(node)) {
    meshNode->getMesh()->transform(matrix);
    node->invalidateBounds();
  }
  for (int i = 0; i < node->childCount(); i++) transformMeshes(node->getChild(i), matrix);
}
