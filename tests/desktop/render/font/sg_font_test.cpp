// tests/desktop/render/font/sg_font_test.cpp - the glyph atlas over a drawing font of fixed boxes: packing, eviction, growth, stamps, replacement and the uploaded atlas.
#include "desktop/render/font/sg_font.h"

#include "tests/desktop/render/gl_window_environment.h"
#include "desktop/render/font/raster_glyph_canvas.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kAscent = 8, kDescent = 2, kBox = 10;

// Not colour-ready: each glyph is a red box of the font's size at its pen position.
class BoxCanvas : public RasterGlyphCanvas {
 public:
  using RasterGlyphCanvas::RasterGlyphCanvas;
  // Fills the ten rows from 8 above the baseline to 1 below it, whatever the character is.
  void drawGlyph(int penX, int baselineY, int32_t, const char*, bool) override {
    for (int y = baselineY - kAscent; y < baselineY + kDescent; y++)
      for (int x = penX; x < penX + kBox; x++) set(x, y, 0, 0);
  }
};

class BoxFont : public SGFDrawingFont {
 public:
  BoxFont() {
    ascent = kAscent;
    descent = kDescent;
    height = kAscent + kDescent;
  }
  // The advance is one more than the box, which leaves a clear column at its right. With margin 1
  // a cell is 11 + 2 = 13 wide, and cells start 14 apart at spacing 1.
  SGFGlyphMetrics glyphMetrics(int32_t, const char*) override { return {kBox + 1, 0, kBox + 1}; }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new BoxCanvas(w, h); }
};

// The fixed code range is 32 to 32, the space alone. Everything else, including the preload, is a
// dynamic glyph.
SGFont* boxFont(int margin, int spacing, const char* preload = "") {
  return SGFont::createFont(new BoxFont, 12, 32, 32, margin, spacing, false, preload);
}

TEST(SGFont, FirstCellStartsAfterMarginAndSpacing) {
  const struct {
    int margin, spacing, x, y, cellHeight;
  } cases[] = {{1, 1, 1, 1, 12}, {2, 1, 1, 1, 14}, {0, 3, 3, 3, 10}};
  for (const auto& c : cases) {
    SGFont* f = boxFont(c.margin, c.spacing);
    ASSERT_NE(f, nullptr);
    const SGChar* space = f->getChar(32, nullptr);
    // The cell starts right after the spacing, and the margin lies inside it. With margin 2 and
    // spacing 1, x stays 1 while the height grows to 10 + 2 * 2 = 14 and the baseline to 8 + 2 =
    // 10.
    EXPECT_EQ(space->x, c.x) << c.margin << "/" << c.spacing;
    EXPECT_EQ(space->y, c.y);
    EXPECT_EQ(space->width, kBox + 1 + 2 * c.margin);
    EXPECT_EQ(f->cellHeight, c.cellHeight);
    EXPECT_EQ(f->baseline, kAscent + c.margin);
    EXPECT_EQ(f->averageAdvance, kBox + 1);
    EXPECT_EQ(f->underlineThickness, 1);
    EXPECT_EQ(f->underlineOffset, kAscent + c.margin + 1);
    f->deleteFont();
  }
}

TEST(SGFont, GlyphReachingTheRightEdgeStartsANewRow) {
  SGFont* f = boxFont(1, 1);
  const SGChar* prev = f->getChar(32, nullptr);
  int rows = 0;
  // Cells start at 1, 15, 29 and so on up to 239, which makes 18 to a row. The space and 40 more
  // glyphs therefore need three rows, so two wraps are seen.
  for (int code = 'A'; code < 'A' + 40; code++) {
    const SGChar* g = f->getChar(code, nullptr);
    // The box sits at g->x + margin; a box reaching 256 - margin - spacing must have wrapped.
    EXPECT_LT(g->x + 1 + (kBox + 1), 256 - 1 - 1);
    if (g->y != prev->y) {
      rows++;
      EXPECT_EQ(g->y, prev->y + f->cellHeight + f->spacing);
      EXPECT_EQ(g->x, 1);
      // The opposite check: one more box after the previous glyph would have reached the limit, so
      // the row was not broken early.
      EXPECT_GE(prev->x + prev->width + f->spacing + f->margin + (kBox + 1), 256 - 1 - 1);
    } else {
      EXPECT_EQ(g->x, prev->x + prev->width + f->spacing);
    }
    prev = g;
  }
  EXPECT_GE(rows, 2);
  f->deleteFont();
}

