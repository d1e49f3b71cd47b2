// tests/desktop/scene/c_mesh_test.cpp - vertex layouts, buffer and list draws, lists that do not fit, geometry helpers, mesh nodes sharing meshes, transforming subtrees.
#include "desktop/scene/c_mesh.h"

#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/flat_material_applicator.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <memory>

namespace {

// A square of two triangles, side 2, facing +z, at depth z.
CMesh* square(float z, bool withNormals, bool withTex) {
  // The caller receives the mesh with one reference and adopts it. Texture coordinates come from
  // the corners through (c + 1) / 2, so -1 maps to 0 and 1 maps to 1.
  auto* mesh = new CMesh;
  // Both triangles run counterclockwise seen from +z, which keeps them front-facing when culling
  // is on.
  const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const auto& c : corners) {
    mesh->positions.push_back({c[0], c[1], z});
    if (withNormals) mesh->normals.push_back({0, 0, 1});
    if (withTex) {
      mesh->texCoords.push_back((c[0] + 1) / 2);
      mesh->texCoords.push_back((c[1] + 1) / 2);
    }
  }
  return mesh;
}

using MeshGL = SceneGL;

// upload picks the format from the lists that are filled. A combination without a layout gets NONE
// and no vertex buffer, but its draw count is still set.
TEST_F(MeshGL, TheListsChooseTheLayout) {
  struct Case {
    const char* what;
    bool normals, tex, tangents, colors;
    int format;
  };
  const Case cases[] = {
      {"positions, normals, texture coordinates", true, true, false, false, CMesh::POS_NORMAL_TEX},
      {"and tangents", true, true, true, false, CMesh::POS_NORMAL_TEX_TANGENT},
      {"positions and colours", false, false, false, true, CMesh::POS_COLOR},
      {"positions, texture coordinates, colours", false, true, false, true, CMesh::POS_TEX_COLOR},
      {"a format-0 mesh with colours", true, true, false, true, CMesh::NONE},
      {"positions only", false, false, false, false, CMesh::NONE},
  };
  // Bytes per vertex, indexed by format: position 12, normal 12, texture coordinate 8, tangent 16,
  // colour 4. So 12 + 12 + 8 = 32, with tangents 48, position and colour 16, and with texture
  // coordinates 24. NONE has no entry, hence the guard before the lookup.
  const int strides[] = {32, 48, 16, 24};
  for (const Case& c : cases) {
    CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(square(-4, c.normals, c.tex));
    // A tangent takes four floats, so six vertices need 24.
    if (c.tangents) mesh->tangents.assign(4 * 6, 0.5f);
    if (c.colors) mesh->colors.assign(6, 0xff0000ffu);
    mesh->upload();
    EXPECT_EQ(mesh->format, c.format) << c.what;
    EXPECT_EQ(mesh->vertexBuffer != 0, c.format != CMesh::NONE) << c.what;
    if (c.format != CMesh::NONE) {
      EXPECT_EQ(CMesh::strideOf(c.format), strides[c.format]) << c.what;
    }
    EXPECT_EQ(mesh->drawCount, 6) << c.what;
  }
}

// The first draw of a dirty mesh uploads it. Lists that match a layout are then drawn from a
// vertex buffer with interleaved stride 32; positions alone match none and are drawn straight from
// the vector, tightly packed with stride 0.
TEST_F(MeshGL, DrawsFromTheBufferOrFromTheLists) {
  GLCTarget& gl = GLCTarget::instance();
  CountedRef<CMesh> buffered = CountedRef<CMesh>::adopt(square(-4, true, true));
  buffered->draw();
  EXPECT_FALSE(buffered->dirty);
  EXPECT_NE(buffered->vertexBuffer, 0u);
  EXPECT_EQ(gl.vertexArray.pointer, nullptr) << "an offset into the buffer";
  EXPECT_EQ(gl.vertexArray.stride, 32);
  EXPECT_TRUE(gl.normalArray.enabled);
  EXPECT_FALSE(gl.colorArray.enabled);
  EXPECT_NE(colourAt(32, 32), 0u) << "the square reached the window";

  // Wipes the first square so that the pixel checked below can only come from the second.
  glClear(GL_COLOR_BUFFER_BIT);
  CountedRef<CMesh> plain = CountedRef<CMesh>::adopt(square(-4, false, false));
  plain->draw();
  EXPECT_EQ(plain->vertexBuffer, 0u);
  EXPECT_EQ(gl.vertexArray.pointer, plain->positions.data());
  EXPECT_EQ(gl.vertexArray.stride, 0);
  EXPECT_FALSE(gl.normalArray.enabled);
  EXPECT_NE(colourAt(32, 32), 0u);
  EXPECT_EQ(colourAt(2, 2), 0u);
}

