// fuzz/desktop/render/texture/png_texture_fuzz.cpp - the PNG texture reader on any file.
#include "desktop/render/texture/png_texture_loader.h"
#include "desktop/render/texture/texture_image.h"
#include "fuzz/desktop/one_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFileSystem::serve(data, size);
  // The limits of a small GL, one that takes only powers of two: seeds whose
  // headers claim 4096² and 16384² pixels reach the byte and the side check,
  // odd sides the padded count.
  TextureImage image;
  image.maxSide = 4096;
  image.maxBytes = uint64_t(16) << 20;
  image.padsToPowerOfTwo = true;
  loadPNGTexture("f.png", image);
  return 0;
}
