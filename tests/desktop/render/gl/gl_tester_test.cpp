// tests/desktop/render/gl/gl_tester_test.cpp - the capability tests under Mesa and the switches their results decide.
#include "desktop/render/gl/gl_tester.h"

#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "foundation/log/log.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The position in this text is the index into results and names, which the other tests use as
// plain numbers: 0 to 3 are the sanity checks, 4 and 5 the square mipmaps (standard, own), 6 the
// NPOT texture, 7 and 8 the POT rectangle mipmaps, 9 and 10 the NPOT ones.
TEST(GLTests, MesaPassesEveryTestAndTheReportNamesThemInOrder) {
  GLTester tester;
  LogCapture log;
  tester.verifyCapabilities();
  const std::string expected =
      "SanityCheck:OK SanityCheck2:OK SanityCheck3:OK SanityCheck4:OK POT_Square_Mipmaps_Std:OK "
      "POT_Square_Mipmaps_Own:OK NPOT_Rect_Textures:OK POT_Rect_Mipmaps_Std:OK POT_Rect_Mipmaps_Own:OK "
      "NPOT_Rect_Mipmaps_Std:OK NPOT_Rect_Mipmaps_Own:OK ";
  EXPECT_EQ(tester.report, expected);
  // The whole run gives one entry, so a warning logged along the way would fail here too.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].object, "GLTester");
  EXPECT_EQ(log.entries()[0].method, "verifyCapabilities");
  EXPECT_EQ(log.entries()[0].level, LOG_INFO);
  EXPECT_EQ(log.entries()[0].text, expected);
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, 0) << "the test texture is gone";

  tester.applyResults();
  // A reference to the shared switches, which applyResults has just filled; with every test passed
  // none of them may be on.
  const GLTesterSwitches& s = glSwitches();
  EXPECT_FALSE(s.noMipmaps || s.padToPowerOfTwo || s.standardMipmapsPowerOfTwoOnly || s.standardMipmapsSquareOnly ||
               s.AVOID_NONSQUARE_MIPMAPS || s.avoidRenderTexMipmaps || s.atlasNoMipmaps ||
               s.atlasNonSquareNoMipmaps || s.atlasOwnMipmapsNonSquare);
  // The run leaves programs, a binding and a viewport behind in the shared target and context, so
  // they are put back for the tests that follow.
  GLCTarget::instance().releaseFixedPrograms();
  glUseProgram(0);
  glViewport(0, 0, glwindow::kWidth, glwindow::kHeight);
}

TEST(GLTests, AFailedSanityTestStopsTheTextureTests) {
  GLTester tester;
  // A colour mask keeps red out of the window: the first clear cannot read red.
  glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE);
  tester.verifyCapabilities();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  EXPECT_EQ(tester.report.rfind("SanityCheck:failed ", 0), 0u) << tester.report;
  EXPECT_EQ(tester.report.find("POT_"), std::string::npos) << "texture tests are absent";
  // A test that never ran leaves its name null, so code that walks names has to expect gaps.
  EXPECT_EQ(tester.names[4], nullptr);
  // Alone, a false result 4 turns noMipmaps on, as the row "r4" below shows. Forced here, it
  // proves that the failed sanity check is what holds the switch back.
  tester.results[4] = false;
  glSwitches() = GLTesterSwitches();
  tester.applyResults();
  EXPECT_FALSE(glSwitches().noMipmaps) << "no workaround without sane results";
  GLCTarget::instance().releaseFixedPrograms();
  glUseProgram(0);
  glViewport(0, 0, glwindow::kWidth, glwindow::kHeight);
}

