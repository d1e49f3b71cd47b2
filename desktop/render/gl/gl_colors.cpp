// desktop/render/gl/gl_colors.cpp - unpacking colour bytes.
#include "desktop/render/gl/gl_colors.h"

#include "desktop/render/gl/glc_target.h"

namespace {

// Shifts one byte of a packed colour down and divides it by 255, so 0x80 becomes about 0.502.
float channel(uint32_t packed, int shift) { return float((packed >> shift) & 0xFFu) / 255.0f; }

}  // namespace

void setColorARGB(uint32_t argb) {
  GLCTarget::instance().color4f(channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24));
}

void setColorRGB(uint32_t rgb, int alpha) {
  // The top byte of rgb plays no part; alpha is scaled but not clamped here.
  GLCTarget::instance().color4f(channel(rgb, 16), channel(rgb, 8), channel(rgb, 0), float(alpha) / 255.0f);
}

void clearColorARGB(uint32_t argb) {
  GLCTarget::instance().clearColor(channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24));
}
