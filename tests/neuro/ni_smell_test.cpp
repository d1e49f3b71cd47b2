// tests/neuro/ni_smell_test.cpp - the smell sensor S.
#include "neuro/ni_smell.h"

#include "model/model.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Places energy sources around a part at the origin and reads the sensor after one step. An energy
// of 200 at distance 2 gives 200 / 100 / 4 = 0.5, and 800 at distance 4 adds another 0.5.
TEST(NI_Smell, EnergyOverSquaredDistanceWithinOneInFull) {
  struct Case {
    std::vector<FakeNeuroBody::EnergySource> sources;
    double expected;
  };
  const Case cases[] = {
      {{{Pt3D(2, 0, 0), 200}}, 0.5},
      {{{Pt3D(0, 0.5, 0), 200}}, 2},
      {{{Pt3D(0, 0, 0), 100}}, 1},                         // at the part: no division by zero
      {{{Pt3D(2, 0, 0), 200}, {Pt3D(0, 0, -4), 800}}, 1},  // sums
      {{}, 0},
  };
  for (const Case& c : cases) {
    FakeNeuroBody body;
    body.sources = c.sources;
    NetFixture f;
    f.body = &body;
    f.build("n:p=0, d=S\n");
    EXPECT_EQ(f.impl(0)->priority, 0);
    // The part is the key of the map, so its position can be entered only after the build.
    body.positions[f.model->getPart(0)] = Pt3D(0, 0, 0);
    f.steps(1);
    EXPECT_DOUBLE_EQ(f.state(0), c.expected) << c.sources.size();
  }
}

}  // namespace
