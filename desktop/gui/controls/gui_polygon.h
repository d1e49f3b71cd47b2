// desktop/gui/controls/gui_polygon.h - GUIPolygon, an image that draws any vertex list: triangles, strips, fans or lines.
#pragma once

#include "desktop/base/transform2d.h"
#include "desktop/gui/controls/gui_image.h"
#include <cstdint>
#include <vector>

class GUIPolygon : public GUIImage {
 public:
  void draw() override;

  void addVertex(const Vec2f& p) { vertices.push_back(p); }
  void addVertex(const Vec2f& p, const Vec2f& texCoord) {
    vertices.push_back(p);
    texCoords.push_back(texCoord);
  }
  // Empties vertices and texture coordinates.
  void clear();
  void transform(const Transform2D& t);
  // (min x, min y, width, height); (0, 0, -1, -1) without vertices.
  Rectf bounds() const;
  // Two triangles from corner0 to corner1 with the matching texture coordinates.
  void addRect(const Vec2f& corner0, const Vec2f& corner1, const Vec2f& tex0, const Vec2f& tex1);

  std::vector<Vec2f> vertices;
  std::vector<Vec2f> texCoords;
  std::vector<uint16_t> indices;  // empty: the vertices in order
  std::vector<uint32_t> colours;  // one per vertex, or empty
  uint8_t shaderVariant = 0;
  uint8_t forceBlend = 0;
  int32_t primitive = 6;  // GL_TRIANGLE_FAN
  float lineWidth = 1;
};
