// fuzz/viewer/style/viewer_png_texture_fuzz.cpp - any bytes as a PNG texture file: decoded or refused, never more texels than its size says.
#include "fuzz/fuzz_support.h"
#include "viewer/style/png_texture_format.h"
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const bool setUp = fuzzSetUp();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)setUp;
  PngTextureFormat::Image image;
  std::string error;
  if (PngTextureFormat::decode(data, size, image, error)) {
    if (image.width < 1 || image.height < 1 || image.width > PngTextureFormat::MAX_SIDE ||
        image.height > PngTextureFormat::MAX_SIDE ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
