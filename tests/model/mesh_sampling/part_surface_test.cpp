// tests/model/mesh_sampling/part_surface_test.cpp - a Part surface refuses a ball-and-stick Part.
#include "model/mesh_sampling/part_surface.h"

#include "foundation/log/log.h"
#include "model/mesh_sampling/part_apices.h"
#include "tests/model/mesh_sampling/mesh_sampling_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

using namespace MeshBuilder;

TEST(MeshSampling, PartSamplersWarnOnBallAndStick) {
  LogCapture log;
  // This shape has the value 0, which is the number expected in the warnings below.
  Part stick(Part::SHAPE_BALL_AND_STICK);
  PartSurface s(1);
  s.initialize(stick);
  PartApices a(1);
  a.initialize(stick);
  // A refused Part leaves the sampler as empty as one never initialised, so a caller's loop simply
  // ends without a point.
  EXPECT_TRUE(pointsOf(s).empty());
  EXPECT_TRUE(pointsOf(a).empty());
  EXPECT_TRUE(log.has("MeshBuilder::PartSurface", "initialize", LOG_WARN, "Part shape=0 not supported, skipping..."));
  EXPECT_TRUE(log.has("MeshBuilder::PartApices", "initialize", LOG_WARN, "Part shape=0 not supported, skipping..."));
}
