// tests/desktop/scene/tekst3d_test.cpp - 3D text: one quad per display character, alignment about the origin, rebuilds on a new glyph layout, the length cut, white text on screen.
#include "desktop/scene/tekst3d.h"

#include "desktop/render/font/sg_font.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/scene/c_material.h"
#include "desktop/render/font/raster_glyph_canvas.h"
#include "tests/desktop/scene/scene_gl_fixture.h"
#include "tests/test_support.h"
#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int kSize = 10;  // pixel size, cell height and advance of every glyph

// Not colour-ready: ink in the middle of each cell, so the cells' edges stay clear.
class InkCanvas : public RasterGlyphCanvas {
 public:
  using RasterGlyphCanvas::RasterGlyphCanvas;
  // The code point and sequence are ignored, so every glyph is the same 6 by 6 block. In a 10
  // pixel cell with the baseline at 8 that leaves two clear pixels on each side.
  void drawGlyph(int penX, int baselineY, int32_t, const char*, bool) override {
    for (int y = baselineY - 6; y < baselineY; y++)
      for (int x = penX + 2; x < penX + 8; x++) set(x, y, 0, 3);
  }
};

class InkFont : public SGFDrawingFont {
 public:
  // Ascent and descent add up to the height, so a line of text is exactly one cell high.
  InkFont() {
    ascent = 8;
    descent = 2;
    height = kSize;
  }
  // Metrics do not depend on the character either, so a joined sequence advances by one cell just
  // as a letter does and expected widths are simple counts.
  SGFGlyphMetrics glyphMetrics(int32_t, const char*) override { return {kSize, 0, kSize}; }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new InkCanvas(w, h); }
};

// An SGFont is released through its own deleteFont(). Holding it in a unique_ptr with this deleter
// also releases it when a failed ASSERT leaves the test early.
struct FontDeleter {
  void operator()(SGFont* f) const { f->deleteFont(); }
};
using FontRef = std::unique_ptr<SGFont, FontDeleter>;

FontRef inkFont() { return FontRef(SGFont::createFont(new InkFont, kSize, 32, 126, 0, 0, false, "")); }

Matrix4 movedTo(const Vec3f& position) {
  Matrix4 m;
  m.setTranslation(position);
  return m;
}

