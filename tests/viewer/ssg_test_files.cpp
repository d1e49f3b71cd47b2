// tests/viewer/ssg_test_files.cpp - small texture and model files that the scene-graph library reads, written by the tests.
#include "tests/viewer/ssg_test_files.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace viewertest {

namespace {

// Builds PNG, BMP and AC3D files as strings in memory; nothing here touches the disk, so the
// caller decides where the bytes go. The PNG is encoded by libpng, the BMP is laid out field by
// field through putLittleEndian, and the model is formatted text. bmpFile repeats one colour into
// a texel buffer and leaves the layout to bmpFileOf.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; i++) out += static_cast<char>((value >> (8 * i)) & 255);
}

}  // namespace

std::string pngFileOf(int width, int height, const uint8_t* rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng just reports the size it needs; the second call writes into a string
  // of that size. The row stride of 0 means tightly packed rows, and a failure of either call
  // gives an empty string.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) return "";
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) return "";
  out.resize(size);
  return out;
}

std::string bmpFileOf(int width, int height, const uint8_t* texels) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 2 needs 6 bytes and takes (6 + 3) / 4
  // * 4 = 8.
  int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string out = "BM";
  // The 54 bytes are the 14-byte file header and the 40-byte info header, after which the texels
  // start.
  putLittleEndian(out, 54 + rowBytes * height, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 54, 4);
  putLittleEndian(out, 40, 4);
  putLittleEndian(out, width, 4);
  putLittleEndian(out, height, 4);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, 24, 2);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, rowBytes * height, 4);
  putLittleEndian(out, 2835, 4);
  putLittleEndian(out, 2835, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const uint8_t* t = texels + 3 * (y * width + x);
      // BMP stores blue first, so each r, g, b triple is written backwards.
      out += static_cast<char>(t[2]);
      out += static_cast<char>(t[1]);
      out += static_cast<char>(t[0]);
    }
    out.append(rowBytes - width * 3, '\0');
  }
  return out;
}

std::string bmpFile(int width, int height, const uint8_t rgb[3]) {
  std::vector<uint8_t> texels;
  for (int i = 0; i < width * height; i++) texels.insert(texels.end(), rgb, rgb + 3);
  return bmpFileOf(width, height, texels.data());
}

std::string acSquare(float at, const float rgb[3], const std::string& texture) {
  char text[1024];
  // Without a texture name all three %s become empty, and the texture line vanishes from the
  // model.
  std::snprintf(text, sizeof text,
                "AC3Db\n"
                "MATERIAL \"m\" rgb %g %g %g amb %g %g %g emis 0 0 0 spec 0 0 0 shi 0 trans 0\n"
                "OBJECT world\nkids 1\n"
                "OBJECT poly\nname \"square\"\n%s%s%s"
                "numvert 4\n%g -1 -1\n%g 1 -1\n%g 1 1\n%g -1 1\n"
                "numsurf 1\nSURF 0x30\nmat 0\nrefs 4\n0 0 0\n1 1 0\n2 1 1\n3 0 1\nkids 0\n",
                rgb[0], rgb[1], rgb[2], rgb[0], rgb[1], rgb[2], texture.empty() ? "" : "texture \"",
                texture.c_str(), texture.empty() ? "" : "\"\n", at, at, at, at);
  return text;
}

}  // namespace viewertest
