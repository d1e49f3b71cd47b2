// tests/desktop/render/font/sgf_drawing_font_ft_test.cpp - FreeType faces found through fc-match for "DejaVu Sans", glyph metrics, compositing and an atlas of real glyphs.
#include "desktop/render/font/sgf_drawing_font_ft.h"
#include "desktop/render/font/sgf_drawing_canvas_ft.h"

#include "desktop/render/font/find_drawing_font.h"
#include "desktop/render/font/sg_font.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Follows the desktop font path against real installed fonts: family lists become patterns,
// patterns become files, files become FreeType faces, and glyph bitmaps end up on a canvas or in a
// GL atlas. The metric and face tests open their own font through findDrawingFont and hold it in a
// unique_ptr, so faces added in one test do not show in another. Measurements depend on the
// installed font version, so they are mostly compared with each other and not with exact numbers.
// The compositing tests need no font, as they build an FT_Bitmap by hand.
constexpr const char* kFamily = "DejaVu Sans";

// Semicolons separate groups and commas stay inside one. Empty groups vanish, so "X;;Y;" gives two
// patterns, and bold adds its style to each group: "A,B;C" becomes "A,B:style=Bold" and
// "C:style=Bold". A null list selects the built-in default groups.
TEST(FontLookup, GroupsBecomePatterns) {
  const struct {
    const char* families;
    bool bold;
    std::vector<std::string> patterns;
  } cases[] = {
      {"A,B;C", false, {"A,B", "C"}},
      {"A,B;C", true, {"A,B:style=Bold", "C:style=Bold"}},
      {";;", true, {}},
      {"X;;Y;", false, {"X", "Y"}},
      {nullptr, false, {"Ubuntu,Roboto,sans-serif,Tahoma,Verdana,Helvetica,Arial", "UnDotum", "Noto Color Emoji"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fontPatterns(c.families, c.bold), c.patterns) << (c.families ? c.families : "(default)");
}

// With no pattern there is no face to open, and the result is null, not a font with an empty face
// list.
TEST(FontLookup, NoGroupsGiveNoFont) { EXPECT_EQ(findDrawingFont(";;", 16, false), nullptr); }

TEST(FontLookup, FamilyFindsAnOutlineFile) {
  const std::string file = findFontFile(kFamily);
  ASSERT_FALSE(file.empty());
  const std::string ext = file.substr(file.size() - 4);
  EXPECT_TRUE(ext == ".ttf" || ext == ".otf") << file;
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(FontLookup, PatternNeverReachesAShell) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/zylo_fontlookup_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::filesystem::path old = std::filesystem::current_path();
  // The patterns name their file by a relative path, so a shell started from here would leave it
  // in this empty directory, where the check below looks.
  std::filesystem::current_path(dir);
  findFontFile("$(touch made_by_shell)");
  findFontFile("x;touch made_by_shell");
  std::unique_ptr<SGFDrawingFont_FT> font(findDrawingFont("`touch made_by_shell`", 12, false));
  // The working directory belongs to the whole process. It goes back before the directory is
  // removed, or later tests would run from a deleted one.
  std::filesystem::current_path(old);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / "made_by_shell"));
  std::filesystem::remove_all(dir);
}

TEST(FontFT, MetricsOfDejaVu) {
  std::unique_ptr<SGFDrawingFont_FT> font(findDrawingFont(kFamily, 20, false));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->faces.size(), 1u);
  EXPECT_GT(font->ascent, 10);
  EXPECT_GT(font->descent, 0);
  // The height is exactly ascent plus descent, with no extra line gap.
  EXPECT_EQ(font->height, font->ascent + font->descent);
  const SGFGlyphMetrics w = font->glyphMetrics('W', nullptr), i = font->glyphMetrics('i', nullptr);
  EXPECT_GT(w.advance, i.advance);
  // The extent is what remains of the advance after the left bearing.
  EXPECT_EQ(w.extent, w.advance - w.bearing);
  // Every sequence measures as the replacement character.
  const SGFGlyphMetrics seq = font->glyphMetrics(-2, "ab"), fffd = font->glyphMetrics(0xFFFD, nullptr);
  EXPECT_EQ(seq.advance, fffd.advance);
  EXPECT_EQ(seq.bearing, fffd.bearing);
}

