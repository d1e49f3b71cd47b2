// tests/neuro/ni_muscle_test.cpp - the muscles |, @, M and LMu: joint claims, the built-in engine's law, ODE motors.
#include "neuro/ni_muscle.h"

#include "model/joint.h"
#include "model/model.h"
#include "model/neuro.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Two Parts, one Joint with a record at rest; a constant of 1 feeds every muscle given.
struct MuscleFixture : NetFixture {
  FakeNeuroBody fake;
  // The base is complete by now, so its body pointer can be set here; both buildMuscles and the
  // inherited buildModel then hand the fake to the network.
  MuscleFixture() { body = &fake; }
  Joint* joint() const { return model->getJoint(0); }
  // muscles: "n:" lines, each fed by neuron 0 (the constant) through "c:" lines added here.
  void buildMuscles(const std::vector<std::string>& muscles, bool solids = false, const Pt3D& delta = Pt3D(1, 0, 0)) {
    std::string f0 = solids ? "p:sh=1\np:1, sh=1\nj:0, 1, sh=2\nn:d=*\n" : "p:\np:1\nj:0, 1\nn:d=*\n";
    for (size_t i = 0; i < muscles.size(); i++)
      f0 += "n:j=0, d=" + muscles[i] + "\nc:" + std::to_string(i + 1) + ", 0\n";
    model = modelFromF0(f0, false, solids);
    // The records are keyed by Joint pointer, so the delta has to wait for the model; it goes in
    // before the network so that the muscles find it from their initialisation on.
    fake.joints[model->getJoint(0)].delta = delta;
    net = new NeuroNetImpl(*model, config, nullptr, body);
  }
  // The neurons go first, so that the physics of a step moves the joint by the muscle state
  // computed in the same step.
  void physicsSteps(int n) {
    for (int i = 0; i < n; i++) {
      net->simulateStep();
      net->simulatePhysics();
    }
  }
  // The cast is unchecked: i must be the index of a muscle neuron, which starts at 1 after
  // buildMuscles because the constant is neuron 0.
  NI_Muscle* muscle(int i) const { return static_cast<NI_Muscle*>(impl(i)); }
  Pt3D rotation() { return fake.joints[joint()].rotation; }
};

