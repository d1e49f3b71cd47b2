// viewer/scene/gl_canvas_drawing2.cpp - quads, lines and bitmap text in immediate-mode GL.
#include "viewer/scene/gl_canvas_drawing2.h"

#include "canvas/canvas_drawing.h"
#include "foundation/text/utf8_decoder.h"
#include <GL/glut.h>
#include <cstdint>

namespace {

void* const FONT = GLUT_BITMAP_HELVETICA_18;
constexpr int GLYPH_LISTS = 256;
constexpr GLuint MARK_LIST = GLYPH_LISTS;  // offset of the replacement mark's list
GLuint glyphLists = 0;  // base of 256 glyph lists and the mark's; 0 until built

// The replacement mark: a hollow box 10 wide and 13 high on the baseline, rows bottom up, most significant bit first.
constexpr int MARK_WIDTH = 10, MARK_HEIGHT = 13;
constexpr int MARK_ADVANCE = 12;
constexpr GLubyte MARK_ROWS[MARK_HEIGHT][2] = {
    {0xFF, 0xC0}, {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40},
    {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40}, {0x80, 0x40}, {0xFF, 0xC0},
};

void drawMark() { glBitmap(MARK_WIDTH, MARK_HEIGHT, -1, 0, MARK_ADVANCE, 0, &MARK_ROWS[0][0]); }

// One character of the text: an ASCII glyph code, or -1 for the mark. A byte
// above 127 takes the whole UTF-8 character it starts, the continuations
// that follow it when the character is cut or broken, or itself alone when it
// starts none, so every character outside the font shows as one mark.
struct Character {
  int code;
  int bytes;
};

Character characterAt(const char* text, int remaining) {
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 128) return {lead, 1};
  // The decoder reads up to a NUL: give it the character's bytes alone.
  char bytes[5] = {};
  for (int i = 0; i < 4 && (remaining < 0 || i < remaining) && text[i]; i++) bytes[i] = text[i];
  const char* end = bytes;
  if (decodeUtf8(end) != REPLACEMENT_CHARACTER) return {-1, int(end - bytes)};
  int taken = 1;
  while (taken < utf8SequenceLength(lead) && (static_cast<unsigned char>(bytes[taken]) & 0xC0) == 0x80) taken++;
  return {-1, taken};
}

int advanceOf(int code) {
  if (code < 0) return MARK_ADVANCE;
  return code > 0 ? glutBitmapWidth(FONT, code) : 0;
}

// The bytes left from at on: -1 when the text has no length limit.
int remainingAfter(int len, int at) { return len < 0 ? -1 : len - at; }

}  // namespace

void GLCanvasDrawing2::buildFont() {
  if (glyphLists != 0) return;
  glyphLists = glGenLists(GLYPH_LISTS + 1);
  if (glyphLists == 0) return;
  for (int i = 0; i < GLYPH_LISTS; i++) {
    glNewList(glyphLists + GLuint(i), GL_COMPILE);
    if (i > 0) glutBitmapCharacter(FONT, i);
    glEndList();
  }
  glNewList(glyphLists + MARK_LIST, GL_COMPILE);
  drawMark();
  glEndList();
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
  for (int i = 0; (len < 0 || i < len) && text[i];) {
    const Character c = characterAt(text + i, remainingAfter(len, i));
    width += advanceOf(c.code);
    i += c.bytes;
  }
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
  for (int i = 0; (len < 0 || i < len) && text[i];) {
    const Character c = characterAt(text + i, remainingAfter(len, i));
    i += c.bytes;
    const int before = width;
    width += advanceOf(c.code);
    // Unsigned, so a limit of -1 is no limit.
    if (unsigned(width) > unsigned(maxWidth)) return before;
    if (glyphLists != 0)
      glCallList(glyphLists + (c.code < 0 ? MARK_LIST : GLuint(c.code)));
    else if (c.code < 0)
      drawMark();
    else
      glutBitmapCharacter(FONT, c.code);
  }
  return width;
}