TEST(SGFont, FullAtlasGrowsAtTheNextFrameWhenEverythingIsInUse) {
  SGFont* f = boxFont(1, 1, "abc");
  const float height = f->atlasHeight;
  EXPECT_EQ(height, 16);
  const int counted = f->dynamicGlyphCount;
  // Every glyph is used in this frame, so nothing can be evicted.
  for (int code = 1000; code < 1060; code++) ASSERT_NE(f->getChar(code, nullptr), nullptr);
  EXPECT_EQ(f->dynamicGlyphCount, counted + 60);
  EXPECT_EQ(f->atlasHeight, height);
  // The space, three letters and 60 new glyphs fill rows of 18, so the last one is in the fourth
  // row at y 40. That gives 40 + 1 + 12 + 1 + 1 = 55, a pending height of 56 and a new atlas of
  // 64.
  const int bottom = f->dynamicGlyphs.back()->y + f->margin + f->cellHeight + f->margin + f->spacing;
  EXPECT_EQ(f->pendingAtlasHeight, bottom + 1);
  // Growth waits for the end of the frame; until then the atlas height stays as it was, although
  // glyphs have already been placed below it.
  f->frameTick();
  EXPECT_EQ(f->atlasHeight, nextPowerOfTwo(bottom + 1));
  EXPECT_GT(f->atlasHeight, bottom);
  EXPECT_EQ(f->pendingAtlasHeight, 0);
  EXPECT_TRUE(f->atlasUploaded);
  f->deleteFont();
}

TEST(SGFont, FullAtlasEvictsTheLastGlyphNotUsedThisFrame) {
  // Two rows of 18 cells fit in the 32 pixels the preload leaves: the space, 30 letters and 5 free cells.
  const std::string preload = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  SGFont* f = boxFont(1, 1, preload.c_str());
  ASSERT_EQ(f->atlasHeight, 32);
  // Starts a new frame, which makes the preload's stamps old. The loop after it renews all of them
  // except A and C, leaving exactly two glyphs that may be evicted.
  f->frameTick();
  for (size_t i = 0; i < preload.size(); i++)
    if (i != 0 && i != 2) f->getChar(preload[i], nullptr);
  const int version = f->layoutVersion;
  // These fill the five free cells. Nothing has to move, so the layout version stays the same.
  for (int extra = 0; extra < 5; extra++) f->getChar(1000 + extra, nullptr);
  EXPECT_EQ(f->layoutVersion, version);
  // The first glyph without a free cell. C goes before A because the search takes the unused glyph
  // that was placed last; each eviction repacks the rest and raises layoutVersion by one.
  f->getChar(2000, nullptr);
  EXPECT_EQ(f->layoutVersion, version + 1);
  EXPECT_EQ(f->glyphsByCode.count(preload[2]), 0u);
  EXPECT_EQ(f->glyphsByCode.count(preload[0]), 1u);
  f->getChar(2001, nullptr);
  EXPECT_EQ(f->glyphsByCode.count(preload[0]), 0u);
  EXPECT_EQ(f->pendingAtlasHeight, 0);
  for (size_t i = 1; i < preload.size(); i++) {
    EXPECT_EQ(f->glyphsByCode.count(preload[i]), i == 2 ? 0u : 1u) << i;
  }
  // Repacked in placement order: cells never overlap and stay inside the atlas.
  std::set<std::pair<int, int>> cells;
  for (const SGCharDynamic* g : f->dynamicGlyphs) {
    EXPECT_TRUE(cells.insert({g->y, g->x}).second);
    EXPECT_LE(g->y + f->cellHeight, 32);
  }
  // Nothing unused is left: the next glyph waits for the atlas to grow.
  f->getChar(2002, nullptr);
  EXPECT_EQ(f->layoutVersion, version + 2);
  EXPECT_GT(f->pendingAtlasHeight, 32);
  f->frameTick();
  EXPECT_EQ(f->atlasHeight, 64);
  EXPECT_EQ(f->layoutVersion, version + 3) << "a taller atlas moves every glyph's texture coordinates";
  f->deleteFont();
}

