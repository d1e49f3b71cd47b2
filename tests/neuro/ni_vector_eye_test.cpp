// tests/neuro/ni_vector_eye_test.cpp - the vector eye: shape reading, projection, hidden faces, channels and the visual output.
#include "neuro/ni_vector_eye.h"

#include "neuro/neuro_body.h"
#include "neuro/segment_clip.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Every Part stands at one point.
struct FixedBody : NeuroBody {
  Pt3D at;
  explicit FixedBody(const Pt3D& at) : at(at) {}
  bool getPartPosition(const Part&, Pt3D& position) override {
    position = at;
    return true;
  }
};

// A cube of side 1 around the target, as six quads.
const char* const kCube =
    "-0.5;-0.5;-0.5;-0.5;0.5;-0.5;-0.5;0.5;0.5;-0.5;-0.5;0.5/"
    "0.5;-0.5;-0.5;0.5;0.5;-0.5;0.5;0.5;0.5;0.5;-0.5;0.5/"
    "-0.5;-0.5;-0.5;0.5;-0.5;-0.5;0.5;-0.5;0.5;-0.5;-0.5;0.5/"
    "-0.5;0.5;-0.5;0.5;0.5;-0.5;0.5;0.5;0.5;-0.5;0.5;0.5/"
    "-0.5;-0.5;-0.5;0.5;-0.5;-0.5;0.5;0.5;-0.5;-0.5;0.5;-0.5/"
    "-0.5;-0.5;0.5;0.5;-0.5;0.5;0.5;0.5;0.5;-0.5;0.5;0.5";

// An eye on Part 0 at (-5, 0, 0) looking at the origin: forward +x, image x
// along -y, image y along -z; a point (0, y, z) projects to (-y / 6, -z / 6).
struct EyeFixture {
  FixedBody body;
  NetFixture f;
  explicit EyeFixture(const std::string& properties, const std::string& more = "", Pt3D at = Pt3D(-5, 0, 0))
      : body(at) {
    f.body = &body;
    f.build("n:d=\"VEye:" + properties + "\",p=0\n" + more);
  }
  NI_VectorEye& eye() { return *static_cast<NI_VectorEye*>(f.impl(0)); }
  std::vector<int> visual() {
    std::vector<int> out;
    eye().getVisualOutput(out);
    return out;
  }
};

TEST(NIVectorEye, SegmentsOfShapes) {
  struct Case {
    std::string properties;
    size_t vertices, segments;
  };
  const Case cases[] = {
      {"o=2", 0, 0},
      {"ts=0;0;0;0;1;0", 2, 1},            // a line: its closing edge is the same segment
      {"ts=0;1;0", 1, 0},                  // one vertex: no edge
      {"ts=0;0;0;0;1;0;0;1;1/0;0;1;0;1;1", 4, 4},  // a triangle and a line
      {"ts=0;0;0;0;1;0/0.0005;1;0;0;1;1", 3, 2},   // 0.0005 apart: one shared vertex
      {"ts=0;0;0;0;1;0;0;1", 2, 1},        // an incomplete group ends the polygon
      {std::string("h=1, ts=") + kCube, 8, 12},
      {std::string("h=0, ts=") + kCube, 8, 4},  // only the face x = -0.5 faces the eye
      {"ts=-6;0;0;-6;1;0", 2, 0},          // behind the eye
  };
  for (const Case& c : cases) {
    EyeFixture e(c.properties);
    ASSERT_NE(e.f.impl(0), nullptr) << c.properties;
    e.f.steps(1);
    EXPECT_EQ(e.eye().getVertices().size(), c.vertices) << c.properties;
    EXPECT_EQ(e.eye().getSegments().size(), c.segments) << c.properties;
    if (c.segments == 0) {
      EXPECT_EQ(e.visual(), std::vector<int>{-9999}) << c.properties;
    }
  }
}

TEST(NIVectorEye, HiddenFacesFromOtherViewpoints) {
  struct Case {
    Pt3D eye;
    const char* shape;
    size_t segments;
  };
  const Case cases[] = {
      {Pt3D(-5, -5, 5), kCube, 9},  // toward a corner: three faces, their shared edges once
      {Pt3D(5, 0, 0), kCube, 4},
      {Pt3D(0, 0, 5), kCube, 4},    // straight down: the view falls back to another up vector
      {Pt3D(0, 0, -5), "-1;-1;0;1;-1;0;1;1;0;-1;1;0", 4},  // a square through the origin, seen from below
  };
  for (const Case& c : cases) {
    LogCapture log;
    EyeFixture e(std::string("h=0, ts=") + c.shape, "", c.eye);
    e.f.steps(1);
    EXPECT_EQ(e.eye().getSegments().size(), c.segments) << c.eye.x << "," << c.eye.y << "," << c.eye.z;
    EXPECT_TRUE(log.entries().empty()) << log.text();
  }
}

