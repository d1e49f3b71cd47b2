// desktop/render/gl/render_surface.cpp - the current surface and copying surface fields.
#include "desktop/render/gl/render_surface.h"

namespace {

// Keeps the single current-surface pointer that current and setCurrent share, and copies surface
// fields between passes. The pointer is not owned.
RenderSurface* currentSurface = nullptr;

}  // namespace

RenderSurface* RenderSurface::current() { return currentSurface; }

void RenderSurface::setCurrent(RenderSurface* surface) { currentSurface = surface; }

// Does not call sizeChanged, so what a subclass derives from the size stays old until the caller
// does.
void RenderSurface::copySurface(const RenderSurface& other) {
  width = other.width;
  height = other.height;
  orientation = other.orientation;
  viewportWidth = other.viewportWidth;
  viewportHeight = other.viewportHeight;
  viewportX = other.viewportX;
  viewportY = other.viewportY;
  viewportW = other.viewportW;
  viewportH = other.viewportH;
}
