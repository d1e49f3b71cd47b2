// tests/desktop/render/font/sg_font_text_test.cpp - text measured and drawn in white on black with "DejaVu Sans" under Mesa, read back as pixels.
#include "desktop/render/font/sg_font.h"

#include "desktop/render/font/gui_font.h"
#include "desktop/render/font/inline_images.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// Lit pixels in screen coordinates (y down), over the whole window.
struct Ink {
  // The minima start past the window and the maxima before it, so the first lit pixel sets all
  // four. With nothing lit the box is inverted, so tests look at count before trusting it.
  int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1, count = 0;
};

// Prepares a black window, white text and a projection of one unit per pixel with y downwards, so
// positions given to drawText() are the ones at() and ink() read back. Every test gets a new
// 12-pixel font with margin 1; the font's escape handler and the texture cache are shared and have
// to be reset.
class TextDrawing : public ::testing::Test {
 public:
  void SetUp() override {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLCTarget& gl = GLCTarget::instance();
    gl.matrixMode(GL_PROJECTION);
    gl.loadIdentity();
    gl.ortho(0, kWidth, kHeight, 0, -1, 1);
    gl.matrixMode(GL_MODELVIEW);
    gl.loadIdentity();
    gl.enable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.color4ub(255, 255, 255, 255);
    font = SGFont::createFont("DejaVu Sans", 12, false, 32, 32, 1, 1, false, "abcHil");
    ASSERT_NE(font, nullptr);
  }
  void TearDown() override {
    // TearDown() also runs when SetUp() stopped at its assertion, and then there is no font to
    // delete.
    if (font) font->deleteFont();
    GLCTarget& gl = GLCTarget::instance();
    gl.disable(GL_BLEND);
    gl.disable(GL_TEXTURE_2D);
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.bindTexture(GL_TEXTURE_2D, 0);
    // The handler is static, so one left installed would give escapes a width in the tests that
    // follow.
    SGFont::escapeHandler = nullptr;
    releaseInlineImages();
    CTexture::clearCache();
  }
  // Pixels brighter than the threshold in any channel, by screen rows.
  static Ink ink(int threshold = 100) {
    Ink k;
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++) {
        // Reads rows from the bottom of the window, hence the flip; the box collected is in the
        // same downward coordinates as the text.
        glwindow::Pixel p = glwindow::readPixel(x, kHeight - 1 - y);
        if (p.r > threshold || p.g > threshold || p.b > threshold) {
          k.minX = std::min(k.minX, x);
          k.maxX = std::max(k.maxX, x);
          k.minY = std::min(k.minY, y);
          k.maxY = std::max(k.maxY, y);
          k.count++;
        }
      }
    return k;
  }
  static glwindow::Pixel at(int x, int y) { return glwindow::readPixel(x, kHeight - 1 - y); }

  SGFont* font = nullptr;
};

TEST_F(TextDrawing, TextLightsOnlyItsMeasuredBox) {
  const int width = font->textWidth("Hil");
  ASSERT_GT(width, 10);
  const int x = 6, y = 30;
  const int end = font->drawText("Hil", -1, x, y);
  // Drawing begins one margin left of x so that the glyph itself, not its cell, starts at x. With
  // x 6 and margin 1 the cell begins at 5, and the returned end is 5 + width.
  EXPECT_EQ(end, x - font->margin + width);
  const Ink k = ink();
  ASSERT_GT(k.count, 20);
  EXPECT_GE(k.minX, x - font->margin);
  EXPECT_LE(k.maxX, x - font->margin + width);
  EXPECT_GE(k.minY, y - font->baseline);
  EXPECT_LE(k.maxY, y - font->baseline + font->cellHeight);
  EXPECT_LE(k.maxY, y + 1) << "nothing of these letters goes below the baseline";
}

