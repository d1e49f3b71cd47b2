// tests/sim/physics/ode_world_test.cpp - the ODE engine: settings, terrain, contacts, seeding and creature bodies in ODE.
#include "sim/physics/ode_world_internal.h"

#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "sim/physics/creat_mech_object.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/ode_object_internal.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/simulator/simulator.h"
#include "tests/model/model_test_support.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <ode/ode.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

class OdeEngine : public SimulatorScripts {
 protected:
  MechWorld& mech() { return simulator->getMechWorld(); }
  ODEWorld& ode() { return static_cast<ODEWorld&>(*mech().getEngine(PhysicsEngineFactory::ENGINE_ODE)); }
  void useODE() { eval("World.simtype=1;"); }

  // A new creature of the first population; its body.
  MechObject& born(const char* genotype) {
    int before = mech().getObjectCount();
    eval((std::string("Populations[0].createFromString(\"") + genotype + "\");").c_str());
    EXPECT_EQ(mech().getObjectCount(), before + 1) << log.text();
    return *mech().getObject(mech().getObjectCount() - 1);
  }
  // A new simulator in place of the old one.
  void fresh() {
    simulator.reset();
    makeSimulator();
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) mech().step();
  }
  int warnings(const char* text) const {
    int n = 0;
    for (const LogCapture::Entry& e : log.entries())
      if (e.text.find(text) != std::string::npos) n++;
    return n;
  }
};

constexpr const char* ONE_PART = "//0\\np:\\n";
constexpr const char* STICK = "//0\\np:\\np:1\\nj:0,1\\n";

TEST_F(OdeEngine, RaysHitTheTerrainWithinTheirRange) {
  useODE();
  EXPECT_NEAR(eval("return ODE.rayIntersection(5,5,10,0,0,-1,100);").getDouble(), 10, 1e-9);
  EXPECT_EQ(eval("return ODE.rayIntersection(5,5,10,0,0,-1,5);").getDouble(), -1);
  EXPECT_EQ(eval("return ODE.rayIntersection(5,5,10,0,0,1,100);").getDouble(), -1);
  EXPECT_EQ(eval("return ODE.rayIntersection(5,5,10,0,0,-1,0);").getDouble(), -1);
  EXPECT_EQ(eval("return ODE.rayIntersection(5,5,10,0,0,-1,-5);").getDouble(), -1);
  EXPECT_FALSE(log.has("ODEWorld", "rayIntersection", LOG_ERROR));
  EXPECT_EQ(eval("return ODE.rayIntersection(5,5,10,0,0,0,100);").getDouble(), -1);  // no direction
  EXPECT_TRUE(log.has("ODEWorld", "rayIntersection", LOG_ERROR, "invalid ray from (5,5,10) along (0,0,0)"));
  // A blocks world: the middle block of "M 1 1 3" stands 3 high.
  eval("World.wrldtyp=1; World.wrldmap=\"M 1 1 3\";");
  EXPECT_NEAR(eval("return ODE.rayIntersection(10,10,10,0,0,-1,100);").getDouble(), 7, 0.01);
  EXPECT_NEAR(eval("return ODE.rayIntersection(1,1,10,0,0,-1,100);").getDouble(), 10, 0.01);
}

TEST_F(OdeEngine, TheRayIgnoresTheGivenCreature) {
  useODE();
  MechObject& body = born(ONE_PART);
  body.move(Pt3D(5, 5, 3));
  EXPECT_NEAR(ode().rayIntersection(Pt3D(5, 5, 10), Pt3D(0, 0, -1), nullptr, 100), 10 - 3.2, 1e-6);
  EXPECT_EQ(ode().rayIntersection(Pt3D(5, 5, 10), Pt3D(0, 0, -1), nullptr, 6.7), -1);
  EXPECT_NEAR(ode().rayIntersection(Pt3D(5, 5, 10), Pt3D(0, 0, -1), getODEObject(body), 100), 10, 1e-6);
}

