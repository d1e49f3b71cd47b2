// desktop/render/gl/gl_tester.h - GLTester, what the GL really does with odd texture sizes and mipmaps, measured by drawing.
//
// Extension strings are not trusted: at GUI start the tester draws small
// checker textures into a 16 × 16 corner of the window through the emulated
// target and reads pixel (4, 4) back (each of R, G, B within 5 of the
// expected colour). Four sanity tests come first; only when all pass do the
// texture tests run and may applyResults set the switches. The viewport,
// matrices and colour are left as the tests set them. GL thread only.
#pragma once

#include <string>

class GLTester {
 public:
  static constexpr int TEST_COUNT = 11;

  // Runs the tests and logs the report, e.g. "SanityCheck:OK SanityCheck2:OK ...".
  void verifyCapabilities();
  // The switches (glSwitches) from the results; nothing unless the sanity tests passed.
  void applyResults();
  // Precision ranges of the float and int types of both shader kinds; nothing calls it.
  void shaderPrecisionReport();

  bool results[TEST_COUNT] = {};
  const char* names[TEST_COUNT] = {};  // null: not run
  std::string report;
  std::string precisionReport;
};
