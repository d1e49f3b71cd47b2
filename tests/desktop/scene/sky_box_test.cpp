// tests/desktop/scene/sky_box_test.cpp - the sky box's faces, its fixed depth under later geometry, and its following the camera's turns but not its moves.
#include "desktop/scene/sky_box.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Names of their own per test, so cached textures of another test do not answer.
SkyBox::Faces facesNamed(const std::string& prefix) {
  return {prefix + "front", prefix + "back", prefix + "right", prefix + "left", prefix + "top", prefix + "bottom"};
}

// Null when the child is not a mesh node.
CMeshNode3D* face(SkyBox& box, int i) { return dynamic_cast<CMeshNode3D*>(box.getChild(i)); }

// Builds each kind and checks its children in order. CLOSED has one face more than OPEN_BOTTOM,
// the second child with priority 0, which moves the later faces on by one. MIRRORED repeats its
// five faces as children 5 to 9.
TEST(SkyBox, FacesOfEachKind) {
  struct Case {
    int kind;
    int faces;
    std::vector<int> priorities;  // in the order of the children; -1: a mirror face
  };
  const Case cases[] = {
      {SkyBox::OPEN_BOTTOM, 5, {5, 9, 9, 9, 9}},
      {SkyBox::CLOSED, 6, {5, 0, 9, 9, 9, 9}},
      {SkyBox::MIRRORED, 10, {5, 9, 9, 9, 9, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SkyBox box;
    // The exact child count below holds only if build() removes this node.
    box.addChild(new INode3D);  // an old child goes
    box.build(facesNamed("kind" + std::to_string(c.kind)), 20, 0, 1, c.kind, 0x336699, nullptr);
    EXPECT_EQ(box.name, "skybox");
    ASSERT_EQ(box.childCount(), c.faces) << "kind " << c.kind;
    for (int i = 0; i < c.faces; i++) {
      CMeshNode3D* f = face(box, i);
      ASSERT_NE(f, nullptr);
      const CMesh* mesh = f->getMesh();
      EXPECT_EQ(mesh->positions.size(), 4u);
      EXPECT_EQ(mesh->texCoords.size(), 8u);
      EXPECT_EQ(mesh->primitive, GL_TRIANGLE_STRIP);
      EXPECT_TRUE(f->noCull);
      EXPECT_TRUE(f->localMatrix().identity) << "the placement is in the vertices";
      CMaterial* material = f->getMaterial();
      ASSERT_NE(material, nullptr);
      EXPECT_FALSE(material->lighting);
      CTexture* texture = material->textures[0].get();
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->wrapS, GLenum(GL_CLAMP_TO_EDGE));
      EXPECT_EQ(texture->wrapT, GLenum(GL_CLAMP_TO_EDGE));
      // Child i of the mirror half shares the texture of child i - 5, so its priority is not
      // checked a second time.
      const bool mirror = c.priorities[size_t(i)] < 0;
      if (mirror)
        EXPECT_EQ(texture, face(box, i - 5)->getMaterial()->textures[0].get()) << "the image above, mirrored";
      else
        EXPECT_EQ(texture->priority, c.priorities[size_t(i)]) << "kind " << c.kind << " face " << i;
      // The mirror colour 0x336699 has red 0x33 and blue 0x99; the other faces stay white.
      EXPECT_EQ(material->color[0], mirror ? 0x33 : 255) << "mirror faces take the mirror colour";
      EXPECT_EQ(material->color[2], mirror ? 0x99 : 255);
    }
  }
}

TEST(SkyBox, FacesCloseTheCubeAroundTheCentre) {
  SkyBox box;
  box.build(facesNamed("cube"), 3, 0, 1, SkyBox::CLOSED, 0, nullptr);
  ASSERT_EQ(box.childCount(), 6);
  for (int i = 0; i < 6; i++) {
    for (const Vec3f& p : face(box, i)->getMesh()->positions) {
      // A point lies on the surface of a cube around the origin when its largest coordinate, sign
      // aside, equals the half-edge. The size given to build() is thus the distance from centre to
      // face, not the edge length.
      const float m = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
      EXPECT_NEAR(m, 3, 1e-4) << "face " << i << " lies on the cube";
    }
  }
}

// The box in red, green or blue per face, alone or before a square, drawn through the walk.
class SkyBoxPixels : public SceneGL {
 protected:
  void buildBox(SkyBox& box, float size) {
    box.build(facesNamed("pixels"), size, 0, 1, SkyBox::CLOSED, 0, nullptr);
    // Tints go by child order. The third, magenta, belongs to the face straight ahead of a camera
    // looking down -z, which is the 0xff00ff the tests look for.
    const uint8_t tints[6][3] = {{255, 0, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 0}, {128, 0, 0}};
    for (int i = 0; i < box.childCount(); i++) {
      CMaterial* m = face(box, i)->getMaterial();
      for (int k = 0; k < 3; k++) m->color[k] = tints[i][k];
    }
    box.noCull = true;
  }
  // Every fourth pixel both ways, 256 samples, so two views can be compared as whole vectors.
  std::vector<uint32_t> frame() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 64; y += 4)
      for (int x = 0; x < 64; x += 4) pixels.push_back(colourAt(x, y));
    return pixels;
  }
};