// The smallest and largest x and y of the mesh.
struct Extent {
  float minX, maxX, minY, maxY;
};
Extent extentOf(const CMesh& mesh) {
  // The limits start inside out so that the first vertex replaces all four. An empty mesh would
  // return them unchanged, with the minimum above the maximum, so callers need a mesh with
  // vertices.
  Extent e{1e30f, -1e30f, 1e30f, -1e30f};
  for (const Vec3f& p : mesh.positions) {
    e.minX = std::min(e.minX, p.x);
    e.maxX = std::max(e.maxX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxY = std::max(e.maxY, p.y);
  }
  return e;
}

using Tekst3DGL = SceneGL;

TEST_F(Tekst3DGL, AnEmptyTextGivesAnEmptyMesh) {
  FontRef font = inkFont();
  // A length of -1 takes the whole string. Empty text still prepares successfully, and visiting it
  // must cope with a mesh that has neither vertices nor indices.
  Tekst3D text(font.get(), "", -1, Matrix4(), true, 1, 1);
  EXPECT_TRUE(text.prepare());
  EXPECT_EQ(text.characterCount(), 0);
  EXPECT_TRUE(text.getMesh()->positions.empty());
  EXPECT_TRUE(text.getMesh()->indices.empty());
  text.visit();
  EXPECT_EQ(colourAt(32, 32), 0u);
}

TEST_F(Tekst3DGL, AlignmentPlacesTheTextAboutTheOrigin) {
  struct Case {
    float hAlign, vAlign;
    float minX, maxX, minY, maxY;  // "AB" is 2 units wide and one high, placed at (5, 0, 0)
  };
  // One cell is one unit, so the text is 2 wide and 1 high. The left edge is 5 + (hAlign - 1) · 2
  // / 2 and the top is (1 - vAlign) / 2. For 0.5 and -1 that gives 4.5 and 1.
  const Case cases[] = {
      {1, 1, 5, 7, -1, 0},   // starts at the origin, hangs below it
      {-1, 1, 3, 5, -1, 0},  // ends there
      {0, 0, 4, 6, -0.5f, 0.5f},
      {0.5f, -1, 4.5f, 6.5f, 0, 1},
  };
  FontRef font = inkFont();
  for (const Case& c : cases) {
    // The length 2 cuts "ABCD" to "AB"; without the cut the text would be 4 units wide and every
    // case with hAlign below 1 would start further left.
    Tekst3D text(font.get(), "ABCD", 2, movedTo({5, 0, 0}), false, c.hAlign, c.vAlign);
    text.prepare();
    const Extent e = extentOf(*text.getMesh());
    EXPECT_FLOAT_EQ(e.minX, c.minX) << c.hAlign << "/" << c.vAlign;
    EXPECT_FLOAT_EQ(e.maxX, c.maxX) << c.hAlign << "/" << c.vAlign;
    EXPECT_FLOAT_EQ(e.minY, c.minY) << c.hAlign << "/" << c.vAlign;
    EXPECT_FLOAT_EQ(e.maxY, c.maxY) << c.hAlign << "/" << c.vAlign;
    // The false passed to the constructor leaves normals out; the joined-sequence test passes true
    // and gets one per vertex.
    EXPECT_TRUE(text.getMesh()->normals.empty());
    EXPECT_NEAR(text.getBounds().centre.x, (c.minX + c.maxX) / 2, 1e-4) << "the bounds follow";
  }
}

// The literal is split before the B because B is a hex digit: written together, \xA9B would be
// read as one escape too large for a char.
TEST_F(Tekst3DGL, AJoinedSequenceIsOneCharacterAndOneQuad) {
  FontRef font = inkFont();
  // A, man ZWJ woman, B.
  Tekst3D text(font.get(), "A\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9" "B", -1, Matrix4(), true, 1, 1);
  // Five code points, but the man, the joiner and the woman form one display character.
  EXPECT_EQ(text.characterCount(), 3);
  text.prepare();
  const CMesh& mesh = *text.getMesh();
  // Three quads: 4 vertices each make 12, two texture coordinates per vertex make 24, and 6
  // indices per quad make 18.
  EXPECT_EQ(mesh.positions.size(), 12u);
  EXPECT_EQ(mesh.texCoords.size(), 24u);
  EXPECT_EQ(mesh.normals.size(), 12u);
  ASSERT_EQ(mesh.indices.size(), 18u);
  // The second quad starts at vertex 4. Its triangles run along the shared edge 5-6 in opposite
  // directions, which gives both the same winding.
  const uint16_t second[6] = {4, 5, 6, 6, 5, 7};
  for (int k = 0; k < 6; k++) EXPECT_EQ(mesh.indices[size_t(6 + k)], second[k]);
  EXPECT_EQ(mesh.primitive, GL_TRIANGLES);
  for (const Vec3f& n : mesh.normals) EXPECT_FLOAT_EQ(n.z, 1) << "unit normals facing the reader";
}

TEST_F(Tekst3DGL, RebuildsOnceForEachNewGlyphLayout) {
  FontRef font = inkFont();
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  auto* stale = new CTexture(0, false);
  stale->hasAlpha = true;
  material->setTextureObject(0, stale);
  // The material holds its own reference, so the one from creation is dropped here.
  stale->decref();
  Tekst3D text(font.get(), "Hi", -1, Matrix4(), false, 1, 1);
  text.setMaterial(material.get());
  // Taken before the first build and used to the end: with no other holder of the mesh, a rebuild
  // fills this same object.
  CMesh* mesh = text.getMesh();
  text.prepare();
  EXPECT_EQ(mesh->positions.size(), 8u) << "the first prepare builds";
  EXPECT_NE(material->textures[0].get(), stale) << "a texture over the font's atlas replaced the old one";
  EXPECT_EQ(material->textures[0]->glName, font->atlasTexture);
  EXPECT_NE(font->atlasTexture, 0u);
  EXPECT_TRUE(material->textures[0]->hasAlpha);

  // Emptying the positions by hand leaves a marker: they come back only if prepare really builds
  // again.
  mesh->positions.clear();
  text.prepare();
  EXPECT_TRUE(mesh->positions.empty()) << "the same layout: no rebuild";
  // Raising the version by hand imitates a font that has laid out its glyphs anew, without needing
  // enough text to force it.
  font->layoutVersion++;
  text.prepare();
  EXPECT_EQ(mesh->positions.size(), 8u) << "a new layout: rebuilt";
  mesh->positions.clear();
  text.prepare();
  EXPECT_TRUE(mesh->positions.empty()) << "only once";
}

TEST_F(Tekst3DGL, AClonesGeometryStaysWhenTheTextRebuilds) {
  FontRef font = inkFont();
  Tekst3D text(font.get(), "Hi", -1, movedTo({1, 0, 0}), false, 1, 1);
  text.prepare();
  INode3D::clearCloneTable();
  std::unique_ptr<INode3D> copy(text.clone());
  auto* plain = dynamic_cast<CMeshNode3D*>(copy.get());
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<Tekst3D*>(copy.get()), nullptr) << "a plain mesh node";
  // Taken by value, since a reference into the mesh would follow any change and the comparison
  // below would prove nothing.
  const Vec3f before = plain->getMesh()->positions[0];
  font->layoutVersion++;
  text.prepare();
  // The clone shares the mesh until the rebuild. The text must then switch to a new one, because
  // refilling the shared mesh would alter the clone's geometry too.
  EXPECT_NE(text.getMesh(), plain->getMesh()) << "the text took a mesh of its own";
  ASSERT_EQ(plain->getMesh()->positions.size(), 8u);
  EXPECT_EQ(plain->getMesh()->positions[0].x, before.x);
  EXPECT_EQ(text.getMesh()->positions.size(), 8u);
}

