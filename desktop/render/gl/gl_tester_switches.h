// desktop/render/gl/gl_tester_switches.h - GLTesterSwitches, what texture upload, glyph atlases and render targets avoid on this GL.
//
// All false until the capability tester has run (GLTester::applyResults);
// they then keep their values for the process, a GL context reset included.
#pragma once

struct GLTesterSwitches {
  bool noMipmaps = false;                      // textures asking for mipmaps get none
  bool padToPowerOfTwo = false;                // sides not powers of two are padded up to them
  bool standardMipmapsPowerOfTwoOnly = false;  // GL mipmaps for power-of-two sizes only, our own otherwise
  bool standardMipmapsSquareOnly = false;      // GL mipmaps for square images only, our own otherwise
  bool AVOID_NONSQUARE_MIPMAPS = false;        // non-square textures get no mipmaps
  bool avoidRenderTexMipmaps = false;          // render targets get no mipmaps
  bool atlasNoMipmaps = false;                 // glyph atlases get no mipmaps
  bool atlasNonSquareNoMipmaps = false;        // non-square glyph atlases get no mipmaps
  bool atlasOwnMipmapsNonSquare = false;       // non-square glyph atlases get our own mipmaps
};

// The process-wide switches. GL thread only.
GLTesterSwitches& glSwitches();
