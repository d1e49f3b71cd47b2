// viewer/scene/ssg_zylo_world.h - SSGZyloWorld, the node holding the world geometry that the style's "world_build" makes.
//
// The node builds itself lazily, on the first cull or bounding-sphere request
// after it was emptied; a change of the world settings or a restyle empties
// it, so the geometry follows the world and the style.
#pragma once

#include <plib/ssg.h>

class CallbackNode;
class GeomBuilder;
class SSGViewScene;
class World;

class SSGZyloWorld : public ssgBranch {
 public:
  // None is owned; all outlive the node, or its owner calls release first.
  // scene: what the style's "Scene" shows while building.
  SSGZyloWorld(World& world, GeomBuilder& builder, SSGViewScene* scene);
  ~SSGZyloWorld() override;
  SSGZyloWorld(const SSGZyloWorld&) = delete;
  SSGZyloWorld& operator=(const SSGZyloWorld&) = delete;

  void cull(sgFrustum* f, sgMat4 m, int test_needed) override;
  void recalcBSphere() override;

  // Lets go of the world and the builder and drops the owner's reference:
  // script values may still hold the node for a while.
  void release();
  // Drops the geometry; the next cull builds it again.
  void invalidate();
  bool isBuilt() const { return built; }

 private:
  void buildIfNeeded();

  World& world;
  GeomBuilder& builder;
  SSGViewScene* scene;
  bool built = false;
  bool released = false;
  CallbackNode* worldListener;
  CallbackNode* restyleListener;
};