TEST_F(Tekst3DGL, ALongerTextIsCutAtTheLastIndexableCharacter) {
  FontRef font = inkFont();
  // Each character takes 4 vertices and indices are 16 bits wide: 16384 · 4 = 65536 vertices,
  // numbered 0 to 65535. One more character would wrap around to vertex 0.
  const std::string longText(size_t(Tekst3D::MAX_CHARACTERS) + 5, 'x');
  LogCapture log;
  Tekst3D text(font.get(), longText.c_str(), -1, Matrix4(), false, 1, 1);
  EXPECT_TRUE(log.has("Tekst3D", "Tekst3D", LOG_WARN, "16384"));
  // The cut happens in the constructor, so the count is already limited before prepare builds
  // anything.
  EXPECT_EQ(text.characterCount(), Tekst3D::MAX_CHARACTERS);
  text.prepare();
  const CMesh& mesh = *text.getMesh();
  EXPECT_EQ(mesh.positions.size(), size_t(4 * Tekst3D::MAX_CHARACTERS));
  EXPECT_EQ(*std::max_element(mesh.indices.begin(), mesh.indices.end()), 65535) << "every index names its own vertex";

  LogCapture quiet;
  // The string is still five characters too long, but the requested length equals the limit, so
  // nothing is dropped and no warning is logged.
  Tekst3D exact(font.get(), longText.c_str(), Tekst3D::MAX_CHARACTERS, Matrix4(), false, 1, 1);
  EXPECT_EQ(exact.characterCount(), Tekst3D::MAX_CHARACTERS);
  EXPECT_TRUE(quiet.entries().empty()) << "the limit itself is kept whole";
}

TEST_F(Tekst3DGL, WhiteTextInFrontOfTheCameraLeavesWhitePixels) {
  FontRef font = inkFont();
  // As a script's text object gets it: unlit, cut out at alpha 0.1, the atlas marked as having alpha.
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  material->lighting = false;
  material->alphaThreshold = 0.1f;
  auto* atlas = new CTexture(font->atlasTexture, false);
  atlas->hasAlpha = true;
  material->setTextureObject(0, atlas);
  atlas->decref();
  Matrix4 place = movedTo({0, 0, -4});
  place.scale({0.5f, 0.5f, 0.5f});
  // Eight cells at half scale make 4 units, centred on the view axis by the two zero alignments.
  Tekst3D text(font.get(), "Zylotica", -1, place, false, 0, 0);
  text.setMaterial(material.get());
  // Source colour simply replaces what is there, so clear parts of a cell stay dark only if the
  // alpha threshold discards them.
  glBlendFunc(GL_ONE, GL_ZERO);  // the next set-up puts blending back
  text.visit();
  int white = 0, dark = 0;
  // Row 32 is the middle of the view and crosses the ink of the centred text. Pixels blurred at a
  // glyph's edge count as neither white nor dark, hence the loose limits.
  for (int x = 0; x < 64; x++) {
    const uint32_t c = colourAt(x, 32);
    if (c == 0xffffffu) white++;
    if (c == 0) dark++;
  }
  EXPECT_GT(white, 8) << "the glyphs' ink";
  EXPECT_GT(dark, 8) << "around and between them nothing";
}

}  // namespace
