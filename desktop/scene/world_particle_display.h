// desktop/scene/world_particle_display.h - WorldParticleDisplay, the scene node drawing the world's dust and energy particles.
//
// The particle sources keep particles only while they have users: the display
// is a user of each source it shows, from setSources until it is destroyed.
#pragma once

#include "desktop/scene/particle_display.h"
#include "desktop/scene/world_particle_custom.h"

class WorldParticleDisplay : public ParticleDisplay<WorldParticleCustom> {
 public:
  enum Sources { DUST = 1, ENERGY = 2 };

  WorldParticleDisplay(Simulator* simulator, VisualStyle* style);
  ~WorldParticleDisplay() override;

  // Bit 0: dust, bit 1: energy particles; the dust storage, when shown, comes first.
  void setSources(int bits);
  int getSources() const { return sources; }
  void draw() override;

 private:
  int32_t sources = 0;
};
