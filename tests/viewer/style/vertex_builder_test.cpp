// tests/viewer/style/vertex_builder_test.cpp - VertexBuilder driven by scripts: primitives, appends, normals, colours, texture coordinates, materials; the GL constants.
#include "viewer/style/vertex_builder.h"

#include "foundation/param/param_entry.h"
#include "tests/script/compiled_script.h"
#include "tests/test_support.h"
#include "viewer/style/gl_constants.h"
#include "viewer/style/material_object.h"
#include "viewer/style/ssg_node.h"
#include <gtest/gtest.h>
#include <plib/ssg.h>
#include <string>

namespace {

// A style script's view of one VertexBuilder, a GL object and a Material.
class VertexScript : public ::testing::Test {
 protected:
  VertexScript()
      : materialObject(MaterialObject::makeObject(nullptr)),
        materialParam(MaterialObject::getParamTable(), materialObject.getObject()),
        script({&builder.scriptObject(), &gl.scriptObject(), &materialParam}) {}

  // Runs the statements, then returns the built table.
  ssgVtxTable* build(const std::string& statements) {
    // The return is added to the same script, so the table is read right after the statements.
    // Reading node is what turns the collected entries into a table.
    ExtValue node = script.run((statements + " return VertexBuilder.node;").c_str());
    return static_cast<ssgVtxTable*>(SSGNode::nodeOf(node));
  }
  static void expectVec(const float* v, std::initializer_list<float> expected, const char* note) {
    int i = 0;
    // Checks only as many components as are listed. The note is put together after v[i++] has
    // moved on, so i - 1 is the index that was compared.
    for (float e : expected) EXPECT_NEAR(v[i++], e, 1e-6) << note << " [" << i - 1 << "]";
  }

  // The order of the members matters: materialParam is a view of materialObject, and script takes
  // the addresses of builder, gl and materialParam, so it has to be built last.
  VertexBuilder builder;
  GL gl;
  ExtObject materialObject;
  Param materialParam;
  CompiledScript script;
};

TEST_F(VertexScript, ThreeVerticesMakeOneCulledTriangle) {
  ssgVtxTable* t = build(
      "VertexBuilder.newTriangles(); VertexBuilder.addVertex(0, 0, 0); VertexBuilder.addVertex(1, 0, 0);"
      " VertexBuilder.addVertex(0, 1, 0);");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPrimitiveType(), static_cast<GLenum>(GL_TRIANGLES));
  EXPECT_EQ(t->getNumVertices(), 3);
  EXPECT_TRUE(t->getCullFace());
  expectVec(t->getVertex(1), {1, 0, 0}, "second vertex");
  // No new primitive was started, so the call returns the table already built and the vertex is
  // ignored. A script has to append everything before it reads node.
  EXPECT_EQ(build("VertexBuilder.addVertex(5, 5, 5);"), t) << "one node";
  EXPECT_EQ(t->getNumVertices(), 3) << "appends after node change nothing";
  // Starting a primitive ends the hold of the finished table, and the builder collects again.
  // Setting twosided after the start and before the node is read turns culling off for the new
  // table only.
  ssgVtxTable* twoSided =
      build("VertexBuilder.newTriangles(); VertexBuilder.twosided = 1; VertexBuilder.addVertex(0, 0, 0);");
  ASSERT_NE(twoSided, nullptr);
  EXPECT_FALSE(twoSided->getCullFace());
  // A second read gives the same table and does not build another one.
  EXPECT_EQ(SSGNode::nodeOf(script.run("return VertexBuilder.node;")), twoSided);
}

// Each named function stands for one primitive type, and new takes the type as a number. The last
// row gets that number from the GL object, so it also needs GL among the script's objects.
TEST_F(VertexScript, PrimitiveTypes) {
  const struct { const char* start; GLenum type; } cases[] = {
      {"newPolygon()", GL_POLYGON},   {"newTriangleFan()", GL_TRIANGLE_FAN}, {"newTriangleStrip()", GL_TRIANGLE_STRIP},
      {"newQuads()", GL_QUADS},       {"newQuadStrip()", GL_QUAD_STRIP},     {"newPoints()", GL_POINTS},
      {"newLines()", GL_LINES},       {"newLineLoop()", GL_LINE_LOOP},       {"newLineStrip()", GL_LINE_STRIP},
      {"new(GL.QUADS)", GL_QUADS},
  };
  for (const auto& c : cases) {
    ssgVtxTable* t = build(std::string("VertexBuilder.") + c.start + "; VertexBuilder.addVertex(1, 2, 3);");
    ASSERT_NE(t, nullptr) << c.start;
    EXPECT_EQ(t->getPrimitiveType(), c.type) << c.start;
  }
}

