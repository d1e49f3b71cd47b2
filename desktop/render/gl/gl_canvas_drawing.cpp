// desktop/render/gl/gl_canvas_drawing.cpp - canvas rectangles, lines and text drawn through the GLC target.
#include "desktop/render/gl/gl_canvas_drawing.h"

#include "canvas/canvas_drawing.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/gl/gl_viewport.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>

// Draws canvas shapes and text by issuing GLC target calls at once, with no batching. The colour
// setters set GL's current colour, which shapes use, and keep an RGB copy by which drawText picks
// its font. blendOn mirrors the blending this class asked for, so GL is told only of changes and
// text can put the state back. Both fonts may be null; text then draws nothing.
SGFont* canvasFont = nullptr;
SGFont* canvasColourFont = nullptr;

namespace {

// Without the clamp, 300 would wrap to 44 in a byte; here it becomes 255.
GLubyte component(int v) { return GLubyte(std::clamp(v, 0, 255)); }

// Two floats per vertex.
void drawVertices2(GLenum mode, const float* vertices, GLsizei count) {
  GLCTarget& gl = GLCTarget::instance();
  // An enabled colour array would override the current colour set by setColor.
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, 0, vertices);
  gl.drawArrays(mode, 0, count);
}

}  // namespace

void GLCanvasDrawing::clipToSurfaceRect(const Rectf& r) {
  setScissor(r);
  GLCTarget::instance().enable(GL_SCISSOR_TEST);
}

void GLCanvasDrawing::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
  clipToSurfaceRect({float(x), float(y), float(w), float(h)});
}

void GLCanvasDrawing::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  const float x0 = float(x), y0 = float(y), x1 = float(x + w - 1), y1 = float(y + h - 1);
  // The corners run round the rectangle, as a fan needs to cover it with two triangles.
  const float fan[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  drawVertices2(GL_TRIANGLE_FAN, fan, 4);
}

void GLCanvasDrawing::fillAll() {
  if (const CanvasDrawing* d = getOwner()) fillRect(0, 0, d->width, d->height);
}

void GLCanvasDrawing::setColor(int r, int g, int b) {
  GLCTarget& gl = GLCTarget::instance();
  gl.color4ub(component(r), component(g), component(b), 255);
  if (blendOn) {
    gl.disable(GL_BLEND);
    blendOn = false;
  }
  colour = uint32_t(component(r)) << 16 | uint32_t(component(g)) << 8 | component(b);
}

void GLCanvasDrawing::setColor(int r, int g, int b, int a) {
  GLCTarget& gl = GLCTarget::instance();
  gl.color4ub(component(r), component(g), component(b), component(a));
  if (!blendOn) {
    gl.enable(GL_BLEND);
    blendOn = true;
  }
  // Alpha is left out, so translucent white still equals WHITE and is drawn with canvasFont.
  colour = uint32_t(component(r)) << 16 | uint32_t(component(g)) << 8 | component(b);
}

void GLCanvasDrawing::lineTo(int32_t x, int32_t y) {
  const float segment[4] = {float(penX), float(penY), float(x), float(y)};
  drawVertices2(GL_LINES, segment, 2);
  // The pen moves to the end point, so repeated calls draw a connected line.
  penX = x;
  penY = y;
}

int GLCanvasDrawing::textWidth(const char* text, int length) {
  return canvasFont && text ? canvasFont->textWidth(text, length) : 0;
}

int GLCanvasDrawing::textHeight() { return canvasFont ? canvasFont->cellHeight : 0; }

void GLCanvasDrawing::drawText(const char* text, int length, int) {
  SGFont* font = colour == WHITE ? canvasFont : canvasColourFont;
  if (!font || !canvasFont || !text) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_BLEND);
  gl.enable(GL_ALPHA_TEST);
  // The pen marks the top of the line, so the baseline is added: penY 20 with baseline 12 draws at
  // 32. It is canvasFont's in either font, so the colour does not shift the text.
  font->drawText(text, length, penX, penY + canvasFont->baseline, -1, 0, false);
  // Texturing and its coordinate array are turned off so that later shapes are drawn in plain
  // colour.
  gl.disable(GL_TEXTURE_2D);
  gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
  // A colour with alpha still needs blending for the shapes that follow.
  if (!blendOn) gl.disable(GL_BLEND);
  gl.disable(GL_ALPHA_TEST);
}