TEST(FontFT, UnmappedCodeGetsTheMissingGlyphNotTheLastOne) {
  std::unique_ptr<SGFDrawingFont_FT> font(findDrawingFont(kFamily, 20, false));
  ASSERT_NE(font, nullptr);
  constexpr int32_t unmapped = 0x10FFFD;  // private use, in no font here
  // Loading a wide glyph and later a narrow one just before the unmapped code shows whether a
  // stale glyph is measured: the two results would then differ as 'W' and 'i' do.
  font->glyphMetrics('W', nullptr);
  const SGFGlyphMetrics afterWide = font->glyphMetrics(unmapped, nullptr);
  font->glyphMetrics('i', nullptr);
  const SGFGlyphMetrics afterNarrow = font->glyphMetrics(unmapped, nullptr);
  EXPECT_EQ(afterWide.advance, afterNarrow.advance);
  EXPECT_GT(afterWide.advance, 0);
  // loadGlyph reports the missing code as false, although glyphMetrics still returns a usable
  // advance for it.
  EXPECT_FALSE(font->loadGlyph(unmapped, FT_LOAD_DEFAULT));
  EXPECT_TRUE(font->loadGlyph('A', FT_LOAD_DEFAULT));
}

TEST(FontFT, ACodePointNoFaceHasBringsInAFaceThatHasIt) {
  std::unique_ptr<SGFDrawingFont_FT> font(findDrawingFont(kFamily, 20, false));
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->faces.size(), 1u);
  // Precondition for the rest: if the first face had this ideograph, no second face would be
  // brought in.
  ASSERT_EQ(FT_Get_Char_Index(font->faces[0], 0x4E2D), 0u) << "DejaVu has no CJK ideographs";
  EXPECT_TRUE(font->loadGlyph(0x4E2D, FT_LOAD_DEFAULT)) << "a CJK font is installed by tools/setup.sh";
  ASSERT_EQ(font->faces.size(), 2u);
  // currentFace follows the face that served the last load, here the one just appended.
  EXPECT_EQ(font->currentFace, font->faces[1]);
  EXPECT_GT(font->glyphMetrics(0x6587, nullptr).advance, 0);
  EXPECT_EQ(font->faces.size(), 2u) << "the face found serves its other code points";
  // A fresh font with only its first face is the reference for the ascent.
  const std::unique_ptr<SGFDrawingFont_FT> plain(findDrawingFont(kFamily, 20, false));
  EXPECT_EQ(font->ascent, plain->ascent) << "metrics stay the first face's";
  EXPECT_FALSE(font->loadGlyph(0x10FFFD, FT_LOAD_DEFAULT));
  EXPECT_EQ(font->faces.size(), 2u) << "no face for what no font has";
}

TEST(FontFT, CompositingBlendsAndClips) {
  SGFDrawingCanvas_FT canvas(4, 4);
  unsigned char cover[6] = {255, 128, 255, 64, 10, 20};  // 3 wide, 2 rows
  FT_Bitmap bitmap{};
  bitmap.rows = 2;
  bitmap.width = 3;
  bitmap.pitch = 3;
  bitmap.buffer = cover;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  // One pixel above the top: only the second row lands, on row 0, from column 2 on.
  canvas.composite(bitmap, 2, -1, 255);
  // The raster holds four bytes a pixel in rows of 4 pixels: byte 0 is the grey checked here and
  // byte 3 the alpha. Pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
  auto px = [&](int x, int y) { return &canvas.raster[static_cast<size_t>((y * 4 + x) * 4)]; };
  // The second row is 64, 10, 20: columns 2 and 3 take 64 and 10, and the 20 falls past the right
  // edge.
  EXPECT_EQ(px(2, 0)[3], 64);
  // An empty pixel takes the grey unscaled. The blend formula used below would have given 64 here.
  EXPECT_EQ(px(2, 0)[0], 255);
  EXPECT_EQ(px(3, 0)[3], 10);
  EXPECT_EQ(px(2, 1)[3], 0);
  // Black over existing grey: the blend of the coverage rule.
  canvas.composite(bitmap, 2, -1, 0);
  const int a = 64, u = 64;
  // a is the alpha already there and u the new coverage. 255 * 64 * 191 / 255 = 12224, and 12224 /
  // 255 = 47 in whole numbers; the alpha becomes 64 + 47 = 111. The divisions truncate, so their
  // order matters.
  EXPECT_EQ(px(2, 0)[0], (0 * u + 255 * a * (255 - u) / 255) / 255);
  EXPECT_EQ(px(2, 0)[3], u + a * (255 - u) / 255);
  // Full coverage over anything is opaque in the new grey.
  unsigned char full[1] = {255};
  FT_Bitmap one{};
  one.rows = one.width = 1;
  one.pitch = 1;
  one.buffer = full;
  one.pixel_mode = FT_PIXEL_MODE_GRAY;
  // With coverage 255 the factor 255 - u is 0, so nothing of the old pixel remains.
  canvas.composite(one, 2, 0, 0);
  EXPECT_EQ(px(2, 0)[0], 0);
  EXPECT_EQ(px(2, 0)[3], 255);
  // Past the right and bottom edges nothing is written out of bounds.
  canvas.composite(bitmap, 3, 3, 255);
  // Only the top left value of the bitmap, 255, fits on the canvas at (3, 3).
  EXPECT_EQ(px(3, 3)[3], 255);
}