// Vertices take the numbers in threes and texture coordinates in pairs, and a last group that is
// too short is filled with zeros. Seven numbers give (1, 2, 3), (4, 5, 6) and (7, 0, 0), and three
// give (0.5, 0.25) and (9, 0).
TEST_F(VertexScript, AVectorFillsEntriesInGroups) {
  ssgVtxTable* t = build(
      "VertexBuilder.newPoints(); VertexBuilder.addVertex([1, 2, 3, 4, 5, 6, 7]);"
      " VertexBuilder.addTexCoord([0.5, 0.25, 9]); VertexBuilder.addNormal(\"text\");");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getNumVertices(), 3);
  expectVec(t->getVertex(2), {7, 0, 0}, "last vertex");
  ASSERT_EQ(t->getNumTexCoords(), 2);
  expectVec(t->getTexCoord(1), {9, 0}, "last coordinates");
  EXPECT_EQ(t->getNumNormals(), 0) << "a text is not a vector";
}

// Negative indices count from the last vertex, so with three vertices -3, -2, -1 mean 0, 1, 2, and
// both 3 and -4 are outside. For the first call P0 - P1 = (-1, 0, 0) and P0 - P2 = (0, -1, 0),
// whose cross product is (0, 0, 1). Swapping the last two indices turns the normal round.
TEST_F(VertexScript, CalculatedNormalsOfVerticesByIndex) {
  ssgVtxTable* t = build(
      "VertexBuilder.newTriangles(); VertexBuilder.addVertex(0, 0, 0); VertexBuilder.addVertex(1, 0, 0);"
      " VertexBuilder.addVertex(0, 1, 0); VertexBuilder.addCalculatedNormal(-3, -2, -1);"
      " VertexBuilder.addCalculatedNormal(0, 2, 1); VertexBuilder.addCalculatedNormal(0, 1, 3);"
      " VertexBuilder.addCalculatedNormal(-4, 1, 2);");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getNumNormals(), 2) << "indices outside the vertices append nothing";
  expectVec(t->getNormal(0), {0, 0, 1}, "(P0 - P1) x (P0 - P2)");
  expectVec(t->getNormal(1), {0, 0, -1}, "the other winding");
}

// Three floats get an alpha of 1. In the packed integer red is the lowest byte and alpha the
// highest, so 0x800000FF is full red with alpha 0x80, which is 128 / 255. The number of colours
// does not have to match the single vertex.
TEST_F(VertexScript, ColoursFromFloatsOrOnePackedInteger) {
  ssgVtxTable* t = build(
      "VertexBuilder.newPoints(); VertexBuilder.addVertex(0, 0, 0); VertexBuilder.addColor(1.0, 0.5, 0.25);"
      " VertexBuilder.addColor(0x800000FF);");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getNumColours(), 2);
  expectVec(t->getColour(0), {1, 0.5f, 0.25f, 1}, "floats");
  expectVec(t->getColour(1), {1, 0, 0, 128.0f / 255.0f}, "packed");
}

// What a procedure gets (last first) when the call gave fewer arguments than
// the values need: the cells past them read as null.
TEST(VertexBuilder, FewerArgumentsThanValuesAppendNothing) {
  VertexBuilder builder;
  builder.start(GL_POINTS);
  const ExtValue none;
  const ExtValue two[3] = {ExtValue(2.0), ExtValue(1.0), none};
  const ExtValue one[3] = {ExtValue(1.0), none, none};
  const ExtValue nothing[3] = {none, none, none};
  // Vertices, normals and colours need three values each, so all of these calls fall short. A
  // missing value must not be taken for 0, or a script's mistake would add points at made-up
  // places.
  for (const ExtValue* args : {two, one, nothing}) {
    builder.addVertex(args);
    builder.addNormal(args);
    builder.addColor(args);
  }
  // Two values are enough for a texture coordinate, so the array with two is left out here.
  builder.addTexCoord(one);
  builder.addTexCoord(nothing);
  builder.addCalculatedNormal(0, 0, 0);  // no vertices yet
  // Last argument first, as a procedure gets them: this is the vertex (1, 2, 3). It is the only
  // complete call, so a count of exactly 1 shows that the short calls left nothing behind.
  const ExtValue full[3] = {ExtValue(3.0), ExtValue(2.0), ExtValue(1.0)};
  builder.addVertex(full);
  ssgVtxTable* t = builder.getNode();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getNumVertices(), 1);
  EXPECT_EQ(t->getNumNormals(), 0);
  EXPECT_EQ(t->getNumTexCoords(), 0);
  EXPECT_EQ(t->getNumColours(), 0);
}

