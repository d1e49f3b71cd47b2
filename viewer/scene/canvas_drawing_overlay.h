// viewer/scene/canvas_drawing_overlay.h - CanvasDrawingOverlay, one 2D drawing shown over or under the 3D view, replayed from a display list while its picture stays the same.
//
// The overlay is the back-end of the drawing it shows. A cached overlay is
// drawn directly 99 times in a row, compiled (and drawn) on the 100th and
// replayed from then on; a refresh request of the drawing makes it dirty,
// which starts the count again. Draw in the view's pixel projection with
// the GL context current; the destructor needs it too (it frees the list).
#pragma once

#include "viewer/scene/gl_canvas_drawing2.h"
#include <cstdint>

class MouseInput;
class SSGView;

class CanvasDrawingOverlay : public GLCanvasDrawing2 {
 public:
  enum Layer : uint8_t { FOREGROUND = 0, BACKGROUND = 1 };
  static constexpr int DIRECT_REDRAWS = 99;

  // Becomes shown's back-end (shown may be null: an overlay only for its mouse handler).
  CanvasDrawingOverlay(CanvasDrawing* shown, MouseInput* handler, Layer layer, bool cacheInList);
  ~CanvasDrawingOverlay() override;

  // Marks the picture changed and asks the view's window for a redisplay; nothing when already marked.
  void refresh() override;
  // Sizes the drawing to the view on the first draw, then draws or replays it.
  void drawOverlay(int viewWidth, int viewHeight);

  int32_t lastPress = -1;  // the view's press counter at the last press the handler took
  int redrawCount = 0;
  unsigned displayList = 0;  // 0: none
  Layer layer;
  bool sized = false, dirty = true, cacheInList;
  MouseInput* mouseHandler;  // may be null
  SSGView* view = nullptr;  // the view showing it, whose window redraws; null: none

 private:
  void drawDirectly();
};
