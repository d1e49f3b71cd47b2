// viewer/scene/ssg_view_ext.h - SSGViewExt, the viewer's 3D view with 2D overlays behind and in front of the scene, and the mouse routed through them.
//
// Foreground overlays are drawn after the 3D scene and get the mouse first;
// background ones are drawn before it and get the mouse last. Between them
// comes the default overlay: no drawing, only the 3D scene's own mouse
// handler. A press goes down this order until no button bit is left; the
// drag and the release go only to the handlers that took the last press.
// The view owns its overlays, not their drawings or handlers.
#pragma once

#include "sim/camera/mouse_input.h"
#include "viewer/scene/canvas_drawing_overlay.h"
#include "viewer/scene/overlay_gl_state.h"
#include "viewer/scene/ssg_view.h"
#include <memory>
#include <vector>

class SSGViewExt : public SSGView, public MouseInput {
 public:
  SSGViewExt() : SSGViewExt(nullptr, nullptr) {}
  SSGViewExt(SimpleCamera* camera, SSGViewScene* scene);
  // Deletes the overlays, last first.
  ~SSGViewExt() override;

  // An overlay for drawing (null: only for the handler, which may be null too), appended to its layer.
  CanvasDrawingOverlay* addOverlay(CanvasDrawing* drawing, MouseInput* handler, CanvasDrawingOverlay::Layer layer,
                                   bool cacheInList);
  // The 3D scene's handler (may be null).
  void setMouseHandler(MouseInput* handler) { defaultOverlay->mouseHandler = handler; }
  const std::vector<std::unique_ptr<CanvasDrawingOverlay>>& getOverlays() const { return overlays; }

  // Clears, draws the background overlays, the 3D scene, the foreground
  // overlays, then calls the post-draw listeners.
  void draw() override;
  // The view's resize, then every overlay's drawing gets the new size and is drawn afresh.
  bool resize(int32_t w, int32_t h) override;

  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

 private:
  void drawLayer(CanvasDrawingOverlay::Layer layer);
  // Offers the press to o's handler; the bits it took leave *remaining.
  int32_t offerPress(CanvasDrawingOverlay& o, int x, int y, int32_t* remaining);
  // The handlers that took the last press, in list order, then the scene's.
  template <class Call>
  void toPressTakers(Call call);

  int32_t pressCounter = 0;
  std::vector<std::unique_ptr<CanvasDrawingOverlay>> overlays;
  int layerCount[2] = {0, 0};
  int drawingCount[2] = {0, 0};  // overlays with a drawing, by layer
  OverlayGLState state2D;
  std::unique_ptr<CanvasDrawingOverlay> defaultOverlay;
};
