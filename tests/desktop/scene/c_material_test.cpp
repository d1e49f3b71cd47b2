// tests/desktop/scene/c_material_test.cpp - what applying a material leaves in the GL emulation, material texts, sharing by reference.
#include "desktop/scene/c_material.h"

#include "desktop/render/gl/glc_program.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/material_node3d.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"


namespace {

// A texture over a GL texture of its own (glName 0: one still loading).
CTexture* texture(bool withImage, bool alpha) {
  // The returned texture carries one reference that belongs to the caller, who must call decref
  // once a material holds its own. Without an image the name stays 0, so no GL texture is
  // generated.
  GLuint name = 0;
  if (withImage) glGenTextures(1, &name);
  auto* t = new CTexture(name, true);
  t->hasAlpha = alpha;
  return t;
}

// Asks GL itself rather than the emulation's record. The query works on the active unit, so unit 0
// is made active again afterwards; a caller that had another unit active does not get it back.
GLuint boundOnUnit(GLenum unit) {
  GLint name = 0;
  glActiveTexture(unit);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  glActiveTexture(GL_TEXTURE0);
  return GLuint(name);
}

using MaterialGL = SceneGL;

TEST_F(MaterialGL, ApplyingSetsTheEmulatedState) {
  enum { NONE, LOADING, OPAQUE, ALPHA };
  struct Case {
    const char* what;
    uint8_t alpha;
    int tex0, tex1, tex2;
    bool texture2D, blend, unit2Bound;
  };
  // Two rules run through the rows. Blending is on when the material's alpha is below 255 or
  // texture 0 has alpha, so 100 over an opaque texture blends and 255 over it does not. A texture
  // still loading counts as absent, which is why texture 2 stays unbound while texture 1 loads,
  // just as when texture 1 is missing.
  const Case cases[] = {
      {"no textures", 255, NONE, NONE, NONE, false, false, false},
      {"translucent", 128, NONE, NONE, NONE, false, true, false},
      {"texture 0 loading", 255, LOADING, NONE, NONE, false, false, false},
      {"texture 0 without alpha", 255, OPAQUE, NONE, NONE, true, false, false},
      {"texture 0 with alpha", 255, ALPHA, NONE, NONE, true, true, false},
      {"translucent over a texture", 100, OPAQUE, NONE, NONE, true, true, false},
      {"texture 2 without texture 1", 255, OPAQUE, NONE, OPAQUE, true, false, false},
      {"texture 2 while texture 1 loads", 255, OPAQUE, LOADING, OPAQUE, true, false, false},
      {"all three", 255, OPAQUE, OPAQUE, OPAQUE, true, false, true},
  };
  GLCTarget& gl = GLCTarget::instance();
  for (const Case& c : cases) {
    // Clears what the previous row left bound, since boundOnUnit could otherwise report an old
    // texture on unit 2. Unit 0 comes last so that it is the active one when the loop ends.
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
      glActiveTexture(unit);
      glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The loop above called GL directly, so the emulation is told about the active unit
    // separately.
    gl.activeTexture(GL_TEXTURE0);
    CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
    m->color[3] = c.alpha;
    const int kinds[3] = {c.tex0, c.tex1, c.tex2};
    for (int slot = 0; slot < 3; slot++)
      if (kinds[slot] != NONE) {
        CTexture* t = texture(kinds[slot] != LOADING, kinds[slot] == ALPHA);
        m->setTextureObject(slot, t);
        // The material took its own reference in setTextureObject; giving up this one leaves the
        // texture to live as long as the material does.
        t->decref();
      }
    CMaterial::apply(m.get());
    EXPECT_EQ(gl.texture2D, c.texture2D) << c.what;
    EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.blend) << c.what;
    EXPECT_FALSE(gl.alphaTest) << c.what;
    EXPECT_TRUE(gl.lighting) << c.what;
    // A new material has shininess 0, and that yields a black specular colour; the next test sets
    // 20 and gets 1.
    for (int k = 0; k < 4; k++) EXPECT_EQ(gl.materialSpecular[k], 0) << c.what;
    EXPECT_EQ(boundOnUnit(GL_TEXTURE2) != 0, c.unit2Bound) << c.what;
    EXPECT_EQ(CMaterial::lastApplied, m.get());
  }
  // The static outlives this test's materials, so it is reset before another test applies one.
  CMaterial::lastApplied = nullptr;
}

// Sets the three fields away from their defaults: shininess above 0 brings the specular colour up
// to 1, and a threshold of 0.5 switches the alpha test on with that value.
TEST_F(MaterialGL, LightingShininessAndAlphaTest) {
  CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
  m->lighting = false;
  m->shininess = 20;
  m->alphaThreshold = 0.5f;
  CMaterial::apply(m.get());
  GLCTarget& gl = GLCTarget::instance();
  EXPECT_FALSE(gl.lighting);
  EXPECT_FLOAT_EQ(gl.shininess, 20);
  EXPECT_FLOAT_EQ(gl.materialSpecular[0], 1);
  EXPECT_TRUE(gl.alphaTest);
  EXPECT_FLOAT_EQ(gl.alphaThreshold, 0.5f);
  // The emulation is a single shared instance, so an alpha test left on would carry over into
  // later tests.
  gl.disable(GL_ALPHA_TEST);
  CMaterial::lastApplied = nullptr;
}