TEST_F(OdeEngine, TerrainFollowsTheWorldSettings) {
  useODE();
  EXPECT_EQ(ode().getStaticGeometryCount(), 1);  // the ground plane (boundaries 0 after the reset)
  eval("World.wrldbnd=1;");
  EXPECT_EQ(ode().getStaticGeometryCount(), 5);  // and four walls
  eval("World.wrldbnd=0; World.wrldtyp=1; World.wrldmap=\"M 2 1 1 2\";");
  // A 2 x 1 map gives 4 x 3 world blocks, and the 24 tiles around the world.
  EXPECT_EQ(ode().getStaticGeometryCount(), 12 + 24);
  eval("World.wrldmap=\"m 3 1 1-3\";");  // a slope between unequal blocks adds its wedge
  EXPECT_EQ(ode().getStaticGeometryCount(), 15 + 1 + 24);
  eval("World.wrldmap=\"m 3 1 1-1\";");  // equal neighbours: no wedge
  EXPECT_EQ(ode().getStaticGeometryCount(), 15 + 24);
  eval("World.wrldtyp=2; World.wrldmap=\"M 2 2 1 2 3 4\";");
  EXPECT_EQ(ode().getStaticGeometryCount(), 1 + 24);  // one mesh
  // The mesh meets the ground the surface reports.
  for (const char* at : {"20/3,20/3", "3,3", "10,10", "12.5,7.1"}) {
    double height = eval((std::string("return WorldMap.getHeight(") + at + ");").c_str()).getDouble();
    EXPECT_GT(height, 0.5) << at;
    EXPECT_NEAR(eval((std::string("return ODE.rayIntersection(") + at + ",10,0,0,-1,100);").c_str()).getDouble(),
                10 - height, 1e-3)
        << at;
  }
  dxGeom* mesh = ode().getStaticGeometry(0);
  eval("World.wrldg=2;");  // gravity alone rebuilds nothing
  EXPECT_EQ(ode().getStaticGeometry(0), mesh);
}

TEST_F(OdeEngine, SettingsTableDefaultsAndDrag) {
  Param& p = ode().getParam();
  EXPECT_STREQ(p.getName(), "ODE");
  EXPECT_EQ(p.setDoubleById("odeairdrag", ode().odeairdrag), 0);
  EXPECT_EQ(p.setDoubleById("oderotdrag", ode().oderotdrag), 0);
  EXPECT_EQ(p.setDoubleById("odeairdrag", 0.2), PSET_CHANGED);
  EXPECT_EQ(ode().odeairdrag, 0.2);
  expectTexts({
      {"ODE.odestep=0.1; Simulator.resetToDefaults(); return ODE.odestep;", "0.05"},
      {"return ODE.odeseed;", "0"},
      {"return ODE.odecol2mumax;", "1.0"},
      {"return sim_params.odeworldcfm;", "1e-5"},
  });
}

// A switch deletes the creatures but keeps the populations, and the ODE engine with its settings and terrain.
TEST_F(OdeEngine, SwitchingKeepsThePopulationsAndTheOdeSettings) {
  eval("ODE.odestep=0.1;");
  born(ONE_PART);
  useODE();
  EXPECT_EQ(text("return [Populations.size, Populations[0].size, ODE.odestep];"), "[1,0,0.1]");
  EXPECT_NE(getODEObject(born(ONE_PART)), nullptr);
  eval("World.wrldtyp=1; World.wrldmap=\"M 1 1 3\"; World.simtype=0;");
  EXPECT_EQ(text("return [Populations[0].size, ODE.odestep];"), "[0,0.1]");
  EXPECT_EQ(getODEObject(born(ONE_PART)), nullptr);
  // Kinetrel leaves the ODE terrain as it was; the gravity setter rebuilds it whatever the engine.
  eval("World.wrldtyp=0;");
  EXPECT_NEAR(eval("return ODE.rayIntersection(10,10,10,0,0,-1,100);").getDouble(), 7, 0.01);
  eval("World.wrldg=1;");
  EXPECT_NEAR(eval("return ODE.rayIntersection(10,10,10,0,0,-1,100);").getDouble(), 10, 1e-9);
}

TEST_F(OdeEngine, GroundOffsetGrowsByTheBallRadius) {
  double kinetrel = eval("return Populations[0].createFromString(\"//0\\np:\\n\").bboxGroundOffset;").getDouble();
  useODE();
  double odeOffset = eval("return Populations[0].createFromString(\"//0\\np:\\n\").bboxGroundOffset;").getDouble();
  EXPECT_NEAR(odeOffset - kinetrel, 0.2, 1e-12);
}

