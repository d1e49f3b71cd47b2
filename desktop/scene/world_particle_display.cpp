// desktop/scene/world_particle_display.cpp - choosing the particle sources and drawing a frame of them.
#include "desktop/scene/world_particle_display.h"

#include "desktop/scene/render_pass.h"
#include "sim/simulator/simulator.h"

// Keeps one particle storage for each source whose bit is set and draws them within the current
// render pass. Each user that setSources adds to a source is removed by a later call, and the
// destructor counts on that by passing 0.
WorldParticleDisplay::WorldParticleDisplay(Simulator* simulator, VisualStyle* style)
    : ParticleDisplay<WorldParticleCustom>(simulator, style) {
  transparent = true;
  noCull = true;
}

WorldParticleDisplay::~WorldParticleDisplay() {
  if (sources != 0) setSources(0);
}

void WorldParticleDisplay::setSources(int bits) {
  if (bits == sources) return;
  clearStorages();
  // The old bits decide what is removed: going from 3 to 2 removes both users, then adds the
  // energy user again.
  if (sources & DUST) simulator->getMechWorld().dustRemoveUser();
  if (sources & ENERGY) simulator->getEnergyParticles().removeUser();
  sources = bits;
  if (sources & DUST) {
    simulator->getMechWorld().dustAddUser();
    addStorage<MechWorld::Dust>();
  }
  if (sources & ENERGY) {
    simulator->getEnergyParticles().addUser();
    addStorage<EnergyParticles::Energy>();
  }
}

void WorldParticleDisplay::draw() {
  RenderPass* pass = RenderPass::current();
  if (!pass || storages.empty()) return;
  beginFrame(pass->frustum.view.m);
  drawParticles();
}
