// desktop/gui/controls/gui_polygon.cpp - drawing a vertex list with the image's texture, colour and overlay.
#include "desktop/gui/controls/gui_polygon.h"

#include "desktop/render/gl/glc_target.h"
#include <algorithm>

void GUIPolygon::clear() {
  vertices.clear();
  texCoords.clear();
}

void GUIPolygon::transform(const Transform2D& t) {
  for (Vec2f& v : vertices) v = t.apply(v);
}

Rectf GUIPolygon::bounds() const {
  if (vertices.empty()) return {0, 0, -1, -1};
  float x0 = vertices[0].x, y0 = vertices[0].y, x1 = x0, y1 = y0;
  for (const Vec2f& v : vertices) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void GUIPolygon::addRect(const Vec2f& c0, const Vec2f& c1, const Vec2f& t0, const Vec2f& t1) {
  vertices.insert(vertices.end(), {{c0.x, c0.y}, {c1.x, c0.y}, {c0.x, c1.y}, {c0.x, c1.y}, {c1.x, c0.y}, {c1.x, c1.y}});
  texCoords.insert(texCoords.end(), {{t0.x, t0.y}, {t1.x, t0.y}, {t0.x, t1.y}, {t0.x, t1.y}, {t1.x, t0.y}, {t1.x, t1.y}});
}

void GUIPolygon::draw() {
  dirty = false;
  if (vertices.empty() || (color2 >> 24) == 0) {
    drawChildren();
    return;
  }
  GLCTarget& gl = GLCTarget::instance();
  const bool withColours = colours.size() >= vertices.size();
  // Texture coordinates only when there is one per vertex.
  const bool textured = beginImageDraw(forceBlend != 0) && texCoords.size() >= vertices.size();
  if (!textured) {
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.disable(GL_TEXTURE_2D);
  }
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.vertexPointer(2, GL_FLOAT, 0, vertices.data());
  if (withColours) {
    gl.enableClientState(GL_COLOR_ARRAY);
    gl.colorPointer(4, GL_UNSIGNED_BYTE, 0, colours.data());
  } else {
    gl.disableClientState(GL_COLOR_ARRAY);
  }
  if (textured) gl.texCoordPointer(2, GL_FLOAT, 0, texCoords.data());
  setUpOverlay(textured, withColours);
  if (primitive == GL_LINE_LOOP || primitive == GL_LINE_STRIP) glLineWidth(lineWidth);
  gl.setVariantFlag(shaderVariant != 0);
  if (indices.empty())
    gl.drawArrays(GLenum(primitive), 0, GLsizei(vertices.size()));
  else
    gl.drawElements(GLenum(primitive), GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
  gl.setVariantFlag(false);
  tearDownOverlay();
  endImageDraw();
  gl.disableClientState(GL_COLOR_ARRAY);
  drawChildren();
}
