// bench/sim/ode_world_bench.cpp - steps per second through MechWorld under both engines, and a plain ODE loop alike.
//
// Each workload drops a grid of creatures on the fenced flat world and runs
// a fixed episode of steps; building the scene is not timed. The plain loop
// makes the same ODE bodies, geometries, contacts and settings by hand and
// copies the positions out after every step, so the difference between the
// two is the cost of our glue: seeding, contact bookkeeping and copying the
// state back into the parts, which weighs most once ODE puts bodies to sleep.
#include "model/model.h"
#include "sim/physics/creat_mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/ode_library_internal.h"
#include "sim/physics/ode_object_internal.h"
#include "sim/physics/ode_world_internal.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/world/world.h"
#include "tests/model/model_test_support.h"
#include <benchmark/benchmark.h>
#include <ode/ode.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int EPISODE = 200;  // steps per timed episode
constexpr double WORLD_SIZE = 20;

struct Workload {
  const char* name;
  const char* f0;
  bool stick;  // two parts joined by one stick, else one ball
  int count;
};

const Workload workloads[] = {
    {"balls_16", "p:\n", false, 16},
    {"balls_64", "p:\n", false, 64},
    {"sticks_16", "p:\np:1\nj:0,1\n", true, 16},
    {"sticks_64", "p:\np:1\nj:0,1\n", true, 64},
};

// Bodies ODE has not put to sleep; the mean per step shows that both loops simulate alike.
double awakeBodies(const std::vector<dBodyID>& bodies) {
  int n = 0;
  for (dBodyID body : bodies) n += dBodyIsEnabled(body) ? 1 : 0;
  return n;
}

std::vector<dBodyID> bodiesOf(MechWorld& world) {
  std::vector<dBodyID> found;
  for (int i = 0; i < world.getObjectCount(); i++)
    if (const ODEObject* object = getODEObject(*world.getObject(i)))
      for (int s = 0; s < object->getSegmentCount(); s++) found.push_back(object->getSegment(s)->body);
  return found;
}

Pt3D gridPosition(int i) { return Pt3D(1.5 + (i % 8) * 2.2, 1.5 + (i / 8) * 2.2, 1 + 0.1 * (i % 3)); }

// The workload through MechWorld::step with the engine of the second argument.
void BM_MechWorld(benchmark::State& state) {
  const Workload& w = workloads[state.range(0)];
  bool ode = state.range(1) == PhysicsEngineFactory::ENGINE_ODE;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<MechWorld>();
    world->setEngine(static_cast<int32_t>(state.range(1)));
    auto settings = std::make_unique<World>(*world);  // fenced flat ground
    std::vector<std::unique_ptr<Model>> models;
    std::vector<std::unique_ptr<CreatMechObject>> bodies;
    for (int i = 0; i < w.count; i++) {
      models.push_back(modelFromF0(w.f0));
      bodies.push_back(std::make_unique<CreatMechObject>(*models.back()));
      world->add(bodies.back().get());
      bodies.back()->move(gridPosition(i));
    }
    std::vector<dBodyID> segments = bodiesOf(*world);
    double awake = 0;
    state.ResumeTiming();
    for (int s = 0; s < EPISODE; s++) {
      world->step();
      awake += awakeBodies(segments);
    }
    state.PauseTiming();
    if (ode) state.counters["awake"] = awake / EPISODE;
    for (auto& body : bodies) world->remove(body.get());
    bodies.clear();
    settings.reset();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * EPISODE);
  state.SetLabel(std::string(w.name) + (ode ? " ode" : " kinetrel"));
}

// The same scene written against ODE alone.
struct PlainScene {
  dWorldID world;
  dSpaceID space;
  dJointGroupID contacts;
  std::vector<dBodyID> bodies;
  std::vector<double> positions;

