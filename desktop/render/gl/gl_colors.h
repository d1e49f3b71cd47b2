// desktop/render/gl/gl_colors.h - the current colour and the clear colour from packed 0xAARRGGBB values.
#pragma once

#include <cstdint>

// Each byte / 255 to GLCTarget::color4f.
void setColorARGB(uint32_t argb);
// rgb: 0xRRGGBB; alpha 0..255.
void setColorRGB(uint32_t rgb, int alpha);
// Each byte / 255 to glClearColor.
void clearColorARGB(uint32_t argb);
