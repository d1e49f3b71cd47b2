// tests/neuro/ni_sticky_test.cpp - the sticky effector Sti.
#include "neuro/ni_sticky.h"

#include "model/model.h"
#include "model/neuro.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

// Sets a sticky neuron's state from outside and checks what friction reaches its part: 2 arrives
// as 1 and -1 as 0, while the neuron's own state is left unclamped.
TEST(NI_Sticky, FrictionFollowsTheClampedStateWhichStays) {
  struct Case {
    double state, friction;
  };
  const Case cases[] = {{2, 1}, {-1, 0}, {0.4, 0.4}};
  for (const Case& c : cases) {
    FakeNeuroBody body;
    NetFixture f;
    f.body = &body;
    f.build("n:p=0, d=Sti\n");
    f.neuro(0)->state = c.state;
    // Two steps show that the state survives repeated updates.
    f.steps(2);
    EXPECT_DOUBLE_EQ(body.friction[f.model->getPart(0)], c.friction) << c.state;
    EXPECT_DOUBLE_EQ(f.state(0), c.state) << "the state set from outside is kept";
  }
}

}  // namespace
