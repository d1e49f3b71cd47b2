// tests/viewer/style/ssg_tex_cube_test.cpp - the world texture cube: texture names, faces, texel inset.
#include "viewer/style/ssg_tex_cube.h"

#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Only the first underscore of the whole text becomes the face number, 1 to 6, so "a_b_.png" keeps
// its second one. A text with slashes is a list with one name per face: empty pieces are skipped,
// names past the sixth are dropped, and faces without a name get an empty one. In
// "a_.png//b_.png/" the first underscore is in the first name, which gives "a1.png" for face 0,
// and face 1 gets "b_.png" unchanged.
TEST(TexCubeNames, TextGivesOneNamePerFace) {
  const struct { const char* text; const char* names[SSGTexCube::FACES]; } cases[] = {
      {"sky_.png", {"sky1.png", "sky2.png", "sky3.png", "sky4.png", "sky5.png", "sky6.png"}},
      {"sky.png", {"sky.png", "sky.png", "sky.png", "sky.png", "sky.png", "sky.png"}},
      {"a_b_.png", {"a1b_.png", "a2b_.png", "a3b_.png", "a4b_.png", "a5b_.png", "a6b_.png"}},
      {"a.png/b.png/c.png", {"a.png", "b.png", "c.png", "", "", ""}},
      {"a_.png//b_.png/", {"a1.png", "b_.png", "", "", "", ""}},
      {"/1/2/3/4/5/6/7", {"1", "2", "3", "4", "5", "6"}},
      {"", {"", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SString names[SSGTexCube::FACES];
    SSGTexCube::faceTextureNames(SString(c.text), names);
    for (int k = 0; k < SSGTexCube::FACES; k++) EXPECT_STREQ(names[k].c_str(), c.names[k]) << c.text << " face " << k;
  }
}

// Textures written to a temporary folder, found through the viewer's loader options.
class TexCubeGL : public StyleFiles {
 protected:
  // Writes a bitmap of the given width, 2 pixels high and filled with one shade of red.
  void writeTexture(const std::string& name, int width, uint8_t red) {
    const uint8_t rgb[3] = {red, 0, 0};
    dir.write(name, viewertest::bmpFile(width, 2, rgb));
  }
  // The face's quad: its four corners and texture coordinates.
  static ssgVtxTable* face(SSGTexCube& cube, int k) { return static_cast<ssgVtxTable*>(cube.getKid(k)); }
  static std::string textureFile(ssgVtxTable* quad) {
    const char* name = static_cast<ssgSimpleState*>(quad->getState())->getTextureFilename();
    // A state without a texture gives an empty string. For a name without a slash rfind returns
    // npos, and npos + 1 wraps to 0, so the whole name is kept.
    return name ? std::string(name).substr(std::string(name).rfind('/') + 1) : "";
  }
  // The coordinate shared by the four corners (0 x, 1 y, 2 z) and its value.
  static void side(ssgVtxTable* quad, int& axis, float& value) {
    // The first axis on which all four corners agree wins. The exact comparison works because the
    // corners lie at whole numbers, 20 or -20. If no axis fits, the loop ends with axis at 3,
    // which no test expects, so the caller's check fails.
    for (axis = 0; axis < 3; axis++) {
      value = quad->getVertex(0)[axis];
      bool same = true;
      for (int c = 1; c < 4; c++) same = same && quad->getVertex(c)[axis] == value;
      if (same) return;
    }
  }

};

TEST_F(TexCubeGL, NumberedTexturesGoOnePerFaceInFaceOrder) {
  // The files are numbered from 1 while the faces count from 0, so face k is expected to show the
  // file numbered k + 1.
  for (int k = 1; k <= 6; k++) writeTexture("sky" + std::to_string(k) + ".bmp", 4, static_cast<uint8_t>(k));
  SSGTexCube* cube = new SSGTexCube(SString("sky_.bmp"));
  // The test holds the cube through this reference, and ssgDeRefDelete at the end gives it back,
  // deleting the cube together with its quads.
  cube->ref();
  ASSERT_EQ(cube->getNumKids(), 6);
  // The sides in face order, as the fixed axis and its value: up z, y and x at 20, then y, x and z
  // at -20. Opposite sides are therefore faces 0 and 5, 1 and 3, and 2 and 4.
  const struct { int axis; float value; } sides[6] = {{2, 20}, {1, 20}, {0, 20}, {1, -20}, {0, -20}, {2, -20}};
  for (int k = 0; k < 6; k++) {
    ssgVtxTable* quad = face(*cube, k);
    EXPECT_EQ(quad->getPrimitiveType(), static_cast<GLenum>(GL_QUADS));
    EXPECT_EQ(quad->getNumVertices(), 4);
    EXPECT_EQ(quad->getNumNormals(), 0);
    EXPECT_EQ(quad->getNumColours(), 0);
    EXPECT_EQ(textureFile(quad), "sky" + std::to_string(k + 1) + ".bmp");
    int axis;
    float value;
    side(quad, axis, value);
    EXPECT_EQ(axis, sides[k].axis) << "face " << k;
    EXPECT_EQ(value, sides[k].value) << "face " << k;
    ssgSimpleState* state = static_cast<ssgSimpleState*>(quad->getState());
    EXPECT_TRUE(state->isEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(state->isEnabled(GL_LIGHTING));
    EXPECT_FALSE(state->isEnabled(GL_COLOR_MATERIAL));
  }
  ssgDeRefDelete(cube);
}

// Faces without a name get no quad, so the cube has three kids and not six. A kid's index equals
// its face number here only because the nameless faces are the last ones.
TEST_F(TexCubeGL, ListedTexturesBuildOnlyTheirFaces) {
  for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) writeTexture(name, 4, 200);
  SSGTexCube* cube = new SSGTexCube(SString("a.bmp/b.bmp/c.bmp"));
  cube->ref();
  ASSERT_EQ(cube->getNumKids(), 3);
  const char* files[3] = {"a.bmp", "b.bmp", "c.bmp"};
  const int axes[3] = {2, 1, 0};
  for (int k = 0; k < 3; k++) {
    int axis;
    float value;
    side(face(*cube, k), axis, value);
    EXPECT_EQ(axis, axes[k]);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(textureFile(face(*cube, k)), files[k]);
  }
  ssgDeRefDelete(cube);
}

TEST_F(TexCubeGL, OneNameTexturesEveryFace) {
  writeTexture("sky.bmp", 4, 50);
  SSGTexCube* cube = new SSGTexCube(SString("sky.bmp"));
  cube->ref();
  ASSERT_EQ(cube->getNumKids(), 6);
  // The name has neither an underscore nor a slash, so it is repeated for all six faces instead of
  // filling just the first.
  for (int k = 0; k < 6; k++) EXPECT_EQ(textureFile(face(*cube, k)), "sky.bmp");
  ssgDeRefDelete(cube);
}

TEST_F(TexCubeGL, TextureCoordinatesKeepHalfATexelInside) {
  // Half a texel is 0.5 / width: 0.5 / 256 = 0.001953125 and 0.5 / 4 = 0.125.
  const struct { int width; float inset; } cases[] = {{256, 0.001953125f}, {4, 0.125f}};
  for (const auto& c : cases) {
    std::string name = "w" + std::to_string(c.width) + ".bmp";
    writeTexture(name, c.width, 10);
    SSGTexCube* cube = new SSGTexCube(SString(name.c_str()));
    cube->ref();
    ASSERT_EQ(cube->getNumKids(), 6);
    ssgVtxTable* quad = face(*cube, 0);
    // For the picture 4 wide the coordinates run from 0.125 to 0.875 instead of 0 to 1. They end
    // at the centres of the border texels, so filtering does not blend in texels from beyond the
    // edge. The same inset is expected in both directions.
    const float a = c.inset, b = 1 - c.inset;
    const float expected[4][2] = {{a, a}, {a, b}, {b, b}, {b, a}};
    for (int v = 0; v < 4; v++) {
      EXPECT_FLOAT_EQ(quad->getTexCoord(v)[0], expected[v][0]) << c.width << " corner " << v;
      EXPECT_FLOAT_EQ(quad->getTexCoord(v)[1], expected[v][1]) << c.width << " corner " << v;
    }
    ssgDeRefDelete(cube);
  }
  // With an inset of 0 the coordinates would span the full range from 0 to 1.
  ssgTexture none;
  EXPECT_EQ(SSGTexCube::texelInset(&none), 0.0f) << "a texture without GL name";
}

}  // namespace