TEST_F(SkyBoxPixels, GeometryDrawnAfterTheBoxCoversItWhateverItsSize) {
  GLCTarget& gl = GLCTarget::instance();
  // Even the largest box is nearer than the square at 90, so by true depth it would hide the
  // square each time.
  for (float size : {2.0f, 10.0f, 60.0f}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.enable(GL_DEPTH_TEST);
    SkyBox box;
    buildBox(box, size);
    // With near 1 and far 100 the square at distance 90 has a window depth of about 0.9989. The
    // box at 0.999999 lies behind that and loses the depth test.
    box.depth = 0.999999f;
    // A green square far away, behind every face of the smaller boxes.
    auto* square = new CMeshNode3D;
    CMesh* mesh = square->getMesh();
    mesh->positions = {{-40, -40, -90}, {40, -40, -90}, {-40, 40, -90}, {40, 40, -90}};
    mesh->primitive = GL_TRIANGLE_STRIP;
    CountedRef<CMaterial> green = CountedRef<CMaterial>::adopt(new CMaterial);
    green->setFromText("#FF00FF00", CMaterial::ALL);
    green->lighting = false;
    square->setMaterial(green.get());
    INode3D root;
    root.noCull = true;
    root.addChild(&box);
    root.addChild(square);
    root.visit();
    // The box is a local object and root, declared after it, is destroyed first. Taking the box
    // out keeps root's destructor away from it.
    root.removeChild(&box);
    // The square reaches 32 × 40 / 90, about 14 pixels, from the centre. Pixel 32 is therefore
    // inside it, and pixel 1 still shows the box.
    EXPECT_EQ(colourAt(32, 32), 0x00ff00u) << "size " << size;
    EXPECT_EQ(colourAt(1, 32), 0xff00ffu) << "size " << size << ": the back face beside the square";
    EXPECT_EQ(depthRangeDepth(), 1) << "the box popped its range";
  }
  gl.disable(GL_DEPTH_TEST);
}

TEST_F(SkyBoxPixels, FollowsTheCamerasTurnsNotItsMoves) {
  SkyBox box;
  buildBox(box, 10);
  // Clears colour and depth first, so nothing of the view before can make two frames look equal.
  auto drawnFrom = [&](const Vec3f& eye, const Vec3f& target) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lookFrom(eye, target);
    box.visit();
    return frame();
  };
  const std::vector<uint32_t> start = drawnFrom({0, 0, 0}, {0, 0, -1});
  EXPECT_EQ(colourAt(32, 32), 0xff00ffu) << "the back face ahead";
  // At z = 30 the camera would be well outside a box of size 10 that stayed at the origin, so
  // equal frames show that the box moves along.
  EXPECT_EQ(drawnFrom({7, 0, 30}, {7, 0, 29}), start) << "moving the camera changes nothing";
  // A turn of 45° to the left brings the edge between two faces to the middle.
  EXPECT_NE(drawnFrom({0, 0, 0}, {-1, 0, -1}), start) << "turning it does";
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "depth 0: the test is switched back on";
  // The box's visit left the depth test on, though SetUp had switched it off.
  GLCTarget::instance().disable(GL_DEPTH_TEST);
}

}  // namespace
