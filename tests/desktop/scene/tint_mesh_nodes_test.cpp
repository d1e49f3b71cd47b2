// tests/desktop/scene/tint_mesh_nodes_test.cpp - recolouring a model: hue from the colour, brightness kept, shared materials copied.
#include "desktop/scene/tint_mesh_nodes.h"

#include "desktop/scene/c_mesh_node3d.h"
#include <gtest/gtest.h>

namespace {

CountedRef<CMaterial> coloured(uint8_t r, uint8_t g, uint8_t b) {
  CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
  m->color[0] = r;
  m->color[1] = g;
  m->color[2] = b;
  // An alpha unlike any other value here shows whether tinting leaves it alone.
  m->color[3] = 99;
  return m;
}

TEST(TintMeshNodes, TheSubtreeTakesTheHueAndSharedMaterialsAreCopied) {
  CountedRef<CMaterial> shared = coloured(200, 100, 50);
  CountedRef<CMaterial> dim = coloured(10, 51, 0);
  INode3D root;
  auto* first = new CMeshNode3D(nullptr, shared.get());
  auto* inner = new CMeshNode3D(nullptr, nullptr);  // no material: skipped
  auto* deep = new CMeshNode3D(nullptr, dim.get());
  inner->addChild(deep);
  first->addChild(inner);
  root.addChild(first);
  // Without this reset the local handle would count as a second user, and the deep node's material
  // would be copied instead of changed in place.
  dim = CountedRef<CMaterial>();  // the deep node holds it alone
  CMaterial* deepMaterial = deep->getMaterial();

  tintMeshNodes(root, 0x00FF00);
  CMaterial* tinted = first->getMaterial();
  ASSERT_NE(tinted, shared.get()) << "a shared material is copied first";
  EXPECT_EQ(shared->color[0], 200) << "and the original keeps its colour";
  // Brightness is the largest channel, 200 for (200, 100, 50). Pure green scaled by it gives 255 ·
  // 200 / 255 = 200, and alpha stays at 99.
  const uint8_t green[4] = {0, 200, 0, 99};
  for (int i = 0; i < 4; i++) EXPECT_EQ(tinted->color[i], green[i]) << i;
  EXPECT_EQ(inner->getMaterial(), nullptr);
  EXPECT_EQ(deep->getMaterial(), deepMaterial) << "an unshared material changes in place";
  EXPECT_EQ(deepMaterial->color[1], 51);
  // The start node itself is tinted too. Its largest channel is still 51 after the first tint, and
  // the division truncates: 128 · 51 / 255 = 25.6 becomes 25.
  tintMeshNodes(*deep, 0x804020);
  // 128·51/255, 64·51/255, 32·51/255 in integers.
  const uint8_t brown[3] = {25, 12, 6};
  for (int i = 0; i < 3; i++) EXPECT_EQ(deepMaterial->color[i], brown[i]) << i;
}

}  // namespace