TEST(NIVectorEye, ProjectionAndChannels) {
  // segments (0,0)-(1/6,0), (1/6,0)-(1/6,1/6) and the closing one
  EyeFixture e("o=2, ts=0;0;0;0;-1;0;0;-1;-1");
  e.f.steps(2);
  ASSERT_EQ(e.eye().getSegments().size(), 3u);
  EXPECT_EQ(e.eye().getChannelCount(), 8);
  const double expected[8] = {0, 0, 1.0 / 6, 0, 1.0 / 6, 0, 1.0 / 6, 1.0 / 6};
  for (int c = 0; c < 8; c++) EXPECT_NEAR(e.eye().getState(c), expected[c], 1e-12) << c;
  EXPECT_NEAR(e.f.state(0), 0, 1e-12);

  EyeFixture few("o=3, ts=0;0;0;0;-1;0");
  few.f.steps(2);
  EXPECT_EQ(few.eye().getChannelCount(), 12);
  EXPECT_NEAR(few.eye().getState(2), 1.0 / 6, 1e-12);
  for (int c = 4; c < 12; c++) EXPECT_EQ(few.eye().getState(c), 0) << c;
}

TEST(NIVectorEye, InputRotatesTheImage) {
  struct Case {
    double weight;
    double x, y;  // the image of (0, -6, 0)
  };
  const Case cases[] = {{0, 1, 0}, {1e-6, 1, 0}, {M_PI / 2, 0, 1}, {M_PI, -1, 0}};
  for (const Case& c : cases) {
    EyeFixture e("o=1, ts=0;-6;0;0;0;0", "n:d=*\nc:0, 1, " + std::to_string(c.weight) + "\n");
    e.f.steps(2);
    ASSERT_EQ(e.eye().getSegments().size(), 1u);
    EXPECT_NEAR(e.eye().getSegments()[0].x1, c.x, 1e-6) << c.weight;
    EXPECT_NEAR(e.eye().getSegments()[0].y1, c.y, 1e-6) << c.weight;
  }
}

TEST(NIVectorEye, VisualOutputQuantisesAndClips) {
  struct Case {
    const char* shape;
    std::vector<int> visual;
  };
  const Case cases[] = {
      // image (-1/6, 0) to (0, 0)
      {"ts=0;1;0;0;0;0", {0, 30036, 32767, 32767, 32767, -9999, -9999}},
      // image (-3, 0) to (0, 0): the left end moves to x = 0
      {"ts=0;18;0;0;0;0", {0, 0, 32767, 32767, 32767, -9999, -9999}},
      // image (-3, 0) to (-2.5, 0): wholly left of the image
      {"ts=0;18;0;0;15;0", {-9999}},
  };
  for (const Case& c : cases) {
    EyeFixture e(std::string("o=1, ") + c.shape);
    e.f.steps(2);
    EXPECT_EQ(e.visual(), c.visual) << c.shape;
    EXPECT_EQ(e.eye().getSegments().size(), 1u) << c.shape;  // the channels keep it
  }
}

TEST(SegmentClip, EndsOutsideMoveOntoTheBorder) {
  struct Case {
    IntSegment in;
    bool kept;
    IntSegment out;
  };
  const Case cases[] = {
      {{10, 10, 20, 20}, true, {10, 10, 20, 20}},
      {{-10, 5, 10, 5}, true, {0, 5, 10, 5}},
      {{10, 5, -10, 5}, true, {10, 5, 0, 5}},
      {{5, -10, 5, 200}, true, {5, 0, 5, 100}},
      {{-20, -20, 120, 120}, true, {0, 0, 100, 100}},
      {{-20, 5, -1, 50}, false, {}},
      {{5, 101, 50, 300}, false, {}},
  };
  for (const Case& c : cases) {
    IntSegment s = c.in;
    ASSERT_EQ(clipSegment(s, 0, 100, 0, 100), c.kept) << c.in.x1 << "," << c.in.y1;
    if (!c.kept) continue;
    EXPECT_EQ(s.x1, c.out.x1);
    EXPECT_EQ(s.y1, c.out.y1);
    EXPECT_EQ(s.x2, c.out.x2);
    EXPECT_EQ(s.y2, c.out.y2);
  }
}

TEST(NIVectorEye, UnattachedEyeWarnsAndKeepsItsChannels) {
  LogCapture log;
  NetFixture f;
  FixedBody body(Pt3D(-5, 0, 0));
  f.body = &body;
  f.build("n:d=\"VEye:o=1, ts=0;0;0;0;1;0\"\n");
  EXPECT_TRUE(log.has("NI_VectorEye", "lateinit", LOG_WARN, "Not attached to part/joint"));
  ASSERT_NE(f.impl(0), nullptr);
  f.impl(0)->setState(2, 0.5);
  f.impl(0)->commit();
  f.steps(2);
  EXPECT_TRUE(static_cast<NI_VectorEye*>(f.impl(0))->getSegments().empty());
  EXPECT_EQ(f.impl(0)->getState(2), 0.5);
}

TEST(NIVectorEye, DebugPrintsCameraCountAndPicture) {
  // image (0, 0) to (0.5, 0): columns 10 to 13 of row 10
  EyeFixture e("d=1, ts=0;0;0;0;-3;0");
  testing::internal::CaptureStdout();
  e.f.steps(1);
  std::string printed = testing::internal::GetCapturedStdout();
  std::string picture;
  for (int r = 0; r < 20; r++)
    picture += (r == 10 ? std::string(10, '.') + "AAAA" + std::string(6, '.') : std::string(20, '.')) + "\n";
  EXPECT_EQ(printed, "\ncamera: (-5,0,0) -> (0,0,0)\noutput: 1 segments\n" + picture);
}

}  // namespace
