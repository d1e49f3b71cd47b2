// viewer/scene/gl_canvas_drawing2.cpp - quads, lines and bitmap text in immediate-mode GL.
#include "viewer/scene/gl_canvas_drawing2.h"

#include "canvas/canvas_drawing.h"
#include <GL/glut.h>
#include <cstdint>

namespace {

void* const FONT = GLUT_BITMAP_HELVETICA_18;
GLuint glyphLists = 0;  // base of 256 lists, one a glyph code; 0 until built

// The glyph's code, or -1 for a byte above 127, which has none.
int glyphCode(char byte) { return int(static_cast<signed char>(byte)); }

int advanceOf(int code) { return code > 0 ? glutBitmapWidth(FONT, code) : 0; }

}  // namespace

void GLCanvasDrawing2::buildFont() {
  if (glyphLists != 0) return;
  glyphLists = glGenLists(256);
  if (glyphLists == 0) return;
  for (int i = 0; i < 256; i++) {
    glNewList(glyphLists + GLuint(i), GL_COMPILE);
    if (i > 0) glutBitmapCharacter(FONT, i);
    glEndList();
  }
}

GLCanvasDrawing2::GLCanvasDrawing2(CanvasDrawing* owner) : CanvasDrawing_Impl(owner) {}

void GLCanvasDrawing2::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  glBegin(GL_QUADS);
  glVertex2i(x, y);
  glVertex2i(x + w, y);
  glVertex2i(x + w, y + h);
  glVertex2i(x, y + h);
  glEnd();
}

void GLCanvasDrawing2::fillRect(const CanvasPoint& position, const CanvasPoint& size) {
  fillRect(position.x, position.y, size.x, size.y);
}

void GLCanvasDrawing2::fillAll() {
  if (const CanvasDrawing* d = getOwner()) fillRect(0, 0, d->width, d->height);
}

void GLCanvasDrawing2::setColor(int r, int g, int b) {
  glColor3ub(GLubyte(r), GLubyte(g), GLubyte(b));
  if (!blendOn) return;
  glDisable(GL_BLEND);
  blendOn = false;
}

void GLCanvasDrawing2::setColor(int r, int g, int b, int a) {
  glColor4ub(GLubyte(r), GLubyte(g), GLubyte(b), GLubyte(a));
  if (blendOn) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  blendOn = true;
}

void GLCanvasDrawing2::moveTo(int32_t x, int32_t y) {
  currentX = x;
  currentY = y;
}

void GLCanvasDrawing2::lineTo(int32_t x, int32_t y) {
  glBegin(GL_LINES);
  glVertex2i(currentX, currentY);
  glVertex2i(x, y);
  glEnd();
  moveTo(x, y);
}

void GLCanvasDrawing2::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  moveTo(x1, y1);
  lineTo(x2, y2);
}

int GLCanvasDrawing2::textWidth(const char* text, int len) {
  if (!text) return 0;
  int width = 0;
  for (int i = 0; (len < 0 || i < len) && text[i]; i++) width += advanceOf(glyphCode(text[i]));
  return width;
}

int GLCanvasDrawing2::drawTextWidth(const char* text, int len, int maxWidth) {
  if (!text) return 0;
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  buildFont();
  glRasterPos2i(currentX, currentY + BASELINE);
  int width = 0;
  for (int i = 0; (len < 0 || i < len) && text[i]; i++) {
    const int code = glyphCode(text[i]);
    if (code <= 0) continue;
    const int before = width;
    width += advanceOf(code);
    // Unsigned, so a limit of -1 is no limit.
    if (unsigned(width) > unsigned(maxWidth)) return before;
    if (glyphLists != 0) {
      glCallList(glyphLists + GLuint(code));
    } else {
      glutBitmapCharacter(FONT, code);
    }
  }
  return width;
}
