// viewer/style/png_texture_format.h - PngTextureFormat, PNG texture files for the scene-graph library.
//
// The library as packaged reads no PNG, so the viewer adds the format: the
// file is read through the virtual file system (so the home and resources
// directories are searched like for every other file) and decoded by libpng.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ssgTextureInfo;

class PngTextureFormat {
 public:
  // Larger sides are refused, so a hostile header cannot ask for gigabytes.
  static constexpr int MAX_SIDE = 4096;

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a texel, bottom row first as GL wants
  };

  // Makes ".png" a texture format of the library; later calls do nothing.
  static void registerFormat();

  // The library's loader: uploads the file's texels (with mipmaps) into the
  // bound texture and fills info; false, with a logged error, when it cannot.
  static bool load(const char* path, ssgTextureInfo* info);

  // The PNG in data as RGBA texels; false with the reason in error.
  static bool decode(const uint8_t* data, size_t size, Image& image, std::string& error);
};
