// tests/desktop/render/gl/glc_target_test.cpp - the recorded fixed-function state: matrices, light, enables, units and the mask.
#include "desktop/render/gl/glc_target.h"

#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/glc_program.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using C = GLCompatConstants;

// A fresh target per case; the GL enables a case may have forwarded are undone.
class Target : public ::testing::Test {
 protected:
  // GL_BLEND is passed on to GL, where it outlives the target that set it.
  void TearDown() override { glDisable(GL_BLEND); }
  std::unique_ptr<GLCTarget> fresh() { return std::make_unique<GLCTarget>(); }
};

// The elements are in column order, so the translation sits at 12, 13 and 14. The reference to an
// array of 16 makes the compiler reject a table of any other length.
void expectMatrix(const Matrix4& m, const float (&expected)[16], const char* note) {
  for (int i = 0; i < 16; i++) EXPECT_NEAR(m.m[i], expected[i], 1e-6) << note << " element " << i;
}

// The mask is worked out from recorded state alone, so nothing is drawn here. Several bits need
// more than one condition, and the table covers both the complete sets and those with one part
// missing.
TEST_F(Target, TheMaskFollowsTheEnabledState) {
  const GLfloat white[4] = {1, 1, 1, 1};
  struct Case {
    const char* note;
    std::function<void(GLCTarget&)> set;
    int mask;
  };
  const Case cases[] = {
      {"nothing", [](GLCTarget&) {}, 0},
      {"lighting without normals ignores its sub-bits",
       [&](GLCTarget& t) {
         // Without a normal array the lighting bit is off, and then two-sided, normalise and
         // specular must not show either. Otherwise one and the same unlit drawing would select
         // different variants.
         t.enable(GL_LIGHTING);
         t.lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
         t.enable(GL_NORMALIZE);
         t.materialfv(GL_FRONT_AND_BACK, GL_SPECULAR, white);
       },
       0},
      {"lighting with normals",
       [](GLCTarget& t) {
         t.enable(GL_LIGHTING);
         t.enableClientState(GL_NORMAL_ARRAY);
       },
       C::FEATURE_LIGHTING},
      {"normals without lighting",
       [](GLCTarget& t) { t.enableClientState(GL_NORMAL_ARRAY); }, 0},
      {"lighting with every sub-bit",
       [&](GLCTarget& t) {
         t.enable(GL_LIGHTING);
         t.enableClientState(GL_NORMAL_ARRAY);
         t.lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
         t.enable(GL_NORMALIZE);
         // The light's default specular colour is not zero, so a white material alone is enough to
         // turn the specular part on.
         t.materialfv(GL_FRONT, GL_SPECULAR, white);
       },
       C::FEATURE_LIGHTING | C::FEATURE_SPECULAR | C::FEATURE_TWO_SIDED | C::FEATURE_NORMALIZE},
      {"colour array", [](GLCTarget& t) { t.enableClientState(GL_COLOR_ARRAY); }, C::FEATURE_COLOR_ARRAY},
      {"texture coordinates and GL_TEXTURE_2D with texture 0 bound",
       [](GLCTarget& t) {
         // Both enables are on, but texture 0 means that nothing is bound, so there is nothing to
         // sample and no bit.
         t.enableClientState(GL_TEXTURE_COORD_ARRAY);
         t.enable(GL_TEXTURE_2D);
       },
       0},
      {"texture coordinates, GL_TEXTURE_2D and a texture",
       [](GLCTarget& t) {
         t.enableClientState(GL_TEXTURE_COORD_ARRAY);
         t.enable(GL_TEXTURE_2D);
         // Any non-zero name will do, as the mask looks at the recorded name and not at the
         // texture's contents.
         t.bindTexture(GL_TEXTURE_2D, 7);
       },
       C::FEATURE_TEXTURE},
      {"a texture without GL_TEXTURE_2D",
       [](GLCTarget& t) {
         t.enableClientState(GL_TEXTURE_COORD_ARRAY);
         t.bindTexture(GL_TEXTURE_2D, 7);
       },
       0},
      {"fog", [](GLCTarget& t) { t.enable(GL_FOG); }, C::FEATURE_FOG},
      {"fog on and off", [](GLCTarget& t) {
         t.enable(GL_FOG);
         t.disable(GL_FOG);
       }, 0},
      {"alpha test", [](GLCTarget& t) { t.enable(GL_ALPHA_TEST); }, C::FEATURE_ALPHA_TEST},
      {"variant flag", [](GLCTarget& t) { t.setVariantFlag(true); }, C::FEATURE_VARIANT},
      {"clip plane", [](GLCTarget& t) { t.enable(GL_CLIP_PLANE0); }, C::FEATURE_CLIP_PLANE},
      {"a tangent array never", [](GLCTarget& t) { t.tangentArray.enabled = true; }, 0},
  };
  for (const Case& c : cases) {
    // A new target for each case, so the mask shows only what that case has set.
    auto t = fresh();
    c.set(*t);
    EXPECT_EQ(t->fixedFeatureMask(), c.mask) << c.note;
  }
  // The binding belongs to GL and outlives the targets of the loop.
  glBindTexture(GL_TEXTURE_2D, 0);
}

