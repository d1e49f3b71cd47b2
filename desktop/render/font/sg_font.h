// desktop/render/font/sg_font.h - SGFont, one font at one pixel size with every glyph it met rasterised into one RGBA atlas 256 pixels wide.
//
// Glyphs of first..last sit in a direct table; all others are made on
// demand and keyed by code point or by a UTF-8 sequence. When the atlas is
// full, glyphs not used in this frame are evicted and the rest repacked;
// when nothing can go, the glyph is placed below the atlas and the next
// frameTick grows it (up to GL_MAX_TEXTURE_SIZE). GL thread only.
#pragma once

#include "desktop/render/font/sg_char.h"
#include "desktop/render/font/sgf_drawing.h"
#include <GL/glew.h>
#include <list>
#include <map>
#include <string>
#include <vector>

class SGFont {
 public:
  static constexpr int ATLAS_WIDTH = 256;
  static constexpr int32_t COUNTER_LIMIT = 2000000000;  // useCounter wraps before passing it

  // Takes the drawing font; null when it is null.
  static SGFont* createFont(SGFDrawingFont* drawingFont, int pixelSize, int firstCode, int lastCode, int margin,
                            int spacing, bool outline, const char* preload);
  // Looks the family list up (null: the default list).
  static SGFont* createFont(const char* families, int pixelSize, bool bold, int firstCode, int lastCode, int margin,
                            int spacing, bool outline, const char* preload);

  // code -2: the sequence. Null without a glyph.
  SGChar* getChar(int32_t code, const char* sequence);
  // quad: 4 corners (8 floats), texCoords: 8 floats; either may be null. The advance.
  int glyphQuad(const SGChar& glyph, float* quad, float* texCoords) const;
  void ensureAtlas();
  void frameTick();
  // Moves other's contents into this and deletes other; false (nothing done) for another code range.
  bool replaceWith(SGFont* other);
  void deleteFont();
  void dumpPages() const;

  // Text (UTF-8; byte 27 starts an escape running to the next ";").
  // Draws an escape's command: fills what is asked (any may be null) and answers the advance.
  using EscapeHandler = int (*)(SGFont* font, const char* command, int length, GLuint* texture, float* quad,
                                float* texCoords, int* untinted);
  static EscapeHandler escapeHandler;  // null: escapes draw nothing and have no width
  // One cluster or escape at the cursor (reading no further than end, null:
  // to the NUL); texture is the atlas or an image, code the cluster's, 0 for an escape. The advance.
  int processChar(const char*& cursor, const char* end, GLuint* texture, float* quad, float* texCoords,
                  int* untinted, int32_t* code);
  // length -1: to the NUL. limit (bytes): the sum stops before the cluster
  // that would pass it, and it becomes the bytes measured.
  int textWidth(const char* text, int length = -1, int* limit = nullptr);
  // y is the baseline; alignment < 0 left, 0 centred, > 0 right of x;
  // maxWidth > 0 squeezes a wider text. The pen x after the text.
  int drawText(const char* text, int length, int x, int y, int alignment = -1, int maxWidth = 0,
               bool underline = false);

  GLuint atlasTexture = 0;
  float atlasWidth = ATLAS_WIDTH, atlasHeight = 0;
  int32_t firstCode = 0, lastCode = -1, directCount = 0;
  int32_t pixelSize = 0;
  int32_t cellHeight = 0, baseline = 0, ascent = 0, descent = 0;
  int32_t outline = 0, margin = 0, spacing = 0;
  int32_t averageAdvance = 5;
  int32_t underlineOffset = 0, underlineThickness = 0;
  std::vector<SGChar> directGlyphs;
  SGFDrawingCanvas* canvas = nullptr;
  SGFDrawingFont* drawingFont = nullptr;
  bool atlasUploaded = false;
  int32_t layoutVersion = 0;
  std::map<int32_t, SGCharDynamic*> glyphsByCode;
  std::map<std::string, SGCharDynamic*> glyphsBySequence;  // byte order, as strcmp
  std::list<SGCharDynamic*> dynamicGlyphs;                 // placement order, owned
  int32_t useCounter = 0;
  int32_t pendingAtlasHeight = 0;
  int32_t dynamicGlyphCount = 0, atlasRenderCount = 0;

 private:
  struct Cursor {
    int x = 0, y = 0, nextX = 0;
  };
  SGFont() = default;
  ~SGFont();
  Cursor startCursor() const;
  Cursor cursorAfter(const SGChar& g) const;
  Cursor cursorAfterDirect() const;
  // Places a box of width w; the record's x, y and width.
  void place(Cursor& c, int w, SGChar& record) const;
  void placeGlyph(Cursor& c, int32_t code, const char* sequence, SGChar& record) const;
  SGChar* createDynamic(int32_t code, const char* sequence);
  void repack();
  void renderAtlas();
  void upload(uint8_t* raster);
  void freeContents();
};

// The next power of two at or above n (1 for n <= 1).
int nextPowerOfTwo(int n);
