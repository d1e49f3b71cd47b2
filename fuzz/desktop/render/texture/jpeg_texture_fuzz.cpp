// fuzz/desktop/render/texture/jpeg_texture_fuzz.cpp - the JPEG texture reader on any file.
#include "desktop/render/texture/jpeg_texture_loader.h"
#include "desktop/render/texture/texture_image.h"
#include "fuzz/desktop/one_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFileSystem::serve(data, size);
  // The limits of a small GL: seeds whose headers claim 4096² and 16384²
  // pixels reach the byte and the side check.
  TextureImage image;
  image.maxSide = 4096;
  image.maxBytes = uint64_t(16) << 20;
  loadJPEGTexture("f.jpg", image);
  return 0;
}