TEST_F(TextDrawing, WidthLimitStopsBeforeTheOverflowingCluster) {
  const int a = font->textWidth("a"), b = font->textWidth("b");
  const struct {
    int limit, width, bytes;
  } cases[] = {{a - 1, 0, 0}, {a, a, 1}, {a + b, a + b, 2}, {a + b - 1, a, 1}, {1000, a + b + a, 3}};
  for (const auto& c : cases) {
    // The limit works both ways: pixels go in, and the number of bytes that fitted comes out. At a
    // + b - 1 the b is one pixel too wide, so the result is the width of a and 1 byte.
    int limit = c.limit;
    EXPECT_EQ(font->textWidth("aba", -1, &limit), c.width) << c.limit;
    EXPECT_EQ(limit, c.bytes) << c.limit;
  }
  EXPECT_EQ(font->textWidth("abc", 2), a + b);
  EXPECT_EQ(font->textWidth("a\xC2\xA0") - a, font->textWidth(" ")) << "a no-break space is a space";
}

TEST_F(TextDrawing, SqueezedCentredTextIsHalfSizeAroundTheReference) {
  const char* text = "HHHH";
  const int width = font->textWidth(text);
  const int x = 32, y = 32;
  // Alignment 0 centres on x, and the last argument caps the width. At half the width the text
  // shrinks in both directions, so it reaches a quarter of its full width to either side and is
  // half as tall.
  font->drawText(text, -1, x, y, 0, width / 2);
  const Ink k = ink(30);  // half-size stems are faint
  ASSERT_GT(k.count, 5);
  const int centre = x - font->margin;
  EXPECT_GE(k.minX, centre - width / 4 - 1);
  EXPECT_LE(k.maxX, centre + width / 4 + 1);
  // Guards against squeezing too far, which the outer bounds alone would accept.
  EXPECT_GT(k.maxX - k.minX, width / 4);
  EXPECT_LE(k.maxY - k.minY, font->cellHeight / 2 + 1);
}

TEST_F(TextDrawing, RightAlignedUnderlineStartsAtTheText) {
  const char* text = "ab";
  const int width = font->textWidth(text);
  const int x = 58, y = 30;
  // Alignment 1 makes x the right end, so the text begins a full width before the returned end.
  // The underline has to start there as well, not at x.
  const int end = font->drawText(text, -1, x, y, 1, 0, true);
  const int start = x - font->margin - width;
  EXPECT_EQ(end, x - font->margin);
  // underlineOffset counts from the top of the cell, which is a baseline's height above y.
  const int row = y - font->baseline + font->underlineOffset;
  EXPECT_GT(at(start + 2, row).r, 200);
  EXPECT_GT(at(end - 1, row).r, 200);
  EXPECT_LT(at(start - 2, row).r, 50);
  // The probe is held inside the window, since the text ends close to its right edge.
  EXPECT_LT(at(std::min(end + 3, kWidth - 1), row).r, 50);
}

// At four vertices a glyph, 16384 glyphs use up the 65536 values of a 16-bit index. The remaining
// 616 need another batch, and the pixels at the right edge come from that one.
TEST_F(TextDrawing, LongTextIsDrawnInBatchesOf16BitIndices) {
  // Right-aligned near the edge: only the glyphs past the first 16384 are on screen.
  const std::string text(17000, 'l');
  font->drawText(text.c_str(), -1, kWidth - 4, 30, 1);
  const Ink k = ink();
  EXPECT_GT(k.count, 10);
  EXPECT_GE(k.maxX, kWidth - 12);
}

// Covers the two- and three-byte forms, for codes from 0x80 to 0xFFFF. For 0x411 the bytes are
// 0xC0 | 0x10 = 0xD0 and 0x80 | 0x11 = 0x91.
std::string utf8(int32_t code) {
  std::string out;
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
  return out;
}

TEST_F(TextDrawing, AnEmojiOfTheDefaultFontLightsItsCell) {
  SGFont* gui = createGuiFont(16, false, false);
  ASSERT_NE(gui, nullptr);
  const std::string grin = "\xF0\x9F\x98\x80";  // U+1F600: a colour glyph, drawn on its own and untinted
  const int width = gui->textWidth(grin.c_str());
  ASSERT_GT(width, 0);
  // Alone, and after text: then its quad is not the first of the drawing arrays.
  for (const std::string& before : {std::string(), std::string("ab")}) {
    glClear(GL_COLOR_BUFFER_BIT);
    const int x = 6, y = 40;
    // The emoji's cell begins where the text before it ends. Counting inside that cell alone keeps
    // the pixels of "ab" from passing for the emoji.
    const int start = x - gui->margin + gui->textWidth(before.c_str());
    gui->drawText((before + grin).c_str(), -1, x, y);
    int lit = 0;
    for (int py = y - gui->baseline; py < y - gui->baseline + gui->cellHeight; py++)
      for (int px = start; px < start + width; px++) lit += at(px, py).r > 60;
    EXPECT_GT(lit, 10) << "after \"" << before << "\"";
  }
  gui->deleteFont();
}

