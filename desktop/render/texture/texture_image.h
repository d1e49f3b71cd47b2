// desktop/render/texture/texture_image.h - TextureImage, a decoded picture on its way to a texture.
//
// A loader fills what it produces and reports success by setting pixels;
// the texture cache prepares the request (size 0 × 0, the whole texture)
// and uploads the result. The "cut" loader sets parent and texRect and a
// marker in pixels that is not a buffer. Pixel buffers come from malloc;
// the image frees the one it still holds when it goes.
//
// A reader learns the size from the file's header and asks admits before it
// decodes a pixel: a small file may claim a picture of gigabytes.
#pragma once

#include <GL/glew.h>
#include <cstdint>
#include <cstdlib>

class CTexture;

struct TextureImage {
  // Larger sides are refused by the readers: 16384² × 4 bytes is 1 GiB already.
  static constexpr int MAX_SIDE = 16384;
  // The decoded textures of the cache together; the GL's copies and mipmaps
  // take about as much again.
  static constexpr uint64_t MAX_BYTES = uint64_t(256) << 20;

  TextureImage() = default;
  TextureImage(const TextureImage&) = delete;
  TextureImage& operator=(const TextureImage&) = delete;
  ~TextureImage() { freePixels(); }

  // The non-null pixels of a sub-image.
  static uint8_t* subImageMarker();
  bool isSubImage() const { return pixels == subImageMarker(); }
  void freePixels() {
    if (!isSubImage()) std::free(pixels);
    pixels = nullptr;
  }
  // 1 GL_LUMINANCE, 2 GL_LUMINANCE_ALPHA, 3 GL_RGB, 4 GL_RGBA.
  static GLenum formatFor(int bytesPerPixel);
  // Whether pixels of that size may be decoded: each side 1 .. maxSide, all
  // of them (as padded, when padsToPowerOfTwo) within maxBytes. Otherwise logs
  // why, naming the reader and the file.
  bool admits(const char* reader, const char* path, uint64_t width, uint64_t height, int bytesPerPixel) const;
  // A side as the upload stores it.
  uint64_t stored(uint64_t side) const;

  uint8_t* pixels = nullptr;  // rows top down, packed; null: nothing loaded
  GLuint glName = 0;          // an existing texture to adopt instead
  CTexture* parent = nullptr;  // of a sub-image (not counted here)
  int width = 0, height = 0;
  int bytesPerPixel = 0;
  GLenum format = 0;
  GLenum type = GL_UNSIGNED_BYTE;
  float texRect[4] = {0, 0, 1, 1};  // offsetU, offsetV, scaleU, scaleV
  bool hasAlpha = false;
  bool wantsMipmaps = false;
  // Set by who asks for the image: the largest texture its GL takes, what the budget leaves and
  // whether the upload pads the sides to powers of two (the padded pixels are what the GL holds).
  int maxSide = MAX_SIDE;
  uint64_t maxBytes = MAX_BYTES;
  bool padsToPowerOfTwo = false;
};
