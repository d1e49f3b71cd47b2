// desktop/render/font/sgf_drawing.h - SGFDrawingFont and SGFDrawingCanvas, what a platform's rasteriser gives a glyph atlas.
#pragma once

#include <cstdint>

class SGFDrawingCanvas;

struct SGFGlyphMetrics {
  int32_t advance = 0, bearing = 0, extent = 0;  // whole pixels; extent = advance - bearing
};

class SGFDrawingFont {
 public:
  virtual ~SGFDrawingFont() = default;
  // code -2: the sequence (UTF-8, NUL-terminated).
  virtual SGFGlyphMetrics glyphMetrics(int32_t code, const char* sequence) = 0;
  // A zeroed RGBA raster of the size, drawing with this font.
  virtual SGFDrawingCanvas* newCanvas(int width, int height) = 0;

  int32_t ascent = 0, descent = 0, height = 0;
  int32_t underlineOffset = 0, underlineThickness = 0;  // 0: the atlas derives them
};

class SGFDrawingCanvas {
 public:
  virtual ~SGFDrawingCanvas() = default;
  virtual void drawGlyph(int penX, int baselineY, int32_t code, const char* sequence, bool outline) = 0;
  virtual void setFont(SGFDrawingFont* font) = 0;
  // 4 bytes a pixel, rows top down.
  virtual uint8_t* pixels() = 0;
  virtual void finish() = 0;
  virtual bool hasOwnOutline() const = 0;
  virtual bool isColourReady() const = 0;
  virtual bool mustCopyPixels() const = 0;
};