  explicit PlainScene(const Workload& w) {
    world = dWorldCreate();
    space = dHashSpaceCreate(nullptr);
    contacts = dJointGroupCreate(0);
    dWorldSetGravity(world, 0, 0, -1);
    dWorldSetAutoDisableFlag(world, 1);
    dWorldSetContactMaxCorrectingVel(world, 0.1);
    dWorldSetContactSurfaceLayer(world, 0.001);
    dWorldSetERP(world, 0.2);
    dWorldSetCFM(world, 1e-5);
    dCreatePlane(space, 0, 0, 1, 0);
    dCreatePlane(space, 1, 0, 0, 0);
    dCreatePlane(space, 0, 1, 0, 0);
    dCreatePlane(space, -1, 0, 0, -WORLD_SIZE);
    dCreatePlane(space, 0, -1, 0, -WORLD_SIZE);
    for (int i = 0; i < w.count; i++) {
      Pt3D p = gridPosition(i);
      dBodyID body = dBodyCreate(world);
      dMass mass;
      dGeomID geom;
      if (w.stick) {
        geom = dCreateCapsule(space, 0.2, 1);
        dMassSetCapsule(&mass, 5.0, 3, 0.2, 1);
        dMatrix3 r;
        dRFromAxisAndAngle(r, 0, 1, 0, M_PI / 2);  // lying along x
        dBodySetRotation(body, r);
        p.x += 0.5;
      } else {
        geom = dCreateSphere(space, 0.2);
        dMassSetSphere(&mass, 10.0, 0.2);
      }
      dBodySetMass(body, &mass);
      dBodySetPosition(body, p.x, p.y, p.z);
      dBodySetDamping(body, 0.01, 0.01);
      dGeomSetBody(geom, body);
      bodies.push_back(body);
    }
    positions.resize(3 * bodies.size());
  }
  ~PlainScene() {
    dJointGroupDestroy(contacts);
    dSpaceDestroy(space);
    dWorldDestroy(world);
  }

  static void near(void* data, dGeomID o1, dGeomID o2) {
    PlainScene& scene = *static_cast<PlainScene*>(data);
    dBodyID b1 = dGeomGetBody(o1), b2 = dGeomGetBody(o2);
    if (!b1 && !b2) return;
    bool ground = !b1 || !b2;
    dContact contact[4] = {};
    for (dContact& c : contact) {
      c.surface.mode = dContactBounce;
      c.surface.bounce = 0.1;
      c.surface.bounce_vel = 0.01;
      c.surface.mu = ground ? 0.1 + 0.9 * 0.4 / 4 : 0.1 + 4.9 * 0.8 / 8;
    }
    int n = dCollide(o1, o2, 4, &contact[0].geom, sizeof(dContact));
    for (int i = 0; i < n; i++) dJointAttach(dJointCreateContact(scene.world, scene.contacts, &contact[i]), b1, b2);
  }

  void step() {
    dSpaceCollide(space, this, &PlainScene::near);
    dWorldQuickStep(world, 0.05);
    dJointGroupEmpty(contacts);
    for (size_t i = 0; i < bodies.size(); i++) {
      const dReal* p = dBodyGetPosition(bodies[i]);
      positions[3 * i] = p[0];
      positions[3 * i + 1] = p[1];
      positions[3 * i + 2] = p[2];
    }
  }
};

void BM_PlainODE(benchmark::State& state) {
  const Workload& w = workloads[state.range(0)];
  ODELibrary::acquire();  // the library as the engine starts it
  ODELibrary::prepareThread();
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<PlainScene>(w);
    double awake = 0;
    state.ResumeTiming();
    for (int s = 0; s < EPISODE; s++) {
      scene->step();
      awake += awakeBodies(scene->bodies);
    }
    benchmark::DoNotOptimize(scene->positions.data());
    state.PauseTiming();
    state.counters["awake"] = awake / EPISODE;
    scene.reset();
    state.ResumeTiming();
  }
  ODELibrary::release();
  state.SetItemsProcessed(state.iterations() * EPISODE);
  state.SetLabel(w.name);
}

constexpr int WORKLOADS = sizeof workloads / sizeof workloads[0];
BENCHMARK(BM_MechWorld)
    ->ArgsProduct({benchmark::CreateDenseRange(0, WORKLOADS - 1, 1),
                   {PhysicsEngineFactory::ENGINE_KINETREL, PhysicsEngineFactory::ENGINE_ODE}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainODE)->DenseRange(0, WORKLOADS - 1)->Unit(benchmark::kMillisecond);

}  // namespace
