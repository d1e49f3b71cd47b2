// viewer/widgets/jpeg_exporter.h - JPEGExporter, a picture as a JPEG file encoded by libjpeg.
//
// The picture is compressed into memory row by row and written to the file at
// the end. Quality is 100 - compression, at least 1 (compression 15 gives 85).
#pragma once

#include "viewer/widgets/img_exporter.h"
#include <memory>

class JPEGExporter : public ImgExporter {
 public:
  JPEGExporter();
  ~JPEGExporter() override;

  static int32_t qualityFor(int32_t compression);

  bool begin(VirtFILE* file, int32_t width, int32_t height, int32_t compression) override;
  bool writeRow(const uint8_t* rgb) override;
  // Finishes the encoding and writes it; false when the file took less.
  bool end() override;

 private:
  struct Encoder;  // libjpeg's state, kept out of this header
  std::unique_ptr<Encoder> encoder;
  int32_t currentRow = 0;
  VirtFILE* file = nullptr;
};
