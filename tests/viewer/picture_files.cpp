// tests/viewer/picture_files.cpp - reading back the viewer's exported PPM and JPEG pictures.
#include "tests/viewer/picture_files.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace viewertest {

namespace {

// libjpeg requires that error_exit never return, so this jumps back to the setjmp in readJPEG,
// whose buffer travels in client_data.
[[noreturn]] void jpegFailed(j_common_ptr info) { std::longjmp(*static_cast<std::jmp_buf*>(info->client_data), 1); }

}  // namespace

Rgb Picture::at(int x, int y) const {
  // Rows are packed without padding: at width 4, pixel (1, 2) starts at byte 3 * (2 * 4 + 1) = 27.
  // The caller keeps x and y inside the picture.
  const uint8_t* p = &rgb[3 * (size_t(y) * width + x)];
  return {p[0], p[1], p[2]};
}

bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12; }

std::string ppmHeader(int width, int height) {
  return "P6\n# CREATOR: Zylotica v2 ImagExport\n" + std::to_string(width) + " " + std::to_string(height) + " 255\n";
}

Picture readPPM(const std::string& data) {
  int width = 0, height = 0;
  if (std::sscanf(data.c_str(), "P6\n# CREATOR: Zylotica v2 ImagExport\n%d %d 255\n", &width, &height) != 2)
    return {};
  const std::string header = ppmHeader(width, height);
  // sscanf lets whitespace vary, so the header is rebuilt from the parsed numbers and compared
  // byte for byte. A 2 x 2 picture must then have exactly 12 bytes after it.
  if (data.rfind(header, 0) != 0 || data.size() != header.size() + 3 * size_t(width) * height) return {};
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.assign(data.begin() + header.size(), data.end());
  return picture;
}

Picture readJPEG(const std::string& data) {
  Picture picture;
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf failed;
  info.err = jpeg_std_error(&errors);
  errors.error_exit = jpegFailed;
  info.client_data = &failed;
  // Set before the first libjpeg call that can fail, so an error in any later one lands here and
  // yields an empty picture.
  if (setjmp(failed)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  jpeg_read_header(&info, TRUE);
  // Must come after the header is read, which sets the default, and before decompression starts.
  // It gives the three bytes per pixel that the buffer size relies on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  picture.width = int(info.output_width);
  picture.height = int(info.output_height);
  picture.rgb.resize(3 * size_t(picture.width) * picture.height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &picture.rgb[3 * size_t(info.output_scanline) * picture.width];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return picture;
}

}  // namespace viewertest
