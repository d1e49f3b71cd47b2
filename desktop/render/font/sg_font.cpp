// desktop/render/font/sg_font.cpp - the glyph atlas: packing, eviction, growth, rendering and upload.
#include "desktop/render/font/sg_font.h"

#include "desktop/render/font/find_drawing_font.h"
#include "desktop/render/font/sgf_drawing_font_ft.h"
#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/own_mipmaps.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Keeps a font's glyphs in one texture, the direct range first and glyphs made on demand after it,
// packed in rows in list order. A lookup only assigns a cell and marks the texture out of date;
// ensureAtlas or frameTick must run before the new glyph can be seen. When the height runs out,
// glyphs not used since the last tick are evicted, and if none is left a taller atlas is requested
// for the next tick. Rendering redraws the whole atlas on a temporary canvas and uploads it.
constexpr float PRELOAD_HEIGHT = 1e10f;  // nothing is evicted while preloading
constexpr int32_t COUNTER_LOWERING = 999999999;
// One more than the counter is lowered by, so a glyph stamped in the current tick ends one behind
// the counter, just as after a normal increment.
constexpr int32_t STAMP_LOWERING = 1000000000;

// Ink left of the pen (negative bearing) widens the box. With bearing -2, extent 10 and advance 9,
// the box is 12 wide, the advance becomes 11 and renderAtlas shifts the pen right by 2.
int boxWidth(const SGFGlyphMetrics& m) { return std::max(m.extent, 0) + std::max(-m.bearing, 0); }

int glyphAdvance(const SGFGlyphMetrics& m) { return m.bearing <= 0 ? m.advance - m.bearing : m.advance; }

// Taller atlases than GL can hold are not asked for; glyphs below stay undrawn.
int maxAtlasHeight() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size > 0 ? size : 1 << 30;
}

}  // namespace

// 300 gives 512 and 512 stays 512; anything below 1 gives 1, and the result stops at 2^30.
int nextPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

void SGCharDynamicCode::removeFromFont(SGFont& font) { font.glyphsByCode.erase(codePoint); }

SGCharDynamicSequence::SGCharDynamicSequence(const char* text) {
  // The array starts zeroed and its last byte is never written, so the text stays terminated.
  // These bytes are also the map key that removeFromFont erases.
  std::strncpy(bytes, text, CAPACITY - 1);
}

std::string SGCharDynamicSequence::describe() const {
  std::string out;
  char hex[3];
  for (const char* p = bytes; *p; p++) {
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(*p));
    out += hex;
  }
  return out;
}

void SGCharDynamicSequence::removeFromFont(SGFont& font) { font.glyphsBySequence.erase(bytes); }

SGFont* SGFont::createFont(const char* families, int pixelSize, bool bold, int firstCode, int lastCode, int margin,
                           int spacing, bool outline, const char* preload) {
  SGFDrawingFont* drawing = findDrawingFont(families, pixelSize, bold);
  return createFont(drawing, pixelSize, firstCode, lastCode, margin, spacing, outline, preload);
}

