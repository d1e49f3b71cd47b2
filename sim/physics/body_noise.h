// sim/physics/body_noise.h - BodyNoise, the process-wide settings that disturb newly built creature bodies.
#pragma once

class Param;

// Shared by all simulators: read-only while slave simulators run (sim/coop/slave_threads.h).
struct BodyNoise {
  double bnoise_struct = 0;  // amplitude of the random displacement of Part positions
  double bnoise_vel = 0;     // amplitude of the random initial velocities

  static BodyNoise& global();
  // The settings object "BodyNoise", bound to global().
  static Param& getStaticParam();
};
