// viewer/scene/canvas_drawing_overlay.cpp - drawing an overlay directly, compiling it and replaying it.
#include "viewer/scene/canvas_drawing_overlay.h"

#include "canvas/canvas_drawing.h"
#include "canvas/scanvas_impl.h"
#include "viewer/scene/ssg_view.h"
#include <GL/gl.h>

// Shows a drawing by direct calls until it has stayed unchanged long enough, then from a display
// list. refresh only sets dirty; the next drawOverlay turns that into a zero count and clears it.
// The count picks the path: 0 to 98 direct, 99 compile, 100 replay.
CanvasDrawingOverlay::CanvasDrawingOverlay(CanvasDrawing* shown, MouseInput* handler, Layer layer, bool cacheInList)
    : GLCanvasDrawing2(shown), layer(layer), cacheInList(cacheInList), mouseHandler(handler) {}

CanvasDrawingOverlay::~CanvasDrawingOverlay() {
  if (displayList != 0) glDeleteLists(displayList, 1);
}

void CanvasDrawingOverlay::refresh() {
  // dirty stays set until a draw ends, so repeated requests post one redisplay.
  if (dirty) return;
  dirty = true;
  if (view && view->impl) view->impl->refresh();
}

void CanvasDrawingOverlay::drawDirectly() {
  resetState();
  if (CanvasDrawing* d = getOwner()) d->draw();
}

void CanvasDrawingOverlay::drawOverlay(int viewWidth, int viewHeight) {
  CanvasDrawing* d = getOwner();
  if (!d) return;
  if (!sized) {
    d->resize(viewWidth, viewHeight);
    sized = true;
  }
  if (dirty) redrawCount = 0;
  if (!cacheInList || redrawCount < DIRECT_REDRAWS) {
    if (cacheInList) redrawCount++;
    drawDirectly();
  } else if (redrawCount == DIRECT_REDRAWS) {
    if (displayList == 0) displayList = glGenLists(1);
    if (displayList != 0) {
      buildFont();
      glNewList(displayList, GL_COMPILE_AND_EXECUTE);
      drawDirectly();
      glEndList();
      // Reaching 100 selects replay; when no list could be made the count stays at 99 and the next
      // draw tries again.
      redrawCount++;
    } else {
      drawDirectly();
    }
  } else {
    glCallList(displayList);
  }
  glDisable(GL_SCISSOR_TEST);
  dirty = false;
}