// The new font owns drawing and deletes it in freeContents. A null drawing gives a null font.
SGFont* SGFont::createFont(SGFDrawingFont* drawing, int pixelSize, int firstCode, int lastCode, int margin,
                           int spacing, bool outline, const char* preload) {
  if (!drawing) return nullptr;
  SGFont* f = new SGFont;
  f->drawingFont = drawing;
  f->pixelSize = pixelSize;
  f->firstCode = firstCode;
  f->lastCode = lastCode;
  f->directCount = std::max(lastCode - firstCode + 1, 0);
  f->directGlyphs.assign(f->directCount, SGChar{});
  f->outline = outline ? 1 : 0;
  f->margin = margin;
  f->spacing = spacing;
  f->ascent = drawing->ascent;
  f->descent = drawing->descent;
  f->baseline = f->ascent + margin;
  f->cellHeight = f->ascent + f->descent + 2 * margin;
  f->underlineThickness = drawing->underlineThickness ? drawing->underlineThickness : (f->ascent > 25 ? f->ascent / 13 : 1);
  f->underlineOffset = drawing->underlineOffset ? drawing->underlineOffset : f->ascent + margin + f->underlineThickness;
  int sum = 0;
  for (int c = 'a'; c <= 'z'; c++) sum += glyphAdvance(drawing->glyphMetrics(c, nullptr));
  f->averageAdvance = sum / 26;

  // The direct glyphs must be placed before any lookup, because dynamic cells start behind the
  // last of them.
  Cursor cursor = f->startCursor();
  for (int i = 0; i < f->directCount; i++) f->placeGlyph(cursor, firstCode + i, nullptr, f->directGlyphs[i]);
  f->atlasHeight = PRELOAD_HEIGHT;
  if (preload)
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(preload); *p;) {
      // Preloaded text is taken code point by code point, never as sequences.
      int32_t code = *p++;
      if (code >= 0x80) {
        int extra = code < 0xE0 ? 1 : code < 0xF0 ? 2 : 3;
        // Masks the length bits off the lead byte. For E2 82 AC, extra is 2 and the mask 0x0F
        // leaves 2; the two following bytes then give 0x20AC. The loop stops at a byte that is no
        // continuation, so truncated text does not run past its NUL.
        code &= 0x3F >> extra;
        for (; extra > 0 && (*p & 0xC0) == 0x80; extra--) code = code << 6 | (*p++ & 0x3F);
      }
      f->getChar(code, nullptr);
    }
  // Records store the outer corner of a cell while the cursor stands inside the margin, hence the
  // added margin.
  int lastRowTop = f->dynamicGlyphs.empty() ? cursor.y : f->dynamicGlyphs.back()->y + margin;
  f->atlasWidth = ATLAS_WIDTH;
  f->atlasHeight = static_cast<float>(std::min(nextPowerOfTwo(lastRowTop + f->cellHeight + spacing), maxAtlasHeight()));
  f->renderAtlas();
  return f;
}

SGFont::Cursor SGFont::startCursor() const {
  Cursor c;
  c.x = c.y = c.nextX = spacing + margin;
  return c;
}

// Recovers from a stored cell the cursor that place left behind it, so packing can resume after
// any glyph. The two formulas must change together.
SGFont::Cursor SGFont::cursorAfter(const SGChar& g) const {
  Cursor c;
  c.y = g.y + margin;
  c.nextX = margin + g.x + g.width + spacing;
  c.x = c.nextX;
  return c;
}

SGFont::Cursor SGFont::cursorAfterDirect() const {
  return directCount > 0 ? cursorAfter(directGlyphs.back()) : startCursor();
}

// w is the width without margins. With margin 2, spacing 1 and w 10, a cursor at (3, 3) gives a
// cell at (1, 1) of width 14 and nextX 18, so the next cell starts at 16, one pixel after the
// first ends. A box too wide for the rest of the row starts a new one.
void SGFont::place(Cursor& c, int w, SGChar& record) const {
  c.x = c.nextX;
  if (c.x + w >= ATLAS_WIDTH - margin - spacing) {
    c.y += cellHeight + spacing;
    c.x = margin + spacing;
  }
  c.nextX = c.x + w + 2 * margin + spacing;
  record.x = c.x - margin;
  record.y = c.y - margin;
  record.width = w + 2 * margin;
}

void SGFont::placeGlyph(Cursor& c, int32_t code, const char* sequence, SGChar& record) const {
  SGFGlyphMetrics m = drawingFont->glyphMetrics(code, sequence);
  place(c, boxWidth(m), record);
  record.advance = glyphAdvance(m);
}

