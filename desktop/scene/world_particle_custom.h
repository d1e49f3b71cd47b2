// desktop/scene/world_particle_custom.h - WorldParticleCustom, how the world's dust and energy particles look: their records, materials, sizes and colours.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/scene/inode3d.h"
#include "sim/energy/energy_particles.h"
#include "sim/physics/mech_world.h"
#include <cstdint>

class CMaterial;
class Simulator;
class VisualStyle;

class WorldParticleCustom : public INode3D {
 public:
  WorldParticleCustom(Simulator* simulator, VisualStyle* style);

  // 0xRRGGBB.
  static constexpr int32_t kDefaultDustColour = 15126952;

  const MechWorld::Dust* records(const MechWorld::Dust*, int& count) const;
  const EnergyParticles::Energy* records(const EnergyParticles::Energy*, int& count) const;
  CMaterial* material(const MechWorld::Dust*) const;
  CMaterial* material(const EnergyParticles::Energy*) const;
  static Vec3f position(const MechWorld::Dust& p) { return {float(p.x), float(p.y), float(p.z)}; }
  static Vec3f position(const EnergyParticles::Energy& p) {
    return {float(p.position.x), float(p.position.y), float(p.position.z)};
  }
  float halfSize(const MechWorld::Dust& p) const { return p.size; }
  float halfSize(const EnergyParticles::Energy& p) const { return energySize.forParticle(p); }
  // Bytes red, green, blue, alpha in memory.
  uint32_t colour(const MechWorld::Dust& p) const;
  static uint32_t colour(const EnergyParticles::Energy&);

  // Called once per frame before drawing: the view and the colours and sizes of this frame.
  void beginFrame(const float* view);

  VisualStyle* style;
  Simulator* simulator;
  int32_t dustColour = kDefaultDustColour;

 protected:
  uint32_t dustColourBytes = 0;  // red, green, blue in memory, alpha 0
  const float* viewMatrix = nullptr;
  EnergyParticles::DisplaySize energySize;
};
