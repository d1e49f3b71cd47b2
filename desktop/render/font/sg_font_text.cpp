// desktop/render/font/sg_font_text.cpp - measuring and drawing UTF-8 text from a font's atlas: glyphs batched into one element draw, images and colour glyphs one by one.
#include "desktop/render/font/sg_font.h"

#include "desktop/render/font/utf8_text.h"
#include "desktop/render/gl/glc_target.h"
#include <cstring>
#include <vector>

SGFont::EscapeHandler SGFont::escapeHandler = nullptr;

namespace {

constexpr unsigned char ESCAPE = 27;
constexpr int32_t NO_BREAK_SPACE = 0xA0;
constexpr size_t MAX_BATCH_VERTICES = 65536;  // 16-bit indices
const GLubyte OPAQUE_WHITE[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};

// Reused by every drawText, so steady drawing does not allocate.
struct Scratch {
  std::vector<float> vertices, texCoords;
  std::vector<GLushort> indices;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

int SGFont::processChar(const char*& cursor, const char* end, GLuint* texture, float* quad, float* texCoords,
                        int* untinted, int32_t* code) {
  if (static_cast<unsigned char>(*cursor) == ESCAPE) {
    cursor++;
    const char* stop = cursor;
    while ((end ? stop < end : true) && *stop && *stop != ';') stop++;
    if ((end && stop >= end) || *stop != ';') return 0;
    const char* command = cursor;
    cursor = stop + 1;
    if (code) *code = 0;
    if (!escapeHandler) return 0;
    return escapeHandler(this, command, static_cast<int>(stop - command), texture, quad, texCoords, untinted);
  }
  char sequence[CLUSTER_BUFFER];
  int32_t cluster = nextCluster(cursor, sequence);
  if (cluster == NO_BREAK_SPACE) cluster = ' ';
  const SGChar* glyph = getChar(cluster, sequence);
  if (untinted) *untinted = cluster != CLUSTER_SEQUENCE && isColourGlyph(cluster) ? -1 : 0;
  if (!glyph) return 0;
  const int advance = glyphQuad(*glyph, quad, texCoords);
  if (!advance) return 0;
  if (texture) *texture = atlasTexture;
  if (code) *code = cluster;
  return advance;
}

int SGFont::textWidth(const char* text, int length, int* limit) {
  const char* end = text + (length < 0 ? std::strlen(text) : static_cast<size_t>(length));
  const char* p = text;
  int sum = 0;
  while (p < end && *p) {
    const char* before = p;
    const int advance = processChar(p, end, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (limit && sum + advance > *limit) {
      *limit = static_cast<int>(before - text);
      return sum;
    }
    sum += advance;
  }
  if (limit) *limit = static_cast<int>(p - text);
  return sum;
}

int SGFont::drawText(const char* text, int length, int x, int y, int alignment, int maxWidth, bool underline) {
  if (maxWidth < 0) return 0;
  if (length < 0) length = static_cast<int>(std::strlen(text));
  if (length == 0) return x;
  int start = x - margin;
  int width = 0;
  if (alignment >= 0 || maxWidth) {
    width = textWidth(text, length);
    if (alignment == 0)
      start -= width / 2;
    else if (alignment > 0)
      start -= width;
  }
  const bool squeeze = maxWidth && width > maxWidth;
  const int top = y - baseline;

  GLCTarget& gl = GLCTarget::instance();
  gl.enable(GL_TEXTURE_2D);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  ensureAtlas();
  gl.bindTexture(GL_TEXTURE_2D, atlasTexture);
  if (squeeze) {
    const float s = static_cast<float>(maxWidth) / static_cast<float>(width);
    const float px = static_cast<float>(x - margin), py = static_cast<float>(top + cellHeight / 2);
    gl.pushMatrix();
    gl.translatef(px, py, 0);
    gl.scalef(s, s, 1);
    gl.translatef(-px, -py, 0);
  }

  Scratch& sc = scratch();
  sc.vertices.assign(8, 0);
  sc.texCoords.assign(8, 0);
  sc.indices.clear();
  auto pointTo = [&] {
    gl.vertexPointer(2, GL_FLOAT, 0, sc.vertices.data());
    gl.texCoordPointer(2, GL_FLOAT, 0, sc.texCoords.data());
  };
  auto drawBatch = [&] {
    if (sc.indices.empty()) return;
    gl.bindTexture(GL_TEXTURE_2D, atlasTexture);
    pointTo();
    gl.drawElements(GL_TRIANGLES, static_cast<GLsizei>(sc.indices.size()), GL_UNSIGNED_SHORT, sc.indices.data());
  };

  const char* end = text + length;
  int pen = start;
  for (const char* p = text; p < end && *p;) {
    const size_t first = sc.vertices.size() / 2 - 4;
    GLuint texture = 0;
    int untinted = 0;
    int32_t code = 0;
    float* quad = &sc.vertices[first * 2];
    float* coords = &sc.texCoords[first * 2];
    const int advance = processChar(p, end, &texture, quad, coords, &untinted, &code);
    // An atlas glyph below the atlas (it has not grown yet, or cannot) stays undrawn.
    const bool belowAtlas = code != 0 && texture == atlasTexture && coords[3] > 1.0f + 1e-6f;
    if (advance && !belowAtlas) {
      for (int i = 0; i < 8; i += 2) {
        quad[i] += static_cast<float>(pen);
        quad[i + 1] += static_cast<float>(top);
      }
      if (texture == atlasTexture && code != 0 && !untinted) {
        const GLushort f = static_cast<GLushort>(first);
        const GLushort six[6] = {f, static_cast<GLushort>(f + 1), static_cast<GLushort>(f + 2),
                                 static_cast<GLushort>(f + 2), static_cast<GLushort>(f + 1), static_cast<GLushort>(f + 3)};
        sc.indices.insert(sc.indices.end(), six, six + 6);
        if (first + 8 > MAX_BATCH_VERTICES) {
          // The next quad would need an index past 16 bits: draw what we have.
          drawBatch();
          sc.indices.clear();
          sc.vertices.assign(8, 0);
          sc.texCoords.assign(8, 0);
        } else {
          sc.vertices.resize(sc.vertices.size() + 8);
          sc.texCoords.resize(sc.texCoords.size() + 8);
        }
      } else {
        // From the spare quad's own start: the white colours cover four vertices only.
        gl.bindTexture(GL_TEXTURE_2D, texture);
        gl.vertexPointer(2, GL_FLOAT, 0, quad);
        gl.texCoordPointer(2, GL_FLOAT, 0, coords);
        if (untinted) {
          gl.colorPointer(4, GL_UNSIGNED_BYTE, 0, OPAQUE_WHITE);
          gl.enableClientState(GL_COLOR_ARRAY);
        }
        gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
        if (untinted) gl.disableClientState(GL_COLOR_ARRAY);
      }
    }
    pen += advance;
  }
  drawBatch();

  if (underline) {
    gl.disable(GL_TEXTURE_2D);
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    const float x0 = static_cast<float>(start + 1), x1 = static_cast<float>(pen + 1);
    const float y0 = static_cast<float>(top + underlineOffset), y1 = y0 + static_cast<float>(underlineThickness);
    const float bar[8] = {x0, y0, x0, y1, x1, y0, x1, y1};
    gl.vertexPointer(2, GL_FLOAT, 0, bar);
    gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  if (squeeze) gl.popMatrix();
  return pen;
}