// State set while unit 1 is active is neither recorded nor, for GL_TEXTURE_2D, forwarded. Unit 0
// is set up first, then each kind of call is made on unit 1 and unit 0 is checked for being
// unchanged.
TEST_F(Target, OnlyUnitZeroIsEmulated) {
  auto t = fresh();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  t->bindTexture(GL_TEXTURE_2D, texture);
  t->enable(GL_TEXTURE_2D);
  const float quad[8] = {0, 0, 1, 0, 0, 1, 1, 1};
  t->texCoordPointer(2, GL_FLOAT, 0, quad);
  t->enableClientState(GL_TEXTURE_COORD_ARRAY);

  t->activeTexture(GL_TEXTURE1);
  t->disable(GL_TEXTURE_2D);
  EXPECT_TRUE(t->texture2D) << "the disable on unit 1 leaves unit 0 alone";
  t->enable(GL_TEXTURE_2D);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "and is not forwarded";
  t->bindTexture(GL_TEXTURE_2D, 0);
  EXPECT_EQ(t->boundTexture0, texture);
  // With the texture stack selected and unit 1 active, matrix calls are dropped, pushes included:
  // the top stays the identity and the depth stays 1.
  t->matrixMode(GL_TEXTURE);
  t->translatef(1, 2, 3);
  t->scalef(2, 2, 2);
  t->pushMatrix();
  EXPECT_TRUE(t->textureStack.top->identity);
  EXPECT_EQ(t->textureStack.depth, 1);
  // The client side has its own active unit, separate from activeTexture. On unit 1 there is no
  // coordinate array to return, and the disable and the new pointer are ignored.
  t->clientActiveTexture(GL_TEXTURE1);
  EXPECT_EQ(t->clientArray(GL_TEXTURE_COORD_ARRAY), nullptr);
  t->disableClientState(GL_TEXTURE_COORD_ARRAY);
  t->texCoordPointer(3, GL_SHORT, 8, nullptr);
  EXPECT_TRUE(t->texCoordArray.enabled);
  EXPECT_EQ(t->texCoordArray.pointer, quad);
  EXPECT_EQ(t->texCoordArray.size, 2);
  // The mask describes unit 0 even while another unit is active.
  EXPECT_EQ(t->fixedFeatureMask(), C::FEATURE_TEXTURE);

  // The mode can be left on any unit; the model-view stack is not unit-bound.
  t->matrixMode(GL_MODELVIEW);
  t->translatef(1, 0, 0);
  EXPECT_FLOAT_EQ(t->modelviewStack.top->m[12], 1);
  t->matrixMode(GL_TEXTURE);
  t->activeTexture(GL_TEXTURE0);
  // Starts from the identity, so element 13 is exactly 5. Had the translation by 2 and the scale
  // by 2 been kept, it would be 2 + 2 * 5 = 12.
  t->translatef(0, 5, 0);
  EXPECT_FLOAT_EQ(t->textureStack.top->m[13], 5) << "unit 0 has the texture matrix";
  t->matrixMode(GL_LINE_LOOP);
  EXPECT_EQ(t->currentStack, &t->textureStack) << "an unknown mode is ignored";
  // Unit 0 is active again here, so this clears the binding that was made on it.
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &texture);
}