TEST(SGFont, UseCounterWrapsKeepingTheOrderOfStamps) {
  SGFont* f = boxFont(1, 1, "abc");
  // Frames are counted from just below the limit so that the second frameTick() passes it. Stamps
  // then move down with the counter: a and b become 999999999 and 1000000000, still in order and
  // below the new counter. The old stamp of c would fall below zero and is held at 0. Without the
  // shift, glyphs used before the wrap would look newer than those used after it.
  f->useCounter = SGFont::COUNTER_LIMIT - 1;
  f->getChar('a', nullptr);
  f->frameTick();
  EXPECT_EQ(f->useCounter, SGFont::COUNTER_LIMIT);
  f->getChar('b', nullptr);
  f->frameTick();
  EXPECT_EQ(f->useCounter, 1000000001);
  const SGCharDynamic* a = f->glyphsByCode['a'];
  const SGCharDynamic* b = f->glyphsByCode['b'];
  const SGCharDynamic* c = f->glyphsByCode['c'];
  EXPECT_EQ(c->lastUsed, 0);
  EXPECT_EQ(a->lastUsed, 999999999);
  EXPECT_EQ(b->lastUsed, 1000000000);
  EXPECT_LT(b->lastUsed, f->useCounter);
  f->deleteFont();
}

TEST(SGFont, ReplaceWithAnotherCodeRangeIsRefused) {
  SGFont* f = boxFont(1, 1, "ab");
  // The range 32 to 40 differs from the font's 32 to 32. A refused replacement changes nothing in
  // f and leaves the other font with the caller, who still has to delete it.
  SGFont* other = SGFont::createFont(new BoxFont, 20, 32, 40, 2, 1, false, "x");
  const GLuint texture = f->atlasTexture;
  EXPECT_FALSE(f->replaceWith(other));
  EXPECT_EQ(f->atlasTexture, texture);
  EXPECT_EQ(f->pixelSize, 12);
  EXPECT_EQ(f->glyphsByCode.size(), 2u);
  EXPECT_EQ(f->layoutVersion, 0);
  other->deleteFont();

  SGFont* same = SGFont::createFont(new BoxFont, 20, 32, 32, 2, 1, false, "xyz");
  // Noted before the call, because after a successful replacement f has taken over the contents
  // and the test no longer touches the other font, not even to delete it.
  const GLuint sameTexture = same->atlasTexture;
  EXPECT_TRUE(f->replaceWith(same));
  EXPECT_EQ(f->pixelSize, 20);
  EXPECT_EQ(f->margin, 2);
  EXPECT_EQ(f->atlasTexture, sameTexture);
  EXPECT_EQ(f->glyphsByCode.size(), 3u);
  EXPECT_EQ(f->glyphsByCode.count('x'), 1u);
  EXPECT_EQ(f->layoutVersion, 1);
  EXPECT_NE(f->getChar('y', nullptr), nullptr);
  f->deleteFont();
}

