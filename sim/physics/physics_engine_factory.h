// sim/physics/physics_engine_factory.h - PhysicsEngineFactory, the one place that knows the physics engines.
#pragma once

class PhysicsEngineFactory {
 public:
  // Lets the feature string report the ODE library's configuration.
  static void installConfigurationCheck();
};
