// tests/desktop/windows/shipped_resources.h - a resources folder holding the source tree's data as Vivarion finds it when installed.
#pragma once

#include <filesystem>
#include <string>

// Copies the shipped textures, models and the standard experiment into res
// (made here); "scripts" is a folder of its own, for a test's shows. Copies,
// not links: cleaning the temporary folder must not touch the source tree.
inline void copyShippedResources(const std::string& dataDir, const std::string& res) {
  namespace fs = std::filesystem;
  const fs::path data = dataDir;
  fs::create_directories(res + "/scripts");
  fs::copy(data / "desktop" / "textures", res + "/textures", fs::copy_options::recursive);
  fs::copy(data / "desktop" / "meshes", res + "/meshes", fs::copy_options::recursive);
  fs::copy_file(data / "scripts" / "standard.expdef", res + "/scripts/standard.expdef");
}
