// tests/desktop/scene/part_look_test.cpp - a part's look: copy-on-write scaling of shared meshes and the part's new material.
#include "desktop/scene/part_look.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/body_texture_pair.h"
#include "desktop/scene/c_mesh_node3d.h"
#include <gtest/gtest.h>

namespace {

// Checks applyPartLook through what it leaves on a CMeshNode3D. The tests set up a node with a
// known mesh or material, apply a look, and read both back. Reference counts decide the mesh half:
// a mesh held elsewhere too is swapped for a scaled copy. In the material half, a texture pair or
// a colour puts a new material on the node, and with neither the old one stays. The unit scale
// here serves the material test, where the mesh plays no part.
const float kUnit[3] = {1, 1, 1};

CountedRef<CMesh> oneVertexMesh() {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  mesh->positions = {{1, 2, 3}};
  mesh->normals = {{0, 0, 1}};
  mesh->texCoords = {0.5f, 1};
  return mesh;
}

// Lighting, shininess and alpha threshold differ from what a new material is expected to hold, so
// a field wrongly carried over from the old material would show.
CountedRef<CMaterial> materialColoured(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
  const uint8_t c[4] = {r, g, b, a};
  std::copy(c, c + 4, m->color);
  m->lighting = false;
  m->shininess = 7;
  m->alphaThreshold = 0.5f;
  return m;
}

TEST(PartLook, AnUnsharedMeshIsNeverScaled) {
  CMeshNode3D node;
  CMesh* own = node.getMesh();
  own->positions = {{1, 2, 3}};
  const float scale[3] = {2, 2, 2};
  applyPartLook(node, scale, nullptr, 0, nullptr, 0);
  EXPECT_EQ(node.getMesh(), own);
  EXPECT_EQ(own->positions[0].x, 1);
}

TEST(PartLook, ASharedMeshIsScaledInAPrivateCopyAndTheMaterialStays) {
  CountedRef<CMesh> shared = oneVertexMesh();
  CountedRef<CMaterial> material = materialColoured(10, 20, 30, 40);
  CMeshNode3D node(shared.get(), material.get());
  struct Case {
    float t, u;
  };
  // With t = 0 the coordinate stays 0.5; with t = 4 it becomes 0.5 × 4 = 2.
  for (const Case& c : {Case{0, 0.5f}, Case{4, 2}}) {
    // The round before left a private copy in the node. Without putting the shared mesh back, the
    // second round would find an unshared mesh and scale nothing.
    node.setMesh(shared.get());
    const float scale[3] = {0.3f, 0.3f, 0.3f};
    applyPartLook(node, scale, nullptr, 0, nullptr, c.t);
    CMesh* copy = node.getMesh();
    ASSERT_NE(copy, shared.get());
    EXPECT_EQ(copy->getRefCount(), 1);
    EXPECT_FLOAT_EQ(copy->positions[0].y, 0.6f);
    EXPECT_FLOAT_EQ(copy->normals[0].z, 1) << "normals renormalised";
    EXPECT_FLOAT_EQ(copy->texCoords[0], c.u) << "texture coordinates times t when t > 0";
    EXPECT_EQ(shared->positions[0].y, 2) << "the shared mesh is untouched";
    EXPECT_EQ(node.getMaterial(), material.get()) << "neither pair nor colour: the material stays";
  }
}

TEST(PartLook, TheNewMaterialTakesColourAndTexturesByTheRules) {
  CountedRef<CTexture> oldTexture = CountedRef<CTexture>::adopt(new CTexture(0, false));
  // Channels are cut to whole bytes, not rounded: 0.5 × 255 = 127.5 gives 127.
  const double colour[3] = {1, 0.5, 2};  // above 1: full, not wrapped
  const BodyTexturePair pair{"body_111", "body_222", 0};
  struct Case {
    const char* what;
    bool oldMaterial, withPair, withColour;
    // Alpha comes from the old material (40), or is 255 without one; a given colour sets only the
    // first three bytes.
    uint8_t rgba[4];
    bool keepsOldTexture;
  };
  const Case cases[] = {
      {"pair and colour", true, true, true, {255, 127, 255, 40}, false},
      {"pair, old colour", true, true, false, {10, 20, 30, 40}, false},
      {"colour, old texture", true, false, true, {255, 127, 255, 40}, true},
      {"colour without an old material", false, false, true, {255, 127, 255, 255}, false},
      {"pair without an old material", false, true, false, {255, 255, 255, 255}, false},
  };
  for (const Case& c : cases) {
    CountedRef<CMaterial> old = materialColoured(10, 20, 30, 40);
    // The old texture sits in slot 0 so that the table can tell the one case that keeps it, a
    // colour without a pair, from those that drop it.
    old->setTextureObject(0, oldTexture.get());
    CMeshNode3D node(nullptr, c.oldMaterial ? old.get() : nullptr);
    applyPartLook(node, kUnit, c.withPair ? &pair : nullptr, 3, c.withColour ? colour : nullptr, 0);
    CMaterial* made = node.getMaterial();
    ASSERT_NE(made, nullptr) << c.what;
    ASSERT_NE(made, old.get()) << c.what;
    EXPECT_EQ(made->getRefCount(), 1) << c.what << ": held by the node alone";
    for (int i = 0; i < 4; i++) EXPECT_EQ(made->color[i], c.rgba[i]) << c.what << " byte " << i;
    EXPECT_TRUE(made->lighting) << c.what;
    EXPECT_EQ(made->shininess, 3) << c.what;
    EXPECT_EQ(made->alphaThreshold, 0) << c.what;
    if (c.withPair) {
      ASSERT_TRUE(made->textures[0]) << c.what;
      EXPECT_EQ(made->textures[0]->name, "body_111") << c.what;
    } else {
      EXPECT_EQ(made->textures[0].get(), c.keepsOldTexture ? oldTexture.get() : nullptr) << c.what;
    }
  }
}

}  // namespace
