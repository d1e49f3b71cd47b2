// tests/desktop/windows/gdi_text_test.cpp - tests of the GDI glyph backend: canvas sizes, metrics, drawn glyphs and createFont.
#include "desktop/windows/sgf_drawing_canvas_win.h"
#include "desktop/windows/sgf_drawing_font_win.h"
#include "desktop/windows/windows_gui_font.h"

#include "desktop/render/font/gui_font.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>

using namespace win32;

namespace {

// Checks GDI text from the bottom up: the canvas that holds the pixels, the drawing font that
// measures and draws single glyphs through an HFONT, and the atlas font built on them. The canvas
// and drawing font tests look straight at memory, while the last test draws through OpenGL and
// reads the window back. Tests that build an atlas pick the face through the global
// guiFontFamilies, which they save first and put back for the tests that follow.
constexpr int kSize = 20;

// A positive lfHeight asks GDI for a cell height, ascent and descent together, rather than a
// character height.
HFONT dejaVu(int height, bool bold = false) {
  LOGFONTW logFont{};
  logFont.lfHeight = height;
  logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  const char16_t name[] = u"DejaVu Sans";
  // The copy includes the closing zero: 12 units, well within the 32 of lfFaceName.
  std::copy(std::begin(name), std::end(name), logFont.lfFaceName);
  return CreateFontIndirectW(&logFont);
}

TEST(SGFDrawingCanvasWin, ResizingKeepsPixelsOnlyAtTheSameSize) {
  SGFDrawingCanvas_Win canvas;
  // setSize returns true when the size changed and false when the existing bitmap was kept.
  ASSERT_TRUE(canvas.setSize(8, 4));
  ASSERT_NE(canvas.pixels(), nullptr);
  EXPECT_EQ(canvas.info->header.biHeight, -4) << "rows top-down";
  EXPECT_EQ(canvas.info->header.biSizeImage, 8u * 4 * 4);
  // Pixel 3 * 8 + 7 = 31 starts at byte 124 of 128, four bytes to a pixel.
  canvas.pixels()[4 * (3 * 8 + 7)] = 77;  // the last pixel
  EXPECT_FALSE(canvas.setSize(8, 4));
  EXPECT_EQ(canvas.pixels()[4 * (3 * 8 + 7)], 77);
  // 4x8 needs the same 128 bytes as 8x4 but is still a different size, so the old pixels are not
  // carried over.
  ASSERT_TRUE(canvas.setSize(4, 8));
  EXPECT_EQ(canvas.pixels()[4 * (3 * 8 + 7) - 4 * 8 * 2], 0) << "a new size starts black";
  // A side of zero leaves no bitmap at all, yet still counts as a change of size.
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
    EXPECT_TRUE(canvas.setSize(w, h)) << w << "x" << h;
    EXPECT_EQ(canvas.pixels(), nullptr);
    EXPECT_EQ(canvas.bitmap, nullptr);
    EXPECT_EQ(canvas.info, nullptr);
  }
}

TEST(SGFDrawingFontWin, MetricsComeFromTheTextExtent) {
  HFONT font = dejaVu(kSize);
  ASSERT_NE(font, nullptr);
  SGFDrawingFont_Win drawing(font);
  EXPECT_GT(drawing.ascent, kSize / 2);
  EXPECT_GT(drawing.descent, 0);
  EXPECT_EQ(drawing.height, drawing.ascent + drawing.descent);
  EXPECT_EQ(drawing.underlineOffset, 0);
  SGFGlyphMetrics w = drawing.glyphMetrics('W', nullptr), i = drawing.glyphMetrics('i', nullptr);
  EXPECT_GT(w.advance, i.advance);
  EXPECT_GT(i.advance, 0);
  for (const SGFGlyphMetrics& m : {w, i}) {
    // No separate ink box is reported: the glyph starts at the pen and its extent is the full
    // advance.
    EXPECT_EQ(m.bearing, 0);
    EXPECT_EQ(m.extent, m.advance);
  }
  // 0x10057 keeps only 0x57, which is 'W' again.
  SGFGlyphMetrics above = drawing.glyphMetrics(0x10000 + 'W', nullptr);
  EXPECT_EQ(above.advance, w.advance) << "codes above U+FFFF count as their low 16 bits";
}

