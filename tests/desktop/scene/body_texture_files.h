// tests/desktop/scene/body_texture_files.h - BodyTextureFiles, the mixing shaders and some body textures of data/desktop served from memory.
#pragma once

#include "tests/foundation/memory_files.h"
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Installed for its lifetime: shaders/mixedtex_*.glsl and the named textures
// under the default texture directory. Needs ZYLO_DATA_DIR, the source tree's data folder.
class BodyTextureFiles : public MemoryFileSystem {
 public:
  explicit BodyTextureFiles(const std::vector<std::string>& textures = {"body_000", "body_111", "body_222"}) {
    for (const char* shader : {"mixedtex_diffuse", "mixedtex_shine"}) add("shaders/" + std::string(shader) + ".glsl");
    for (const std::string& texture : textures)
      add("textures/" + texture + ".png", "data/textures/" + texture + ".png");
  }

 private:
  void add(const std::string& file, const std::string& as = "") {
    std::ifstream in(std::string(ZYLO_DATA_DIR) + "/desktop/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[as.empty() ? file : as] = bytes.str();
  }
};
