// viewer/scene/ssg_zylo_world.cpp - SSGZyloWorld, the node holding the world geometry that the style's "world_build" makes.
#include "viewer/scene/ssg_zylo_world.h"

#include "foundation/containers/function_callback_node.h"
#include "sim/world/world.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/geom_builder.h"
#include <cassert>

namespace {

void worldChanged(void* node, intptr_t) { static_cast<SSGZyloWorld*>(node)->invalidate(); }

}  // namespace

SSGZyloWorld::SSGZyloWorld(World& world, GeomBuilder& builder, SSGViewScene* scene)
    : world(world), builder(builder), scene(scene) {
  setName("zyloworld");
  ref();  // kept by its owner, never by the graph alone
  builder.addObject(&world.getParam());
  builder.addObject(&world.getMapParam());
  worldListener = world.changeCallbacks.add(new FunctionCallbackNode(worldChanged, this));
  restyleListener = builder.restyleListeners.add(new FunctionCallbackNode(worldChanged, this));
}

SSGZyloWorld::~SSGZyloWorld() { assert(released); }

void SSGZyloWorld::release() {
  removeAllKids();
  world.changeCallbacks.remove(worldListener);
  builder.restyleListeners.remove(restyleListener);
  builder.removeObject(&world.getMapParam());
  builder.removeObject(&world.getParam());
  released = true;
  ssgDeRefDelete(this);
}

void SSGZyloWorld::invalidate() {
  removeAllKids();
  dirtyBSphere();
  built = false;
}

void SSGZyloWorld::buildIfNeeded() {
  if (built || released) return;
  // Set first: building asks for the sphere, which must not build again.
  built = true;
  builder.setRoot(this);
  void* previousScene = builder.scene.getSelected();
  builder.scene.select(scene);
  builder.launches.runLaunch(builder.launches.namedLaunch(SString("world_build")));
  builder.scene.select(previousScene);
  // The builder's node values hold references; none may outlive this node.
  builder.currentNode.setNull();
  builder.rootNode.setNull();
  builder.resetVertexBuilder();
}

void SSGZyloWorld::cull(sgFrustum* f, sgMat4 m, int test_needed) {
  buildIfNeeded();
  ssgBranch::cull(f, m, test_needed);
}

void SSGZyloWorld::recalcBSphere() {
  buildIfNeeded();
  ssgBranch::recalcBSphere();
}