TEST(SGFDrawingCanvasWin, GlyphsAreWhiteOnBlackAtTheBaseline) {
  HFONT font = dejaVu(kSize);
  ASSERT_NE(font, nullptr);
  SGFDrawingFont_Win drawing(font);
  constexpr int w = 64, h = 40, penX = 10, baseline = 28;
  // Each call draws on a new canvas, so no glyph is left from the one before, and the pixels are
  // copied out before the canvas is destroyed.
  auto draw = [&](int32_t code) {
    std::unique_ptr<SGFDrawingCanvas> canvas(drawing.newCanvas(w, h));
    canvas->setFont(&drawing);
    canvas->drawGlyph(penX, baseline, code, nullptr, false);
    return std::vector<uint8_t>(canvas->pixels(), canvas->pixels() + w * h * 4);
  };
  const std::vector<uint8_t> pixels = draw('H');
  const int advance = drawing.glyphMetrics('H', nullptr).advance;
  int lit = 0, white = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      const uint8_t* p = &pixels[(y * w + x) * 4];
      // Equal colour bytes mean pure grey, which smoothed edges may have; the fourth byte stays 0,
      // so it cannot serve as coverage.
      EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[3] == 0) << x << "," << y;
      if (!p[0]) continue;
      lit++;
      white += p[0] == 255;
      EXPECT_TRUE(x >= penX && x < penX + advance) << "x " << x;
      EXPECT_TRUE(y >= baseline - drawing.ascent && y < baseline) << "an H stands on the baseline: y " << y;
    }
  EXPECT_GT(lit, 20);
  EXPECT_GT(white, 10);
  EXPECT_EQ(draw(0x10000 + 'H'), pixels) << "drawn as the low 16 bits";
  std::unique_ptr<SGFDrawingCanvas> canvas(drawing.newCanvas(w, h));
  EXPECT_FALSE(canvas->hasOwnOutline());
  EXPECT_FALSE(canvas->isColourReady());
  EXPECT_TRUE(canvas->mustCopyPixels());
}

TEST(WindowsCreateFont, AnAtlasOfTheFaceOption) {
  const std::string kept = guiFontFamilies;
  guiFontFamilies = "DejaVu Sans";
  for (auto [padding, outline] : {std::pair{1, false}, std::pair{2, true}}) {
    SGFont* font = windows::createFont(kSize, false, padding, outline);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->atlasWidth, 256.0f);
    // Padding is added above and below, so a padding of 2 makes the cell 4 pixels taller than the
    // font.
    EXPECT_EQ(font->cellHeight, font->ascent + 2 * padding + font->descent);
    EXPECT_EQ(font->firstCode, ' ');
    EXPECT_EQ(font->lastCode, ' ');
    EXPECT_EQ(font->glyphsByCode.size(), 26u * 2 + 10 + 11) << "the GUI's common characters";
    int bottom = 0;
    // Finds the lower edge of the lowest glyph cell, which is the atlas height really in use.
    for (const SGCharDynamic* g : font->dynamicGlyphs) bottom = std::max(bottom, g->y + font->cellHeight);
    const int height = static_cast<int>(font->atlasHeight);
    // A power of two shares no bit with the number below it: 128 & 127 is 0, but 96 & 95 is 64.
    EXPECT_EQ(height & (height - 1), 0) << height;
    EXPECT_LE(bottom, height);
    // If the glyphs ended in the upper half, an atlas of half the height would have held them.
    EXPECT_GT(bottom, height / 2) << "the smallest power of two that holds the glyphs";
    EXPECT_NE(font->atlasTexture, 0u);
    font->deleteFont();
  }
  guiFontFamilies = kept;
}

TEST(WindowsCreateFont, AFaceGdiCannotMakeGivesNoFont) {
  const std::string kept = guiFontFamilies;
  guiFontFamilies = ";;";  // names no face at all
  LogCapture log;
  EXPECT_EQ(windows::createFont(kSize, true, 1, false), nullptr);
  EXPECT_TRUE(log.has("SGFont", "createFont", LOG_ERROR, "no font")) << log.text();
  guiFontFamilies = kept;
}

TEST(WindowsGuiFont, TextThroughTheAtlasLightsOnlyItsBox) {
  const std::string kept = guiFontFamilies;
  guiFontFamilies = "DejaVu Sans";
  SGFont* font = createGuiFont(16, false, false);  // the GDI one: this binary links Vivarion's
  // Put back before the assertions, so that a failure, which leaves the test at once, cannot pass
  // the changed list on to later tests.
  guiFontFamilies = kept;
  ASSERT_NE(font, nullptr);
  ASSERT_NE(dynamic_cast<SGFDrawingFont_Win*>(font->drawingFont), nullptr);
  using glwindow::kHeight;
  using glwindow::kWidth;
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  // One unit per pixel with y growing downwards, so text positions are window pixels counted from
  // the top left.
  gl.ortho(0, kWidth, kHeight, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  gl.enable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.color4ub(255, 255, 255, 255);
  const int x = 10, y = 40, width = font->textWidth("Hil");
  font->drawText("Hil", -1, x, y);
  int inside = 0, outside = 0;
  for (int py = 0; py < kHeight; py++)
    for (int px = 0; px < kWidth; px++) {
      // GL counts rows from the bottom, so row 0 from the top is read as kHeight - 1. The
      // threshold leaves faint edge pixels out.
      const bool lit = glwindow::readPixel(px, kHeight - 1 - py).r > 100;
      // The box starts a margin left of the pen and a baseline height above y, since y is where
      // the letters stand.
      const bool inBox = px >= x - font->margin && px < x - font->margin + width && py >= y - font->baseline &&
                         py < y - font->baseline + font->cellHeight;
      (inBox ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  // The GL context is shared with other tests, so blending and texturing are switched off again,
  // and the texture is unbound before the font is deleted.
  gl.disable(GL_BLEND);
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.bindTexture(GL_TEXTURE_2D, 0);
  font->deleteFont();
}

}  // namespace
