// tests/neuro/ni_water_detect_test.cpp - the water detector Water.
#include "neuro/ni_water_detect.h"

#include "model/model.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

// Compares the detector's state after one step with the part's depth: the water level minus the
// part's z, but 0 at or above the surface. Level 2 and z = -5 give 7.
TEST(NI_WaterDetect, DepthBelowTheSurface) {
  struct Case {
    double partZ, water, expected;
  };
  const Case cases[] = {{-0.3, 0, 0.3}, {0.5, 0, 0}, {0, 0, 0}, {-5, 2, 7}};
  for (const Case& c : cases) {
    FakeNeuroBody body;
    body.water = c.water;
    NetFixture f;
    f.body = &body;
    f.build("n:p=0, d=Water\n");
    EXPECT_EQ(f.impl(0)->priority, 1);
    body.positions[f.model->getPart(0)] = Pt3D(0, 0, c.partZ);
    f.steps(1);
    EXPECT_NEAR(f.state(0), c.expected, 1e-12) << c.partZ;
  }
}

}  // namespace
