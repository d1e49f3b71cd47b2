// tests/sim/physics/physics_engine_factory_test.cpp - the engines by number, and a world switching between them.
#include "sim/physics/physics_engine_factory.h"

#include "foundation/log/log.h"
#include "sim/physics/creat_mech_object.h"
#include "sim/physics/kinetrel_engine_internal.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/ode_object_internal.h"
#include "sim/physics/ode_world_internal.h"
#include "sim/physics/physics_engine.h"
#include "sim/world/world.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The table runs each number through make() against one shared world. A number outside the known
// ones must give null, not a fallback engine, so the loop ends its checks early for such a row.
TEST(PhysicsEngineFactory, MakesEachEngineByItsNumber) {
  struct Case {
    int32_t number;
    bool made;
    bool motors;
    const char* settings;  // the script object's name, null for none
  };
  const Case cases[] = {
      {PhysicsEngineFactory::ENGINE_KINETREL, true, false, nullptr},
      {PhysicsEngineFactory::ENGINE_ODE, true, true, "ODE"},
      {-1, false, false, nullptr},
      {2, false, false, nullptr},
  };
  MechWorld world;
  for (const Case& c : cases) {
    std::unique_ptr<PhysicsEngine> engine = PhysicsEngineFactory::make(c.number, world);
    // Comparing the null test with the expected flag covers both outcomes. A mismatch aborts the
    // test, so a missing engine is never dereferenced below.
    ASSERT_EQ(engine != nullptr, c.made) << c.number;
    if (!engine) continue;
    EXPECT_EQ(engine->usesJointMotors(), c.motors) << c.number;
    Param* settings = engine->getSettings();
    ASSERT_EQ(settings != nullptr, c.settings != nullptr) << c.number;
    if (settings) {
      EXPECT_STREQ(settings->getName(), c.settings);
    }
  }
  // The literals 0 and 1 pin the numeric values themselves, which the named constants above would
  // not. The temporary owner lives to the end of the full expression, so the pointer is still
  // valid during the cast.
  EXPECT_NE(dynamic_cast<KinetrelEngine*>(PhysicsEngineFactory::make(0, world).get()), nullptr);
  EXPECT_NE(dynamic_cast<ODEWorld*>(PhysicsEngineFactory::make(1, world).get()), nullptr);
}

TEST(PhysicsEngineFactory, AWorldKeepsEachEngineItMade) {
  MechWorld world;
  PhysicsEngine* kinetrel = &world.getEngine();
  EXPECT_EQ(world.getEngine(PhysicsEngineFactory::DEFAULT_ENGINE), kinetrel);
  // Fetched before the switch, so that the comparison after setEngine shows the same instance
  // being put to use and not a second one.
  PhysicsEngine* ode = world.getEngine(PhysicsEngineFactory::ENGINE_ODE);
  ASSERT_NE(ode, nullptr);
  ASSERT_TRUE(world.setEngine(PhysicsEngineFactory::ENGINE_ODE));
  EXPECT_EQ(&world.getEngine(), ode);
  ASSERT_TRUE(world.setEngine(PhysicsEngineFactory::ENGINE_KINETREL));
  EXPECT_EQ(&world.getEngine(), kinetrel);
  EXPECT_EQ(world.getEngine(PhysicsEngineFactory::ENGINE_ODE), ode);
  // Both engines exist by now, but Kinetrel's getSettings gives null, so the list holds the ODE
  // object alone.
  ASSERT_EQ(world.getEngineSettings().size(), 1u);
  EXPECT_EQ(world.getEngineSettings()[0], ode->getSettings());
}

TEST(PhysicsEngineFactory, AnUnknownNumberLeavesTheEngineRunning) {
  LogCapture log;
  MechWorld mech;
  World settings(mech);
  // The two layers refuse in their own way: MechWorld returns false, World returns 0, and each
  // logs the error under its own class name. Neither changes the current engine number.
  EXPECT_FALSE(mech.setEngine(7));
  EXPECT_TRUE(log.has("MechWorld", "setEngine", LOG_ERROR, "no physics engine 7"));
  EXPECT_EQ(settings.setEngine(-3), 0);
  EXPECT_TRUE(log.has("World", "setEngine", LOG_ERROR, "no physics engine -3"));
  EXPECT_EQ(mech.getEngineNumber(), PhysicsEngineFactory::DEFAULT_ENGINE);
  EXPECT_EQ(mech.getEngine(7), nullptr);
}

// Bodies registered while the world switches go over to the new engine with their records.
TEST(PhysicsEngineFactory, SwitchingHandsTheRegisteredBodiesOver) {
  MechWorld mech;
  World settings(mech);  // the flat ground with its fence
  std::unique_ptr<Model> model = modelFromF0("p:5,5,3\n");
  CreatMechObject creature(*model);
  MechObject plain;
  plain.addPart(Pt3D(8, 8, 3));
  mech.add(&creature);
  mech.add(&plain);
  // The grid pointer serves as the mark of registration with Kinetrel: it equals the world's grid
  // there and differs while ODE runs.
  auto listed = [&](const MechObject& body) { return body.grid == &mech.grid; };
  ASSERT_TRUE(listed(creature));
  ASSERT_TRUE(listed(plain));

  ASSERT_TRUE(mech.setEngine(PhysicsEngineFactory::ENGINE_ODE));
  settings.updateSurface();
  // The count covers registered bodies, so it stays 2 although ODE holds an object for only one of
  // them.
  EXPECT_EQ(mech.getObjectCount(), 2);
  EXPECT_FALSE(listed(creature));
  EXPECT_FALSE(listed(plain));
  ASSERT_NE(getODEObject(creature), nullptr);
  EXPECT_EQ(getODEObject(plain), nullptr) << "a body without a Model takes part without ODE bodies";
  EXPECT_EQ(creature.getPart(0)->pos, Pt3D(5, 5, 3));
  for (int i = 0; i < 50; i++) mech.step();
  EXPECT_LT(creature.getPart(0)->pos.z, 3);
  EXPECT_EQ(plain.getPart(0)->pos, Pt3D(8, 8, 3)) << "ODE does not move it";

  ASSERT_TRUE(mech.setEngine(PhysicsEngineFactory::ENGINE_KINETREL));
  EXPECT_EQ(getODEObject(creature), nullptr);
  EXPECT_TRUE(listed(creature));
  EXPECT_TRUE(listed(plain));
  // One step is enough, because gravity changes the velocity before the position is advanced with
  // it.
  mech.step();
  EXPECT_LT(plain.getPart(0)->pos.z, 3) << "Kinetrel's gravity moves it";
  // Both bodies are locals declared after the world and so are destroyed before it; they are
  // unregistered while all three still exist.
  mech.remove(&creature);
  mech.remove(&plain);
}

}  // namespace
