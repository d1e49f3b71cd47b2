// desktop/scene/world_particle_custom.cpp - the looks of dust and energy particles.
#include "desktop/scene/world_particle_custom.h"

#include "desktop/scene/visual_style.h"
#include "sim/simulator/simulator.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Supplies the records, materials, sizes and colours for drawing dust and energy particles.
// beginFrame must run first in each frame, since dust colours and energy sizes are read from what
// it prepares. Colours are packed through memory, which keeps the byte order the same on every
// platform.
uint32_t packBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t bytes[4] = {r, g, b, a};
  uint32_t packed;
  std::memcpy(&packed, bytes, 4);
  return packed;
}

}  // namespace

WorldParticleCustom::WorldParticleCustom(Simulator* simulator, VisualStyle* style) : style(style), simulator(simulator) {}

// The unnamed pointer only selects the overload by particle type. Without an array the count is 0,
// so a loop over it does nothing.
const MechWorld::Dust* WorldParticleCustom::records(const MechWorld::Dust*, int& count) const {
  const MechWorld& mech = simulator->getMechWorld();
  count = mech.getDust() ? mech.getDustCount() : 0;
  return mech.getDust();
}

const EnergyParticles::Energy* WorldParticleCustom::records(const EnergyParticles::Energy*, int& count) const {
  const EnergyParticles& energy = simulator->getEnergyParticles();
  count = energy.getParticles() ? energy.getParticleCount() : 0;
  return energy.getParticles();
}

CMaterial* WorldParticleCustom::material(const MechWorld::Dust*) const { return style->dustMaterial(); }
CMaterial* WorldParticleCustom::material(const EnergyParticles::Energy*) const { return style->energyMaterial(); }

uint32_t WorldParticleCustom::colour(const MechWorld::Dust& p) const {
  // Dust fades by 2 per unit of age and stops at 0: alpha 0.5 gives 127, which is 87 at age 20 and
  // 0 from age 64.
  const int alpha = std::max(0, int(std::floor(255 * p.alpha)) - 2 * p.age);
  return dustColourBytes | packBytes(0, 0, 0, uint8_t(alpha & 255));
}

uint32_t WorldParticleCustom::colour(const EnergyParticles::Energy&) { return packBytes(255, 255, 255, 255); }

void WorldParticleCustom::beginFrame(const float* view) {
  viewMatrix = view;
  // Alpha stays 0 here so that colour can OR in each particle's own.
  dustColourBytes = packBytes(uint8_t(dustColour >> 16), uint8_t(dustColour >> 8), uint8_t(dustColour), 0);
  energySize.init(simulator->getEnergyParticles(), -1, -1);
}
