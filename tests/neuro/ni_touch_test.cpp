// tests/neuro/ni_touch_test.cpp - the touch family T, Tcontact and Tproximity in both engines.
#include "neuro/ni_touch.h"

#include "model/model.h"
#include "model/part.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One touch neuron on Part 0 of the model, placed at the origin with the identity orientation.
struct TouchFixture : NetFixture {
  FakeNeuroBody fake;
  TouchFixture() { body = &fake; }
  double output(const std::string& f0, bool solids = false) {
    buildModel(f0, solids);
    fake.positions[model->getPart(0)] = Pt3D(0, 0, 0);
    fake.orientations[model->getPart(0)] = Orient::identity;
    steps(1);
    return state(0);
  }
};

TEST(NI_Touch, BuiltInEngine) {
  struct Case {
    const char* neuron;
    double contact;  // negative: not touching
    double rayHit;   // negative: nothing in range
    double touchrange;
    double expected;
  };
  const Case cases[] = {
      {"T", -1, 0.5, 1, -0.5},           // obstacle halfway along the axis
      {"T", -1, -1, 1, -1},              // nothing within R
      {"T", 0.25, 0.5, 1, 0.25},         // pressing in wins over the ray
      {"T", 0, -1, 1, 0},                // just touching
      {"\"T:r=0.5\"", -1, 0.25, 2, -0.25},  // R = touchrange × r
      {"T", -1, 0.5, 0, -1},             // no range: no ray
      {"Tcontact", -1, 0.5, 1, -1},      // never looks for obstacles
      {"Tcontact", 0.1, -1, 1, 0.1},
      {"Tproximity", 0.1, 0.75, 1, -0.75},  // ignores contact
  };
  for (const Case& c : cases) {
    TouchFixture f;
    f.config.touchrange = c.touchrange;
    f.fake.rayHit = c.rayHit;
    std::string f0 = std::string("p:\nn:p=0, d=") + c.neuron + "\n";
    f.buildModel(f0);
    if (c.contact >= 0) f.fake.contacts[f.model->getPart(0)] = c.contact;
    f.fake.positions[f.model->getPart(0)] = Pt3D(0, 0, 0);
    f.fake.orientations[f.model->getPart(0)] = Orient::identity;
    f.steps(1);
    EXPECT_DOUBLE_EQ(f.state(0), c.expected) << c.neuron << " contact " << c.contact << " ray " << c.rayHit;
  }
}

TEST(NI_Touch, OdeRayStartsAtTheCentreOfTheSolid) {
  struct Case {
    double rayHit;
    double expected;
  };
  // A cuboid of half-length 2 along the sensor axis: the surface is 2 from the centre.
  const Case cases[] = {{2.3, -0.3}, {1.5, 0}, {2.0, 0}, {10, -1}, {-1, -1}};
  for (const Case& c : cases) {
    TouchFixture f;
    f.fake.ode = true;
    f.fake.rayHit = c.rayHit;
    double out = f.output("p:sh=2, sx=2\nn:p=0, d=Tproximity\n", true);
    EXPECT_NEAR(out, c.expected, 1e-12) << c.rayHit;
    EXPECT_DOUBLE_EQ(f.fake.lastRayRange, 3) << "distance to the surface plus R";
  }
  TouchFixture f;
  f.fake.ode = true;
  f.buildModel("p:\nn:p=0, d=T\n");
  f.fake.contacts[f.model->getPart(0)] = 0;
  f.steps(1);
  EXPECT_EQ(f.state(0), 0) << "ODE contact";
}

TEST(NI_Touch, SurfacePointWhereTheAxisLeavesThePart) {
  const double s = std::sqrt(0.5);
  struct Case {
    int shape;
    Pt3D scale, axis, expected;
  };
  const Case cases[] = {
      {Part::SHAPE_BALL_AND_STICK, Pt3D(2, 1, 1), Pt3D(1, 0, 0), Pt3D(0, 0, 0)},
      {Part::SHAPE_CUBOID, Pt3D(2, 1, 1), Pt3D(1, 0, 0), Pt3D(2, 0, 0)},
      {Part::SHAPE_CUBOID, Pt3D(2, 1, 1), Pt3D(s, s, 0), Pt3D(1, 1, 0)},
      {Part::SHAPE_ELLIPSOID, Pt3D(2, 1, 1), Pt3D(1, 0, 0), Pt3D(2, 0, 0)},
      {Part::SHAPE_ELLIPSOID, Pt3D(1, 1, 1), Pt3D(s, s, 0), Pt3D(s, s, 0)},
      {Part::SHAPE_CYLINDER, Pt3D(2, 1, 1), Pt3D(0, 1, 0), Pt3D(0, 1, 0)},
      {Part::SHAPE_CYLINDER, Pt3D(1, 3, 3), Pt3D(s, s, 0), Pt3D(1, 1, 0)},  // leaves through the end
  };
  for (const Case& c : cases) {
    Pt3D p = NI_Touch::surfacePoint(c.shape, c.scale, c.axis);
    EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.shape;
    EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.shape;
    EXPECT_NEAR(p.z, c.expected.z, 1e-12) << c.shape;
  }
}

TEST(NI_Touch, LateinitMarksThePartAndPlacesTheSensor) {
  TouchFixture f;
  f.buildModel("p:sh=2, sx=2\nn:p=0, d=Tproximity\n", true);
  EXPECT_TRUE(f.model->getPart(0)->flags & NI_Touch::kTouchSensorFlag);
  EXPECT_EQ(f.impl(0)->priority, 0);
  EXPECT_DOUBLE_EQ(f.impl(0)->getPosition().x, 2);
  EXPECT_EQ(f.impl(0)->getOrientation(), Orient::identity);

  LogCapture log;
  f.build("n:d=Tcontact\n");
  EXPECT_TRUE(log.has("NeuroNetImpl", "create", LOG_WARN, "neuron #0 (Tcontact) initialization failed"))
      << log.text();
}

}  // namespace