TEST_F(OdeEngine, EngineWarnings) {
  eval("Populations[0].em_dyn=0.1;");
  born(ONE_PART);
  EXPECT_EQ(warnings("Muscle energy consumption not implemented in ODE"), 0);
  EXPECT_EQ(text("return Populations[0].createFromString(\"//0\\np:\\n\").selfCollisionsCount();"), "0");
  EXPECT_TRUE(log.has("MechObject", "checkSelfCollisions", LOG_WARN,
                      "Self collisions not implemented in Kinetrel engine"));
  useODE();
  born(ONE_PART);
  born(ONE_PART);
  EXPECT_EQ(warnings("Muscle energy consumption not implemented in ODE"), 2);
  EXPECT_TRUE(log.has("Populations", "createFromGeno", LOG_WARN, "Muscle energy consumption not implemented in ODE"));
}

TEST_F(OdeEngine, OnePartFallsAndRestsOnTheGround) {
  useODE();
  MechObject& body = born(ONE_PART);
  body.move(Pt3D(5, 5, 2));
  steps(400);
  const MechPart& part = *body.getPart(0);
  EXPECT_NEAR(part.pos.z, 0.2, 0.02);
  EXPECT_NEAR(part.pos.x, 5, 0.05);
  EXPECT_EQ(part.lastContactStep, mech().stepCounter);
  EXPECT_GE(ode().getLastContactCount(), 1);
  EXPECT_LE(ode().getLastContactCount(), 4);
}

TEST_F(OdeEngine, OnePartRestsOnABlock) {
  useODE();
  eval("World.wrldtyp=1; World.wrldmap=\"M 1 1 2\";");
  ASSERT_EQ(eval("return WorldMap.getHeight(10,10);").getDouble(), 2);
  MechObject& body = born(ONE_PART);
  body.move(Pt3D(10, 10, 4));
  steps(400);
  EXPECT_NEAR(body.getPart(0)->pos.z, 2.2, 0.02);
}

// Capsule and box sticks are both 0.4 thick.
TEST_F(OdeEngine, SticksLieFlatOnTheGround) {
  useODE();
  for (const char* shape : {"ODE.odeshape=0;", "ODE.odeshape=1;"}) {
    eval(shape);
    MechObject& body = born(STICK);
    body.move(Pt3D(5, 5 + mech().getObjectCount() * 3, 1));
    steps(400);
    EXPECT_NEAR(body.getPart(0)->pos.z, 0.2, 0.03) << shape;
    EXPECT_NEAR(body.getPart(1)->pos.z, 0.2, 0.03) << shape;
    EXPECT_NEAR((body.getPart(1)->pos - body.getPart(0)->pos).length(), 1, 1e-6);  // one rigid segment
  }
}

TEST_F(OdeEngine, OnePartRestsOnTheHeightField) {
  useODE();
  eval("World.wrldtyp=2; World.wrldmap=\"M 2 2 1 1 1 1\";");
  double ground = eval("return WorldMap.getHeight(10,10);").getDouble();
  ASSERT_GT(ground, 0.5);
  MechObject& body = born(ONE_PART);
  body.move(Pt3D(10, 10, ground + 2));
  steps(400);
  EXPECT_NEAR(body.getPart(0)->pos.z, ground + 0.2, 0.03);
}

TEST_F(OdeEngine, SeedingFollowsOdeseed) {
  useODE();
  eval("ODE.odeseed=1;");
  steps(1);
  EXPECT_EQ(ode().getRandomSeed(), 305419896u);  // deterministic, no bodies
  eval("ODE.odeseed=2;");
  steps(1);
  EXPECT_EQ(ode().getRandomSeed(), 12345u);
  eval("ODE.odeseed=1;");
  MechObject& a = born(ONE_PART);
  MechObject& b = born(STICK);
  b.move(Pt3D(1, 2, 3));
  ode().seedRandom();
  EXPECT_EQ(ode().getRandomSeed(), static_cast<uint32_t>(305419896u + a.getStateChecksum() + b.getStateChecksum()));
  b.move(Pt3D(0, 0, 1e-9));
  ode().seedRandom();
  EXPECT_NE(ode().getRandomSeed(), static_cast<uint32_t>(305419896u + a.getStateChecksum()));
}

