// fuzz/desktop/render/texture/jpeg_texture_fuzz.cpp - the JPEG texture reader on any file.
#include "desktop/render/texture/jpeg_texture_loader.h"
#include "desktop/render/texture/texture_image.h"
#include "fuzz/desktop/one_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OneFileSystem::serve(data, size);
  TextureImage image;
  loadJPEGTexture("f.jpg", image);
  return 0;
}