TEST_F(TextDrawing, GlyphBelowTheAtlasWaitsForItToGrow) {
  // Every glyph is used in this frame, so the atlas fills until one lands below it.
  int32_t code = 0x410;  // Cyrillic capitals and on
  while (font->pendingAtlasHeight == 0 && code < 0x800) font->getChar(++code, nullptr);
  // The loop stops at the first glyph that asks for a taller atlas, so code now names one whose
  // cell lies below the current texture.
  ASSERT_NE(font->pendingAtlasHeight, 0);
  const std::string text = utf8(code);
  ASSERT_GT(font->textWidth(text.c_str()), 0);
  font->drawText(text.c_str(), -1, 10, 30);
  // The glyph already has a width, but the atlas has no pixels for it yet, so it is left out of
  // this frame. frameTick() grows the atlas, and the same call then draws it.
  EXPECT_EQ(ink().count, 0);
  font->frameTick();
  font->drawText(text.c_str(), -1, 10, 30);
  EXPECT_GT(ink().count, 3);
}

TEST_F(TextDrawing, EscapedImageIsUntintedAndAsTallAsTheFont) {
  TextureImage image;
  image.width = 4;
  image.height = 2;
  image.bytesPerPixel = 4;
  image.format = GL_RGBA;
  image.pixels = static_cast<uint8_t*>(std::malloc(4 * 2 * 4));
  // 4 x 2 pixels of 4 bytes make the 32 bytes: an opaque white image.
  for (int i = 0; i < 32; i++) image.pixels[i] = 255;
  ASSERT_NE(CTexture::setFromImage("pic", image), nullptr);
  EXPECT_EQ(font->textWidth("\x1bTpic;"), 0) << "without a handler escapes have no width";
  installInlineImages();
  const int tall = font->ascent + font->descent;
  // The image is scaled to the font's full height and keeps its 4 : 2 shape, so it is twice as
  // wide as it is tall.
  const int w = tall * 4 / 2;
  EXPECT_EQ(font->textWidth("\x1bTpic;"), w);
  // The literal is split because a hex escape takes in every hex digit after it: written in one
  // piece, the a would become part of the escape.
  EXPECT_EQ(font->textWidth("\x1b" "apic;"), 2 * w) << "the wobbling image takes twice the width";
  EXPECT_EQ(font->textWidth("\x1bTpic;a"), w + font->textWidth("a"));
  EXPECT_EQ(font->textWidth("\x1b" "ab"), font->textWidth("ab")) << "without ';' only the 27 goes";
  // An unknown image name and an unknown escape letter both measure 0, and their text is swallowed
  // up to the semicolon instead of being shown.
  EXPECT_EQ(font->textWidth("\x1bTnothing_here;"), 0);
  EXPECT_EQ(font->textWidth("\x1bxpic;"), 0);

  const struct {
    const char* text;
    bool white;  // untinted: the image's own white; tinted: the green text colour
  } cases[] = {{"\x1bTpic;", true}, {"\x1btpic;", false}};
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    // Green text over a white image separates the two cases by red alone: it stays high when the
    // image is untinted and drops out when it is tinted.
    GLCTarget::instance().color4ub(0, 255, 0, 255);
    const int x = 10, y = 40;
    EXPECT_EQ(font->drawText(c.text, -1, x, y), x - font->margin + w);
    const glwindow::Pixel p = at(x - font->margin + w / 2, y - font->ascent / 2);
    EXPECT_GT(p.g, 200) << c.text;
    if (c.white)
      EXPECT_GT(p.r, 200) << c.text;
    else
      EXPECT_LT(p.r, 50) << c.text;
    const Ink k = ink();
    // The image stands on the descent line, not on the baseline, so it may reach from the ascent
    // above y to the descent below it.
    EXPECT_GE(k.minY, y - font->ascent - 1);
    EXPECT_LE(k.maxY, y + font->descent);
    EXPECT_LE(k.maxX, x - font->margin + w);
  }
}

}  // namespace