// Two runs of one script from fresh simulators end in the same state.
TEST_F(OdeEngine, FixedSeedingRepeats) {
  auto run = [&] {
    fresh();
    eval("World.simtype=1; ODE.odeseed=2;");
    std::vector<double> state;
    for (int i = 0; i < 3; i++) born(STICK).move(Pt3D(5 + 0.3 * i, 5 + 0.2 * i, 1 + 0.6 * i));
    steps(150);
    for (int b = 0; b < mech().getObjectCount(); b++)
      for (int p = 0; p < mech().getObject(b)->getPartCount(); p++) {
        const Pt3D& pos = mech().getObject(b)->getPart(p)->pos;
        state.insert(state.end(), {pos.x, pos.y, pos.z});
      }
    return state;
  };
  std::vector<double> first = run();
  EXPECT_EQ(run(), first);
}

// Two balls overlapping in the air: the masks decide between contacts and recorded pairs.
TEST_F(OdeEngine, MasksSeparateContactsFromRecordedPairs) {
  struct Case {
    int32_t mask;
    bool contacts;
  };
  for (const Case& c : {Case{0x10000, false}, Case{0x10001, true}}) {
    fresh();
    useODE();
    MechObject& a = born(ONE_PART);
    MechObject& b = born(ONE_PART);
    a.move(Pt3D(5, 5, 3));
    b.move(Pt3D(5.3, 5, 3));
    a.setCollisionMasks(c.mask, c.mask);
    b.setCollisionMasks(c.mask, c.mask);
    steps(1);
    EXPECT_EQ(ode().getLastContactCount() > 0, c.contacts) << c.mask;
    EXPECT_EQ(a.getCollisionPairCount(), 1) << c.mask;
    EXPECT_EQ(b.getCollisionPairCount(), 1) << c.mask;
    EXPECT_TRUE(a.hasCollisionPair(a.getPart(0), b.getPart(0)));
    ASSERT_EQ(mech().collidedBodies.size(), 2);
    EXPECT_EQ(a.getCollidedBodies().size(), 1);
  }
  // Without the high bits nothing is recorded, without the low bits nothing touches.
  fresh();
  useODE();
  MechObject& a = born(ONE_PART);
  MechObject& b = born(ONE_PART);
  a.move(Pt3D(5, 5, 3));
  b.move(Pt3D(5.3, 5, 3));
  a.setCollisionMasks(1, 1);
  b.setCollisionMasks(1, 1);
  steps(1);
  EXPECT_GT(ode().getLastContactCount(), 0);
  EXPECT_EQ(a.getCollisionPairCount(), 0);
  a.setCollisionMasks(2, 2);
  steps(1);
  EXPECT_EQ(ode().getLastContactCount(), 0);
}

TEST_F(OdeEngine, FrozenBodiesStayUntilReleased) {
  useODE();
  MechObject& body = born(ONE_PART);
  body.move(Pt3D(5, 5, 2));
  body.setFrozen(true);
  steps(20);
  EXPECT_EQ(body.getPart(0)->pos.z, 2);
  body.setFrozen(false);
  steps(20);
  EXPECT_LT(body.getPart(0)->pos.z, 1.99);
}

// Resting bodies are not converted again, but the parts must read as if they were.
TEST_F(OdeEngine, PartsOfASleepingBodyReadAsIfUpdatedEveryStep) {
  useODE();
  MechObject& body = born(STICK);
  body.move(Pt3D(5, 5, 1));
  steps(600);
  ASSERT_FALSE(dBodyIsEnabled(getODEObject(body)->getSegment(0)->body)) << "the stick should be asleep";
  MechPart& part = *body.getPart(1);
  const Pt3D rest = part.pos;
  const int32_t changes = body.changeCounter;
  steps(3);
  EXPECT_EQ(body.changeCounter, changes + 3);
  EXPECT_EQ(part.pos, rest);
  EXPECT_EQ(part.v, Pt3D(0, 0, 0));
  // A script writing the part is overruled by the body at the next step, as while awake.
  part.pos.x += 1;
  part.v = Pt3D(3, 0, 0);
  steps(1);
  EXPECT_EQ(part.pos, rest);
  EXPECT_NEAR(part.v.x, -1, 1e-12);
  EXPECT_EQ(part.v.y, 0);
  steps(1);
  EXPECT_EQ(part.v, Pt3D(0, 0, 0));
  // Moving the sleeping body carries its parts along.
  body.move(Pt3D(0, 2, 0));
  steps(2);
  EXPECT_NEAR(part.pos.y, rest.y + 2, 1e-12);
  EXPECT_EQ(part.v, Pt3D(0, 0, 0));
}

