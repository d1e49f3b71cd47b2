// desktop/gui/core/gui_pixel_rect.h - guiPixelRect, a rectangle moved onto whole pixels so that neighbours share their edges.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cmath>

// x and y truncated; each extent is trunc(start + extent) - trunc(start).
inline Rectf guiPixelRect(float x, float y, float w, float h) {
  const float x0 = std::trunc(x), y0 = std::trunc(y);
  return {x0, y0, std::trunc(x + w) - x0, std::trunc(y + h) - y0};
}
