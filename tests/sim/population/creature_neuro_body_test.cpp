// tests/sim/population/creature_neuro_body_test.cpp - sensors and muscles on real creatures, in both engines.
#include "sim/population/creature.h"

#include "genetics/f0/geno_f0_fuzzy.h"
#include "model/joint.h"
#include "model/neuro.h"
#include "model/neuro_class_library.h"
#include "model/part.h"
#include "neuro/neuro_net_impl.h"
#include "sim/population/live_group.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

class CreatureNeuroBody : public SimulatorScripts {
 protected:
  MechWorld& mech() { return simulator->getMechWorld(); }
  void useODE() { eval("World.simtype=1;"); }
  // A new creature of the first population, from f0 text.
  Creature& born(const std::string& f0) {
    std::string statement = "return Populations[0].add(\"//0\\n" + f0 + "\");";
    Creature* c = Creature::fromObject(eval(statement.c_str()));
    EXPECT_NE(c, nullptr) << log.text();
    EXPECT_NE(c->getNeuralNet(), nullptr);
    return *c;
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) simulator->step();
  }
  static double state(Creature& c, int neuro) { return c.getModel().getNeuro(neuro)->state; }
  static MechJoint& joint(Creature& c, int i) {
    return *static_cast<MechJoint*>(c.getModel().getJoint(i)->userdata[bodyModelSlot()]);
  }
  static MechPart& part(Creature& c, int i) {
    return *static_cast<MechPart*>(c.getModel().getPart(i)->userdata[bodyModelSlot()]);
  }
};

TEST_F(CreatureNeuroBody, EveryBuiltInClassStaysAtStartUp) {
  // As at the first start-up of a process: every class has an implementation.
  simulator.reset();
  restoreBuiltInNeuroClasses();
  makeSimulator();
  EXPECT_FALSE(log.has("NeuroFactory", "removeUninmplemented", LOG_INFO)) << log.text();
  for (const char* name : {"G", "Fuzzy", "VEye", "VMotor"})
    EXPECT_NE(NeuroClassLibrary::current().findClass(SString(name), false), nullptr) << name;
}

TEST_F(CreatureNeuroBody, SensorsReadTheBodyAndTheWorld) {
  // A vertical stick (first Part above), a Part gyroscope turned 45 degrees up,
  // a proximity sensor looking down from 0.5 above the ground, and the energy level.
  Creature& c = born("m:se=100\\np:0,0,1.5\\np:0,0,0.5\\nj:0,1\\nn:j=0,d=G\\n"
                     "n:p=1,d=\\\"Gpart:ry=0.7853981634\\\"\\nn:p=1,d=\\\"Tproximity:ry=-1.5707963268\\\"\\n"
                     "n:d=Energy\\nn:p=1,d=Tcontact\\n");
  c.energy = 25;
  mech().gravity = 0;  // the sensors read before the parts move
  steps(1);
  EXPECT_NEAR(state(c, 0), 1, 1e-6);
  EXPECT_NEAR(state(c, 1), 0.5, 1e-6);
  EXPECT_NEAR(state(c, 2), -0.5, 1e-3) << log.text();
  EXPECT_NEAR(state(c, 3), 0.25, 1e-3);
  EXPECT_EQ(state(c, 4), -1) << "not touching";
}

TEST_F(CreatureNeuroBody, WaterAndSmell) {
  eval("World.wrldwat=2;");
  Creature& sniffer = born("p:0,0,1.7\\nn:p=0,d=Water\\nn:p=0,d=S\\n");
  Creature& food = born("p:2,0,1.7\\n");
  food.energy = 200;
  sniffer.energy = 5;  // its own energy does not count
  steps(1);
  EXPECT_NEAR(state(sniffer, 0), 0.3, 0.01);
  EXPECT_NEAR(state(sniffer, 1), 0.5, 0.01);
}

TEST_F(CreatureNeuroBody, TouchContactOnTheGround) {
  Creature& c = born("p:0,0,0.3\\nn:p=0,d=T\\nn:p=0,d=Tcontact\\n");
  steps(200);
  EXPECT_GE(state(c, 0), 0) << "resting on the ground";
  EXPECT_GE(state(c, 1), 0);
}

TEST_F(CreatureNeuroBody, OdeTouchContactAndProximity) {
  useODE();
  Creature& c = born("p:0,0,0.6\\nn:p=0,d=Tcontact\\nn:p=0,d=\\\"Tproximity:ry=-1.5707963268\\\"\\n");
  steps(1);
  EXPECT_EQ(state(c, 0), -1);
  EXPECT_LT(state(c, 1), 0);
  EXPECT_GT(state(c, 1), -1) << "the ground is within range";
  steps(300);
  EXPECT_EQ(state(c, 0), 0) << "resting on the ground";
}

TEST_F(CreatureNeuroBody, KinetrelMusclesTurnTheJointRecord) {
  // A bend and a rotation muscle on one joint both work.
  Creature& c = born("p:\\np:1\\nj:0,1\\nn:d=*\\nn:j=0,d=|\\nn:j=0,d=@\\nc:1,0\\nc:2,0\\n");
  EXPECT_FALSE(log.has("NI_Muscle", "lateinit", LOG_WARN, "")) << log.text();
  steps(3);
  EXPECT_GT(joint(c, 0).rotation.z, 0.01);
  EXPECT_GT(joint(c, 0).rotation.x, 0.01);
}

