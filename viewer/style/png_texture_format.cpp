// viewer/style/png_texture_format.cpp - PngTextureFormat, PNG texture files for the scene-graph library.
#include "viewer/style/png_texture_format.h"

#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include <memory>
#include <plib/ssg.h>
#include <png.h>

namespace {

// Bigger files are not textures the viewer could show.
constexpr size_t MAX_FILE_BYTES = 64u << 20;

bool readWholeFile(const char* path, std::vector<uint8_t>& bytes) {
  std::unique_ptr<VirtFILE> file(Vfopen(path, "rb"));
  if (!file) return false;
  uint8_t chunk[16384];
  size_t got = 0;
  while ((got = file->Vread(chunk, 1, sizeof chunk)) > 0) {
    // Tested before the chunk is appended, so the buffer never grows past the limit.
    if (bytes.size() + got > MAX_FILE_BYTES) return false;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return true;
}

}  // namespace

void PngTextureFormat::registerFormat() {
  // Keeps a second call from adding the same extension to the library's list again.
  static bool done = false;
  if (done) return;
  done = true;
  ssgAddTextureFormat(".png", load);
}

bool PngTextureFormat::decode(const uint8_t* data, size_t size, Image& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Reads only the header, so the size can be judged before memory is set aside for the pixels.
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    error = png.message;
    return false;
  }
  // With both sides at most 4096, the texel buffer stays within 4096 * 4096 * 4 bytes, which is 64
  // MiB.
  if (png.width == 0 || png.height == 0 || png.width > unsigned(MAX_SIDE) || png.height > unsigned(MAX_SIDE)) {
    error = "size " + std::to_string(png.width) + "x" + std::to_string(png.height) + " is not 1.." +
            std::to_string(MAX_SIDE);
    // Leaving between begin and finish means libpng's read state has to be released by hand.
    png_image_free(&png);
    return false;
  }
  // Must come before the size and stride macros, which work from the format. A 3x2 image then
  // needs 12 bytes a row and 24 in all, whatever the file's own colour type.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
  // A negative stride stores the rows bottom first.
  const png_int_32 stride = -png_int_32(PNG_IMAGE_ROW_STRIDE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), stride, nullptr)) {
    error = png.message;
    png_image_free(&png);
    return false;
  }
  // The caller's image is written only after the whole decode has succeeded, so a failure leaves
  // it as it was.
  image.width = int(png.width);
  image.height = int(png.height);
  image.rgba = std::move(rgba);
  return true;
}

bool PngTextureFormat::load(const char* path, ssgTextureInfo* info) {
  std::vector<uint8_t> bytes;
  if (!readWholeFile(path, bytes)) {
    logPrintf("PngTextureFormat", "load", LOG_ERROR, "Can't read the texture file '%s'", path);
    return false;
  }
  Image image;
  std::string error;
  if (!decode(bytes.data(), bytes.size(), image, error)) {
    logPrintf("PngTextureFormat", "load", LOG_ERROR, "Bad PNG texture '%s': %s", path, error.c_str());
    return false;
  }
  // The caller may pass null when it does not want the details. Depth counts channels, and is 4
  // even for a grey file because decode expands to RGBA.
  if (info) {
    info->width = unsigned(image.width);
    info->height = unsigned(image.height);
    info->depth = 4;
    info->alpha = 1;
  }
  // The texels stay ours: the library only reads them.
  if (!ssgMakeMipMaps(image.rgba.data(), image.width, image.height, 4, false)) {
    logPrintf("PngTextureFormat", "load", LOG_ERROR, "Can't upload the texture '%s' (%dx%d)", path, image.width,
              image.height);
    return false;
  }
  return true;
}