TEST_F(OdeEngine, MovesRotationsAndForcesReachTheSegments) {
  useODE();
  eval("ODE.odeseed=2;");
  MechObject& body = born(STICK);
  body.setFrozen(true);
  body.move(Pt3D(5, 5, 1));
  body.rotate(Pt3D(5, 5, 1), Pt3D(0, 0, M_PI / 2));  // the stick turns from x to y
  steps(1);
  Pt3D along = body.getPart(1)->pos - body.getPart(0)->pos;
  EXPECT_NEAR(along.x, 0, 1e-9);
  EXPECT_NEAR(along.y, 1, 1e-9);
  EXPECT_NEAR(body.getPart(0)->pos.z, 1, 1e-9);
  body.setFrozen(false);
  eval("World.wrldg=0;");
  body.getPart(0)->applyForce(Pt3D(1, 0, 0));
  steps(1);
  EXPECT_GT(body.getPart(0)->v.x, 0);
  EXPECT_GT(body.getPart(0)->v.x + body.getPart(1)->v.x, 0);  // the segment's centre goes along
  EXPECT_NEAR(body.getPart(0)->v.z, 0, 1e-9);  // no gravity
}

TEST_F(OdeEngine, SegmentsAndJointsFollowTheJointKinds) {
  useODE();
  const ODEObject* plain = getODEObject(born(STICK));
  EXPECT_EQ(plain->getSegmentCount(), 1);
  EXPECT_EQ(plain->getJointCount(), 0);
  const ODEObject* muscle =
      getODEObject(born("//0\\np:\\np:1\\np:2\\nj:0,1\\nj:1,2\\nn:j=0,d=\\\"|:p=0.25,r=1\\\"\\n"));
  EXPECT_EQ(muscle->getSegmentCount(), 2);
  EXPECT_EQ(muscle->getJointCount(), 1);
  eval("ODE.odesepsticks=1;");
  const ODEObject* separate = getODEObject(born(STICK));
  EXPECT_EQ(separate->getSegmentCount(), 2);
  EXPECT_EQ(separate->getJointCount(), 1);
  born("//0\\np:\\np:1\\nj:0,1\\nn:j=0,d=\\\"|:p=0.25,r=1\\\"\\nn:j=0,d=\\\"@:p=0.25,r=1\\\"\\n");
  EXPECT_TRUE(log.has("ODEObject", "init", LOG_WARN, "(neuro#1) disabled on joint#0")) << log.text();
}

TEST_F(OdeEngine, SelfCollisionsCountCrossingSticks) {
  useODE();
  // Two sticks crossing at (1, 0, 0) that share no part; the other pairs are apart or share one.
  MechObject& crossing = born("//0\\np:\\np:2\\np:1,-1\\np:1,1\\np:2,-1\\nj:0,1\\nj:2,3\\nj:1,4\\nj:4,2\\n");
  EXPECT_EQ(crossing.checkSelfCollisions(), 1);
  MechObject& chain = born("//0\\np:\\np:1\\np:2\\nj:0,1\\nj:1,2\\n");
  EXPECT_EQ(chain.checkSelfCollisions(), 0);
  // The geometries went back to their places on the body.
  EXPECT_NEAR(ode().rayIntersection(Pt3D(1, 0, 5), Pt3D(0, 0, -1), nullptr, 100), 4.8, 1e-6);
  EXPECT_EQ(crossing.checkSelfCollisions(), 1);
}

