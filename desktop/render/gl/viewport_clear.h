// desktop/render/gl/viewport_clear.h - an opaque rectangle that would cover the whole viewport, cleared instead of filled.
//
// On software GL a clear of the whole surface is a fill of memory, while a
// filled rectangle shades every pixel it covers. The clear is taken only where
// it leaves exactly the pixels the fill would: the target's own programs with
// nothing that changes a flat colour (a texture, a colour array, lighting,
// fog, a clip plane, alpha, depth or stencil tests, a logic op), matrices that
// map the rectangle without turning it, and a rectangle that spans the
// viewport to within a quarter of a pixel. The clear keeps to the viewport and
// to a scissor in force, and leaves the clear colour and the scissor as they were.
#pragma once

#include <cstdint>

class GLCTarget;

// The rectangle (0, 0)-(width, height) in the current matrices and state, colour 0xAARRGGBB;
// answers false, and touches nothing, when the colour is not opaque or the clear would differ from the fill.
bool clearViewportIfCovered(GLCTarget& gl, float width, float height, uint32_t argb);
