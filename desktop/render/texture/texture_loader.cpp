// desktop/render/texture/texture_loader.cpp - the reader list, name resolution and the existence test.
#include "desktop/render/texture/texture_loader.h"

#include "desktop/render/texture/cut_texture_loader.h"
#include "desktop/render/texture/jpeg_texture_loader.h"
#include "desktop/render/texture/png_texture_loader.h"
#include "desktop/render/texture/texture_image.h"
#include "foundation/files/virt_file_system.h"
#include <cstdio>
#include <vector>

namespace {

// Keeps a list of readers sorted by priority and walks it both to load an image and to test
// whether a file exists. The list is created with its built-in readers on first use, so a
// registration made during static initialisation finds it ready. Loading either takes the first
// reader that delivers pixels or asks the single reader matching the name's extension.
struct Entry {
  std::string extension;
  TextureLoader::Function loader;
  int priority;
};

// Ascending priority; a new entry goes before those of equal priority.
void insert(std::vector<Entry>& entries, Entry e) {
  // Stopping at the first entry not below e puts a later priority 10 ahead of the JPEG one: 5, new
  // 10, 10, 15.
  auto at = entries.begin();
  while (at != entries.end() && at->priority < e.priority) ++at;
  entries.insert(at, std::move(e));
}

std::vector<Entry>& entries() {
  static std::vector<Entry> list = [] {
    std::vector<Entry> made;
    insert(made, {"", loadCutTexture, 5});
    insert(made, {"jpg", loadJPEGTexture, 10});
    insert(made, {"png", loadPNGTexture, 15});
    return made;
  }();
  return list;
}

}  // namespace

void TextureLoader::Register(const char* extension, Function loader, int priority, const char* label) {
  if (label) std::printf("TextureLoader::Register (pri %02d) %s\n", priority, label);
  insert(entries(), {extension ? extension : "", loader, priority});
}

std::string& textureDirectory() {
  static std::string directory = "data/textures/";
  return directory;
}

std::string resolveTexturePath(const std::string& name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return name;
  if (name.size() > 1 && name[1] == ':') return name;
  return textureDirectory() + name;
}

void loadImage(const std::string& name, TextureImage& image, bool tryAll) {
  if (!tryAll) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return;
    // A name ending in a dot gives the empty extension and so picks the first reader registered
    // without one.
    std::string extension = name.substr(dot + 1);
    for (const Entry& e : entries())
      if (e.extension == extension) {
        e.loader(name.c_str(), image);
        return;
      }
    return;
  }
  for (const Entry& e : entries()) {
    std::string candidate = e.extension.empty() ? name : resolveTexturePath(name) + "." + e.extension;
    e.loader(candidate.c_str(), image);
    // Pixels already in the image would end the search after the first reader, so pass it in
    // without them.
    if (image.pixels) return;
  }
}

bool textureFileExists(const std::string& path) {
  size_t dot = path.rfind('.'), slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: maps.v2/stone stays whole, while
  // maps.v2/stone.tga becomes maps.v2/stone and counts as existing if stone.png is there.
  bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string base = extension ? path.substr(0, dot) : path;
  for (const Entry& e : entries()) {
    std::string candidate = e.extension.empty() ? base : base + "." + e.extension;
    if (Vfexists(candidate.c_str())) return true;
  }
  return false;
}