// A population that detects self-collisions refuses a self-colliding body under ODE.
TEST_F(OdeEngine, SelfCollidingGenotypesAreNotBorn) {
  useODE();
  eval("Populations[0].initial_self_collisions=1;");
  int before = mech().getObjectCount();
  eval("Populations[0].createFromString(\"//0\\np:\\np:2\\np:1,-1\\np:1,1\\np:2,-1\\n"
       "j:0,1\\nj:2,3\\nj:1,4\\nj:4,2\\n\");");
  EXPECT_EQ(mech().getObjectCount(), before);
  EXPECT_TRUE(log.has("Creature", "createFromGeno", LOG_WARN, "not built because of self-collision")) << log.text();
  MechObject& chain = born("//0\\np:\\np:1\\np:2\\nj:0,1\\nj:1,2\\n");
  EXPECT_EQ(getODEObject(chain)->selfCollisions, 1);
  chain.setSelfCollisions(false);
  EXPECT_EQ(getODEObject(chain)->selfCollisions, 0);
}

TEST_F(OdeEngine, SolidsRestOnTheirShapes) {
  useODE();
  struct Case {
    const char* f0;
    double restingZ;
  };
  const Case cases[] = {
      {"//0s\\np:sh=2,sx=0.5,sy=0.5,sz=0.5\\n", 0.5},  // a unit cube
      {"//0s\\np:sh=3,sx=1,sy=0.3,sz=0.3\\n", 0.3},    // a cylinder lying along x
      {"//0s\\np:sh=1,sx=0.4,sy=0.4,sz=0.4\\n", 0.4},  // an ellipsoid as a ball
  };
  std::vector<MechObject*> bodies;
  for (int i = 0; i < 3; i++) {
    bodies.push_back(&born(cases[i].f0));
    bodies.back()->move(Pt3D(4 + 5 * i, 5, 1.5));
  }
  steps(400);
  for (int i = 0; i < 3; i++) EXPECT_NEAR(bodies[i]->getPart(0)->pos.z, cases[i].restingZ, 0.03) << cases[i].f0;
  EXPECT_EQ(bodies[0]->checkSelfCollisions(), 0);  // only sticks are tested
}

TEST_F(OdeEngine, SolidHingesAreHeldOnlyWhenAMuscleDrivesThem) {
  useODE();
  const char* pair = "//0s\\np:sh=2,sx=0.5,sy=0.5,sz=0.5\\np:2,sh=2,sx=0.5,sy=0.5,sz=0.5\\nj:0,1,sh=2,hx=1\\n";
  const ODEObject* free = getODEObject(born(pair));
  EXPECT_EQ(free->getSegmentCount(), 2);
  EXPECT_EQ(free->getJointCount(), 1);
  EXPECT_EQ(ODESegmentMap::SOLID_HINGE, free->getSegmentMap().jointKind(0));
  MechObject& body = born((std::string(pair) + "n:j=0,d=M\\n").c_str());
  ODEObject* driven = getODEObject(body);
  EXPECT_EQ(ODESegmentMap::SOLID_HINGE_MUSCLE, driven->getSegmentMap().jointKind(0));
  EXPECT_TRUE(driven->hasFixedJoints());
  body.getJoint(0)->releaseOdeFixedJoints();
  EXPECT_FALSE(driven->hasFixedJoints());
}

// In deep water gravity is off and the weight and buoyancy of each part decide.
TEST_F(OdeEngine, WaterLiftsLightPartsAndSinksHeavyOnes) {
  useODE();
  eval("World.wrldwat=10;");
  MechObject& light = born("//0\\np:dn=2\\n");  // volume above its unit mass
  MechObject& heavy = born("//0\\np:dn=0.5\\n");
  MechObject& dry = born(ONE_PART);
  light.move(Pt3D(4, 4, 5));
  heavy.move(Pt3D(10, 10, 5));
  dry.move(Pt3D(15, 15, 5));
  steps(10);
  EXPECT_GT(light.getPart(0)->pos.z, 5.001);
  EXPECT_LT(heavy.getPart(0)->pos.z, 4.999);
  EXPECT_NEAR(dry.getPart(0)->pos.z, 5, 1e-6);  // weight and buoyancy even out
}

