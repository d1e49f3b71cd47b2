// desktop/render/texture/png_texture_loader.cpp - decoding a PNG file into texture pixels.
#include "desktop/render/texture/png_texture_loader.h"

#include "desktop/render/texture/texture_image.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <png.h>

namespace {

// Reads a PNG through libpng into one malloc buffer of packed rows. loadPNGTexture checks the
// signature, owns the file and the libpng structs and releases them however decode ends; decode
// owns its two buffers until the pixels pass to the image. libpng errors jump back to the setjmp
// in decode, so the image is filled in only after the last libpng call.
constexpr size_t kSignatureBytes = 8;

// A short read is the library's error: the rows are never left unfilled.
void readFromFile(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<VirtFILE*>(png_get_io_ptr(png));
  if (file->Vread(data, 1, length) != length) png_error(png, "unexpected end of file");
}

// Plain C data only between setjmp and the jumps back: no destructor is skipped.
void decode(png_structp png, png_infop info, VirtFILE* file, const char* path, TextureImage& image) {
  // Both pointers change after setjmp; without volatile their values would be indeterminate after
  // the jump and the handler could not free them.
  uint8_t* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    std::free(pixels);
    return;
  }
  png_set_read_fn(png, file, readFromFile);
  // loadPNGTexture has already consumed these bytes, so libpng must start behind them.
  png_set_sig_bytes(png, int(kSignatureBytes));
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  // Before the transformations, whose row buffers grow with the width.
  if (!image.admits("loadPNGTexture", path, width, height, 1)) return;
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_packswap(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  // png_get_rowbytes reports the transformed row only after this call: an 8-bit palette row of 100
  // pixels with tRNS grows from 100 to 400 bytes.
  png_read_update_info(png, info);
  const uint64_t rowBytes = png_get_rowbytes(png, info);
  const uint64_t bytesPerPixel = rowBytes / width;
  if (bytesPerPixel < 1 || bytesPerPixel > 4 || rowBytes != bytesPerPixel * width) return;
  // The first check assumed 1 byte per pixel; this one counts the real size before malloc.
  if (!image.admits("loadPNGTexture", path, width, height, int(bytesPerPixel))) return;
  pixels = static_cast<uint8_t*>(std::malloc(size_t(rowBytes * height)));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!pixels || !rows) {
    std::free(rows);
    std::free(pixels);
    return;
  }
  for (png_uint_32 y = 0; y < height; y++) rows[y] = pixels + rowBytes * y;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  // No libpng call follows, so no jump can reach the handler and free this a second time.
  std::free(rows);
  image.width = int(width);
  image.height = int(height);
  image.bytesPerPixel = int(bytesPerPixel);
  image.format = TextureImage::formatFor(image.bytesPerPixel);
  image.type = GL_UNSIGNED_BYTE;
  image.hasAlpha = bytesPerPixel == 2 || bytesPerPixel == 4;
  image.pixels = pixels;
}

}  // namespace

void loadPNGTexture(const char* path, TextureImage& image) {
  VirtFILE* file = Vfopen(path, "rb");
  if (!file) return;
  png_byte signature[kSignatureBytes];
  bool isPNG = file->Vread(signature, 1, kSignatureBytes) == kSignatureBytes &&
               png_sig_cmp(signature, 0, kSignatureBytes) == 0;
  if (isPNG) {
    // With null handlers, libpng's default error function jumps to png_jmpbuf, which decode sets
    // up before it reads anything.
    png_structp png = png_create_read_struct("1.6.37", nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info) decode(png, info, file, path, image);
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  delete file;
}
