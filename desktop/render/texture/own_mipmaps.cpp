// desktop/render/texture/own_mipmaps.cpp - box-filtered halving of byte and 5-6-5 images.
#include "desktop/render/texture/own_mipmaps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Builds the smaller versions of an image inside the image's own buffer. buildOwnMipmaps calls
// downsampleHalf once per level and uploads what it leaves, so each level is averaged from the one
// before and the original pixels are overwritten on the way. Formats and sizes are rejected before
// the first write.
constexpr int kRedShift = 11, kGreenShift = 5;
constexpr unsigned kRedMax = 31, kGreenMax = 63, kBlueMax = 31;

unsigned field(uint16_t v, int shift, unsigned max) { return (v >> shift) & max; }

uint16_t average565(const uint16_t (&v)[4]) {
  unsigned r = 0, g = 0, b = 0;
  for (uint16_t p : v) {
    r += field(p, kRedShift, kRedMax);
    g += field(p, kGreenShift, kGreenMax);
    b += field(p, 0, kBlueMax);
  }
  // Adding 2 before the shift rounds to nearest and cannot carry into the next field: four full
  // greens give (252 + 2) >> 2 = 63.
  return uint16_t((((r + 2) >> 2) << kRedShift) | (((g + 2) >> 2) << kGreenShift) | ((b + 2) >> 2));
}

}  // namespace

bool downsampleHalf(int& width, int& height, void* pixels, GLenum format, GLenum type) {
  int bytes = 0;
  if (type == GL_UNSIGNED_SHORT_5_6_5) bytes = 2;
  else if (type == GL_UNSIGNED_BYTE && format == GL_RGB) bytes = 3;
  else if (type == GL_UNSIGNED_BYTE && format == GL_RGBA) bytes = 4;
  else return false;
  if (width <= 0 || height <= 0) return false;
  const int nw = std::max(width / 2, 1), nh = std::max(height / 2, 1);
  auto* data = static_cast<uint8_t*>(pixels);
  for (int y = 0; y < nh; y++) {
    // A side of one pixel repeats its edge instead of reading past it.
    const size_t row0 = size_t(2 * y) * size_t(width);
    const size_t row1 = height > 1 ? row0 + size_t(width) : row0;
    for (int x = 0; x < nw; x++) {
      const size_t col0 = size_t(2 * x), col1 = width > 1 ? col0 + 1 : col0;
      const size_t at[4] = {row0 + col0, row0 + col1, row1 + col0, row1 + col1};
      // Writing in place works because the output index never passes the pixels still to be read,
      // and the four samples are taken before the write.
      uint8_t* out = data + (size_t(y) * size_t(nw) + size_t(x)) * size_t(bytes);
      if (bytes == 2) {
        uint16_t v[4];
        for (int i = 0; i < 4; i++) std::memcpy(&v[i], data + at[i] * 2, 2);
        uint16_t result = average565(v);
        std::memcpy(out, &result, 2);
      } else {
        uint8_t result[4];
        for (int c = 0; c < bytes; c++) {
          // Starting at 2 rounds: 1, 2, 2, 2 then sum to 9 and give 2, not 1.
          unsigned sum = 2;
          for (size_t a : at) sum += data[a * size_t(bytes) + size_t(c)];
          result[c] = uint8_t(sum >> 2);
        }
        std::memcpy(out, result, size_t(bytes));
      }
    }
  }
  width = nw;
  height = nh;
  return true;
}

bool buildOwnMipmaps(int width, int height, void* pixels, GLenum format, GLenum type) {
  if (width <= 0) return true;
  // An 8 × 2 image gives 4 × 1, 2 × 1 and 1 × 1 as levels 1 to 3.
  for (int level = 1; width > 1 || height > 1; level++) {
    if (!downsampleHalf(width, height, pixels, format, type)) return false;
    glTexImage2D(GL_TEXTURE_2D, level, GLint(format), width, height, 0, format, type, pixels);
  }
  return true;
}
