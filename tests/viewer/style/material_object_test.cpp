// tests/viewer/style/material_object_test.cpp - the script class Material: packed colours, state members, textures and their colour fallback.
#include "viewer/style/material_object.h"

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "tests/test_support.h"
#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include "viewer/style/ssg_tex_loader.h"
#include "viewer/style/texture_color.h"
#include <gtest/gtest.h>
#include <plib/ssg.h>

namespace {

// A Material object over a fresh state, reached through its script table.
struct MaterialOnState {
  // object is declared before material and so is built first; material is a bare pointer into it
  // and lives as long as object does. A new Material has no state, so newState is called before
  // the table is used.
  MaterialOnState() : object(MaterialObject::makeObject(nullptr)), material(MaterialObject::fromObject(object)) {
    material->newState();
    param.setup(MaterialObject::getParamTable(), static_cast<DestrBase*>(material));
  }
  ExtObject object;
  MaterialObject* material;
  Param param;
};

TEST(MaterialObject, PackedColoursKeepRedLowAndWriteAlphaOne) {
  // Red is the lowest byte and a write forces alpha to 255: 0x0000FF reads back as 0xFF0000FF,
  // which is -16776961 as a signed number. The alpha 0x80 in the second row is dropped, so it
  // reads as 0xFFFFFFFF, or -1.
  const struct { const char* id; int32_t written, read; } cases[] = {
      {"diffuse", 0x0000FF, -16776961},  // 0xFF0000FF
      {"diffuse", static_cast<int32_t>(0x80FFFFFFu), -1},
      {"ambient", 0x00FF00, static_cast<int32_t>(0xFF00FF00u)},
      {"specular", 0xFF0000, static_cast<int32_t>(0xFFFF0000u)},
      {"emission", 0x336699, static_cast<int32_t>(0xFF336699u)},
  };
  MaterialOnState m;
  for (const auto& c : cases) {
    EXPECT_EQ(m.param.setIntById(c.id, c.written) & PSET_CHANGED, PSET_CHANGED) << c.id;
    EXPECT_EQ(m.param.getIntById(c.id), c.read) << c.id << " " << std::hex << c.written;
  }
  // Setting the state directly gets round the forced alpha. The channels 0.5, 1, 0, 0.5 become 7F,
  // FF, 00, 7F from red to alpha, which packs to 0x7F00FF7F.
  m.material->getState()->setMaterial(GL_DIFFUSE, 0.5f, 1.0f, 0.0f, 0.5f);
  EXPECT_EQ(m.param.getIntById("diffuse"), 0x7F00FF7F) << "0.5 truncates to 127";
}

TEST(MaterialObject, MembersReachTheState) {
  MaterialOnState m;
  ssgSimpleState* s = m.material->getState();
  // Any non-zero number switches the flag on, and it reads back as 1, not as the 7 that was
  // written.
  m.param.setIntById("translucent", 7);
  EXPECT_TRUE(s->isTranslucent());
  EXPECT_EQ(m.param.getIntById("translucent"), 1);
  m.param.setIntById("translucent", 0);
  EXPECT_FALSE(s->isTranslucent());
  m.param.setDoubleById("shininess", 12.5);
  EXPECT_FLOAT_EQ(s->getShininess(), 12.5f);
  m.param.setIntById("colormat", GL_AMBIENT_AND_DIFFUSE);
  EXPECT_EQ(m.param.getIntById("colormat"), GL_AMBIENT_AND_DIFFUSE);
  ExtValue mode(int32_t{GL_TEXTURE_2D});
  ExtValue none;
  m.param.call(m.param.findId("enable"), &mode, &none);
  EXPECT_TRUE(s->isEnabled(GL_TEXTURE_2D));
  m.param.call(m.param.findId("disable"), &mode, &none);
  EXPECT_FALSE(s->isEnabled(GL_TEXTURE_2D));
  ExtValue attribute(int32_t{SSG_GL_SHININESS});
  m.param.call(m.param.findId("dontcare"), &attribute, &none);
  // The flag reads the opposite way to its name: it is non-zero after dontcare and 0 after care.
  EXPECT_NE(s->getCareAbout(SSG_GL_SHININESS), 0);
  m.param.call(m.param.findId("care"), &attribute, &none);
  EXPECT_EQ(s->getCareAbout(SSG_GL_SHININESS), 0);
  LogCapture log;
  // A number that care does not accept is reported as an error that names it.
  ExtValue wide(int32_t{40});
  m.param.call(m.param.findId("care"), &wide, &none);
  EXPECT_TRUE(log.has("MaterialObject", "care", LOG_ERROR, "40"));
}

TEST(MaterialObject, ObjectsShareTheStateUntilTheLastLetsGo) {
  MaterialOnState m;
  ssgSimpleState* s = m.material->getState();
  // Reading the member object gives a second Material over the same state, which brings the
  // state's count to 2.
  ExtValue shared = m.param.getExtValueById("object");
  MaterialObject* other = MaterialObject::fromObject(shared.getObject());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->getState(), s);
  EXPECT_EQ(s->getRef(), 2);
  ExtValue none;
  // new replaces the state of this one object; it does not reset the shared state in place.
  m.param.call(m.param.findId("new"), &none, &none);
  EXPECT_NE(m.material->getState(), s);
  EXPECT_EQ(s->getRef(), 1) << "the other object keeps the old state";
}