// Six positions need 12 texture coordinate floats and 6 colours; the mesh has 3 and 1. GL is given
// no lengths with its client arrays and would read past the end of such lists, so they stay
// disabled while the normals, which fit, are used.
TEST_F(MeshGL, ListsOfTheWrongLengthAreNeverRead) {
  GLCTarget& gl = GLCTarget::instance();
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(square(-4, true, false));
  mesh->texCoords = {0, 0, 1};  // short
  mesh->colors = {0xffffffffu};  // one for six positions
  mesh->draw();
  EXPECT_EQ(mesh->format, CMesh::NONE);
  EXPECT_TRUE(gl.normalArray.enabled);
  EXPECT_FALSE(gl.texCoordArray.enabled) << "an incomplete list is not handed to GL";
  EXPECT_FALSE(gl.colorArray.enabled);
  EXPECT_NE(colourAt(32, 32), 0u);
}

// With six positions the valid indices are 0 to 5. The bad list is rejected in upload, so no
// buffer is made, and the second draw stays silent.
TEST_F(MeshGL, AnIndexPastThePositionsDrawsNothingWithOneError) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(square(-4, true, true));
  mesh->indices = {0, 1, 2, 0, 2, 6};
  LogCapture log;
  mesh->draw();
  mesh->draw();
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(log.has("CMesh", "upload", LOG_ERROR, "index 6"));
  EXPECT_EQ(colourAt(32, 32), 0u);
  EXPECT_EQ(mesh->vertexBuffer, 0u);
  mesh->indices.back() = 5;
  // Writing to the public list does not mark the mesh by itself; the flag has to be set for the
  // next draw to upload again.
  mesh->dirty = true;
  mesh->draw();
  EXPECT_NE(mesh->indexBuffer, 0u);
  EXPECT_NE(colourAt(32, 32), 0u) << "mended, it draws";
}

// The order matters: the one-sided mesh comes second to show that draw sets culling both ways and
// does not rely on the state it finds.
TEST_F(MeshGL, TwoSidedMeshesSwitchCullingOffAndBack) {
  GLCTarget& gl = GLCTarget::instance();
  CountedRef<CMesh> both = CountedRef<CMesh>::adopt(square(-4, true, false));
  both->twoSided = true;
  both->draw();
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(gl.twoSided);
  CountedRef<CMesh> one = CountedRef<CMesh>::adopt(square(-4, true, false));
  one->draw();
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(gl.twoSided);
  // Culling would otherwise stay on for later tests that share the emulation.
  gl.disable(GL_CULL_FACE);
}

