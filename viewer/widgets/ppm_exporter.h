// viewer/widgets/ppm_exporter.h - PPMExporter, a picture as a binary PPM file.
#pragma once

#include "viewer/widgets/img_exporter.h"

class PPMExporter : public ImgExporter {
 public:
  // Writes the header "P6\n# CREATOR: Zylotica v2 ImagExport\n<width> <height> 255\n";
  // the compression is not used.
  bool begin(VirtFILE* file, int32_t width, int32_t height, int32_t compression) override;
  // False when the file took fewer bytes than the row holds.
  bool writeRow(const uint8_t* rgb) override;
  bool end() override { return true; }

 private:
  int32_t rowSize = 0;  // bytes
  VirtFILE* file = nullptr;
};
