// tests/desktop/scene/body_texture_pair_test.cpp - choosing body textures for a colour, putting them into a material, drawing the mix.
#include "desktop/scene/body_texture_pair.h"

#include "desktop/render/effects/mixed_texture_shading.h"
#include "desktop/render/gl/gl_named_shaders.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/body_meshes.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "tests/desktop/scene/body_texture_files.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include <cmath>

namespace {

TEST(BodyTexturePair, TheNearestTextureAndTheOneBeyondIt) {
  struct Case {
    float r, g, b;
    const char *first, *second;
    float mix;
  };
  // The digits of a name are the levels of red, green and blue, chosen after each channel is
  // raised to 0.7. For (0.2, 0.1, 0.9) that gives about (0.324, 0.200, 0.929), nearest to (0.5, 0,
  // 1), hence body_102. The mix is twice the largest channel distance from there, 2 · 0.1995 =
  // 0.399, and the second texture lies on the far side of the colour. The NaN channel ends up at
  // level 0.
  const Case cases[] = {
      {0.5f, 0.5f, 0.5f, "body_111", "body_222", 0.2311f},
      {1, 1, 1, "body_222", "", 0},
      {0, 0, 1, "body_002", "", 0},
      {0, 0, 0, "body_000", "", 0},
      {0.2f, 0.1f, 0.9f, "body_102", "body_012", 0.3991f},
      {-1, 2, std::nanf(""), "body_020", "", 0},  // clamped into 0..1
  };
  for (const Case& c : cases) {
    BodyTexturePair pair;
    pair.setFromColour(c.r, c.g, c.b);
    EXPECT_EQ(pair.first, c.first) << c.first;
    EXPECT_EQ(pair.second, c.second) << c.first << ": without a mix the second stays as it was";
    EXPECT_NEAR(pair.mix, c.mix, 1e-4) << c.first;
  }
  // Pure red hits a texture exactly, so there is no mix and a second name set beforehand must
  // survive the call.
  BodyTexturePair kept;
  kept.second = "body_010";
  kept.setFromColour(1, 0, 0);
  EXPECT_EQ(kept.second, "body_010");
}

// The channel value whose c^0.7 is exactly scaled, or -1 when no float hits it.
float channelScalingTo(float scaled) {
  // The inverse power only lands near the wanted float because of rounding, so the loop walks to
  // neighbouring floats until powf gives exactly the scaled value. If the walk steps back and
  // forth around it, the 64 steps run out.
  float c = std::pow(scaled, 1 / 0.7f);
  for (int step = 0; step < 64; step++) {
    const float p = powf(c, 0.7f);
    if (p == scaled) return c;
    c = std::nextafter(c, p < scaled ? 2.0f : -1.0f);
  }
  return -1;
}

TEST(BodyTexturePair, TheLevelBoundariesBelongToTheMiddleLevel) {
  for (float boundary : {0.25f, 0.75f}) {
    const float c = channelScalingTo(boundary);
    // A boundary that no float reaches fails here, since the check below would then not be testing
    // the boundary itself.
    ASSERT_GE(c, 0) << boundary;
    BodyTexturePair pair;
    pair.setFromColour(c, 0, 1);
    // Both 0.25 and 0.75 must give red the digit 1, so the middle level includes both of its ends.
    EXPECT_EQ(pair.first, "body_102") << boundary;
  }
}

class BodyTexturesGL : public SceneGL {
 protected:
  void TearDown() override {
    // The materials a test holds in local variables are released before this runs, so the static
    // pointer must not carry one of them into the next test. The named shaders are cleared while
    // the fixture's GL set-up still stands, which is why the base TearDown comes last.
    CMaterial::lastApplied = nullptr;
    GLNamedShaders::instance().clear();
    SceneGL::TearDown();
  }
  // As a member it is constructed before SetUp and destroyed after TearDown, so the files are
  // served during the whole test.
  BodyTextureFiles files;
};

TEST_F(BodyTexturesGL, TheDataFilesAreThere) {
  // A source file that cannot be opened leaves an empty entry instead of an error, so the size is
  // what shows a wrong data folder.
  for (const auto& [name, bytes] : files.files) EXPECT_GT(bytes.size(), 50u) << name;
}

TEST_F(BodyTexturesGL, ApplyingAPairSetsTexturesProgramAndMix) {
  struct Case {
    int shininess;
    float mix;
    const char* program;  // null: none
  };
  // With a mix, a shininess of 0 picks the diffuse program and 1 the shining one. Without a mix
  // even a shininess of 50 gets no program, because there is no second texture to blend.
  for (const Case& c : {Case{0, 0.4f, "mixedtex_diffuse"}, Case{1, 0.4f, "mixedtex_shine"},
                        Case{50, 0, nullptr}}) {
    CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
    m->shininess = c.shininess;
    BodyTexturePair pair{"body_000", "body_222", c.mix};
    pair.applyTo(*m.get());
    ASSERT_TRUE(m->textures[0]);
    EXPECT_EQ(m->textures[0]->name, "body_000");
    EXPECT_EQ(bool(m->textures[1]), c.mix > 0);
    if (c.program) {
      ASSERT_TRUE(m->textures[1]);
      EXPECT_EQ(m->textures[1]->name, "body_222");
      EXPECT_EQ(m->program.get(), GLNamedShaders::instance().program(c.program)) << c.program;
      EXPECT_NE(dynamic_cast<MixedTextureShading*>(m->program.get()), nullptr) << c.program;
    } else {
      EXPECT_FALSE(m->program);
    }
    // The mix is stored in the material, not in the program, and is written even when it is 0.
    EXPECT_EQ(m->shaderParams[0], c.mix);
  }
  CountedRef<CMaterial> untouched = CountedRef<CMaterial>::adopt(new CMaterial);
  BodyTexturePair{"", "body_222", 0.5f}.applyTo(*untouched.get());
  EXPECT_FALSE(untouched->textures[0] || untouched->textures[1] || untouched->program) << "no first: nothing";
}

// The front face of a box filling the view, lit head-on to exactly full brightness.
uint32_t drawLitBox(CMaterial* material) {
  // The sizes are half extents, so with the node at z = −3 the front face lies at z = −2.5. The
  // node is declared after the mesh and therefore goes before it.
  CountedRef<CMesh> mesh = CountedRef<CMesh>::adopt(makeBoxMesh(4, 4, 0.5f));
  CMeshNode3D node(mesh.get(), material);
  node.setPosition({0, 0, -3});
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLCTarget::instance().enable(GL_DEPTH_TEST);  // the back face must not cover the front
  node.visitIfVisible();
  GLCTarget::instance().disable(GL_DEPTH_TEST);
  return WindowPixels::colourAt(32, 32);
}

TEST_F(BodyTexturesGL, MaterialsSharingTheMixingProgramDrawWithTheirOwnMix) {
  GLCTarget& gl = GLCTarget::instance();
  // The last component of the position is 0, which makes the light directional, shining from +z
  // straight onto the front face.
  const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, front[4] = {0, 0, 1, 0};
  float savedDiffuse[4];
  std::copy(gl.lightDiffuse, gl.lightDiffuse + 4, savedDiffuse);
  gl.lightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  gl.lightfv(GL_LIGHT0, GL_POSITION, front);
  struct Case {
    float mix;
    int low, high;  // of each channel
  };
  // The mix 0.5 comes back after 1, so a value left in the shared program by the previous material
  // would show. The last mix is tiny but not 0, so the program is still used and the result is
  // almost purely the black first texture.
  const Case cases[] = {{0.5f, 110, 135}, {1, 230, 255}, {0.5f, 110, 135}, {0.001f, 0, 3}};
  std::vector<CountedRef<CMaterial>> materials;
  for (const Case& c : cases) {
    CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
    BodyTexturePair{"body_000", "body_222", c.mix}.applyTo(*m.get());
    materials.push_back(m);
  }
  // Loaded before drawing, so no placeholder shows.
  for (auto& m : materials) {
    m->textures[0]->reloadNow();
    m->textures[1]->reloadNow();
  }
  ASSERT_EQ(materials[0]->program.get(), materials[1]->program.get()) << "one program for all";
  for (size_t i = 0; i < materials.size(); i++) {
    const uint32_t colour = drawLitBox(materials[i].get());
    for (int shift : {0, 8, 16}) {
      EXPECT_GE(int(colour >> shift & 255), cases[i].low) << i;
      EXPECT_LE(int(colour >> shift & 255), cases[i].high) << i;
    }
    EXPECT_NEAR(int(colour >> 16), int(colour & 255), 1) << "grey: " << i;
  }
  // A linked program confirms that the colours above came from the mixing shader.
  EXPECT_EQ(materials[0]->program->status, GLProgram::LINKED);
  // The light and the GL state outlive this test, so the diffuse colour is put back and lighting,
  // texturing and the program are switched off.
  gl.lightfv(GL_LIGHT0, GL_DIFFUSE, savedDiffuse);
  gl.disable(GL_LIGHTING);
  gl.disable(GL_TEXTURE_2D);
  gl.useProgram(nullptr);
}

}  // namespace
