// tests/viewer/picture_files.h - reading back the viewer's exported PPM and JPEG pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace viewertest {

struct Rgb {
  int r, g, b;
};

// A decoded picture, top row first; width 0 when the data could not be read.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const;
};

// Each component within a JPEG's error of the other's.
bool near(Rgb a, Rgb b);

// The exporter's own PPM: its header, then exactly 3 x width x height bytes.
std::string ppmHeader(int width, int height);
Picture readPPM(const std::string& data);
// Through libjpeg.
Picture readJPEG(const std::string& data);

}  // namespace viewertest
