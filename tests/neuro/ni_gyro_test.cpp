// tests/neuro/ni_gyro_test.cpp - the tilt sensors G and Gpart.
#include "neuro/ni_gyro.h"

#include "model/model.h"
#include "model/part.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NI_Gyro, SineOfTheStickElevation) {
  struct Case {
    Pt3D first, second;
    double expected;
  };
  // The expected value is the first Part's height above the second divided by their distance: (1,
  // 0, 1) over the origin gives 1 / sqrt(2) = sqrt(0.5).
  const Case cases[] = {
      {Pt3D(0, 0, 1), Pt3D(0, 0, 0), 1},              // first Part straight above
      {Pt3D(0, 0, 0), Pt3D(0, 0, 2), -1},             // straight below
      {Pt3D(1, 0, 0), Pt3D(0, 0, 0), 0},              // horizontal
      {Pt3D(1, 0, 1), Pt3D(0, 0, 0), std::sqrt(0.5)}, // 45 degrees
      {Pt3D(3, 3, 3), Pt3D(3, 3, 3), 0},              // no length: no direction
  };
  for (const Case& c : cases) {
    FakeNeuroBody body;
    NetFixture f;
    f.body = &body;
    f.buildModel("p:\np:1\nj:0, 1\nn:j=0, d=G\n");
    EXPECT_EQ(f.impl(0)->priority, 0);
    // Positions are keyed by Part pointer, so they can be entered only after buildModel has made
    // the Parts, and must be there before the step that reads them.
    body.positions[f.model->getPart(0)] = c.first;
    body.positions[f.model->getPart(1)] = c.second;
    f.steps(1);
    EXPECT_NEAR(f.state(0), c.expected, 1e-12) << c.first.x << "," << c.first.z;
  }
}

TEST(NI_Gyro, NeedsAJoint) {
  LogCapture log;
  NetFixture f;
  // Without "j=" the neuron sits on no Joint, so its initialisation fails and counts as one error.
  f.build("n:d=G\n");
  EXPECT_EQ(f.net->getErrorCount(), 1);
  EXPECT_TRUE(log.has("NeuroNetImpl", "create", LOG_WARN, "neuron #0 (G) initialization failed")) << log.text();
}

TEST(NI_GyroP, ElevationOfTheSensorAxisAsAFractionOfARightAngle) {
  const double s = std::sqrt(0.5);
  struct Case {
    const char* neuron;
    Orient part;
    double expected;
  };
  // Unlike G, the output is linear in the angle and not its sine: 45 degrees of 90 gives 0.5,
  // where the sine would be 0.707.
  const Case cases[] = {
      {"Gpart", Orient(Pt3D(s, 0, s), Pt3D(0, 1, 0), Pt3D(-s, 0, s)), 0.5},  // X axis 45 degrees up
      {"Gpart", Orient::identity, 0},
      {"Gpart", Orient(Pt3D(0, 0, -1), Pt3D(0, 1, 0), Pt3D(1, 0, 0)), -1},   // X axis straight down
      {"\"Gpart:rz=1.5707963\"", Orient::identity, 0},                       // turned within the horizontal
  };
  for (const Case& c : cases) {
    FakeNeuroBody body;
    NetFixture f;
    f.body = &body;
    f.build(std::string("n:p=0, d=") + c.neuron + "\n");
    body.orientations[f.model->getPart(0)] = c.part;
    f.steps(1);
    EXPECT_NEAR(f.state(0), c.expected, 1e-9) << c.neuron;
  }
}

TEST(NI_GyroP, SensorAxisTurnedByTheAngles) {
  FakeNeuroBody body;
  NetFixture f;
  f.body = &body;
  f.build("n:p=0, d=\"Gpart:ry=0.7853981634\"\n");
  body.orientations[f.model->getPart(0)] = Orient::identity;
  f.steps(1);
  // Only the size is checked here: the Part lies level, so the whole tilt comes from ry, 45 / 90 =
  // 0.5.
  EXPECT_NEAR(std::fabs(f.state(0)), 0.5, 1e-9);
  Orient expected(Pt3D(0, 0.7853981634, 0));
  EXPECT_NEAR(f.impl(0)->getOrientation().x.z, expected.x.z, 1e-12);
}

}  // namespace
