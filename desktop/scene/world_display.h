// desktop/scene/world_display.h - WorldDisplay, the scene node of the world's environment: ground, water, basin outline and sky box.
//
// The subtree is built lazily by the first prepare after a change of the
// world or of the visual style, and dropped at once when either announces
// one. GUI thread only: the world's callbacks run there too.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/ray_intersection.h"
#include <array>
#include <string>

class CallbackNode;
class VisualStyle;
class World;
class ZyloSurface;

class WorldDisplay : public INode3D, public RayIntersection {
 public:
  // Layer bits of the children.
  static constexpr uint32_t kEnvironmentLayer = 64;
  static constexpr uint32_t kMaskingLayer = 32;

  // Writes depth only: lays the ground-level blocks into the depth buffer once more.
  class MaskingMeshNode : public CMeshNode3D {
   public:
    explicit MaskingMeshNode(CMeshNode3D& source);
    void draw() override;
  };

  WorldDisplay(World* world, VisualStyle* style);
  ~WorldDisplay() override;

  bool prepare() override;
  int intersect(const Vec3f& origin, const Vec3f& direction, Hit& hit) override;

  // Drops the subtree; the next prepare builds it again.
  void invalidate();
  // While built only the sky box is replaced; otherwise the name waits for the next build.
  void setSkyBox(const std::string& name);
  const std::string& getSkyBox() const { return skyBoxName; }
  // Bit 0: the sky box shown; bit 1: the rest of the environment shown.
  void setVisibleParts(int bits);
  int getVisibleParts() const { return visibleParts; }
  bool isBuilt() const { return built; }
  INode3D* getSkyBoxNode() const { return skyBoxNode; }

  // Faces 1..6 (top, front, right, back, left, bottom) a sky box name stands for.
  static std::array<std::string, 6> skyBoxFaceNames(const std::string& name);

 private:
  void build();
  void buildSkyBox();
  void buildFlatGround(float size);
  void buildHeightField(float size);
  void buildBlocks(float size);
  void buildWater(float size, float level);
  double lowestGround();
  void applyVisibility();
  bool readSurface();

  CallbackNode* worldChangedNode = nullptr;
  CallbackNode* styleChangedNode = nullptr;
  World* world;
  bool built = false;
  ZyloSurface* surface = nullptr;
  int mapWidth = 0, mapHeight = 0;
  std::string skyBoxName;
  INode3D* skyBoxNode = nullptr;
  int visibleParts = 3;
  VisualStyle* style;
};
