// viewer/scene/particle_storage.h - VParticleStorage, one kind of particle as the particle display sorts and draws it.
#pragma once

class VParticleStorage {
 public:
  virtual ~VParticleStorage() = default;
  // Particles to draw this frame.
  virtual int count() = 0;
  // Appends one sort record per particle, tagged with storageNumber.
  virtual void fillSortKeys(int storageNumber) = 0;
  // Writes and draws the display's records from the current one on while they belong to this storage.
  virtual void drawRun() = 0;
};
