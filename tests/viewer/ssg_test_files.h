// tests/viewer/ssg_test_files.h - small texture and model files that the scene-graph library reads, written by the tests.
#pragma once

#include <cstdint>
#include <string>

namespace viewertest {

// An uncompressed 24-bit BMP of width x height texels, all of one colour, or
// with the texels listed as r, g, b triples (left to right, bottom row first).
std::string bmpFile(int width, int height, const uint8_t rgb[3]);
std::string bmpFileOf(int width, int height, const uint8_t* texels);

// An 8-bit RGBA PNG of width x height texels listed as r, g, b, a (left to
// right, top row first, as PNG stores them).
std::string pngFileOf(int width, int height, const uint8_t* rgba);

// An AC3D model of one square of side 2 in the plane x = at, its material
// of the colour given, smooth-shaded, textured when texture is not empty.
std::string acSquare(float at, const float rgb[3], const std::string& texture);

}  // namespace viewertest
