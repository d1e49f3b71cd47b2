// viewer/widgets/ppm_exporter.cpp - PPMExporter, a picture as a binary PPM file.
#include "viewer/widgets/ppm_exporter.h"

#include "foundation/files/virt_file.h"

bool PPMExporter::begin(VirtFILE* output, int32_t width, int32_t height, int32_t) {
  file = output;
  rowSize = 3 * width;
  return fprintf(file, "P6\n# CREATOR: Zylotica v2 ImagExport\n%d %d 255\n", width, height) > 0;
}

bool PPMExporter::writeRow(const uint8_t* rgb) {
  return fwrite(rgb, 1, size_t(rowSize), file) == size_t(rowSize);
}
