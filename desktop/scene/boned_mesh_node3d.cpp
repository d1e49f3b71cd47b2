// desktop/scene/boned_mesh_node3d.cpp - drawing and cloning skinned mesh nodes, random animation phases and baking wind-driven meshes.
#include "desktop/scene/boned_mesh_node3d.h"

#include "foundation/math/random_generator.h"

namespace {

BonedMesh* newHeldMesh() { return new BonedMesh; }

// Every baked node ends with the identity relative to the start node's parent, so its vertices hold that
// frame's coordinates. before and after are the parent's matrices in that frame before and after baking.
void bakeSubtree(INode3D* node, const Matrix4& parentBefore, const Matrix4& parentAfter, bool start) {
  Matrix4 before, after;
  Matrix4::multiply(parentBefore, node->localMatrix(), before);
  Matrix4::multiply(parentAfter, node->localMatrix(), after);
  if (auto* meshNode = dynamic_cast<BonedMeshNode3D*>(node)) {
    BonedMesh* mesh = meshNode->getBonedMesh();
    BoneSet* set = mesh ? mesh->getBoneSet() : nullptr;
    if (mesh && mesh->getRefCount() == 1 && set && set->szmatex) {
      if (BoneSkinDef* def = mesh->getSkinDef(); def && def->getRefCount() > 1) {
        BoneSkinDef* own = def->copy();
        mesh->setSkinDef(own);
        own->decref();
      }
      mesh->transform(before);
      mesh->dirty = true;
      node->setTransform(start ? Matrix4() : parentAfter.inverse());
      node->invalidateBounds();
      after.setIdentity();
      mesh->prepareSkin();
    }
  }
  for (int i = 0; i < node->childCount(); i++) bakeSubtree(node->getChild(i), before, after, false);
}

}  // namespace

BonedMeshNode3D::BonedMeshNode3D() : CMeshNode3D(newHeldMesh()) { getMesh()->decref(); }

INode3D* BonedMeshNode3D::clone() {
  auto* copy = new BonedMeshNode3D;
  copy->setMaterial(getMaterial());
  // Children first: the mesh's bone set looks for the cloned bones.
  cloneInto(copy);
  if (BonedMesh* mesh = getBonedMesh()) {
    BonedMesh* own = mesh->clone();
    copy->setMesh(own);
    own->decref();
  } else {
    copy->setMesh(getMesh());
  }
  return copy;
}

void BonedMeshNode3D::draw() {
  if (!visible) return;
  if (BonedMesh* mesh = getBonedMesh()) {
    if (BoneSet* set = mesh->getBoneSet()) set->updateIfPlaying();
    const int32_t pose = mesh->lastPose;
    mesh->updateSkin(this);
    // The sphere follows the new pose from the next frame's culling on.
    if (mesh->lastPose != pose) invalidateBounds();
  }
  CMeshNode3D::draw();
}

void randomizeAnimationPhases(INode3D* node) {
  if (auto* meshNode = dynamic_cast<BonedMeshNode3D*>(node)) {
    BonedMesh* mesh = meshNode->getBonedMesh();
    BoneSet* set = mesh ? mesh->getBoneSet() : nullptr;
    if (set && set->current && set->current->data) {
      const double u = getRandomGenerator().nextWord() / 4294967296.0;
      set->time = float(u * set->current->data->frameCount);
    }
  }
  for (int i = 0; i < node->childCount(); i++) randomizeAnimationPhases(node->getChild(i));
}

void bakeSzmatexMeshes(INode3D* node) { bakeSubtree(node, Matrix4(), Matrix4(), true); }