TEST_F(Target, StacksNeitherGrowPastTheirCapacityNorLoseTheirLastEntry) {
  auto t = fresh();
  EXPECT_EQ(t->modelviewStack.capacity, 20);
  EXPECT_EQ(t->projectionStack.capacity, 5);
  EXPECT_EQ(t->textureStack.capacity, 5);
  // Starts at 1 because a stack begins with one entry: 19 pushes fill it to 20, and the 19
  // translations add up to x = 19 at the top.
  for (int i = 1; i < 20; i++) {
    t->pushMatrix();
    t->translatef(1, 0, 0);
  }
  EXPECT_EQ(t->modelviewStack.depth, 20);
  // Copied by value, since top points into the stack and would follow later changes.
  Matrix4 before = *t->modelviewStack.top;
  EXPECT_FLOAT_EQ(before.m[12], 19);
  t->pushMatrix();
  EXPECT_EQ(t->modelviewStack.depth, 20);
  EXPECT_EQ(std::memcmp(t->modelviewStack.top->m, before.m, sizeof before.m), 0);
  // Leaves 19 entries with x = 18 on top. If the extra push had been stored, this pop would have
  // returned to x = 19.
  t->popMatrix();
  EXPECT_FLOAT_EQ(t->modelviewStack.top->m[12], 18) << "the 21st push was dropped, not stacked";
  // Far more pops than entries: those beyond the bottom one do nothing. That entry was never
  // translated, so the test marks it with y = 3 to recognise it after one more pop.
  for (int i = 0; i < 30; i++) t->popMatrix();
  EXPECT_EQ(t->modelviewStack.depth, 1);
  t->translatef(0, 3, 0);
  t->popMatrix();
  EXPECT_FLOAT_EQ(t->modelviewStack.top->m[13], 3) << "the last entry is kept";

  t->matrixMode(GL_PROJECTION);
  t->scalef(2, 2, 2);
  t->pushMatrix();
  EXPECT_FLOAT_EQ(t->projectionStack.top->m[0], 2) << "a push copies the top";
  EXPECT_FALSE(t->projectionStack.top->identity);
  // Changes only the copy on top; the pop below brings back the scale of 2 underneath.
  t->loadIdentity();
  EXPECT_TRUE(t->projectionStack.top->identity);
  t->popMatrix();
  EXPECT_FLOAT_EQ(t->projectionStack.top->m[0], 2);
  GLfloat read[16];
  t->getFloatv(GL_PROJECTION_MATRIX, read);
  EXPECT_FLOAT_EQ(read[0], 2);
  // The stack is chosen by the name asked for, not by the current mode, which is still
  // GL_PROJECTION.
  t->getFloatv(GL_MODELVIEW_MATRIX, read);
  EXPECT_FLOAT_EQ(read[13], 3);
}

