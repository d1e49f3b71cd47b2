// desktop/render/texture/texture_image.cpp - the sub-image marker, the formats by bytes per pixel and the size limits.
#include "desktop/render/texture/texture_image.h"

#include "foundation/log/log.h"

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

uint64_t TextureImage::stored(uint64_t side) const {
  if (!padsToPowerOfTwo) return side;
  uint64_t padded = 1;
  while (padded < side) padded <<= 1;
  return padded;
}

bool TextureImage::admits(const char* reader, const char* path, uint64_t w, uint64_t h, int bpp) const {
  if (w == 0 || h == 0 || w > uint64_t(maxSide) || h > uint64_t(maxSide)) {
    logPrintf("TextureLoader", reader, LOG_ERROR, "'%s' is %llux%llu pixels; textures take 1 to %d on a side", path,
              (unsigned long long)w, (unsigned long long)h, maxSide);
    return false;
  }
  // Both sides are within maxSide here, padded at most twice that: the product cannot overflow.
  const uint64_t bytes = stored(w) * stored(h) * uint64_t(bpp > 0 ? bpp : 1);
  if (bytes > maxBytes) {
    logPrintf("TextureLoader", reader, LOG_ERROR,
              "'%s' (%llux%llu pixels) needs %llu bytes; the texture memory left is %llu bytes", path,
              (unsigned long long)w, (unsigned long long)h, (unsigned long long)bytes, (unsigned long long)maxBytes);
    return false;
  }
  return true;
}