// Code -2 looks up by sequence, other codes by code point. The stamp protects a glyph from
// eviction until the next tick, so its pointer stays valid that long, though repacking may move
// its cell.
SGChar* SGFont::getChar(int32_t code, const char* sequence) {
  if (code >= firstCode && code <= lastCode) return &directGlyphs[code - firstCode];
  if (!drawingFont) return nullptr;
  SGCharDynamic* found = nullptr;
  if (code == -2) {
    auto it = glyphsBySequence.find(sequence ? sequence : "");
    if (it != glyphsBySequence.end()) found = it->second;
  } else {
    auto it = glyphsByCode.find(code);
    if (it != glyphsByCode.end()) found = it->second;
  }
  if (found) {
    found->lastUsed = useCounter;
    return found;
  }
  return createDynamic(code, sequence);
}

SGChar* SGFont::createDynamic(int32_t code, const char* sequence) {
  SGChar record;
  Cursor cursor;
  for (;;) {
    // Recomputed on each pass, since an eviction moves the end of the packed cells.
    cursor = dynamicGlyphs.empty() ? cursorAfterDirect() : cursorAfter(*dynamicGlyphs.back());
    placeGlyph(cursor, code, sequence, record);
    int bottom = cellHeight + cursor.y + margin + spacing;
    if (atlasHeight > static_cast<float>(bottom)) break;
    // Searches from the end of the list, so the victim is the last placed glyph unused in this
    // tick, not the one unused longest. Cells before it keep their places.
    auto victim = std::find_if(dynamicGlyphs.rbegin(), dynamicGlyphs.rend(),
                               [&](const SGCharDynamic* g) { return g->lastUsed < useCounter; });
    if (victim == dynamicGlyphs.rend()) {
      // The height in which it fits (the bottom itself would not).
      pendingAtlasHeight = std::max(pendingAtlasHeight, bottom + 1);
      break;
    }
    SGCharDynamic* gone = *victim;
    layoutVersion++;
    // Converts the reverse iterator to a forward one on the same element. The pointer was saved
    // first, as erasing invalidates the iterator.
    dynamicGlyphs.erase(std::next(victim).base());
    // Must precede the delete, because the glyph supplies its own map key.
    gone->removeFromFont(*this);
    delete gone;
    repack();
  }
  SGCharDynamic* glyph;
  if (code == -2) {
    auto* s = new SGCharDynamicSequence(sequence ? sequence : "");
    glyphsBySequence[s->bytes] = s;
    glyph = s;
  } else {
    glyph = new SGCharDynamicCode(code);
    glyphsByCode[code] = glyph;
  }
  // Copies only the cell fields; the key and the dynamic type of the glyph are kept.
  static_cast<SGChar&>(*glyph) = record;
  glyph->lastUsed = useCounter;
  dynamicGlyphs.push_back(glyph);
  dynamicGlyphCount++;
  atlasUploaded = false;
  return glyph;
}

void SGFont::repack() {
  Cursor cursor = cursorAfterDirect();
  // place adds the margins again, so they are taken off first. Advances do not depend on the
  // position and stay.
  for (SGCharDynamic* g : dynamicGlyphs) place(cursor, g->width - 2 * margin, *g);
}

int SGFont::glyphQuad(const SGChar& g, float* quad, float* texCoords) const {
  if (quad) {
    const float w = static_cast<float>(g.width), h = static_cast<float>(cellHeight);
    const float corners[8] = {0, 0, 0, h, w, 0, w, h};
    std::copy(corners, corners + 8, quad);
  }
  if (texCoords) {
    const float u0 = static_cast<float>(g.x) / atlasWidth, v0 = static_cast<float>(g.y) / atlasHeight;
    const float u1 = u0 + static_cast<float>(g.width) / atlasWidth;
    const float v1 = v0 + static_cast<float>(cellHeight) / atlasHeight;
    const float coords[8] = {u0, v0, u0, v1, u1, v0, u1, v1};
    std::copy(coords, coords + 8, texCoords);
  }
  return g.advance;
}