TEST(NI_Muscle, ClaimsOneJointPerKind) {
  struct Case {
    std::vector<std::string> muscles;
    bool solids;
    std::vector<bool> disabled;
    const char* warning;  // null: none
  };
  // The first muscle of a kind gets the joint and a later one of that kind is disabled, whatever
  // its other properties. The kinds |, @ and LMu do not compete, and M competes only for the same
  // axis, so a=0 and a=1 share a joint.
  const Case cases[] = {
      {{"|", "|"}, false, {false, true}, "muscle \"|\" (neuro#2) disabled on joint#0"},
      {{"|", "@"}, false, {false, false}, nullptr},
      {{"\"@:p=0.5\"", "\"@:p=0.25\""}, false, {false, true}, "muscle \"@:p=0.25\" (neuro#2) disabled on joint#0"},
      {{"LMu", "LMu"}, false, {false, true}, "muscle \"LMu\" (neuro#2) disabled on joint#0"},
      {{"|", "@", "LMu"}, false, {false, false, false}, nullptr},
      {{"\"M:a=0\"", "\"M:a=1\""}, true, {false, false}, nullptr},
      {{"\"M:a=1\"", "\"M:a=1\""}, true, {false, true}, "muscle \"M:a=1\" (neuro#2) disabled on joint#0"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    MuscleFixture f;
    f.buildMuscles(c.muscles, c.solids);
    ASSERT_EQ(f.net->getErrorCount(), 0) << c.muscles[0] << log.text();
    for (size_t i = 0; i < c.disabled.size(); i++) {
      EXPECT_EQ(f.muscle(i + 1)->isDisabled(), c.disabled[i]) << c.muscles[i];
      EXPECT_EQ(f.muscle(i + 1)->priority, 2);
    }
    if (c.warning)
      EXPECT_TRUE(log.has("NI_Muscle", "lateinit", LOG_WARN, c.warning)) << log.text();
    else
      EXPECT_FALSE(log.has("NI_Muscle", "lateinit", LOG_WARN, "")) << log.text();
  }
}

TEST(NI_Muscle, TheSecondBendMuscleOfAJointIsDisabled) {
  LogCapture log;
  MuscleFixture f;
  f.buildModel("p:\np:1\nj:0, 1\nn:j=0, d=|\nn:j=0, d=|\n");
  ASSERT_EQ(log.entries().size(), 1u) << log.text();
  EXPECT_EQ(log.text(), "[WARN] NI_Muscle.lateinit: muscle \"|\" (neuro#1) disabled on joint#0");
  EXPECT_EQ(f.net->getErrorCount(), 0) << "a disabled muscle counts as initialised";
  // Bit 8 of the flags is the claim that the | muscle leaves on its Joint.
  EXPECT_EQ(f.model->getJoint(0)->flags & 8, 8);
}

TEST(NI_Muscle, OutputIsTheClampedFirstInputAndADisabledMuscleStaysStill) {
  MuscleFixture f;
  f.buildMuscles({"@", "@"});
  // An input of 5 lies beyond the muscle's output range, which ends at 1.
  f.neuro(0)->state = 5;
  f.physicsSteps(3);
  EXPECT_EQ(f.state(1), 1);
  EXPECT_EQ(f.state(2), 0);
  EXPECT_NEAR(f.rotation().x, 0.01 + 0.02 + 0.03, 1e-12) << "only the first muscle turned the joint";
}

TEST(NI_Muscle, NeedsAJoint) {
  LogCapture log;
  NetFixture f;
  f.build("n:d=|\n");
  EXPECT_TRUE(log.has("NeuroNetImpl", "create", LOG_WARN, "neuron #0 (|) initialization failed")) << log.text();
}

TEST(NI_Muscle, NewNetworkClearsEveryMuscleClaim) {
  MuscleFixture f;
  f.buildMuscles({"|", "@", "LMu"});
  // A creature made from this Model copies its Joint flags with the claims.
  auto copy = std::make_unique<Model>(*f.model, false, false, false);
  // Bits 4, 8 and 16 hold the claims of the three kinds. The copy starts with all of them set, so
  // unless the new network clears them before its muscles initialise, each muscle would find its
  // joint taken and be disabled.
  EXPECT_EQ(copy->getJoint(0)->flags & (4 | 8 | 16), 4 | 8 | 16);
  LogCapture log;
  new NeuroNetImpl(*copy, f.config, nullptr, &f.fake);
  for (int i = 1; i <= 3; i++) EXPECT_FALSE(static_cast<NI_Muscle*>(NeuroNetImpl::getImpl(copy->getNeuro(i)))->isDisabled());
  EXPECT_FALSE(log.has("NI_Muscle", "lateinit", LOG_WARN, "")) << log.text();
}

TEST(NI_Muscle, BuiltInEngineSpeedsUpByOneHundredthPerStep) {
  MuscleFixture f;
  f.buildMuscles({"@"});
  double previous = 0;
  // The move grows by 0.01 a step up to 0.08 and then stays there. The ten moves add up to 0.52,
  // far below the range of pi, so the stop at the range does not disturb them.
  const double expectedMoves[] = {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.08, 0.08};
  for (double move : expectedMoves) {
    f.physicsSteps(1);
    EXPECT_NEAR(f.rotation().x - previous, move, 1e-12);
    previous = f.rotation().x;
  }
  EXPECT_EQ(f.rotation().y, 0);
  EXPECT_EQ(f.rotation().z, 0);
  EXPECT_EQ(f.fake.staticUse, 0) << "no load, no cost";
}

TEST(NI_Muscle, BuiltInEngineStopsAtTheRange) {
  struct Case {
    const char* muscle;
    double input;
    int angle;  // 0 x, 2 z
    double limit;
  };
  // The joint stops at pi times the range times the input. With r=0.1 and input -1 the | muscle
  // ends at -0.314 about z; @ without r reaches the same size about x through its input of 0.1.
  const Case cases[] = {
      {"\"|:r=0.1\"", 1, 2, M_PI * 0.1},
      {"\"|:r=0.1\"", -1, 2, -M_PI * 0.1},
      {"@", 0.1, 0, M_PI * 0.1},
  };
  for (const Case& c : cases) {
    MuscleFixture f;
    f.buildMuscles({c.muscle});
    f.neuro(1)->setInputWeight(0, c.input);
    f.physicsSteps(60);
    Pt3D r = f.rotation();
    EXPECT_NEAR(c.angle == 0 ? r.x : r.z, c.limit, 1e-9) << c.muscle << " " << c.input;
  }
}

TEST(NI_Muscle, WithoutPowerNothingMoves) {
  MuscleFixture f;
  f.buildMuscles({"\"@:p=0\"", "\"|:p=0\""});
  // The torque loads both the x axis of @ and the z axis of |, so either muscle would turn or cost
  // energy if it had any force.
  f.fake.joints[f.joint()].torque = Pt3D(0.5, 0, 0.5);
  f.physicsSteps(5);
  EXPECT_EQ(f.rotation(), Pt3D(0, 0, 0));
  EXPECT_EQ(f.fake.staticUse, 0);
}

TEST(NI_Muscle, LoadCostsEnergy) {
  MuscleFixture f;
  f.buildMuscles({"@"});
  f.fake.joints[f.joint()].torque = Pt3D(0.05, 0, 0);  // half the force of power 1
  f.physicsSteps(1);
  EXPECT_DOUBLE_EQ(f.fake.staticUse, 0.5);
  // The power 1 force is 0.1, so the load is 0.05 / 0.1 = 0.5. The move is 0.01 of a top speed of
  // 0.08, which gives 0.125 * 0.5 = 0.0625, negative because the torque acts in the direction of
  // the move.
  EXPECT_NEAR(f.fake.dynamicUse, -0.01 / 0.08 * 0.5, 1e-12) << "moved 0.01 with the load";
}

TEST(NI_Muscle, OdeMotorFollowsTheSmoothedState) {
  MuscleFixture f;
  f.fake.ode = true;
  // The product of the first two values is the most the state may change in a step, 0.05 * 1; the
  // last two are odemusclemin and odemusclemax.
  f.fake.odeSettings = {0.05, 1, 0, 10};
  f.buildMuscles({"|"});
  // The motor must be registered to this muscle's neuron, or no command is sent.
  f.fake.motors[f.joint()] = f.neuro(1);
  f.physicsSteps(2);
  ASSERT_EQ(f.fake.commands.size(), 2u);
  EXPECT_DOUBLE_EQ(f.fake.commands[0].maxForce, 2.5) << "odemusclemin 0, odemusclemax 10, power 0.25";
  EXPECT_NEAR(f.fake.commands[0].velocity, -M_PI * 0.05, 1e-12) << "state limited to speed × step";
  EXPECT_NEAR(f.fake.commands[1].velocity, -M_PI * 0.1, 1e-12);
  EXPECT_EQ(f.rotation(), Pt3D(0, 0, 0)) << "the joint record is ODE's";
}

TEST(NI_Muscle, OdeAngleIsFollowedAcrossTurns) {
  MuscleFixture f;
  f.fake.ode = true;
  f.fake.odeSettings = {1, 0, 0, 1};  // state kept at 0: target 0
  f.buildMuscles({"@"});
  f.fake.motors[f.joint()] = f.neuro(1);
  const double positions[] = {3.0, -3.0, -0.5};
  // The jump from 3.0 to -3.0 is taken as the short way across pi, so the angle goes on to 2 * pi
  // - 3.0 = 3.283 instead of falling back. The move to -0.5 is shorter than half a turn and adds
  // 2.5, giving 5.783.
  const double totals[] = {3.0, 2 * M_PI - 3.0, 2 * M_PI - 0.5};
  for (int i = 0; i < 3; i++) {
    f.fake.motorPositions[f.joint()] = positions[i];
    f.physicsSteps(1);
    EXPECT_NEAR(f.fake.commands.back().velocity, -totals[i], 1e-12) << i;
  }
}

TEST(NI_Muscle, OdeDoesNothingWithoutItsMotorOrWhileFrozen) {
  struct Case {
    bool simulated, motor, own;
    size_t commands;
  };
  // In order: the muscle's own motor, a frozen body, no motor at all, and a motor that belongs to
  // another neuron.
  const Case cases[] = {{true, true, true, 1}, {false, true, true, 0}, {true, false, false, 0}, {true, true, false, 0}};
  for (const Case& c : cases) {
    MuscleFixture f;
    f.fake.ode = true;
    f.fake.simulated = c.simulated;
    f.buildMuscles({"@"});
    if (c.motor) f.fake.motors[f.joint()] = c.own ? f.neuro(1) : f.neuro(0);
    f.physicsSteps(1);
    EXPECT_EQ(f.fake.commands.size(), c.commands) << c.simulated << c.motor << c.own;
  }
}

TEST(NI_Muscle, OdeSolidMuscleDrivesItsAxisAcrossTheHingeLimits) {
  MuscleFixture f;
  f.fake.ode = true;
  f.fake.odeSettings = {1, 10, 0, 1};  // the state is followed at once
  f.buildMuscles({"\"M:a=1\""}, true);
  // The limits are changed after the network is built and still count, so the muscle has to read
  // them while stepping.
  f.joint()->hinge_limit_x[0] = -0.5;
  f.joint()->hinge_limit_x[1] = 1.5;
  f.fake.motors[f.joint()] = nullptr;  // made from the Joint's shape, not for the muscle
  f.neuro(1)->setInputWeight(0, 0.5);
  f.physicsSteps(1);
  ASSERT_EQ(f.fake.commands.size(), 1u);
  EXPECT_EQ(f.fake.commands[0].axis, 1);
  // The limits have their middle at 0.5 and a half width of 1.0, so state 0.5 aims at 1.0; the
  // motor stands at 0.
  EXPECT_DOUBLE_EQ(f.fake.commands[0].velocity, 0.5 * 1.0 + 0.5);
}

TEST(NI_LinearMuscle, StretchesAlongItsAxis) {
  MuscleFixture f;
  f.buildMuscles({"LMu"}, false, Pt3D(0, 2, 0));
  f.neuro(1)->setInputWeight(0, 0);
  f.physicsSteps(3);
  EXPECT_EQ(f.fake.joints[f.joint()].delta, Pt3D(0, 2, 0)) << "zero input keeps the rest delta";

  f.neuro(1)->setInputWeight(0, 1);
  f.physicsSteps(2);
  Pt3D delta = f.fake.joints[f.joint()].delta;
  // The rest delta points along Y, yet the muscle pushes along its own X axis: 0.03 * 2 = 0.06.
  EXPECT_NEAR(delta.x, (0.01 + 0.02) * 2, 1e-12) << "the muscle's X axis times the extension times the rest length";
  EXPECT_NEAR(delta.y, 2, 1e-12);

  f.physicsSteps(100);
  EXPECT_NEAR(f.fake.joints[f.joint()].delta.x, 0.5 * 2, 1e-12) << "at most half the rest length";
}

TEST(NI_LinearMuscle, OdeSliderTarget) {
  MuscleFixture f;
  f.fake.ode = true;
  f.fake.odeSettings = {1, 10, 1, 3};
  f.buildMuscles({"\"LMu:p=0.5\""}, false, Pt3D(2, 0, 0));
  f.fake.motors[f.joint()] = f.neuro(1);
  f.fake.motorPositions[f.joint()] = -0.25;
  f.physicsSteps(1);
  ASSERT_EQ(f.fake.commands.size(), 1u);
  // The force lies between the last two settings according to the power: 1 + 0.5 * (3 - 1) = 2.
  EXPECT_DOUBLE_EQ(f.fake.commands[0].maxForce, 2);
  // The target is -1 and the slider stands at -0.25, so the velocity is the remaining way, -0.75.
  EXPECT_DOUBLE_EQ(f.fake.commands[0].velocity, 1 * 2 * -0.5 + 0.25);
}

}  // namespace
