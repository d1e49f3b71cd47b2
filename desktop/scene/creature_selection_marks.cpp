// desktop/scene/creature_selection_marks.cpp - CreatureObj3D's selection marks: a blinking mark wrapped around each selected part and stick.
#include "desktop/scene/creature_obj3d.h"

#include "desktop/scene/body_meshes.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/model_cache.h"
#include "model/joint.h"
#include "model/part.h"
#include "sim/physics/mech_object.h"

namespace {

// Keeps a mark on each selected part and stick by wrapping its node in a SelNode that holds both
// the node and the mark. buildSelectionMarks can run repeatedly: the first time an element is
// found selected it builds the wrapper and stores it in the node's slot, and later runs only
// switch the mark's visibility. partMarkMesh and makeStickMesh supply the shapes, and makeMark
// gives them the green material.
constexpr int32_t kSelectedFlag = 1;

// The mesh of a copy of "kulka", halved when it is shared with the cache; null when it does not load.
CMesh* partMarkMesh() {
  INode3D* copy = ModelCache::getModel("kulka");
  if (!copy) return nullptr;
  CMeshNode3D* meshNode = dynamic_cast<CMeshNode3D*>(copy);
  for (int i = 0; !meshNode && i < copy->childCount(); i++) meshNode = dynamic_cast<CMeshNode3D*>(copy->getChild(i));
  CMesh* mesh = nullptr;
  if (meshNode) {
    mesh = meshNode->getMesh();
    // Resizing a shared mesh would change its other users, so a clone is halved instead. Both
    // branches leave the caller one reference of its own, which keeps the mesh alive when copy is
    // deleted.
    if (mesh->getRefCount() > 1) {
      mesh = mesh->clone();
      Matrix4 half;
      half.scale({0.5f, 0.5f, 0.5f});
      mesh->transform(half);
    } else {
      mesh->incref();
    }
  }
  delete copy;
  return mesh;
}

SelMeshNode* makeMark(CMesh* mesh, bool transparent) {
  auto* material = new CMaterial;
  material->setTexture(0, "selection", 0);
  material->color[0] = 0;
  material->color[1] = 255;
  material->color[2] = 0;
  material->color[3] = 200;
  material->shininess = 10;
  material->lighting = false;
  auto* mark = new SelMeshNode(mesh, material);
  material->decref();
  mark->transparent = transparent;
  return mark;
}

}  // namespace

CreatureObj3D::SelNode::SelNode(INode3D* target, SelMeshNode* mark) : mark(mark), target(target) {
  addChild(target);
  addChild(mark);
}

void CreatureObj3D::buildSelectionMarks() {
  if (!body) return;
  for (int joints = 0; joints < 2; joints++) {
    // The node lists and the body may differ in length; the smaller count keeps both indexes in
    // range.
    const int count = joints ? std::min(int(jointNodes.size()), body->getJointCount())
                             : std::min(int(partNodes.size()), body->getPartCount());
    for (int i = 0; i < count; i++) {
      INode3D* node = joints ? jointNodes[i] : partNodes[i];
      if (!node) continue;
      const ModelElement* element = joints ? static_cast<const ModelElement*>(body->getJoint(i)->getJoint())
                                           : static_cast<const ModelElement*>(body->getPart(i)->getPart());
      const bool selected = element && (element->flags & kSelectedFlag);
      // A slot that already holds a wrapper is recognised here, so no element is wrapped twice.
      auto* wrapped = dynamic_cast<SelNode*>(node);
      if (selected && !wrapped) {
        CMesh* mesh = joints ? makeStickMesh(0.2f) : partMarkMesh();
        if (!mesh) continue;
        SelMeshNode* mark = makeMark(mesh, !joints);
        mesh->decref();
        // Must be read before the SelNode is made, because its constructor makes the node a child
        // of the wrapper.
        INode3D* parent = node->getParent();
        wrapped = new SelNode(node, mark);
        // The wrapper takes over the placement each frame.
        wrapped->setTransform(node->localMatrix());
        wrapped->visible = node->visible;
        wrapped->flags = node->flags;
        // The wrapper now carries the placement and visibility. Left on the node too, the
        // transform would apply twice, and a hidden node would stay hidden after the wrapper is
        // shown.
        node->setTransform(Matrix4());
        node->visible = true;
        parent->addChild(wrapped);
        if (joints)
          setJointNode(i, wrapped);
        else
          setPartNode(i, wrapped);
      }
      // Deselecting hides the mark but leaves the wrapper in place for the next selection.
      if (wrapped) wrapped->mark->visible = selected;
    }
  }
}
