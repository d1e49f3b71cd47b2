// tests/sim/physics/ode_world_motors_test.cpp - the ODE joint motors that muscles drive, reached through the creature.
#include "sim/physics/ode_world_internal.h"

#include "model/joint.h"
#include "model/neuro.h"
#include "sim/physics/ode_object_internal.h"
#include "sim/population/creature.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <ode/ode.h>
#include <string>

namespace {

class OdeMotors : public SimulatorScripts {
 protected:
  // A new creature of the first population, from f0 text.
  Creature& born(const std::string& f0) {
    // The f0 text is pasted into a script string, so it must arrive already escaped: \\n in the
    // C++ source is \n in the script and becomes a line break only when the script is read. Quotes
    // inside a neuron's d= need the same care.
    Creature* c = Creature::fromObject(eval(("return Populations[0].add(\"" + f0 + "\");").c_str()));
    EXPECT_NE(c, nullptr) << log.text();
    return *c;
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) simulator->step();
  }
};

TEST_F(OdeMotors, ForceFollowsThePower) {
  // The engine is switched before the birth because a switch deletes the creatures. With the
  // limits 0 and 10, a muscle of power 0.25 should get 0.25 × 10 = 2.5 as its motor's force.
  eval("World.simtype=1; ODE.odemusclemin=0; ODE.odemusclemax=10;");
  Creature& c = born("//0\\np:\\np:1\\nj:0,1\\nn:d=*\\nn:j=0,d=\\\"|:p=0.25\\\"\\nn:j=0,d=@\\nc:1,0\\nc:2,0\\n");
  EXPECT_TRUE(log.has("ODEObject", "init", LOG_WARN, "muscle \"@\" (neuro#2) disabled on joint#0")) << log.text();
  steps(1);
  dJointID motor = getOdeJoint(*c.getModel().getJoint(0));
  ASSERT_NE(motor, nullptr);
  // The joint's data pointer names the muscle that got the motor: neuro 1, the first muscle on
  // joint 0. Had the later @ of power 1 driven it as well, the force read below would be 10, not
  // 2.5.
  EXPECT_EQ(dJointGetData(motor), c.getModel().getNeuro(1));
  EXPECT_DOUBLE_EQ(dJointGetHingeParam(motor, dParamFMax), 2.5) << "the disabled @ (power 1) leaves the motor alone";
  EXPECT_LT(dJointGetHingeParam(motor, dParamVel), 0) << "towards -π × m";
}

// Each muscle's motor, driven and read on one axis through the creature's NeuroBody side.
TEST_F(OdeMotors, EachMuscleDrivesItsJointsMotor) {
  struct Case {
    const char* f0;
    int type;
    int axis;
    bool madeForTheMuscle;  // a solid hinge's joint is marked, not owned
  };
  // In each genotype neuro 0 is the muscle and neuro 1 an unrelated *, which the loop relies on
  // when it asks whose motor it is.
  const Case cases[] = {
      {"//0\\np:\\np:1\\nj:0,1\\nn:j=0,d=|\\nn:d=*\\n", dJointTypeHinge, 0, true},
      {"//0\\np:\\np:1\\nj:0,1\\nn:j=0,d=@\\nn:d=*\\n", dJointTypeHinge, 0, true},
      {"//0\\np:\\np:1\\nj:0,1\\nn:j=0,d=LMu\\nn:d=*\\n", dJointTypeSlider, 0, true},
      {"//0s\\np:sh=2,sx=0.5,sy=0.5,sz=0.5\\np:2,sh=2,sx=0.5,sy=0.5,sz=0.5\\nj:0,1,sh=3\\nn:j=0,d=M\\nn:d=*\\n",
       dJointTypeUniversal, 1, false},
  };
  eval("World.simtype=1;");
  for (const Case& k : cases) {
    Creature& c = born(k.f0);
    NeuroBody& body = c;
    const Joint& joint = *c.getModel().getJoint(0);
    const Neuro* muscle = c.getModel().getNeuro(0);
    const Neuro* other = c.getModel().getNeuro(1);
    dJointID ode = getOdeJoint(joint);
    ASSERT_NE(ode, nullptr) << k.f0;
    EXPECT_EQ(dJointGetType(ode), k.type) << k.f0;
    EXPECT_TRUE(body.usesOde());
    EXPECT_TRUE(body.hasOdeMotor(joint, nullptr)) << k.f0;
    EXPECT_EQ(body.hasOdeMotor(joint, muscle), k.madeForTheMuscle) << k.f0;
    EXPECT_FALSE(body.hasOdeMotor(joint, other)) << k.f0;
    // A solid hinge with a muscle starts out held by fixed joints, so they are let go before the
    // motor is driven.
    body.releaseOdeFixedJoints();
    body.driveOdeMotor(joint, k.axis, 3, 0.5);
    // The motor's force limit, velocity and position on the case's axis, as ODE holds them.
    auto fmax = [&] {
      // ODE has separate getters for each joint type, so the type picks the call. The universal
      // case reads the parameters ending in 2, which belong to its second axis, axis 1 here.
      return k.type == dJointTypeHinge    ? dJointGetHingeParam(ode, dParamFMax)
             : k.type == dJointTypeSlider ? dJointGetSliderParam(ode, dParamFMax)
                                          : dJointGetUniversalParam(ode, dParamFMax2);
    };
    auto vel = [&] {
      return k.type == dJointTypeHinge    ? dJointGetHingeParam(ode, dParamVel)
             : k.type == dJointTypeSlider ? dJointGetSliderParam(ode, dParamVel)
                                          : dJointGetUniversalParam(ode, dParamVel2);
    };
    auto position = [&] {
      return k.type == dJointTypeHinge    ? dJointGetHingeAngle(ode)
             : k.type == dJointTypeSlider ? dJointGetSliderPosition(ode)
                                          : dJointGetUniversalAngle2(ode);
    };
    // Read before any step, since the muscles set their motors themselves while the simulator
    // steps.
    EXPECT_EQ(fmax(), 3) << k.f0;
    EXPECT_EQ(vel(), 0.5) << k.f0;
    if (k.type == dJointTypeUniversal) {
      EXPECT_NE(dJointGetUniversalParam(ode, dParamVel), 0.5) << "axis 0 stays";
    }
    // ODE does not move disabled bodies, so a driven motor needs both of its bodies awake.
    for (int b = 0; b < 2; b++) EXPECT_TRUE(dBodyIsEnabled(dJointGetBody(ode, b))) << k.f0;
    steps(5);
    EXPECT_EQ(body.getOdeMotorPosition(joint, k.axis), position()) << k.f0;
  }
}

// Under Kinetrel the same creature has no motors: its muscles set the joints.
TEST_F(OdeMotors, KinetrelHasNone) {
  // World.simtype is left alone here, so the creature is born under the default engine.
  Creature& c = born("//0\\np:\\np:1\\nj:0,1\\nn:j=0,d=|\\n");
  NeuroBody& body = c;
  const Joint& joint = *c.getModel().getJoint(0);
  EXPECT_FALSE(body.usesOde());
  EXPECT_FALSE(body.hasOdeMotor(joint, nullptr));
  EXPECT_EQ(body.getOdeMotorPosition(joint, 0), 0);
  body.driveOdeMotor(joint, 0, 3, 0.5);  // nothing to drive
  // Checked after the drive call, so it also shows that driving created no joint.
  EXPECT_EQ(getOdeJoint(joint), nullptr);
}

}  // namespace
