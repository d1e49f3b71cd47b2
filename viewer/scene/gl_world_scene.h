// viewer/scene/gl_world_scene.h - GLWorldScene, the scene of a running simulation: the world, its creatures and its particles.
//
// The root entity is the branch "zylocreatures.scene" over the world node,
// the creatures node and the particle node, in that order. The scene has no
// camera of its own: a view uses the camera it was made with. Dragging over
// the scene turns the camera of the view it was made with (nothing without
// one), 0.02 radians per pixel, and a flick keeps it turning.
#pragma once

#include "canvas/simple_cam_rotator.h"
#include "viewer/scene/ssg_view_scene.h"
#include <plib/ssg.h>

class GeomBuilder;
class SSGParticles;
class SSGView;
class SSGZyloCreatures;
class SSGZyloWorld;
class Simulator;

class GLWorldScene : public SSGViewScene, public SimpleCamRotator {
 public:
  // Neither builder nor simulator is owned; view, when given, is set to show this scene.
  GLWorldScene(GeomBuilder& builder, Simulator& simulator, SSGView* view = nullptr);
  ~GLWorldScene() override;

  ssgEntity* getRootEntity() override { return &branch; }

  SSGZyloWorld& getWorldNode() { return *world; }
  SSGZyloCreatures& getCreaturesNode() { return *creatures; }
  SSGParticles& getParticlesNode() { return *particles; }

 private:
  SSGZyloWorld* world;
  SSGZyloCreatures* creatures;
  SSGParticles* particles;
  ssgBranch branch;
};
