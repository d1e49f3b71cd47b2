// sim/physics/physics_engine_factory.h - PhysicsEngineFactory, the one place that knows the physics engines.
//
// Each engine has a number, the value World.simtype shows; a MechWorld asks
// for an engine by number and never names one.
#pragma once

#include <cstdint>
#include <memory>

class MechWorld;
class PhysicsEngine;

class PhysicsEngineFactory {
 public:
  enum Engine : int32_t { ENGINE_KINETREL = 0, ENGINE_ODE = 1 };
  static constexpr int32_t DEFAULT_ENGINE = ENGINE_KINETREL;

  // A new engine of that number for world, or null when no engine has the number.
  static std::unique_ptr<PhysicsEngine> make(int32_t engine, MechWorld& world);
  // Lets the feature string report the ODE library's configuration.
  static void installConfigurationCheck();
};
