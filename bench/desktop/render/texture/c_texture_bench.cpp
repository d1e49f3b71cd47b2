// bench/desktop/render/texture/c_texture_bench.cpp - the texture cache: 256 × 256 PNG and JPEG textures loaded and uploaded per second; get + getTextureId lookups per second among 1000 names.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_loader.h"
#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string testImage(const char* file) {
  std::ifstream in(std::string(ZYLO_DESKTOP_TEST_DATA) + "/" + file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Files in memory, so the disk is not what is measured.
class Files : public VirtFileSystem {
 public:
  VirtFILE* Vfopen(const char* path, const char* mode) override {
    auto found = files.find(path);
    // Serves reading only: an unknown path or a mode not starting with r gives null, like a failed
    // open.
    if (found == files.end() || mode[0] != 'r') return nullptr;
    // Each open makes a new object with its own copy of the bytes.
    return new Opened(found->second);
  }
  bool Vfexists(const char* path) override { return files.count(path) > 0; }

  std::map<std::string, std::string> files;

 private:
  class Opened : public StringFILE {
   public:
    explicit Opened(const std::string& t) : StringFILE(text), text(t) {}

   private:
    std::string text;
  };
};

struct LoadCase {
  const char* name;
  const char* file;
  // This path must be the texture directory, then the name passed to get, "picture", then an
  // extension, or the lookup would not find the file.
  const char* stored;  // under the texture directory
};

const LoadCase loads[] = {
    {"CTextureLoad/PNG256", "gradient256.png", "data/textures/picture.png"},
    {"CTextureLoad/JPEG256", "gradient256.jpg", "data/textures/picture.jpg"},
};

void loadsAndUploads(benchmark::State& state, const LoadCase& c) {
  ensureBenchWindow();
  Files fs;
  // The file system is a global and fs a local, so the previous one is put back before fs is
  // destroyed.
  VirtFileSystem* saved = VirtFILE::vfs;
  VirtFILE::selectFileSystem(&fs);
  textureDirectory() = "data/textures/";
  fs.files[c.stored] = testImage(c.file);
  for (auto _ : state) {
    CTexture* t = CTexture::get("picture", true);
    benchmark::DoNotOptimize(t->glName);
    // Nothing here holds on to the texture, so the purge empties it from the cache and the next
    // get has to load and upload it again. The purge itself is timed too.
    CTexture::purgeUnused();
  }
  state.SetItemsProcessed(state.iterations());
  // The cache outlives the function, so it is cleared to leave no textures of this run to the next
  // benchmark.
  CTexture::clearCache();
  VirtFILE::selectFileSystem(saved);
}

void lookups(benchmark::State& state) {
  ensureBenchWindow();
  Files fs;
  VirtFileSystem* saved = VirtFILE::vfs;
  VirtFILE::selectFileSystem(&fs);
  textureDirectory() = "data/textures/";
  const std::string icon = testImage("four.png");
  std::vector<std::string> names;
  for (int i = 0; i < 1000; i++) {
    names.push_back("gui/icon_" + std::to_string(i));
    fs.files["data/textures/" + names.back() + ".png"] = icon;
  }
  // Loads all the textures before timing starts, so the loop measures lookups in a filled cache.
  for (const std::string& n : names) CTexture::get(n, true);
  size_t i = 0;
  for (auto _ : state) {
    CTexture* t = CTexture::get(names[i]);
    benchmark::DoNotOptimize(t->getTextureId());
    // 397 and 1000 share no factor, so the steps reach every name once before repeating: 0, 397,
    // 794, 191 and so on. Neighbouring names are not asked for in turn.
    i = (i + 397) % names.size();
  }
  state.SetItemsProcessed(state.iterations());
  CTexture::clearCache();
  VirtFILE::selectFileSystem(saved);
}

[[maybe_unused]] const bool registered = [] {
  for (const LoadCase& c : loads) benchmark::RegisterBenchmark(c.name, loadsAndUploads, c);
  benchmark::RegisterBenchmark("CTextureLookup/1000Names", lookups);
  return true;
}();

}  // namespace
