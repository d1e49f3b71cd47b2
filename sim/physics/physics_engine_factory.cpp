// sim/physics/physics_engine_factory.cpp - PhysicsEngineFactory: the engines by number.
#include "sim/physics/physics_engine_factory.h"

#include "foundation/process_hooks.h"
#include "sim/physics/ode_library_internal.h"

void PhysicsEngineFactory::installConfigurationCheck() { setPhysicsConfigurationCheck(&ODELibrary::checkConfiguration); }