TEST(MaterialObject, WithoutAStateMembersDoNothing) {
  // newState is deliberately not called. The setters then return 0, without PSET_CHANGED, the
  // getters give 0 or an empty string, and a called function returns quietly.
  ExtObject object = MaterialObject::makeObject(nullptr);
  Param p(MaterialObject::getParamTable(), object.getObject());
  EXPECT_EQ(p.setIntById("diffuse", 0xFF), 0);
  EXPECT_EQ(p.getIntById("diffuse"), 0);
  EXPECT_EQ(p.setStringById("texture", SString("x.bmp")), 0);
  EXPECT_STREQ(p.getStringById("texture").c_str(), "");
  ExtValue none;
  p.call(p.findId("setFlat"), &none, &none);
  EXPECT_EQ(MaterialObject::fromObject(p.getExtValueById("object").getObject())->getState(), nullptr);
}

// Textures of a temporary folder through a texture cache, with the textures mode restored after.
class MaterialTextures : public StyleFiles {
 protected:
  void SetUp() override {
    StyleFiles::SetUp();
    // One red and one blue texel: red and blue average 127.5, cut to 127, and green averages 0.
    const uint8_t texels[6] = {255, 0, 0, 0, 0, 255};
    dir.write("pair.bmp", viewertest::bmpFileOf(2, 1, texels));
  }
  void TearDown() override {
    // The loader is a member of the fixture and goes away with it, so the static pointer is
    // cleared after each test; the mode returns to 1 for the same reason of being shared.
    MaterialObject::currentTextureLoader = nullptr;
    MaterialObject::texturesMode = 1;
    StyleFiles::TearDown();
  }

  SSGTexLoader textures;
};

TEST_F(MaterialTextures, TextureAverageOfTwoTexels) {
  ssgTexture* texture = textures.getByFileName("pair.bmp");
  // The start values differ from the expected average, so a channel left unwritten would show.
  uint8_t rgb[3] = {1, 1, 1};
  ASSERT_TRUE(textureAverageColor(texture, rgb));
  EXPECT_EQ(rgb[0], 127);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[2], 127);
  // A texture without a file name gives nothing to average, just like a null one.
  ssgTexture unnamed;
  EXPECT_FALSE(textureAverageColor(&unnamed, rgb));
  EXPECT_FALSE(textureAverageColor(nullptr, rgb));
}

TEST_F(MaterialTextures, NamesOfOnePathShareOneTexture) {
  // The folder in a name, with either kind of slash, does not matter: all of them lead to the same
  // file, and the cache keeps one texture for it.
  ssgTexture* a = textures.getByFileName("textures/pair.bmp");
  EXPECT_EQ(textures.getByFileName("pair.bmp"), a);
  EXPECT_EQ(textures.getByFileName("other\\pair.bmp"), a);
  EXPECT_EQ(textures.size(), 1);
  options.textureLoader = &textures;
  // createTexture takes a writable char pointer, so the name is an array and not a literal.
  char name[] = "deep/pair.bmp";
  EXPECT_EQ(options.createTexture(name, true, true, true), a) << "loads through the options use the cache";
}