void SGFont::ensureAtlas() {
  if (!atlasUploaded) renderAtlas();
}

void SGFont::frameTick() {
  if (useCounter >= COUNTER_LIMIT) {
    useCounter -= COUNTER_LOWERING;
    for (SGCharDynamic* g : dynamicGlyphs) g->lastUsed = std::max(g->lastUsed - STAMP_LOWERING, 0);
  } else {
    // From here on, glyphs stamped in the previous tick count as unused and may be evicted.
    useCounter++;
  }
  if (pendingAtlasHeight) {
    delete canvas;
    canvas = nullptr;
    atlasHeight = static_cast<float>(std::min(nextPowerOfTwo(pendingAtlasHeight), maxAtlasHeight()));
    pendingAtlasHeight = 0;
    layoutVersion++;  // every glyph's texture coordinates change with the height
    renderAtlas();
  } else if (!atlasUploaded) {
    renderAtlas();
  }
}

void SGFont::renderAtlas() {
  if (!drawingFont) return;
  const int w = static_cast<int>(atlasWidth), h = static_cast<int>(atlasHeight);
  canvas = drawingFont->newCanvas(w, h);
  canvas->setFont(drawingFont);
  auto draw = [&](const SGChar& g, int32_t code, const char* sequence) {
    SGFGlyphMetrics m = drawingFont->glyphMetrics(code, sequence);
    // baseline already contains the top margin, so only the horizontal margin is added here.
    canvas->drawGlyph(margin + g.x + std::max(-m.bearing, 0), baseline + g.y, code, sequence, outline != 0);
  };
  for (int i = 0; i < directCount; i++) draw(directGlyphs[i], firstCode + i, nullptr);
  for (SGCharDynamic* g : dynamicGlyphs) {
    std::string seq = g->sequence();
    draw(*g, g->code(), seq.c_str());
  }
  const bool colourReady = canvas->isColourReady();
  // Finished pixels go up as they are. Otherwise coverage is turned into colour and alpha below,
  // except when the canvas drew its own outline without being colour-ready: that raster is also
  // uploaded unchanged.
  if (colourReady && (!outline || canvas->hasOwnOutline())) {
    upload(canvas->pixels());
  } else {
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    std::vector<uint8_t> copy;
    uint8_t* px = canvas->pixels();
    if (canvas->mustCopyPixels()) {
      copy.assign(px, px + bytes);
      px = copy.data();
    }
    const bool ownOutline = canvas->hasOwnOutline();
    if (!(outline && ownOutline && !colourReady)) {
      // Neighbour tests read this separate copy of the coverage, one byte per pixel.
      std::vector<uint8_t> red;
      if (outline) {
        red.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (size_t i = 0; i < red.size(); i++) {
          if (colourReady) px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = px[i * 4 + 3];
          red[i] = px[i * 4];
        }
      }
      // The outermost pixels are skipped so that all four neighbours exist.
      for (int y = 1; y + 1 < h; y++)
        for (int x = 1; x + 1 < w; x++) {
          const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
          uint8_t* p = px + i * 4;
          if (!outline) {
            // Without an outline, coverage becomes alpha and the colour turns white, ready to be
            // tinted.
            p[3] = p[0];
            p[0] = p[1] = p[2] = 255;
          } else {
            // A pixel is opaque when it or a direct neighbour is lit, so a single lit pixel
            // becomes a plus of five. The outline therefore needs a margin of at least 1 to stay
            // inside its cell.
            const bool lit = red[i] || red[i - 1] || red[i + 1] || red[i - static_cast<size_t>(w)] ||
                             red[i + static_cast<size_t>(w)];
            p[3] = lit ? 255 : 0;
          }
        }
    }
    upload(px);
  }
  canvas->finish();
  atlasRenderCount++;
  delete canvas;
  canvas = nullptr;
}

