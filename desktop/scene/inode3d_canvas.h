// desktop/scene/inode3d_canvas.h - INode3DCanvas, a scene-graph node that shows a canvas drawing in the 3D scene.
//
// The drawing lies in the node's z = 0 plane in its own pixels; filled areas
// are lifted to z = 1, translucent, and blink with the render pass's time.
// Nothing is clipped in 3D.
#pragma once

#include "desktop/render/gl/gl_canvas_drawing.h"
#include "desktop/scene/inode3d.h"

class INode3DCanvas : public INode3D, public GLCanvasDrawing {
 public:
  static constexpr int FILL_ALPHA = 80;

  explicit INode3DCanvas(CanvasDrawing* owner) : GLCanvasDrawing(owner) {}

  // Centre in the middle of the drawing, radius half its width × 1.41.
  void computeBounds() override;
  void draw() override;

  void refresh() override {}
  void setClip(int32_t, int32_t, int32_t, int32_t) override {}
  // Shown in alternate quarter seconds of the current render surface's time, at alpha FILL_ALPHA.
  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
  using GLCanvasDrawing::fillRect;

  // Whether filled areas show at the time (seconds).
  static bool fillsShownAt(float time);
};
