// desktop/windows/platform/win32_gdi.cpp - GDI objects over FreeType fonts and plain pixel memory.
#include "desktop/windows/platform/win32_gdi.h"

#include "desktop/render/font/find_drawing_font.h"
#include "desktop/render/font/sgf_drawing_canvas_ft.h"
#include "desktop/render/font/sgf_drawing_font_ft.h"
#include "desktop/windows/platform/win32_text.h"
#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace win32 {

namespace {

constexpr int kDefaultHeight = 12;  // lfHeight 0

struct Object {
  enum Kind { FONT, BITMAP, BRUSH, CONTEXT } kind;
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
};

struct Font : Object {
  Font() : Object(FONT) {}
  std::unique_ptr<SGFDrawingFont_FT> face;
};

struct Bitmap : Object {
  Bitmap() : Object(BITMAP) {}
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // blue, green, red, unused; rows top-down
};

struct Brush : Object {
  explicit Brush(COLORREF c) : Object(BRUSH), colour(c) {}
  COLORREF colour;
};

struct Context : Object {
  Context() : Object(CONTEXT) {}
  Font* font = nullptr;
  Bitmap* bitmap = nullptr;
  unsigned align = TA_TOP | TA_LEFT;
  COLORREF text = RGB(0, 0, 0), background = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
};

Brush blackBrush(RGB(0, 0, 0));

std::mutex objectsLock;
std::set<Object*> liveObjects;

template <class T>
T* keep(T* object) {
  std::lock_guard<std::mutex> guard(objectsLock);
  liveObjects.insert(object);
  return object;
}

Object* live(HGDIOBJ h) {
  std::lock_guard<std::mutex> guard(objectsLock);
  auto* object = static_cast<Object*>(h);
  return object == &blackBrush || liveObjects.count(object) ? object : nullptr;
}

template <class T>
T* live(HGDIOBJ h, Object::Kind kind) {
  Object* object = live(h);
  return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

// A context with a font selected, or null.
Context* measuring(HDC dc) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  return c && c->font ? c : nullptr;
}

int advanceOf(SGFDrawingFont_FT& face, char16_t unit) {
  face.loadGlyph(unit, FT_LOAD_DEFAULT);
  return face.currentFace ? static_cast<int>((face.currentFace->glyph->advance.x + 32) >> 6) : 0;
}

uint8_t channel(COLORREF c, int shift) { return static_cast<uint8_t>(c >> shift & 255); }

void fill(Bitmap& b, int left, int top, int right, int bottom, COLORREF colour) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, b.width), bottom = std::min(bottom, b.height);
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++) {
      uint8_t* p = &b.pixels[(static_cast<size_t>(y) * static_cast<size_t>(b.width) + static_cast<size_t>(x)) * 4];
      p[0] = channel(colour, 16), p[1] = channel(colour, 8), p[2] = channel(colour, 0), p[3] = 0;
    }
}

// Blends the glyph's coverage from the pixel towards the colour, clipped to the bitmap.
void blend(Bitmap& b, const FT_Bitmap& glyph, int x, int y, COLORREF colour) {
  if (!glyph.buffer || (glyph.pixel_mode != FT_PIXEL_MODE_GRAY && glyph.pixel_mode != FT_PIXEL_MODE_MONO)) return;
  const int gw = static_cast<int>(glyph.width), gh = static_cast<int>(glyph.rows);
  const uint8_t target[3] = {channel(colour, 16), channel(colour, 8), channel(colour, 0)};
  for (int row = std::max(-y, 0); row < gh && y + row < b.height; row++)
    for (int col = std::max(-x, 0); col < gw && x + col < b.width; col++) {
      const unsigned u = coverageAt(glyph, row, col);
      if (!u) continue;
      uint8_t* p = &b.pixels[(static_cast<size_t>(y + row) * static_cast<size_t>(b.width) + static_cast<size_t>(x + col)) * 4];
      for (int i = 0; i < 3; i++) p[i] = static_cast<uint8_t>((p[i] * (255 - u) + target[i] * u + 127) / 255);
    }
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) return nullptr;
  std::u16string name(logFont->lfFaceName, std::find(logFont->lfFaceName, logFont->lfFaceName + LF_FACESIZE, u'\0'));
  if (name.empty()) return nullptr;
  // Both signs as the em size: close enough for an atlas whose cells follow the metrics it reports.
  int height = logFont->lfHeight == 0 ? kDefaultHeight : std::abs(logFont->lfHeight);
  std::unique_ptr<SGFDrawingFont_FT> face(findDrawingFont(wideToUtf8(name).c_str(), height, logFont->lfWeight >= FW_BOLD));
  if (!face || face->faces.empty()) return nullptr;
  auto* font = new Font;
  font->face = std::move(face);
  return keep(font);
}