void SGFont::upload(uint8_t* raster) {
  if (!atlasTexture) glGenTextures(1, &atlasTexture);
  // atlasUploaded stays false, so the next ensureAtlas or frameTick tries again.
  if (!atlasTexture) return;
  const int w = static_cast<int>(atlasWidth), h = static_cast<int>(atlasHeight);
  const GLTesterSwitches& sw = glSwitches();
  const bool square = w == h;
  const bool noMipmaps = sw.atlasNoMipmaps || (sw.atlasNonSquareNoMipmaps && !square);
  GLCTarget::instance().bindTexture(GL_TEXTURE_2D, atlasTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, noMipmaps ? GL_LINEAR : CTexture::defaultMinFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Set before glTexImage2D, because it is the upload that triggers the generation.
  if (!noMipmaps) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, raster);
  if (sw.atlasOwnMipmapsNonSquare && !square) buildOwnMipmaps(w, h, raster, GL_RGBA, GL_UNSIGNED_BYTE);
  atlasUploaded = true;
}

// Moves the contents of other into this object and deletes other, so pointers to this font survive
// a change of size. On false nothing has changed and the caller still owns other. Glyph pointers
// from earlier lookups become invalid.
bool SGFont::replaceWith(SGFont* other) {
  if (!other || other == this || other->firstCode != firstCode || other->lastCode != lastCode) return false;
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  freeContents();
  canvas = other->canvas;
  drawingFont = other->drawingFont;
  useCounter = other->useCounter;
  glyphsByCode = std::move(other->glyphsByCode);
  glyphsBySequence = std::move(other->glyphsBySequence);
  dynamicGlyphs = std::move(other->dynamicGlyphs);
  directGlyphs = std::move(other->directGlyphs);
  atlasTexture = other->atlasTexture;
  atlasWidth = other->atlasWidth;
  atlasHeight = other->atlasHeight;
  directCount = other->directCount;
  pixelSize = other->pixelSize;
  cellHeight = other->cellHeight;
  baseline = other->baseline;
  ascent = other->ascent;
  descent = other->descent;
  outline = other->outline;
  margin = other->margin;
  spacing = other->spacing;
  averageAdvance = other->averageAdvance;
  underlineOffset = other->underlineOffset;
  underlineThickness = other->underlineThickness;
  atlasUploaded = other->atlasUploaded;
  pendingAtlasHeight = other->pendingAtlasHeight;
  layoutVersion++;
  // Everything taken over is cleared in other before the delete, or its destructor would free the
  // glyphs and drawing font now used here.
  other->canvas = nullptr;
  other->drawingFont = nullptr;
  other->atlasTexture = 0;
  other->glyphsByCode.clear();
  other->glyphsBySequence.clear();
  other->dynamicGlyphs.clear();
  other->directGlyphs.clear();
  delete other;
  return true;
}

// Leaves the GL texture alone; deleteFont and replaceWith delete it, and they need the GL context.
void SGFont::freeContents() {
  for (SGCharDynamic* g : dynamicGlyphs) delete g;
  dynamicGlyphs.clear();
  glyphsByCode.clear();
  glyphsBySequence.clear();
  directGlyphs.clear();
  delete canvas;
  canvas = nullptr;
  delete drawingFont;
  drawingFont = nullptr;
}

SGFont::~SGFont() { freeContents(); }

void SGFont::deleteFont() {
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  atlasTexture = 0;
  delete this;
}

void SGFont::dumpPages() const {
  int lastY = dynamicGlyphs.empty() ? 0 : dynamicGlyphs.front()->y;
  for (const SGCharDynamic* g : dynamicGlyphs) {
    // A change of y marks a new atlas row, printed as a new line.
    if (g->y != lastY) std::printf("\n");
    lastY = g->y;
    std::printf("%d,%d x %d %s(%d)  ", g->x, g->y, g->width, g->describe().c_str(), g->lastUsed);
  }
  std::printf("\n");
}
