// desktop/gui/controls/gui_particles_display.cpp - filling the particle quads and drawing them in one batch.
#include "desktop/gui/controls/gui_particles_display.h"

#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include <cmath>
#include <cstring>

namespace GUIParticles {

namespace {

// ARGB into the byte order of the polygon's colour array (R, G, B, A in memory).
uint32_t vertexColour(uint32_t argb) {
  const uint8_t bytes[4] = {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
  uint32_t out;
  std::memcpy(&out, bytes, sizeof out);
  return out;
}

}  // namespace

void Display::reserve(int n) {
  if (n > MAX_QUADS) {
    logPrintf("GUIParticles::Display", "reserve", LOG_WARN, "%d particles asked, %d drawn", n, MAX_QUADS);
    n = MAX_QUADS;
  }
  const size_t quads = size_t(n > 0 ? n : 0);
  vertices.assign(4 * quads, Vec2f{});
  colours.assign(4 * quads, 0);
  texCoords.resize(4 * quads);
  indices.resize(6 * quads);
  static constexpr Vec2f corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  static constexpr uint16_t triangles[6] = {0, 1, 2, 2, 1, 3};
  for (size_t q = 0; q < quads; q++) {
    for (size_t c = 0; c < 4; c++) texCoords[4 * q + c] = corners[c];
    for (size_t i = 0; i < 6; i++) indices[6 * q + i] = uint16_t(4 * q + triangles[i]);
  }
  filledVertices = 0;
}

void Display::putQuad(const Vec2f corners[4], uint32_t argb) {
  if (size_t(filledVertices) + 4 > vertices.size()) return;
  const uint32_t c = vertexColour(argb);
  for (int i = 0; i < 4; i++) {
    vertices[size_t(filledVertices)] = corners[i];
    colours[size_t(filledVertices)] = c;
    filledVertices++;
  }
}

void Display::addQuad(float x, float y, uint32_t argb, float size) {
  const float h = size / 2;
  const Vec2f corners[4] = {{x - h, y - h}, {x + h, y - h}, {x - h, y + h}, {x + h, y + h}};
  putQuad(corners, argb);
}

void Display::addRotatedQuad(float x, float y, uint32_t argb, float angle, float size) {
  const float h = size / 2;
  const float S = std::sin(angle) * h, C = std::cos(angle) * h;
  const Vec2f corners[4] = {{x + S - C, y - S - C}, {x + C + S, y + S - C}, {x - C - S, y + C - S}, {x + C - S, y + C + S}};
  putQuad(corners, argb);
}

void Display::draw() {
  if (blendMode != ADDITIVE) {
    GUIPolygon::draw();
    return;
  }
  GLCTarget& gl = GLCTarget::instance();
  gl.blendFunc(GL_SRC_ALPHA, GL_ONE);
  GUIPolygon::draw();
  gl.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace GUIParticles
