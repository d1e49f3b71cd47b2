// desktop/render/texture/texture_image.cpp - the sub-image marker and the formats by bytes per pixel.
#include "desktop/render/texture/texture_image.h"

uint8_t* TextureImage::subImageMarker() {
  static uint8_t marker;
  return &marker;
}

GLenum TextureImage::formatFor(int bytesPerPixel) {
  switch (bytesPerPixel) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return 0;
  }
}
