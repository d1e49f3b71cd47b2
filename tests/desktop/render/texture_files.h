// tests/desktop/render/texture_files.h - the test images of tests/desktop/data, served from memory under the texture directory.
#pragma once

#include "desktop/render/texture/texture_loader.h"
#include "tests/foundation/memory_files.h"
#include <fstream>
#include <sstream>
#include <string>

// The bytes of tests/desktop/data/<file>.
inline std::string testImage(const std::string& file) {
  std::ifstream in(std::string(ZYLO_DESKTOP_TEST_DATA) + "/" + file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Installed for its lifetime; add(name, file) puts a test image at textureDirectory() + name.
class TextureFiles : public MemoryFileSystem {
 public:
  TextureFiles() { textureDirectory() = "data/textures/"; }
  void add(const std::string& name, const std::string& file) { files["data/textures/" + name] = testImage(file); }
};