TEST_F(CreatureNeuroBody, KinetrelMusclesCostEnergyUnderLoad) {
  eval("Populations[0].em_stat=1; Populations[0].energy=1;");
  Creature& c = born("p:\\np:1\\nj:0,1\\nn:d=*\\nn:j=0,d=|\\nc:1,0\\n");
  c.energy = 100;
  steps(50);
  EXPECT_LT(c.energy, 100) << "holding the stick up against gravity";
}

// The f0 text as a script string literal's contents.
std::string scriptLiteral(const std::string& f0) {
  std::string out;
  for (char c : f0) out += c == '\n' ? std::string("\\n") : c == '"' ? std::string("\\\"") : std::string(1, c);
  return out;
}

TEST_F(CreatureNeuroBody, SimplestFuzzyControllerDrivesABendMuscleFromAGyroscope) {
  // The simplest controller concludes on a set centred at 0: the muscle holds
  // the stick straight. With its set widened to (-1, 1, 1, 1) the level
  // stick's gyroscope (0) fires the rule toward the centre 1: the muscle bends.
  Geno_f0Fuzzy operators;
  std::string simplest = operators.getSimplest();
  std::string bending = simplest;
  bending.replace(bending.find("fs=-1;0;0;1;"), 12, "fs=-1;1;1;1;");
  struct Case {
    std::string f0;
    double output;
    bool bends;
  };
  const Case cases[] = {{simplest, 0, false}, {bending, 1, true}};
  double bends[2] = {0, 0};
  for (const Case& k : cases) {
    eval("Populations[0].clear();");
    Creature& c = born(scriptLiteral(k.f0));
    mech().gravity = 0;  // only the muscle turns the joint
    ASSERT_EQ(c.getNeuralNet()->getErrorCount(), 0) << log.text();
    steps(5);
    EXPECT_EQ(state(c, 2), k.output) << "the controller";
    EXPECT_EQ(state(c, 3), k.output) << "its channel, selected for the muscle";
    steps(45);
    bends[k.bends ? 1 : 0] = joint(c, 0).rotation.z;
  }
  // the random start states of the network nudge the joint at first; the held one returns
  EXPECT_LT(std::fabs(bends[0]), 0.1);
  EXPECT_GT(bends[1], 1);
}

TEST_F(CreatureNeuroBody, StickySetsThePartFriction) {
  Creature& c = born("p:\\nn:p=0,d=Sti\\n");
  c.getModel().getNeuro(0)->state = 2;
  steps(1);
  EXPECT_EQ(part(c, 0).fr, 1);
  c.getModel().getNeuro(0)->state = -1;
  steps(1);
  EXPECT_EQ(part(c, 0).fr, 0);
}

// A three-stick crawler: two bend muscles driven by sines a quarter turn apart.
constexpr const char* kCrawler =
    "p:0,0,0.3\\np:1,0,0.3\\np:2,0,0.3\\np:3,0,0.3\\nj:0,1\\nj:1,2\\nj:2,3\\n"
    "n:d=\\\"Sin:f0=0.2\\\"\\nn:d=\\\"Sin:f0=0.2,t=1.5707963\\\"\\n"
    "n:j=0,d=\\\"|:p=1\\\"\\nn:j=1,d=\\\"@:p=1\\\"\\nn:j=2,d=\\\"|:p=1\\\"\\n"
    "c:2,0\\nc:3,1\\nc:4,1,-1\\n";

TEST_F(CreatureNeuroBody, ACreatureWithMusclesMovesInBothEngines) {
  eval("Math.seed=1;");  // births and contacts draw from the shared generator: the same run whatever ran before
  for (int engine : {0, 1}) {
    eval("Populations[0].clear();");
    eval(("World.simtype=" + std::to_string(engine) + ";").c_str());
    Creature& still = born(std::string(kCrawler));
    still.nn_active = Creature::OFF;
    Creature& crawler = born(std::string(kCrawler));
    crawler.moveBy(Pt3D(0, 10, 0), true);
    steps(100);  // settle
    Pt3D stillStart, crawlerStart, stillEnd, crawlerEnd;
    still.calcCenterOfGravity(stillStart);
    crawler.calcCenterOfGravity(crawlerStart);
    steps(400);
    still.calcCenterOfGravity(stillEnd);
    crawler.calcCenterOfGravity(crawlerEnd);
    double stillMoved = (stillEnd - stillStart).length(), crawlerMoved = (crawlerEnd - crawlerStart).length();
    EXPECT_LT(stillMoved, 0.01) << "engine " << engine;
    // Under ODE the distance depends on the contacts' random order: 0.03 to 0.27 over seeds 1 to 12.
    EXPECT_GT(crawlerMoved, 0.02) << "engine " << engine;
    EXPECT_GT(crawlerMoved, 10 * stillMoved) << "engine " << engine;
  }
}

}  // namespace