TEST(SGFont, SequencesAreKeyedApartFromCodes) {
  SGFont* f = boxFont(1, 1);
  // Both sequences share the code -2, so only their bytes can tell them apart. Asking again with
  // equal bytes has to return the same glyph object.
  SGChar* seq = f->getChar(-2, "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
  EXPECT_EQ(f->getChar(-2, "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"), seq);
  EXPECT_NE(f->getChar(-2, "ab"), seq);
  EXPECT_EQ(f->glyphsBySequence.size(), 2u);
  EXPECT_EQ(f->glyphsByCode.size(), 0u);
  EXPECT_EQ(f->dynamicGlyphs.front()->describe(), "f09f87a9f09f87aa");
  EXPECT_EQ(f->dynamicGlyphs.front()->code(), -2);
  f->deleteFont();
}

TEST(SGFont, UploadedAtlasIsWhiteInsideGlyphsAndClearOutside) {
  SGFont* f = boxFont(1, 1, "ab");
  const SGChar* a = f->getChar('a', nullptr);
  f->ensureAtlas();
  ASSERT_NE(f->atlasTexture, 0u);
  const int w = static_cast<int>(f->atlasWidth), h = static_cast<int>(f->atlasHeight);
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  glBindTexture(GL_TEXTURE_2D, f->atlasTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  auto at = [&](int x, int y) { return &px[static_cast<size_t>((y * w + x) * 4)]; };
  // Two columns into the box and two rows above the baseline, well away from the edges. The canvas
  // drew red there, but the upload turns coverage into white so that the text colour can tint it.
  const uint8_t* inside = at(a->x + f->margin + 2, a->y + f->baseline - 2);
  EXPECT_EQ(inside[0], 255);
  EXPECT_EQ(inside[3], 255);
  EXPECT_EQ(at(a->x + a->width, a->y + 1)[3], 0);  // the spacing column
  EXPECT_EQ(at(w - 3, h - 3)[3], 0);
  // The preload, the lookup and the explicit ensureAtlas() together cost a single render.
  EXPECT_EQ(f->atlasRenderCount, 1);
  f->deleteFont();
}

TEST(SGFont, OutlineTheCanvasCannotDrawIsADarkRingAroundGlyphs) {
  SGFont* f = SGFont::createFont(new BoxFont, 12, 32, 32, 2, 1, true, "a");
  ASSERT_NE(f, nullptr);
  const SGChar* a = f->getChar('a', nullptr);
  const int w = static_cast<int>(f->atlasWidth), h = static_cast<int>(f->atlasHeight);
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  glBindTexture(GL_TEXTURE_2D, f->atlasTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  auto at = [&](int x, int y) { return &px[static_cast<size_t>((y * w + x) * 4)]; };
  // Going left from here: the box's first column is white, the next pixel is the black ring and
  // the one after is clear. On the right the box ends at left + 9, so the ring is at left + 10 and
  // left + 11 is clear. Margin 2 leaves room for the ring inside the cell.
  const int left = a->x + f->margin, row = a->y + f->baseline - 2;  // the box's first column, a row inside it
  EXPECT_EQ(at(left, row)[3], 255);
  EXPECT_EQ(at(left, row)[0], 255);
  EXPECT_EQ(at(left - 1, row)[3], 255) << "the ring";
  EXPECT_EQ(at(left - 1, row)[0], 0);
  EXPECT_EQ(at(left - 2, row)[3], 0);
  EXPECT_EQ(at(left + kBox, row)[3], 255);
  EXPECT_EQ(at(left + kBox + 1, row)[3], 0);
  f->deleteFont();
}

TEST(SGFont, DumpPagesListsGlyphsByRow) {
  SGFont* f = boxFont(1, 1, "ABCDEFGHIJKLMNOPQRSTU");
  testing::internal::CaptureStdout();
  f->dumpPages();
  const std::string out = testing::internal::GetCapturedStdout();
  // The space takes the cell at x 1, so A (65) is at 15 and B (66) at 29, each 13 wide. The space
  // and A to Q fill the 18 cells of the first row, and R (82) opens the second at 1,14.
  EXPECT_EQ(out.rfind("15,1 x 13 65(0)  29,1 x 13 66(0)  ", 0), 0u) << out;
  EXPECT_NE(out.find("  \n1,14 x 13 82(0)"), std::string::npos) << out;
  EXPECT_EQ(out.back(), '\n');
  f->deleteFont();
}

}  // namespace