TEST(GLTests, TheSwitchesFromTheResults) {
  struct Case {
    const char* note;
    // The -1 is needed even in short rows: the elements left out are 0, and 0 is a valid result
    // index.
    int failing[3];  // results set false, -1 ends
    GLTesterSwitches expected;
  };
  GLTesterSwitches none;
  // Standard mipmaps fail even on a square power-of-two texture, so they are given up altogether.
  GLTesterSwitches noStdMipmaps;
  noStdMipmaps.noMipmaps = noStdMipmaps.avoidRenderTexMipmaps = noStdMipmaps.atlasNoMipmaps = true;
  GLTesterSwitches noRectMipmaps;
  noRectMipmaps.AVOID_NONSQUARE_MIPMAPS = noRectMipmaps.atlasNonSquareNoMipmaps = true;
  // Only the standard way fails on rectangles: own mipmaps take over there, and the standard ones
  // stay for squares. When the own way fails as well (7 and 8), rectangles go without mipmaps.
  GLTesterSwitches ownRectMipmaps;
  ownRectMipmaps.standardMipmapsSquareOnly = ownRectMipmaps.atlasOwnMipmapsNonSquare = true;
  GLTesterSwitches npotOwnOnly;
  npotOwnOnly.standardMipmapsPowerOfTwoOnly = true;
  // Padding is reached in two ways: NPOT textures fail outright (6), or they work but neither kind
  // of mipmap does (9 and 10).
  GLTesterSwitches pad;
  pad.padToPowerOfTwo = true;
  // In the last row result 4 would set three flags by itself; the failed sanity result 3 keeps all
  // of them off.
  const Case cases[] = {
      {"all pass", {-1}, none},
      {"r4", {4, -1}, noStdMipmaps},
      {"r5 is reported only", {5, -1}, none},
      {"r7 and r8", {7, 8, -1}, noRectMipmaps},
      {"r7", {7, -1}, ownRectMipmaps},
      {"r9", {9, -1}, npotOwnOnly},
      {"r9 and r10", {9, 10, -1}, pad},
      {"r6", {6, -1}, pad},
      {"r3: nothing changes", {3, 4, -1}, none},
  };
  for (const Case& c : cases) {
    glSwitches() = GLTesterSwitches();  // the set-only flags start clear in every row
    GLTester tester;
    // No test is run here, so every result is filled in by hand before the row's failures are put
    // in.
    for (bool& r : tester.results) r = true;
    for (int i = 0; i < 3 && c.failing[i] >= 0; i++) tester.results[c.failing[i]] = false;
    tester.applyResults();
    const GLTesterSwitches& s = glSwitches();
    const GLTesterSwitches& e = c.expected;
    EXPECT_EQ(s.noMipmaps, e.noMipmaps) << c.note;
    EXPECT_EQ(s.padToPowerOfTwo, e.padToPowerOfTwo) << c.note;
    EXPECT_EQ(s.standardMipmapsPowerOfTwoOnly, e.standardMipmapsPowerOfTwoOnly) << c.note;
    EXPECT_EQ(s.standardMipmapsSquareOnly, e.standardMipmapsSquareOnly) << c.note;
    EXPECT_EQ(s.AVOID_NONSQUARE_MIPMAPS, e.AVOID_NONSQUARE_MIPMAPS) << c.note;
    EXPECT_EQ(s.avoidRenderTexMipmaps, e.avoidRenderTexMipmaps) << c.note;
    EXPECT_EQ(s.atlasNoMipmaps, e.atlasNoMipmaps) << c.note;
    EXPECT_EQ(s.atlasNonSquareNoMipmaps, e.atlasNonSquareNoMipmaps) << c.note;
    EXPECT_EQ(s.atlasOwnMipmapsNonSquare, e.atlasOwnMipmapsNonSquare) << c.note;
  }
  // The set-only flags survive a later run that passes.
  glSwitches() = GLTesterSwitches();
  GLTester tester;
  for (bool& r : tester.results) r = true;
  // noMipmaps is worked out anew in each run, so it goes on and then off again. The other two are
  // only ever turned on, and just a fresh GLTesterSwitches clears them.
  tester.results[4] = false;
  tester.applyResults();
  tester.results[4] = true;
  tester.applyResults();
  EXPECT_FALSE(glSwitches().noMipmaps);
  EXPECT_TRUE(glSwitches().avoidRenderTexMipmaps);
  EXPECT_TRUE(glSwitches().atlasNoMipmaps);
  // The switches are shared by the whole program, so the flags set above must not reach later
  // tests.
  glSwitches() = GLTesterSwitches();
}

TEST(GLTests, ThePrecisionReportHasALinePerShaderAndType) {
  GLTester tester;
  tester.shaderPrecisionReport();
  size_t lines = 0;
  for (char c : tester.precisionReport) lines += c == '\n';
  // 2 shader kinds × 3 precisions × 2 number types (float and int) = 12 lines, each closed by a
  // newline.
  EXPECT_EQ(lines, 12u);
  EXPECT_EQ(tester.precisionReport.rfind("frag low float ", 0), 0u);
  EXPECT_NE(tester.precisionReport.find("vert high int "), std::string::npos);
}

}  // namespace
