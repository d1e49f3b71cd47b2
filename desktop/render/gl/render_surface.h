// desktop/render/gl/render_surface.h - RenderSurface, the surface of the render pass being drawn.
//
// The scene's render pass extends this class: the backend reads and writes
// the surface fields here (the viewport helpers, the post-processing stage,
// the splash) without knowing the scene. One surface is current at a time;
// a 3D view saves and restores the current one around its drawing. GL
// thread only.
#pragma once

#include "desktop/base/matrix4.h"
#include <cstdint>

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;

  // Null when none was set.
  static RenderSurface* current();
  static void setCurrent(RenderSurface* surface);

  // The surface size only; the caller calls sizeChanged when it is done.
  void setSize(int32_t w, int32_t h) {
    width = w;
    height = h;
  }
  // The nine surface fields of other (not the time).
  void copySurface(const RenderSurface& other);
  // Recomputes what depends on the surface size; the scene's pass does its projection here.
  virtual void sizeChanged() {}
  // The camera of the 3D view being drawn (camera to world; its translation
  // is the camera position), or null on a surface without one, as the GUI's own.
  virtual const Matrix4* cameraToWorld() const { return nullptr; }

  int32_t width = 0, height = 0;
  int32_t orientation = 0;  // 0..3, quarter turns of the screen
  int32_t viewportWidth = 0, viewportHeight = 0;
  float viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;  // top-left origin
  float frameTime = 0;  // seconds of the frame being drawn, for blinking and animation
};
