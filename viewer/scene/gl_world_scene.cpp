// viewer/scene/gl_world_scene.cpp - GLWorldScene, the scene of a running simulation: the world, its creatures and its particles.
#include "viewer/scene/gl_world_scene.h"

#include "sim/simulator/simulator.h"
#include "viewer/scene/ssg_particles.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/scene/ssg_zylo_creatures.h"
#include "viewer/scene/ssg_zylo_world.h"

GLWorldScene::GLWorldScene(GeomBuilder& builder, Simulator& simulator, SSGView* view)
    : SimpleCamRotator(view ? view->getCamera() : nullptr, view),
      world(new SSGZyloWorld(simulator.getWorld(), builder, this)),
      creatures(new SSGZyloCreatures(simulator.getMechWorld(), builder)),
      particles(new SSGParticles(simulator, builder, this)) {
  branch.ref();  // a member: never deleted through the graph
  branch.setName("zylocreatures.scene");
  branch.addKid(world);
  branch.addKid(creatures);
  branch.addKid(particles);
  if (view) view->setScene(this);
}

GLWorldScene::~GLWorldScene() {
  // Views first, so none draws a half-destroyed scene.
  detachViews();
  branch.removeAllKids();
  branch.deRef();
  particles->release();
  delete creatures;
  world->release();
}