// No matrix mode is set, so all results land on the model-view stack, which a fresh target has
// selected.
TEST_F(Target, ProjectionsAndTheirDegenerateBoxes) {
  auto t = fresh();
  t->ortho(0, 64, 0, 32, -1, 1);
  // From the box 0..64, 0..32, -1..1: the scales are 2 / 64, 2 / 32 and -2 / 2 = -1, and the
  // offsets are -64 / 64 = -1, -32 / 32 = -1 and 0.
  const float ortho[16] = {2.0f / 64, 0, 0, 0, 0, 2.0f / 32, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  expectMatrix(*t->modelviewStack.top, ortho, "ortho");
  EXPECT_TRUE(t->modelviewStack.top->affine);

  // Each projection is multiplied onto the current matrix, so the one before has to be cleared
  // first.
  t->loadIdentity();
  t->frustum(-1, 1, -2, 2, 1, 3);
  // With near 1 and far 3: 2 * 1 / 2 = 1, 2 * 1 / 4 = 0.5, -(3 + 1) / 2 = -2 and -2 * 3 * 1 / 2 =
  // -3. The -1 at element 11 makes w depend on z, so the matrix is no longer affine.
  const float frustum[16] = {1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
  expectMatrix(*t->modelviewStack.top, frustum, "frustum");
  EXPECT_FALSE(t->modelviewStack.top->affine);

  t->loadIdentity();
  t->perspective(90, 2, 1, 3);
  // A field of view of 90 degrees gives 1 / tan(45) = 1 for y, and the aspect of 2 halves it for
  // x. The depth terms equal those of the frustum above.
  const float perspective[16] = {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0};
  expectMatrix(*t->modelviewStack.top, perspective, "perspective");
  t->loadIdentity();
  t->perspectiveOffset(90, 1, 1, 3, 0.25f, -0.5f);
  // The two offsets arrive unchanged in elements 8 and 9, which are 0 in a centred projection.
  EXPECT_FLOAT_EQ(t->modelviewStack.top->m[8], 0.25f);
  EXPECT_FLOAT_EQ(t->modelviewStack.top->m[9], -0.5f);

  // Each would divide by zero: the matrix stays as it was.
  struct Case {
    const char* note;
    std::function<void(GLCTarget&)> call;
  };
  const Case degenerate[] = {
      {"ortho left = right", [](GLCTarget& g) { g.ortho(1, 1, 0, 1, 0, 1); }},
      {"ortho bottom = top", [](GLCTarget& g) { g.ortho(0, 1, 2, 2, 0, 1); }},
      {"ortho near = far", [](GLCTarget& g) { g.ortho(0, 1, 0, 1, 3, 3); }},
      {"frustum left = right", [](GLCTarget& g) { g.frustum(1, 1, 0, 1, 1, 2); }},
      {"frustum bottom = top", [](GLCTarget& g) { g.frustum(0, 1, 2, 2, 1, 2); }},
      {"frustum near = far", [](GLCTarget& g) { g.frustum(0, 1, 0, 1, 2, 2); }},
      {"perspective near = far", [](GLCTarget& g) { g.perspective(60, 1, 2, 2); }},
      {"perspective aspect 0", [](GLCTarget& g) { g.perspective(60, 0, 1, 2); }},
      {"perspective fovy 0", [](GLCTarget& g) { g.perspective(0, 1, 1, 2); }},
  };
  for (const Case& c : degenerate) {
    t->loadIdentity();
    // Starting from a translation shows that a rejected call does not reset the matrix to the
    // identity either. The comparison is bit for bit.
    t->translatef(1, 2, 3);
    Matrix4 before = *t->modelviewStack.top;
    c.call(*t);
    EXPECT_EQ(std::memcmp(t->modelviewStack.top->m, before.m, sizeof before.m), 0) << c.note;
  }
}

TEST_F(Target, TheLightDirectionIsTurnedByTheModelViewAndNormalised) {
  auto t = fresh();
  // The w of 1 is not taken as a position: the first three values are used as a direction and
  // scaled to length 1, so 5 becomes 1.
  const GLfloat up5[4] = {0, 0, 5, 1};
  t->lightfv(GL_LIGHT0, GL_POSITION, up5);
  EXPECT_FLOAT_EQ(t->lightDirection[0], 0);
  EXPECT_FLOAT_EQ(t->lightDirection[1], 0);
  EXPECT_FLOAT_EQ(t->lightDirection[2], 1);
  // A quarter turn about x takes (0, 0, 1) to (0, -1, 0). The matrix counts at the moment lightfv
  // is called, so the same input now gives another direction.
  t->rotatef(90, 1, 0, 0);
  t->translatef(7, 7, 7);
  t->lightfv(GL_LIGHT0, GL_POSITION, up5);
  EXPECT_NEAR(t->lightDirection[0], 0, 1e-6);
  EXPECT_NEAR(t->lightDirection[1], -1, 1e-6) << "z turned a quarter about x; the translation does not count";
  EXPECT_NEAR(t->lightDirection[2], 0, 1e-6);
  // Its length is 0, and normalising it would divide by zero and put NaN into the light direction.
  const GLfloat none[4] = {0, 0, 0, 1};
  t->lightfv(GL_LIGHT0, GL_POSITION, none);
  EXPECT_NEAR(t->lightDirection[1], -1, 1e-6) << "a zero direction keeps the previous one";
  EXPECT_FALSE(std::isnan(t->lightDirection[0]));
}

// The stored ambient is the sum of the model's and the light's part, and the specular is the
// product of light and material. Both must be renewed whichever part is set.
TEST_F(Target, AmbientAndSpecularAreCombinedWhenEitherPartChanges) {
  auto t = fresh();
  const GLfloat dim[4] = {0.1f, 0.2f, 0.3f, 1};
  t->lightfv(GL_LIGHT0, GL_AMBIENT, dim);
  // The model's default of 0.2 plus 0.1 is 0.3, and 0.2 + 0.3 is 0.5. Alpha is added as well and
  // not clamped: 1 + 1 = 2.
  EXPECT_FLOAT_EQ(t->ambient[0], 0.3f);
  EXPECT_FLOAT_EQ(t->ambient[2], 0.5f);
  EXPECT_FLOAT_EQ(t->ambient[3], 2);
  const GLfloat model[4] = {0, 0, 0, 0};
  t->lightModelfv(GL_LIGHT_MODEL_AMBIENT, model);
  // The light's 0.2 is remembered separately, so it is all that remains once the model's part is
  // 0.
  EXPECT_FLOAT_EQ(t->ambient[1], 0.2f);
  t->lightModelfv(GL_LIGHT_MODEL_COLOR_CONTROL, dim);
  EXPECT_FLOAT_EQ(t->modelAmbient[0], 0) << "other names are ignored";

  struct Case {
    GLfloat light[4], material[4];
    bool on;
  };
  // A product of zero in blue (first case) or red (third case) switches the specular part off,
  // although the other channels would still contribute.
  const Case cases[] = {
      {{1, 1, 1, 1}, {1, 1, 0, 1}, false},
      {{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, true},
      {{0, 1, 1, 1}, {1, 1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    auto s = fresh();
    EXPECT_FALSE(s->specularOn);
    s->lightfv(GL_LIGHT0, GL_SPECULAR, c.light);
    s->materialfv(GL_FRONT, GL_SPECULAR, c.material);
    EXPECT_EQ(s->specularOn, c.on) << c.material[2];
    EXPECT_FLOAT_EQ(s->specular[0], c.light[0] * c.material[0]);
  }
  t->materialf(GL_FRONT, GL_SHININESS, 12);
  EXPECT_FLOAT_EQ(t->shininess, 12);
  // Any value other than 0 counts as on.
  t->lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.5f);
  EXPECT_TRUE(t->twoSided);
  t->lightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0);
  EXPECT_FALSE(t->twoSided);
}

// Emulated enables are only recorded, because the shader variants do their work, while a
// capability like GL_BLEND goes straight on to GL.
TEST_F(Target, EmulatedCapabilitiesStayHereTheRestReachGL) {
  auto t = fresh();
  for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_NORMALIZE, GL_ALPHA_TEST, GL_CLIP_PLANE0, GL_TEXTURE_2D, GL_LIGHT0}) {
    t->enable(cap);
    EXPECT_FALSE(glIsEnabled(cap)) << cap;
  }
  EXPECT_TRUE(t->lighting && t->normalize && t->alphaTest && t->clipPlaneOn && t->texture2D);
  // Unlike the other switches, this one is held as a float.
  EXPECT_EQ(t->fogOn, 1.0f);
  t->enable(GL_BLEND);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  t->disable(GL_BLEND);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  GLint units = 0;
  // Answered by the target itself: one unit is all that it emulates.
  t->getIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  EXPECT_EQ(units, 1);
  EXPECT_EQ(maxTextureUnits(), 1);
  GLint size = 0;
  t->getIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  EXPECT_GE(size, 64) << "other names come from GL";
}

TEST_F(Target, ColoursFogClipAndClientArraysAreRecorded) {
  auto t = fresh();
  t->color4ub(255, 51, 0, 128);
  // Bytes are divided by 255: 51 / 255 = 0.2.
  EXPECT_FLOAT_EQ(t->color[1], 0.2f);
  EXPECT_FLOAT_EQ(t->color[3], 128 / 255.0f);
  t->fogf(GL_FOG_START, 2);
  t->fogf(GL_FOG_END, 9);
  // The density has no field here and must not end up in the start or the end.
  t->fogf(GL_FOG_DENSITY, 5);
  const GLfloat blue[4] = {0, 0, 1, 1};
  t->fogfv(GL_FOG_COLOR, blue);
  EXPECT_EQ(t->fogStart, 2);
  EXPECT_EQ(t->fogEnd, 9);
  EXPECT_EQ(t->fogColor[0], 0);
  const GLdouble plane[4] = {1, 0.5, 0, -32};
  t->clipPlane(GL_CLIP_PLANE0, plane);
  // The plane is given in doubles and stored in floats. The model-view matrix is the identity
  // here.
  EXPECT_FLOAT_EQ(t->clipPlaneEquation[3], -32);

  const short data[12] = {};
  // The call takes no size, as a normal has three components; a tangent is recorded with four.
  t->normalPointer(GL_SHORT, 6, data);
  EXPECT_EQ(t->normalArray.size, 3);
  EXPECT_EQ(t->normalArray.type, GLenum(GL_SHORT));
  t->tangentPointer(GL_FLOAT, 16, data);
  EXPECT_EQ(t->tangentArray.size, 4);
  t->colorPointer(4, GL_UNSIGNED_BYTE, 0, data);
  EXPECT_EQ(t->clientArray(GL_COLOR_ARRAY), &t->colorArray);
  EXPECT_EQ(t->clientArray(GL_VERTEX_ARRAY), &t->vertexArray);
  EXPECT_EQ(t->clientArray(GL_INDEX_ARRAY), nullptr);
  // An array the target does not know has no record. Enabling it must do nothing, and the vertex
  // array still has to work afterwards.
  t->enableClientState(GL_INDEX_ARRAY);
  t->enableClientState(GL_VERTEX_ARRAY);
  EXPECT_TRUE(t->vertexArray.enabled);
  t->disableClientState(GL_VERTEX_ARRAY);
  EXPECT_FALSE(t->vertexArray.enabled);
}

TEST_F(Target, ProgramsChosenByTheCallerAndPlainGLPrograms) {
  auto t = fresh();
  auto* mine = new GLCProgram(t.get(), 0);
  EXPECT_EQ(mine->target, t.get());
  // useProgram returns the caller's program that was set before: nothing the first time, then
  // mine.
  EXPECT_EQ(t->useProgram(mine), nullptr);
  EXPECT_EQ(t->currentProgram, mine);
  EXPECT_EQ(t->activeProgram, mine);
  EXPECT_EQ(t->useProgram(nullptr), mine);
  EXPECT_EQ(t->activeProgram, nullptr);

  GLCProgram* variant = t->fixedProgram(0);
  // On a fresh target the mask is 0, so this binds the variant fetched in the line above.
  t->bindFixedProgram();
  EXPECT_EQ(t->activeProgram, variant);
  EXPECT_EQ(t->currentTangentAttribute, &variant->a_tang) << "the program in use exposes its a_tang";
  // A raw program has no attributes the target knows of, so the active program and the exposed
  // tangent attribute are both cleared.
  t->useRawProgram(0);
  EXPECT_EQ(t->activeProgram, nullptr);
  EXPECT_EQ(t->currentTangentAttribute, nullptr);

  // Bound again so that the release meets a variant that is in use, the case in which a stale
  // pointer could remain.
  t->bindFixedProgram();
  t->releaseFixedPrograms();
  EXPECT_EQ(t->activeProgram, nullptr) << "a deleted variant is never left active";
  EXPECT_EQ(t->fixedPrograms[0], nullptr);
  // Released while the target it refers to is still alive; t is destroyed only at the end of the
  // test.
  mine->decref();
  glUseProgram(0);
}

}  // namespace