// A frozen creature has no contacts with the ground, but an active one still pushes it.
TEST_F(OdeEngine, FrozenCreaturesTouchOnlyActiveOnes) {
  useODE();
  MechObject& frozen = born(ONE_PART);
  frozen.move(Pt3D(5, 5, 0.1));
  frozen.setFrozen(true);
  steps(1);
  EXPECT_EQ(ode().getLastContactCount(), 0);
  EXPECT_EQ(frozen.getPart(0)->lastContactStep, -1);
  MechObject& active = born(ONE_PART);
  active.move(Pt3D(5.3, 5, 0.1));
  active.setFrozen(true);
  steps(1);
  EXPECT_EQ(ode().getLastContactCount(), 0);  // two frozen bodies
  active.setFrozen(false);
  steps(1);
  EXPECT_GT(ode().getLastContactCount(), 0);
  EXPECT_EQ(frozen.getPart(0)->lastContactStep, mech().stepCounter);
}

// ODE aborts on bodies placed at NaN: such moves, turns and pushes are refused and the body stays whole.
TEST_F(OdeEngine, NonFiniteMovesAreRefused) {
  useODE();
  eval("ODE.odeseed=2;");
  MechObject& body = born(STICK);
  body.move(Pt3D(5, 5, 1));
  eval("var n=Math.sqrt(-1); Populations[0][0].moveAbs(n,n,n);");
  body.move(Pt3D(NAN, 0, 0));
  EXPECT_TRUE(log.has("ODEObject", "move", LOG_ERROR, "invalid shift (nan,0,0) ignored")) << log.text();
  body.rotate(Pt3D(0, 0, 0), Pt3D(0, 0, NAN));
  EXPECT_TRUE(log.has("ODEObject", "rotate", LOG_ERROR, "ignored"));
  body.getPart(0)->applyForce(Pt3D(0, INFINITY, 0));
  EXPECT_TRUE(log.has("ODEObject", "applyForce", LOG_ERROR, "invalid force"));
  EXPECT_NEAR(ode().rayIntersection(Pt3D(5.5, 5, 5), Pt3D(0, 0, -1), nullptr, 100), 3.8, 1e-6);
  steps(1);
  EXPECT_NEAR(body.getPart(0)->pos.x, 5, 0.01);  // the parts are back on their segment
  EXPECT_NEAR(body.getPart(1)->pos.x, 6, 0.01);
}

// ODE refuses a solid of no volume (its mass is 0) as the body is built,
// outside any step: the error is logged, the world stops, the program goes on.
TEST_F(OdeEngine, AnODEErrorBetweenStepsStopsOnlyThatWorld) {
  useODE();
  MechObject& sound = born(STICK);
  sound.move(Pt3D(5, 5, 1));
  auto model = modelFromF0("p:sh=2,sx=0.5,sy=0.5,sz=0.5\n", false, true);
  ASSERT_EQ(model->getShapeType(), Model::SHAPETYPE_SOLIDS);
  model->getPart(0)->scale = Pt3D(0, 0, 0);
  CreatMechObject flat(*model);
  mech().add(&flat);
  EXPECT_TRUE(log.has("ODELibrary", "run", LOG_ERROR, "ODE error")) << log.text();
  EXPECT_TRUE(log.has("ODEWorld", "addBody", LOG_ERROR, "the bodies of this world move no more"));
  EXPECT_EQ(getODEObject(flat), nullptr);
  const Pt3D before = sound.getPart(0)->pos;
  steps(3);
  EXPECT_EQ(sound.getPart(0)->pos.z, before.z) << "a stopped world steps no more";
  EXPECT_EQ(ode().castRay(Pt3D(5, 5, 5), Pt3D(0, 0, -1), nullptr, 100), -1);
  mech().remove(&flat);
}

// Ending a body's ODE parts may report an ODE error too (here a geometry the
// body lost): it is logged and stops the world like any other, instead of
// leaving through a destructor and ending the program. The world's own end
// frees what is left, and a stopped world ends no more parts.
TEST_F(OdeEngine, AnODEErrorAsABodyGoesStopsOnlyThatWorld) {
  useODE();
  auto model = modelFromF0("p:\np:1\nj:0,1\n");
  CreatMechObject broken(*model), other(*model);
  mech().add(&broken);
  mech().add(&other);
  ODEObject* object = getODEObject(broken);
  ASSERT_NE(object, nullptr);
  ASSERT_GT(object->getSegmentCount(), 0);
  ASSERT_GT(object->getSegment(0)->geoms.size(), 0);
  object->getSegment(0)->geoms[0] = nullptr;  // still in the space, which ends it with the world
  mech().remove(&broken);
  EXPECT_EQ(getODEObject(broken), nullptr);
  EXPECT_TRUE(log.has("ODELibrary", "run", LOG_ERROR, "ODE error")) << log.text();
  EXPECT_TRUE(log.has("ODEWorld", "removeBody", LOG_ERROR, "the bodies of this world move no more"));
  const int errors = log.getErrorCount();
  mech().remove(&other);
  EXPECT_EQ(getODEObject(other), nullptr);
  EXPECT_EQ(log.getErrorCount(), errors) << "a stopped world calls ODE no more\n" << log.text();
}

