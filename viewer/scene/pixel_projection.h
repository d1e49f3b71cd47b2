// viewer/scene/pixel_projection.h - the GL set-up under which overlays draw: one unit a pixel, y downwards, no depth test.
#pragma once

// Disables depth testing and blending, pushes identity modelview and
// projection matrices and projects (-0.3, -0.3) .. (width - 0.3, height - 0.3)
// onto the viewport: whole-pixel coordinates fall inside their pixels.
void beginPixelProjection(int width, int height);
// Pops both matrices and enables depth testing again.
void endPixelProjection();