// The short forms multiply the two named coordinates by the two factors: for the vertex (2, 3, 4),
// XY gives 2 * 0.5 = 1 and 3 * 2 = 6. The long form takes an offset and the factors for x, y and
// z, first for s and then for t: s = 1 + 1 * 2 = 3 and t = 2 + 1 * 4 = 6.
TEST_F(VertexScript, GeneratedTextureCoordinates) {
  const struct { const char* call; float s, t; } cases[] = {
      {"genTexCoordsXY(0.5, 2)", 1, 6},
      {"genTexCoordsYZ(0.5, 2)", 1.5f, 8},
      {"genTexCoordsXZ(0.5, 2)", 1, 8},
      {"genTexCoords(1, 1, 0, 0, 2, 0, 0, 1)", 3, 6},
  };
  for (const auto& c : cases) {
    // The coordinate (7, 7) is there to be replaced. If the generated ones were appended to it,
    // there would be three entries and the first would still be 7.
    ssgVtxTable* t = build(std::string("VertexBuilder.newPoints(); VertexBuilder.addTexCoord(7, 7);"
                                       " VertexBuilder.addVertex(2, 3, 4); VertexBuilder.addVertex(2, 3, 4);"
                                       " VertexBuilder.") + c.call + ";");
    ASSERT_NE(t, nullptr) << c.call;
    ASSERT_EQ(t->getNumTexCoords(), 2) << c.call << ": as many as vertices";
    expectVec(t->getTexCoord(0), {c.s, c.t}, c.call);
    expectVec(t->getTexCoord(1), {c.s, c.t}, c.call);
  }
}

// The material is assigned before the table exists, so the builder has to keep its state until the
// node is made. Afterwards an assignment goes straight to the node.
TEST_F(VertexScript, MaterialsGoToThePendingStateThenTheNode) {
  ssgVtxTable* t = build(
      "Material.new(); Material.diffuse = 0x0000FF; VertexBuilder.newTriangles();"
      " VertexBuilder.material = Material.object; VertexBuilder.addVertex(0, 0, 0);");
  ASSERT_NE(t, nullptr);
  ssgSimpleState* state = MaterialObject::fromObject(materialObject)->getState();
  EXPECT_EQ(t->getState(), state) << "the pending state became the node's";
  // The colour was given without alpha and reads back with the top byte filled: 0xFF0000FF, which
  // is -16776961 as a signed 32-bit integer.
  EXPECT_EQ(script.run("return VertexBuilder.material.diffuse;").getInt(), -16776961);
  EXPECT_EQ(script.run("Material.new(); VertexBuilder.material = Material.object; return 1;").getInt(), 1);
  EXPECT_EQ(t->getState(), MaterialObject::fromObject(materialObject)->getState())
      << "an existing node takes it at once";
  LogCapture log;
  // A vector is no material, so the assignment is refused with a warning and the node keeps its
  // state. The direct call below is refused in the same way and returns 0.
  script.run("VertexBuilder.material = [1]; return 0;");
  EXPECT_TRUE(log.has("VertexBuilder", "set_material", LOG_WARN, "bad argument type (Vector)")) << log.text();
  EXPECT_EQ(builder.setMaterial(ExtValue(int32_t{5})), 0);
  EXPECT_TRUE(log.has("VertexBuilder", "set_material", LOG_WARN, "bad argument type (Empty)")) << log.text();
  EXPECT_EQ(t->getState(), MaterialObject::fromObject(materialObject)->getState()) << "neither changes the state";
}

TEST(GLConstants, TwentyReadOnlyValues) {
  const struct { const char* id; int32_t value; } cases[] = {
      {"POINTS", 0},          {"LINES", 1},          {"LINE_LOOP", 2},      {"LINE_STRIP", 3},
      {"TRIANGLES", 4},       {"TRIANGLE_STRIP", 5}, {"TRIANGLE_FAN", 6},   {"QUADS", 7},
      {"QUAD_STRIP", 8},      {"TEXTURE_2D", 3553},  {"CULL_FACE", 2884},   {"COLOR_MATERIAL", 2903},
      {"BLEND", 3042},        {"ALPHA_TEST", 3008},  {"LIGHTING", 2896},    {"AMBIENT", 4608},
      {"DIFFUSE", 4609},      {"AMBIENT_AND_DIFFUSE", 5634}, {"SPECULAR", 4610}, {"EMISSION", 5632},
  };
  GL gl;
  Param& p = gl.scriptObject();
  // Stops the test when the count differs, because the loop below goes through the fields by index
  // and expects them in the order of the table.
  ASSERT_EQ(p.getPropCount(), 20);
  EXPECT_STREQ(p.getDescription(), "OpenGL constants used in GeomBuilder and Material functions.");
  for (int i = 0; i < 20; i++) {
    EXPECT_STREQ(p.getId(i), cases[i].id);
    EXPECT_STREQ(p.getFieldName(i), cases[i].id);
    EXPECT_EQ(p.getInt(i), cases[i].value) << cases[i].id;
    EXPECT_EQ(p.getFlags(i), 0x201) << cases[i].id;
  }
  // The result is a set of flags, so only the read-only bit is compared. The read after it shows
  // that the constant kept its value.
  EXPECT_EQ(p.setIntById("QUADS", 99) & PSET_READONLY, PSET_READONLY);
  EXPECT_EQ(p.getIntById("QUADS"), 7);
}

}  // namespace
