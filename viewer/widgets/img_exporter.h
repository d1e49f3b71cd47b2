// viewer/widgets/img_exporter.h - ImgExporter, a writer of one picture into an open file, row by row from the top.
//
// A writer is used once: begin, then exactly height rows of width RGB byte
// triples, then end. A false answer means the file is unusable; the caller
// stops there and deletes the writer, which frees what it holds.
#pragma once

#include <cstdint>

class VirtFILE;

class ImgExporter {
 public:
  ImgExporter() = default;
  ImgExporter(const ImgExporter&) = delete;
  ImgExporter& operator=(const ImgExporter&) = delete;
  virtual ~ImgExporter() = default;

  // file stays the caller's; compression 0..100, where the format has one.
  virtual bool begin(VirtFILE* file, int32_t width, int32_t height, int32_t compression) = 0;
  virtual bool writeRow(const uint8_t* rgb) = 0;
  virtual bool end() = 0;
};
