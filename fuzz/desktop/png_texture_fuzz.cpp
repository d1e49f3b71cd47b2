// fuzz/desktop/png_texture_fuzz.cpp - the PNG texture reader on any file.
#include "desktop/render/png_texture_loader.h"
#include "desktop/render/texture_image.h"
#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include <string>

namespace {

// Serves the one input as every file it is asked for.
class OneFile : public VirtFileSystem {
 public:
  VirtFILE* Vfopen(const char*, const char* mode) override { return mode[0] == 'r' ? new Opened(bytes) : nullptr; }
  bool Vfexists(const char*) override { return true; }

  std::string bytes;

 private:
  class Opened : public StringFILE {
   public:
    explicit Opened(const std::string& t) : StringFILE(text), text(t) {}

   private:
    std::string text;
  };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static OneFile fs;
  VirtFILE::selectFileSystem(&fs);
  fs.bytes.assign(reinterpret_cast<const char*>(data), size);
  TextureImage image;
  loadPNGTexture("f.png", image);
  return 0;
}
