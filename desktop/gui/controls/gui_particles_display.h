// desktop/gui/controls/gui_particles_display.h - GUIParticles::Display, many small textured squares drawn as one polygon, optionally additive.
//
// A particle effect derives from it: before each drawing it steps its
// simulation, reserves one quad per living particle and adds them in order.
// Quad i is vertices 4i .. 4i + 3, corners (-h, -h), (+h, -h), (-h, +h),
// (+h, +h) of its square before rotation, drawn as the triangles 0 1 2 and
// 2 1 3. Indices are 16-bit, which bounds the quads of one display.
#pragma once

#include "desktop/gui/controls/gui_polygon.h"
#include <cstdint>

namespace GUIParticles {

class Display : public GUIPolygon {
 public:
  static constexpr int ADDITIVE = 1;            // blendMode: overlapping particles add up
  static constexpr int MAX_QUADS = 65536 / 4;  // every vertex reachable by a 16-bit index

  Display() { primitive = GL_TRIANGLES; }

  // Additive blending is set around the polygon's drawing and the usual blending restored after it.
  void draw() override;
  // Advances a subclass's simulation by the elapsed seconds.
  virtual void step(float) {}

  // Room for n quads (at most MAX_QUADS, with a warning) with their texture
  // coordinates and indices; positions and colours come from the add operations.
  void reserve(int n);
  // An axis-aligned square of side size centred on (x, y); argb for all four corners.
  void addQuad(float x, float y, uint32_t argb, float size);
  // The same square turned by angle (radians) about its centre.
  void addRotatedQuad(float x, float y, uint32_t argb, float angle, float size);

  int32_t filledVertices = 0;  // written since the last reserve; quads past the reserved ones are dropped
  int32_t blendMode = 0;

 private:
  void putQuad(const Vec2f corners[4], uint32_t argb);
};

}  // namespace GUIParticles