// The space of the world under test and ODE's own debug handler, for the
// handler below, which makes the end of a half-built body fail as well.
dSpaceID spaceBuilding = nullptr;
dMessageFunction* odeDebugHandler = nullptr;

// Loses one geometry of the body being built (it stays in the space) and hands the report on.
void loseAGeometryOfTheBodyBuilt(int number, const char* msg, va_list ap) {
  for (int i = 0; i < dSpaceGetNumGeoms(spaceBuilding); i++) {
    dBodyID body = dGeomGetBody(dSpaceGetGeom(spaceBuilding, i));
    if (!body) continue;
    ODESegment* segment = static_cast<ODESegment*>(dBodyGetData(body));
    if (segment && segment->geoms.size() > 0) segment->geoms[0] = nullptr;
  }
  dSetDebugHandler(odeDebugHandler);
  odeDebugHandler(number, msg, ap);
}

// Two ODE errors in a row as a body is built: one in the building (a solid of
// no volume), one as the half-built body ends. Both are logged, the world
// stops, and the body's segments are freed all the same (the sanitizer build
// finds them lost otherwise).
TEST_F(OdeEngine, TwoODEErrorsAsABodyIsBuiltLoseNothing) {
  useODE();
  auto model = modelFromF0("p:sh=2,sx=0.5,sy=0.5,sz=0.5\n", false, true);
  ASSERT_EQ(model->getShapeType(), Model::SHAPETYPE_SOLIDS);
  model->getPart(0)->scale = Pt3D(0, 0, 0);
  CreatMechObject flat(*model);
  spaceBuilding = ode().getSpace();
  odeDebugHandler = dGetDebugHandler();
  dSetDebugHandler(loseAGeometryOfTheBodyBuilt);
  mech().add(&flat);
  dSetDebugHandler(odeDebugHandler);
  EXPECT_EQ(warnings("ODE error"), 2) << log.text();
  EXPECT_TRUE(log.has("ODEWorld", "addBody", LOG_ERROR, "the bodies of this world move no more"));
  EXPECT_EQ(getODEObject(flat), nullptr);
  mech().remove(&flat);
}

// A body whose Model failed to build takes part without ODE bodies.
TEST_F(OdeEngine, AnUnbuiltBodyGetsNoSegments) {
  useODE();
  auto model = modelFromF0("p:\nj:0,1\n");
  CreatMechObject body(*model);
  ASSERT_FALSE(body.isBuilt());
  mech().add(&body);
  ASSERT_NE(getODEObject(body), nullptr);
  EXPECT_EQ(getODEObject(body)->getSegmentCount(), 0);
  steps(2);
  EXPECT_EQ(body.checkSelfCollisions(), 0);
  mech().remove(&body);
  EXPECT_EQ(getODEObject(body), nullptr);
}

// Water brakes a stick moving across its length, the more the higher odewaterdrag.
TEST_F(OdeEngine, WaterDragBrakesSticks) {
  auto speedAfterPush = [&](const char* drag) {
    fresh();
    useODE();
    eval((std::string("World.wrldwat=10; ODE.odeseed=2; ODE.odewaterdrag=") + drag + ";").c_str());
    MechObject& body = born(STICK);
    body.move(Pt3D(5, 5, 5));
    body.getPart(0)->applyForce(Pt3D(0, 1, 0));
    body.getPart(1)->applyForce(Pt3D(0, 1, 0));
    steps(10);
    return body.getPart(0)->v.y;
  };
  double slow = speedAfterPush("0.5"), fast = speedAfterPush("0.001");
  EXPECT_GT(slow, 0);
  EXPECT_LT(slow, 0.8 * fast);
}

}  // namespace