TEST_F(MaterialGL, MaterialTextsSetTheirParts) {
  LogCapture log;  // the loader's word on a program it cannot find
  struct Case {
    const char* spec;
    int parts;
    uint8_t r, g, b, a;
    bool lighting;
    int shininess;
    int textures;
  };
  // Eight hex digits are alpha, red, green, blue: #FF336699 gives alpha 0xFF and colour 33 66 99.
  // Six digits leave alpha at 0, not 255. L0 turns lighting off, and S300 is cut to 128. Words
  // without a # name textures, up to three, and runs of spaces between them count as one. The
  // parts argument masks what is applied, so a colour is ignored under TEXTURES and names are
  // ignored under COLOR.
  const Case cases[] = {
      {"#FF336699L0S40", CMaterial::ALL, 0x33, 0x66, 0x99, 0xFF, false, 40, 0},
      {"#A0B0C0", CMaterial::ALL, 0xA0, 0xB0, 0xC0, 0, true, 0, 0},
      {"#S300", CMaterial::ALL, 255, 255, 255, 255, true, 128, 0},
      {" #L0S ", CMaterial::ALL, 255, 255, 255, 255, false, 0, 0},  // trimmed; S without digits is 0
      {"#11223344", CMaterial::TEXTURES, 255, 255, 255, 255, true, 0, 0},  // colour not asked for
      {" one  two three four", CMaterial::ALL, 255, 255, 255, 255, true, 0, 3},
      {"one two", CMaterial::COLOR, 255, 255, 255, 255, true, 0, 0},
      {"$no_such_program #00000001", CMaterial::ALL, 0, 0, 1, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    CountedRef<CMaterial> m = CountedRef<CMaterial>::adopt(new CMaterial);
    m->setFromText(c.spec, c.parts);
    EXPECT_EQ(m->color[0], c.r) << c.spec;
    EXPECT_EQ(m->color[1], c.g) << c.spec;
    EXPECT_EQ(m->color[2], c.b) << c.spec;
    EXPECT_EQ(m->color[3], c.a) << c.spec;
    EXPECT_EQ(m->lighting, c.lighting) << c.spec;
    EXPECT_EQ(m->shininess, c.shininess) << c.spec;
    int textures = 0;
    for (const auto& t : m->textures) textures += bool(t);
    EXPECT_EQ(textures, c.textures) << c.spec;
    // Holds for the row that names a program too: a failed lookup leaves the program null, and the
    // colour after it is still read.
    EXPECT_EQ(m->program.get(), nullptr) << c.spec;
  }
  CountedRef<CMaterial> named = CountedRef<CMaterial>::adopt(new CMaterial);
  named->setFromText("one two three four", CMaterial::ALL);
  EXPECT_EQ(named->textures[2]->name, "three") << "a fourth name has no effect";
  named->setFromCString(nullptr, CMaterial::ALL);
  EXPECT_TRUE(named->textures[0]) << "null changes nothing";
  CTexture::forgetAll();
}

// Counts the texture's holders step by step: 1 for the test and 1 for source make 2, a copy of the
// textures makes 3, a whole clone 4.
TEST_F(MaterialGL, CopiesAndNodesShareByReference) {
  CountedRef<CMaterial> source = CountedRef<CMaterial>::adopt(new CMaterial);
  CTexture* t = texture(true, false);
  source->setTextureObject(0, t);
  EXPECT_EQ(t->getRefCount(), 2);
  source->color[0] = 9;
  {
    // The inner block ends the lives of both copies before the count is read again.
    CountedRef<CMaterial> copy = CountedRef<CMaterial>::adopt(new CMaterial);
    copy->copyFrom(*source.get(), CMaterial::TEXTURES);
    EXPECT_EQ(copy->textures[0].get(), t);
    EXPECT_EQ(t->getRefCount(), 3);
    EXPECT_EQ(copy->color[0], 255) << "parts 2 copies no colour";
    CountedRef<CMaterial> whole = CountedRef<CMaterial>::adopt(CMaterial::clone(*source.get()));
    EXPECT_EQ(whole->color[0], 9);
    EXPECT_EQ(t->getRefCount(), 4);
  }
  EXPECT_EQ(t->getRefCount(), 2) << "the copies let go";

  // The node takes its own reference, so source goes from 1 to 2 and back to 1 when the node is
  // given null.
  MaterialNode3D node(source.get());
  EXPECT_EQ(source->getRefCount(), 2);
  node.setMaterial(source.get());
  EXPECT_EQ(source->getRefCount(), 2) << "the same material again keeps the count";
  node.setMaterial(nullptr);
  EXPECT_EQ(source->getRefCount(), 1);
  t->decref();
}

}  // namespace
