// sim/physics/physics_engine_factory.cpp - PhysicsEngineFactory: the engines by number.
#include "sim/physics/physics_engine_factory.h"

#include "foundation/process_hooks.h"
#include "sim/physics/kinetrel_engine_internal.h"
#include "sim/physics/ode_library_internal.h"
#include "sim/physics/ode_world_internal.h"

// Turns an engine number into a newly made engine bound to the given world; the caller owns it and
// has to expect null for a number other than 0 or 1.
std::unique_ptr<PhysicsEngine> PhysicsEngineFactory::make(int32_t engine, MechWorld& world) {
  switch (engine) {
    case ENGINE_KINETREL: return std::make_unique<KinetrelEngine>(world);
    case ENGINE_ODE: return std::make_unique<ODEWorld>(world);
    default: return nullptr;
  }
}

// Passes only the function's address; the check itself is not run here.
void PhysicsEngineFactory::installConfigurationCheck() { setPhysicsConfigurationCheck(&ODELibrary::checkConfiguration); }
