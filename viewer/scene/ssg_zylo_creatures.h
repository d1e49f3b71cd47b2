// viewer/scene/ssg_zylo_creatures.h - SSGZyloCreatures, the node holding one visual model per creature body of the physics world.
//
// Visual models follow the bodies: one is made for each body with a model
// when the node is made or the body is added, and destroyed (its root taken
// out of the graph at once) when the body leaves.
#pragma once

#include <plib/ssg.h>

class CallbackNode;
class GeomBuilder;
class MechObject;
class MechWorld;

class SSGZyloCreatures : public ssgBranch {
 public:
  // Neither is owned; both outlive the node.
  SSGZyloCreatures(MechWorld& mechWorld, GeomBuilder& builder);
  ~SSGZyloCreatures() override;
  SSGZyloCreatures(const SSGZyloCreatures&) = delete;
  SSGZyloCreatures& operator=(const SSGZyloCreatures&) = delete;

  // Bodies that moved get their bounding spheres recomputed first.
  void cull(sgFrustum* f, sgMat4 m, int test_needed) override;

  void bodyAdded(MechObject& body);
  void bodyRemoved(MechObject& body);

 private:
  MechWorld& mechWorld;
  GeomBuilder& builder;
  CallbackNode* addedListener;
  CallbackNode* removedListener;
};
