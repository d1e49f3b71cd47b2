// desktop/render/gl/glc_compat_constants.h - GLCompatConstants, the feature bits of the fixed-function emulation.
//
// A feature mask says what a fixed-function program variant computes and
// which parts of the recorded state the target uploads into a program. The
// emulated target chooses bits from its enables; a program made from a
// source takes its mask from the source's "glcompat_attrs" attribute.
#pragma once

class GLCompatConstants {
 public:
  static constexpr int FEATURE_LIGHTING = 1;       // lighting with a normal array
  static constexpr int FEATURE_COLOR_ARRAY = 2;    // per-vertex colour, bytes 0..255
  static constexpr int FEATURE_TEXTURE = 4;        // unit 0 textured through texture coordinates
  static constexpr int FEATURE_FOG = 8;            // linear fog
  static constexpr int FEATURE_SPECULAR = 16;      // only with FEATURE_LIGHTING
  static constexpr int FEATURE_TWO_SIDED = 32;     // only with FEATURE_LIGHTING
  static constexpr int FEATURE_NORMALIZE = 64;     // only with FEATURE_LIGHTING
  static constexpr int FEATURE_ALPHA_TEST = 128;   // fragments below the threshold are discarded
  static constexpr int FEATURE_VARIANT = 256;      // separates cache entries only: same shader texts
  static constexpr int FEATURE_TANGENT = 512;      // a tangent array; never chosen by the emulation
  static constexpr int FEATURE_CLIP_PLANE = 1024;  // one user clip plane in eye coordinates

  // Every mask the emulation chooses is below this.
  static constexpr int FIXED_PROGRAM_COUNT = 2048;
};
