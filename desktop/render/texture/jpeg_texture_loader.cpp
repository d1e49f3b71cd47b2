// desktop/render/texture/jpeg_texture_loader.cpp - decoding a JPEG file into texture pixels.
#include "desktop/render/texture/jpeg_texture_loader.h"

#include "desktop/render/texture/texture_image.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace {

constexpr size_t kBufferBytes = 4096;

struct ErrorJump {
  jpeg_error_mgr standard;
  jmp_buf back;
};

// Fatal errors come back into the reader instead of ending the program.
void jumpBack(j_common_ptr info) { longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }

struct Source {
  jpeg_source_mgr manager;
  VirtFILE* file;
  JOCTET* buffer;
};

void nothing(j_decompress_ptr) {}

boolean fill(j_decompress_ptr info) {
  auto* s = reinterpret_cast<Source*>(info->src);
  // Nothing more to read, at the end or on a read error alike: a file that
  // gives no bytes would otherwise be asked again for ever.
  size_t got = s->file->Veof() ? 0 : s->file->Vread(s->buffer, 1, kBufferBytes);
  if (got == 0) ERREXIT(info, JERR_INPUT_EMPTY);
  s->manager.next_input_byte = s->buffer;
  s->manager.bytes_in_buffer = got;
  return TRUE;
}

void skip(j_decompress_ptr info, long count) {
  auto* s = reinterpret_cast<Source*>(info->src);
  if (count <= 0) return;
  if (size_t(count) > s->manager.bytes_in_buffer) {
    s->file->Vseek(long(size_t(count) - s->manager.bytes_in_buffer), SEEK_CUR);
    s->manager.bytes_in_buffer = 0;
  } else {
    s->manager.next_input_byte += count;
    s->manager.bytes_in_buffer -= size_t(count);
  }
}

void useFile(j_decompress_ptr info, VirtFILE* file) {
  auto* s = static_cast<Source*>(
      info->mem->alloc_small(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(Source)));
  s->buffer = static_cast<JOCTET*>(
      info->mem->alloc_small(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, kBufferBytes));
  s->file = file;
  s->manager.init_source = nothing;
  s->manager.fill_input_buffer = fill;
  s->manager.skip_input_data = skip;
  s->manager.resync_to_restart = jpeg_resync_to_restart;
  s->manager.term_source = nothing;
  s->manager.bytes_in_buffer = 0;
  s->manager.next_input_byte = nullptr;
  info->src = &s->manager;
}

// Plain C data only between setjmp and the jumps back: no destructor is skipped.
void decode(jpeg_decompress_struct& info, ErrorJump& errors, VirtFILE* file, const char* path, TextureImage& image) {
  uint8_t* volatile pixels = nullptr;
  if (setjmp(errors.back)) {
    std::free(pixels);
    return;
  }
  jpeg_CreateDecompress(&info, 62, sizeof(jpeg_decompress_struct));
  useFile(&info, file);
  jpeg_read_header(&info, TRUE);
  // The output size before the decompressor's buffers (a progressive file's
  // take about twice the picture) are made.
  jpeg_calc_output_dimensions(&info);
  if (info.output_components != 1 && info.output_components != 3) return;
  if (!image.admits("loadJPEGTexture", path, info.output_width, info.output_height, info.output_components)) return;
  jpeg_start_decompress(&info);
  const uint64_t rowBytes = uint64_t(info.output_width) * uint64_t(info.output_components);
  const uint64_t bytes = rowBytes * info.output_height;
  pixels = static_cast<uint8_t*>(std::malloc(size_t(bytes)));
  if (!pixels) return;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  image.width = int(info.output_width);
  image.height = int(info.output_height);
  image.bytesPerPixel = info.output_components;
  image.format = TextureImage::formatFor(image.bytesPerPixel);
  image.type = GL_UNSIGNED_BYTE;
  image.hasAlpha = false;
  image.pixels = pixels;
}

}  // namespace

void loadJPEGTexture(const char* path, TextureImage& image) {
  VirtFILE* file = Vfopen(path, "rb");
  if (!file) return;
  jpeg_decompress_struct info{};
  ErrorJump errors{};
  info.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = jumpBack;
  decode(info, errors, file, path, image);
  jpeg_destroy_decompress(&info);
  delete file;
}
