// fuzz/desktop/render/gl/shader_file_fuzz.cpp - the shader file loader, and the include reader under it, on any set of files.
//
// The input is split at zero bytes into up to eight files "shaders/f0.glsl"
// ... "shaders/f7.glsl"; f0 is loaded, so the files may include each other
// (by the names "f1.glsl" and so on) in any pattern.
#include "desktop/render/gl/glsl_file_loader.h"
#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include <map>
#include <string>

namespace {

class Files : public VirtFileSystem {
 public:
  VirtFILE* Vfopen(const char* path, const char* mode) override {
    auto found = files.find(path);
    if (found == files.end() || mode[0] != 'r') return nullptr;
    return new Opened(found->second);
  }
  bool Vfexists(const char* path) override { return files.count(path) > 0; }

  std::map<std::string, std::string> files;

 private:
  // A StringFILE over its own copy of the text.
  class Opened : public StringFILE {
   public:
    explicit Opened(const std::string& t) : StringFILE(text), text(t) {}

   private:
    std::string text;
  };
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Files fs;
  VirtFILE::selectFileSystem(&fs);
  fs.files.clear();
  std::string all(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (int i = 0; i < 8 && start <= all.size(); i++) {
    size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    fs.files["shaders/f" + std::to_string(i) + ".glsl"] = all.substr(start, end - start);
    start = end + 1;
  }
  GLSLFileLoader loader;
  loader.load("f0");
  return 0;
}