// The sphere of two points at x = 0 and 2 has centre 1 and radius 1. A mesh without positions gets
// an enormous radius instead of 0, so culling does not drop it.
TEST(CMeshGeometry, SpheresNormalsAndTransforms) {
  CMesh line;
  line.positions = {{0, 0, 0}, {2, 0, 0}};
  BoundingSphere s;
  line.computeBoundingSphere(s);
  EXPECT_FLOAT_EQ(s.centre.x, 1);
  EXPECT_FLOAT_EQ(s.radius, 1);
  CMesh empty;
  empty.computeBoundingSphere(s);
  EXPECT_GT(s.radius, 6e11f) << "never culled";

  CMesh triangle;
  triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  triangle.dirty = false;
  triangle.computeFlatNormals();
  ASSERT_EQ(triangle.normals.size(), 3u);
  // The corners run counterclockwise seen from +z, yet the normals come out along -z; code that
  // builds triangles for computeFlatNormals must take this winding into account.
  for (const Vec3f& n : triangle.normals) EXPECT_FLOAT_EQ(n.z, -1);
  EXPECT_TRUE(triangle.dirty);
  triangle.indices = {0, 1, 2};
  triangle.normals.clear();
  triangle.computeFlatNormals();
  EXPECT_TRUE(triangle.normals.empty()) << "indexed meshes are left alone";

  Matrix4 m;
  m.translate({5, 0, 0});
  // The scale is applied to a point before the translation: 1 * 2 + 5 = 7, where the other order
  // would give 12. Normals ignore the translation but do pick up the scale, so (0,1,0) becomes
  // (0,2,0) until normalizeNormals runs.
  m.scale({2, 2, 2});
  CMesh moved;
  moved.positions = {{1, 0, 0}};
  moved.normals = {{0, 1, 0}};
  moved.transform(m);
  EXPECT_FLOAT_EQ(moved.positions[0].x, 7);
  EXPECT_FLOAT_EQ(moved.normals[0].y, 2) << "not renormalised";
  moved.normals.push_back({0, 0, 0});
  moved.normalizeNormals();
  EXPECT_FLOAT_EQ(moved.normals[0].y, 1);
  EXPECT_FLOAT_EQ(moved.normals[1].y, 0) << "a zero normal stays";
}

// Follows the mesh's count: the test, the node and its child make 3, and cloning both nodes adds
// 2. scaleSubtree gives each cloned node a mesh of its own before changing it, so the count falls
// back to 3 and the original keeps x = 1.
TEST(CMeshNode, ClonesShareTheMeshAndScalingCopiesASharedOne) {
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(new CMesh);
  mesh->positions = {{1, 0, 0}};
  CMeshNode3D node(mesh.get());
  node.name = "body";
  node.setPosition({0, 3, 0});
  node.addChild(new CMeshNode3D(mesh.get()));
  EXPECT_EQ(mesh->getRefCount(), 3);
  // findClone looks through a table shared by all nodes, so it is emptied before the clone that is
  // looked up below.
  INode3D::clearCloneTable();
  std::unique_ptr<INode3D> copy(node.clone());
  auto* copied = dynamic_cast<CMeshNode3D*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getMesh(), mesh.get());
  EXPECT_EQ(mesh->getRefCount(), 5) << "one more for the copy and one for its child";
  EXPECT_EQ(copied->name, "body");
  EXPECT_EQ(INode3D::findClone(&node), copy.get());
  EXPECT_FLOAT_EQ(copied->getBounds().centre.x, 1) << "bounds from the mesh";

  scaleSubtree(copy.get(), 2);
  EXPECT_NE(copied->getMesh(), mesh.get()) << "the shared mesh was copied first";
  EXPECT_FLOAT_EQ(copied->getMesh()->positions[0].x, 2);
  EXPECT_FLOAT_EQ(mesh->positions[0].x, 1) << "the original is untouched";
  // Scaling a subtree scales node positions as well as vertices, here from 3 to 6.
  EXPECT_FLOAT_EQ(copied->getPosition().y, 6);
  EXPECT_FLOAT_EQ(copied->getBounds().centre.x, 2);
  EXPECT_EQ(mesh->getRefCount(), 3) << "both copies let go of it";

  CMeshNode3D own;
  EXPECT_NE(own.getMesh(), nullptr) << "a node always has a mesh";
  own.setMesh(nullptr);
  EXPECT_NE(own.getMesh(), nullptr);
}

// Unlike scaleSubtree, transformMeshes changes a shared mesh directly, so any other node holding
// it sees the moved vertices too. Bounds read afterwards must reflect the new positions.
TEST(CMeshNode, TransformMeshesMovesEveryMeshOfTheSubtreeInPlace) {
  CountedRef<CMesh> shared = CountedRef<CMesh>::adopt(new CMesh);
  shared->positions = {{1, 0, 0}};
  CountedRef<CMesh> own = CountedRef<CMesh>::adopt(new CMesh);
  own->positions = {{0, 1, 0}};
  INode3D group;
  auto* child = new CMeshNode3D(shared.get());
  child->addChild(new CMeshNode3D(own.get()));
  group.addChild(child);
  // A second holder makes the mesh truly shared, so a copy made on change would show up as a
  // different pointer in the last check.
  CMeshNode3D elsewhere(shared.get());  // another copy of the same model
  EXPECT_FLOAT_EQ(elsewhere.getBounds().centre.x, 1);
  shared->dirty = own->dirty = false;
  Matrix4 move;
  move.translate({0, 0, 5});
  transformMeshes(&group, move);
  EXPECT_FLOAT_EQ(shared->positions[0].z, 5);
  EXPECT_FLOAT_EQ(own->positions[0].z, 5);
  EXPECT_TRUE(shared->dirty && own->dirty) << "marked for upload";
  EXPECT_FLOAT_EQ(child->getBounds().centre.z, 5);
  EXPECT_EQ(child->getMesh(), shared.get()) << "changed in place, not copied";
}