TEST_F(MaterialTextures, TexturesModeDecidesBetweenTextureAndItsColour) {
  MaterialObject::currentTextureLoader = &textures;
  // Mode 1 alone keeps the texture; modes 0 and 2 both put its average colour in its place.
  const struct { int mode; bool textured; } cases[] = {{1, true}, {0, false}, {2, false}};
  for (const auto& c : cases) {
    MaterialObject::texturesMode = c.mode;
    MaterialOnState m;
    ssgSimpleState* s = m.material->getState();
    // Texturing is switched on and the diffuse colour is white beforehand, so both the switching
    // off and the new colour can be seen.
    s->enable(GL_TEXTURE_2D);
    s->setMaterial(GL_DIFFUSE, 1, 1, 1, 1);
    EXPECT_EQ(m.param.setStringById("texture", SString("pair.bmp")) & PSET_CHANGED, PSET_CHANGED);
    EXPECT_EQ(s->getTexture() != nullptr, c.textured) << c.mode;
    EXPECT_EQ(s->isEnabled(GL_TEXTURE_2D) != 0, c.textured) << c.mode;
    if (c.textured) {
      EXPECT_NE(m.param.getStringById("texture").indexOf("pair.bmp"), -1);
      EXPECT_EQ(m.param.setStringById("texture", SString("")) & PSET_CHANGED, PSET_CHANGED);
      EXPECT_EQ(s->getTexture(), nullptr) << "\"\" removes the texture";
    } else {
      // The average 127, 0, 127 packs with full alpha to 0xFF7F007F.
      EXPECT_EQ(m.param.getIntById("diffuse"), static_cast<int32_t>(0xFF7F007Fu)) << "the average colour";
      EXPECT_FALSE(s->isEnabled(GL_COLOR_MATERIAL));
    }
  }
}

TEST_F(MaterialTextures, WithoutATextureLoaderTheTextureGoesWithAWarning) {
  MaterialOnState m;
  ssgSimpleState* s = m.material->getState();
  // A texture is put in first, so the test can tell that the failed assignment removes the old one
  // and does not leave it standing. No current loader is set in this test.
  s->setTexture(textures.getByFileName("pair.bmp"));
  LogCapture log;
  m.param.setStringById("texture", SString("pair.bmp"));
  EXPECT_TRUE(log.has("MaterialObject", "set_texture", LOG_WARN, "texture loader not enabled"));
  EXPECT_EQ(s->getTexture(), nullptr);
}

TEST_F(MaterialTextures, ColourFallbackFollowsWhatTheStateUses) {
  ssgTexture* texture = textures.getByFileName("pair.bmp");
  const float a = 127.0f / 255.0f;
  // While the state uses colour material, the average multiplies its own colours: with a about
  // 0.498, diffuse is 0.249 and ambient 0.199. Otherwise diffuse becomes the average itself and
  // ambient a fifth of it. Emission is multiplied by the average if the state cares about it and
  // is 0 if not.
  const struct { bool colourMaterial, emission; float diffuse, ambient, emitted; } cases[] = {
      // state colours: diffuse 0.5, ambient 0.4, emission 0.25 (red channel shown)
      {true, true, a * 0.5f, a * 0.4f, a * 0.25f},
      {false, true, a, 0.2f * a, a * 0.25f},
      {true, false, a * 0.5f, a * 0.4f, 0.0f},
  };
  for (const auto& c : cases) {
    ssgSimpleState s;
    s.setMaterial(GL_DIFFUSE, 0.5f, 0.5f, 0.5f, 1);
    s.setMaterial(GL_AMBIENT, 0.4f, 0.4f, 0.4f, 1);
    s.setMaterial(GL_EMISSION, 0.25f, 0.25f, 0.25f, 1);
    // Colour material is enabled in all cases, so finding it disabled afterwards is the work of
    // applyTextureColor.
    s.enable(GL_COLOR_MATERIAL);
    if (c.colourMaterial) s.setColourMaterial(GL_AMBIENT_AND_DIFFUSE);
    else s.dont_care_about(SSG_GL_COLOR_MATERIAL);
    if (!c.emission) s.dont_care_about(SSG_GL_EMISSION);
    ASSERT_TRUE(applyTextureColor(&s, texture));
    EXPECT_NEAR(s.getMaterial(GL_DIFFUSE)[0], c.diffuse, 1e-6) << c.colourMaterial << c.emission;
    EXPECT_NEAR(s.getMaterial(GL_AMBIENT)[0], c.ambient, 1e-6) << c.colourMaterial << c.emission;
    EXPECT_NEAR(s.getMaterial(GL_EMISSION)[0], c.emitted, 1e-6) << c.colourMaterial << c.emission;
    EXPECT_NEAR(s.getMaterial(GL_DIFFUSE)[1], 0, 1e-6) << "green averages 0";
    EXPECT_FALSE(s.isEnabled(GL_COLOR_MATERIAL));
    s.ref();
    s.deRef();
  }
  // When no average can be had, the call returns false and the state's colour stays as it was.
  ssgSimpleState untouched;
  untouched.setMaterial(GL_DIFFUSE, 0.5f, 0.5f, 0.5f, 1);
  ssgTexture unnamed;
  EXPECT_FALSE(applyTextureColor(&untouched, &unnamed));
  EXPECT_FLOAT_EQ(untouched.getMaterial(GL_DIFFUSE)[0], 0.5f);
}

}  // namespace
