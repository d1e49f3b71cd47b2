// viewer/scene/ssg_view_ext.cpp - SSGViewExt: the overlay layers around the 3D scene and the mouse routed through them.
#include "viewer/scene/ssg_view_ext.h"

#include "viewer/scene/pixel_projection.h"

// Draws overlays in two layers around the 3D scene and shares mouse presses out among them. A
// frame is cleared, then come the background overlays, the scene, the foreground overlays and the
// listeners. A press travels the other way, from the foreground through the default overlay to the
// background, and each handler may take some of its flags. Moves and releases go only to the
// handlers that took part of the latest press, found by comparing stamps with a press counter.
SSGViewExt::SSGViewExt(SimpleCamera* camera, SSGViewScene* scene)
    : SSGView(camera, scene),
      defaultOverlay(std::make_unique<CanvasDrawingOverlay>(nullptr, nullptr, CanvasDrawingOverlay::FOREGROUND, false)) {
  defaultOverlay->view = this;
}

SSGViewExt::~SSGViewExt() {
  defaultOverlay.reset();
  while (!overlays.empty()) overlays.pop_back();
}

CanvasDrawingOverlay* SSGViewExt::addOverlay(CanvasDrawing* drawing, MouseInput* handler,
                                             CanvasDrawingOverlay::Layer layer, bool cacheInList) {
  overlays.push_back(std::make_unique<CanvasDrawingOverlay>(drawing, handler, layer, cacheInList));
  CanvasDrawingOverlay* o = overlays.back().get();
  o->view = this;
  layerCount[layer]++;
  // Counted apart from layerCount, so that a layer with only mouse handlers gets presses but costs
  // no 2D set-up in drawLayer.
  if (drawing) drawingCount[layer]++;
  return o;
}

bool SSGViewExt::resize(int32_t w, int32_t h) {
  SSGView::resize(w, h);
  for (auto& o : overlays) {
    if (CanvasDrawing* d = o->getOwner()) d->resize(w, h);
    o->sized = true;
    o->dirty = true;
  }
  return true;
}

void SSGViewExt::draw() {
  if (!clearFrame()) return;
  drawLayer(CanvasDrawingOverlay::BACKGROUND);
  render();
  drawLayer(CanvasDrawingOverlay::FOREGROUND);
  // Cast to the base first, so that listeners get the same pointer as from SSGView::draw.
  postDrawListeners.action(reinterpret_cast<intptr_t>(static_cast<SSGView*>(this)));
}

void SSGViewExt::drawLayer(CanvasDrawingOverlay::Layer layer) {
  if (drawingCount[layer] == 0) return;
  state2D.apply();
  beginPixelProjection(width, height);
  for (auto& o : overlays)
    if (o->layer == layer && o->getOwner()) o->drawOverlay(width, height);
  endPixelProjection();
  // The library believes the 2D state is in force; a drawing may have left blending on.
  glDisable(GL_BLEND);
}

int32_t SSGViewExt::offerPress(CanvasDrawingOverlay& o, int x, int y, int32_t* remaining) {
  if (!o.mouseHandler) return 0;
  const int32_t taken = o.mouseHandler->mouseDown(x, y, *remaining);
  if (taken == 0) return 0;
  // The stamp makes this overlay a receiver of the moves and releases that follow. The next press
  // raises the counter, which outdates old stamps without clearing them.
  o.lastPress = pressCounter;
  *remaining &= ~taken;
  return taken;
}

// Offers each handler only what the earlier ones left: of flags 5, a handler that takes 1 leaves 4
// for the next. Returns all the flags taken, and stops as soon as none remain.
int32_t SSGViewExt::mouseDown(int x, int y, int32_t flags) {
  pressCounter++;
  int32_t remaining = flags, result = 0;
  auto offerLayer = [&](CanvasDrawingOverlay::Layer layer) {
    if (layerCount[layer] == 0) return false;
    for (auto& o : overlays) {
      if (o->layer != layer) continue;
      result |= offerPress(*o, x, y, &remaining);
      if (remaining == 0) return true;
    }
    return false;
  };
  if (offerLayer(CanvasDrawingOverlay::FOREGROUND)) return result;
  result |= offerPress(*defaultOverlay, x, y, &remaining);
  if (remaining == 0) return result;
  offerLayer(CanvasDrawingOverlay::BACKGROUND);
  return result;
}

// Several overlays can share one press, so all of them are called. The handler is tested again, as
// it may have been set to null since the press.
template <class Call>
void SSGViewExt::toPressTakers(Call call) {
  for (auto& o : overlays)
    if (o->lastPress == pressCounter && o->mouseHandler) call(*o->mouseHandler);
  if (defaultOverlay->lastPress == pressCounter && defaultOverlay->mouseHandler) call(*defaultOverlay->mouseHandler);
}

void SSGViewExt::mouseUp(int x, int y, int32_t flags) {
  toPressTakers([&](MouseInput& m) { m.mouseUp(x, y, flags); });
}

void SSGViewExt::mouseMove(int x, int y, int32_t flags) {
  toPressTakers([&](MouseInput& m) { m.mouseMove(x, y, flags); });
}