// Inked pixels of a canvas as rows of '#' and '.'.
std::vector<std::string> inkRows(const SGFDrawingCanvas_FT& canvas) {
  std::vector<std::string> rows;
  for (int y = 0; y < canvas.height; y++) {
    std::string row;
    // The fourth byte is the alpha, so black ink counts as ink too.
    for (int x = 0; x < canvas.width; x++) row += canvas.raster[static_cast<size_t>((y * canvas.width + x) * 4 + 3)] ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(FontFT, OneBitBitmapsDrawTheirBitsInEitherRowOrder) {
  // Bitmap fonts give one bit a pixel: 10 pixels are two bytes a row (read a byte a pixel, they ran
  // past the buffer). Stored: columns 0, 1 and 9, then columns 7 and 8.
  unsigned char bits[4] = {0xC0, 0x40, 0x01, 0x80};
  // The high bit is the leftmost pixel: 0xC0 0x40 sets columns 0, 1 and 9, and 0x01 0x80 sets 7
  // and 8. Both cases share these bytes, and only the sign of the pitch decides which row is on
  // top. The third canvas row stays empty because the bitmap has two.
  const struct {
    int pitch;
    std::vector<std::string> ink;
  } cases[] = {
      {2, {"##.......#", ".......##.", ".........."}},
      {-2, {".......##.", "##.......#", ".........."}},  // a negative pitch stores the bottom row first
  };
  for (const auto& c : cases) {
    SGFDrawingCanvas_FT canvas(10, 3);
    FT_Bitmap bitmap{};
    bitmap.rows = 2;
    bitmap.width = 10;
    bitmap.pitch = c.pitch;
    bitmap.buffer = bits;
    bitmap.pixel_mode = FT_PIXEL_MODE_MONO;
    canvas.composite(bitmap, 0, 0, 255);
    EXPECT_EQ(inkRows(canvas), c.ink) << "pitch " << c.pitch;
  }
}

TEST(FontFT, AtlasOfRealGlyphsHasInkInsideTheirCells) {
  SGFont* f = SGFont::createFont(kFamily, 24, false, 32, 32, 1, 1, false, "AB");
  ASSERT_NE(f, nullptr);
  const SGChar* a = f->getChar('A', nullptr);
  const SGChar* dot = f->getChar('.', nullptr);
  // Asking for glyphs uploads nothing. The texture is read back only after ensureAtlas.
  EXPECT_FALSE(f->atlasUploaded);
  f->ensureAtlas();
  const int w = static_cast<int>(f->atlasWidth), h = static_cast<int>(f->atlasHeight);
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  glBindTexture(GL_TEXTURE_2D, f->atlasTexture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // Counts the pixels above half alpha in one glyph's cell, which is the glyph's own width by the
  // font's common cell height.
  auto ink = [&](const SGChar* g) {
    int lit = 0;
    for (int y = g->y; y < g->y + f->cellHeight; y++)
      for (int x = g->x; x < g->x + g->width; x++) lit += px[static_cast<size_t>((y * w + x) * 4 + 3)] > 128;
    return lit;
  };
  EXPECT_GT(ink(a), 3 * ink(dot));
  EXPECT_GT(ink(dot), 0);
  // A space has a cell but no ink, so a count above 0 would mean that a neighbour spills into it.
  EXPECT_EQ(ink(f->getChar(32, nullptr)), 0);
  f->deleteFont();
}

}  // namespace