HDC CreateCompatibleDC(HDC reference) {
  if (reference) return nullptr;
  return keep(new Context);
}

bool DeleteDC(HDC dc) {
  if (!live<Context>(dc, Object::CONTEXT)) return false;
  return DeleteObject(dc);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  Object* o = live(object);
  if (!c || !o) return nullptr;
  if (o->kind == Object::FONT) return std::exchange(c->font, static_cast<Font*>(o));
  if (o->kind == Object::BITMAP) return std::exchange(c->bitmap, static_cast<Bitmap*>(o));
  return nullptr;
}

bool DeleteObject(HGDIOBJ object) {
  auto* o = static_cast<Object*>(object);
  {
    std::lock_guard<std::mutex> guard(objectsLock);
    if (!liveObjects.erase(o)) return false;
    // A context must not draw into, or measure with, what is gone.
    for (Object* other : liveObjects)
      if (other->kind == Object::CONTEXT) {
        auto* c = static_cast<Context*>(other);
        if (c->font == o) c->font = nullptr;
        if (c->bitmap == o) c->bitmap = nullptr;
      }
  }
  delete o;
  return true;
}

HGDIOBJ GetStockObject(int which) { return which == BLACK_BRUSH ? &blackBrush : nullptr; }

bool GetTextMetricsW(HDC dc, TEXTMETRICW* m) {
  Context* c = measuring(dc);
  if (!c || !m) return false;
  const SGFDrawingFont_FT& f = *c->font->face;
  FT_Face face = f.faces.front();
  *m = TEXTMETRICW{};
  m->tmAscent = f.ascent;
  m->tmDescent = f.descent;
  m->tmHeight = f.ascent + f.descent;
  m->tmAveCharWidth = advanceOf(*c->font->face, u'x');
  m->tmMaxCharWidth = static_cast<int32_t>(face->size->metrics.max_advance >> 6);
  m->tmWeight = f.bold ? FW_BOLD : FW_NORMAL;
  return true;
}

bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size) {
  Context* c = measuring(dc);
  if (!c || !size || count < 0 || (!text && count)) return false;
  size->cx = 0;
  for (int i = 0; i < count; i++) size->cx += advanceOf(*c->font->face, text[i]);
  size->cy = c->font->face->ascent + c->font->face->descent;
  return true;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, unsigned usage, void** bits, void* section, uint32_t) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  // A top-down and bottom-up bitmap differ only in how rows are addressed; here rows always run top-down.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biBitCount != 32 || h.biCompression != BI_RGB || h.biPlanes != 1 ||
      h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biWidth > 1 << 15 || std::abs(h.biHeight) > 1 << 15)
    return nullptr;
  auto* b = new Bitmap;
  b->width = h.biWidth;
  b->height = std::abs(h.biHeight);
  b->pixels.assign(static_cast<size_t>(b->width) * static_cast<size_t>(b->height) * 4, 0);
  if (bits) *bits = b->pixels.data();
  return keep(b);
}

unsigned SetTextAlign(HDC dc, unsigned align) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  return c ? std::exchange(c->align, align) : GDI_ERROR;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  return c ? std::exchange(c->text, colour) : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  return c ? std::exchange(c->background, colour) : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  if (!c || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(c->backgroundMode, mode);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Context* c = live<Context>(dc, Object::CONTEXT);
  Brush* b = live<Brush>(brush, Object::BRUSH);
  if (!c || !b || !rect) return 0;
  if (c->bitmap) fill(*c->bitmap, rect->left, rect->top, rect->right, rect->bottom, b->colour);
  return 1;
}

bool ExtTextOutW(HDC dc, int x, int y, unsigned options, const RECT* rect, const char16_t* text, unsigned count,
                 const int* dx) {
  Context* c = measuring(dc);
  if (!c || options || rect || dx || (!text && count)) return false;
  if (!c->bitmap) return true;  // a context without a bitmap draws into its one-pixel default: nothing to see
  SGFDrawingFont_FT& face = *c->font->face;
  const int baseline = (c->align & TA_BASELINE) == TA_BASELINE ? y : y + face.ascent;
  if (c->backgroundMode == OPAQUE) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(count), &extent);
    fill(*c->bitmap, x, baseline - face.ascent, x + extent.cx, baseline + face.descent, c->background);
  }
  int pen = x;
  for (unsigned i = 0; i < count; i++) {
    face.loadGlyph(text[i], FT_LOAD_RENDER);
    if (!face.currentFace) continue;
    FT_GlyphSlot slot = face.currentFace->glyph;
    blend(*c->bitmap, slot->bitmap, pen + slot->bitmap_left, baseline - slot->bitmap_top, c->text);
    pen += static_cast<int>((slot->advance.x + 32) >> 6);
  }
  return true;
}

}  // namespace win32