// Draws the square through a mesh node with a material, lit from the front.
class MeshPixels : public SceneGL {
 protected:
  // The pixel is read before the local node and mesh go away. Its value is 0xRRGGBB.
  uint32_t drawSquare(CMaterial* material, bool withTex) {
    CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(square(-2, true, withTex));
    CMeshNode3D node(mesh.get(), material);
    node.visitIfVisible();
    return colourAt(32, 32);
  }
};

// Lighting may darken the red, so it needs only to exceed 40 of 255, while green and blue, the low
// 16 bits, must be exactly 0.
TEST_F(MeshPixels, ALitRedSquareIsRedShaded) {
  CountedRef<CMaterial> red = CountedRef<CMaterial>::adopt(new CMaterial);
  red->setFromText("#FFFF0000", CMaterial::ALL);
  const uint32_t c = drawSquare(red.get(), false);
  EXPECT_GT(c >> 16, 40u);
  EXPECT_EQ(c & 0xffff, 0u);
  GLCTarget::instance().disable(GL_LIGHTING);
  GLCTarget::instance().disable(GL_CULL_FACE);
}

// The applicator replaces the material's own colour, so a red square comes out pure white, yet the
// material's texture and alpha threshold still decide which pixels are written.
TEST_F(MeshPixels, TheFlatApplicatorDrawsWhiteAndKeepsCutOuts) {
  static FlatMaterialApplicator* flat = new FlatMaterialApplicator(0xFFFFFF);  // kept to the end, as the view keeps it
  MaterialApplicator* previous = MaterialApplicator::current;
  MaterialApplicator::current = flat;

  CountedRef<CMaterial> red = CountedRef<CMaterial>::adopt(new CMaterial);
  red->setFromText("#FFFF0000", CMaterial::ALL);
  EXPECT_EQ(drawSquare(red.get(), false), 0xffffffu);

  // A texture whose left half has alpha 0.3 and right half 0.9.
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Alpha 77 of 255 is about 0.30 and 230 is about 0.90, on either side of the 0.6 threshold set
  // below.
  const unsigned char texels[8] = {255, 255, 255, 77, 255, 255, 255, 230};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
  // Nearest filtering keeps the two texels from mixing into alphas between them. It also makes the
  // texture usable without mipmaps, which GL's default minifying filter would require.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  CTexture* cut = new CTexture(name, true);
  cut->hasAlpha = true;
  CountedRef<CMaterial> leaf = CountedRef<CMaterial>::adopt(new CMaterial);
  leaf->setTextureObject(0, cut);
  cut->decref();
  leaf->alphaThreshold = 0.6f;
  glClear(GL_COLOR_BUFFER_BIT);
  // Written pixels replace the background outright. With the usual blend function an alpha of 0.9
  // would darken white and miss 0xffffff.
  glBlendFunc(GL_ONE, GL_ZERO);
  drawSquare(leaf.get(), true);
  EXPECT_EQ(colourAt(32 + 8, 32), 0xffffffu) << "alpha above the threshold: written";
  EXPECT_EQ(colourAt(32 - 8, 32), 0u) << "alpha below it: discarded";

  // The current applicator, the program and the GL states below are global, so they are put back
  // for the tests that follow.
  MaterialApplicator::current = previous;
  GLCTarget& gl = GLCTarget::instance();
  gl.useProgram(nullptr);
  gl.disable(GL_ALPHA_TEST);
  gl.disable(GL_CULL_FACE);
  gl.disable(GL_TEXTURE_2D);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace
