// desktop/scene/decorations/linka.h - Linka, a rope hanging between points on two nodes, drawn as a thin line strip.
//
// The rope's points are in world coordinates, so the node belongs where its
// parent's frame is the world's (at the root or under a WorldCoordsGroup).
// It is rebuilt once per wind tick (the first prepare always builds it) and
// whenever its length or an end is changed. The end nodes are not owned and
// must outlive the rope. GUI thread only.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/szmatex/using_szmatex.h"
#include <cstdint>

class Linka : public CMeshNode3D, public UsingSzmatex {
 public:
  // Offsets are in the end nodes' coordinates; a null node takes its offset
  // as a world point. points ≥ 2. length < 0: −length times the ends' distance.
  Linka(INode3D* nodeA, const Vec3f& offsetA, INode3D* nodeB, const Vec3f& offsetB, int points, float length);
  ~Linka() override = default;

  bool prepare() override;
  void draw() override;
  // The sphere around the box of the two ends.
  void computeBounds() override;

  // length < 0: as in the constructor.
  void setLength(float length);
  // length = f × the ends' current distance.
  void setLengthFactor(float f);
  // index 0: end A, 1: end B.
  void setEnd(int index, INode3D* node, const Vec3f& offset);
  // The point at t of the rope (t clamped to [0, 1]), rebuilt first when due.
  Vec3f pointAt(float t);

  INode3D* nodeA;
  INode3D* nodeB;
  Vec3f offsetA, offsetB;
  Vec3f worldA, worldB;  // the ends at the last rebuild
  float length = 0;
  int32_t pointCount;
  int32_t tick;
  float width = 3.0f;
  // > 0: a rope sagging deeper than this × its span shortens itself a little per rebuild.
  float shrinkRatio = 0;

 private:
  void rebuild();
  void markForRebuild();
  Vec3f endPoint(INode3D* node, const Vec3f& offset);
};
