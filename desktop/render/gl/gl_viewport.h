// desktop/render/gl/gl_viewport.h - viewport and scissor rectangles given from the top left of the current surface.
//
// Rectangles are in the surface's own coordinates, the origin in its top-left
// corner; the surface's orientation (quarter turns of the screen) decides how
// they land on GL's window coordinates, which start at the bottom left.
// Without a current surface nothing happens.
#pragma once

#include "desktop/base/float_vectors.h"

// Stores the rectangle in the current surface, sets glViewport and the
// surface's viewport size (sides swapped for orientations 1 and 3); answers
// the rectangle stored before.
Rectf setViewport(float x, float y, float w, float h);
inline Rectf setViewportRect(const Rectf& r) { return setViewport(r.x, r.y, r.width, r.height); }
// The stored rectangle again (after a surface change).
void reapplyViewport();
void setScissor(const Rectf& r);
