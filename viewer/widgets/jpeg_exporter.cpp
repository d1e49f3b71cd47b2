// viewer/widgets/jpeg_exporter.cpp - JPEGExporter, a picture as a JPEG file encoded by libjpeg.
//
// libjpeg reports errors through a callback that must not return; it jumps
// back to the setjmp of the call that failed. Nothing with a destructor lives
// between those two points, and the encoder's memory is freed by our
// destructor in every case.
#include "viewer/widgets/jpeg_exporter.h"

#include "foundation/files/virt_file.h"
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

struct JPEGExporter::Encoder {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  std::jmp_buf failed;
  unsigned char* buffer;  // malloc'ed by libjpeg's memory destination
  unsigned long size;
};

namespace {

[[noreturn]] void jumpBack(j_common_ptr info) {
  std::longjmp(*static_cast<std::jmp_buf*>(info->client_data), 1);
}

// Warnings (corrupt data and the like) cannot happen while encoding our own rows.
void ignoreMessage(j_common_ptr) {}

}  // namespace

JPEGExporter::JPEGExporter() = default;

JPEGExporter::~JPEGExporter() {
  if (!encoder) return;
  jpeg_destroy_compress(&encoder->info);
  std::free(encoder->buffer);
}

int32_t JPEGExporter::qualityFor(int32_t compression) { return std::clamp(100 - compression, 1, 100); }

bool JPEGExporter::begin(VirtFILE* output, int32_t width, int32_t height, int32_t compression) {
  if (encoder || width < 1 || height < 1) return false;
  file = output;
  currentRow = 0;
  encoder = std::make_unique<Encoder>();  // zeroed: safe to destroy at any point
  Encoder& e = *encoder;
  e.info.err = jpeg_std_error(&e.errors);
  e.errors.error_exit = jumpBack;
  e.errors.output_message = ignoreMessage;
  e.info.client_data = &e.failed;
  if (setjmp(e.failed)) return false;
  jpeg_create_compress(&e.info);
  jpeg_mem_dest(&e.info, &e.buffer, &e.size);
  e.info.image_width = JDIMENSION(width);
  e.info.image_height = JDIMENSION(height);
  e.info.input_components = 3;
  e.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&e.info);
  jpeg_set_quality(&e.info, qualityFor(compression), TRUE);
  jpeg_start_compress(&e.info, TRUE);
  return true;
}

bool JPEGExporter::writeRow(const uint8_t* rgb) {
  if (!encoder || currentRow >= int32_t(encoder->info.image_height)) return false;
  Encoder& e = *encoder;
  if (setjmp(e.failed)) return false;
  JSAMPROW row = const_cast<JSAMPROW>(rgb);
  if (jpeg_write_scanlines(&e.info, &row, 1) != 1) return false;
  currentRow++;
  return true;
}

bool JPEGExporter::end() {
  if (!encoder || currentRow != int32_t(encoder->info.image_height)) return false;
  Encoder& e = *encoder;
  if (setjmp(e.failed)) return false;
  jpeg_finish_compress(&e.info);
  return fwrite(e.buffer, 1, e.size, file) == e.size;
}
