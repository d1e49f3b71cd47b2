// sim/energy/energy_particles.h - EnergyParticles, small particles flying along part-to-part energy transfers for displays.
//
// A monitor of the simulator's EnergyTransferManager that is registered only
// while it has users (displays, the POV-Ray exporter): the first addUser
// registers it and hooks the particle update into the step callbacks, the
// last removeUser undoes that and drops the particles. Every active
// part-to-part transfer emits particles for the energy not shown yet; each
// particle flies from the giving part towards the receiving part and fades
// out once its transfer has stopped. The particles change nothing in the
// simulation: the energy has already moved.
//
// Readers take getParticles() / getParticleCount() (valid until the next
// update) and size them with DisplaySize.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/param/param.h"
#include "sim/energy/energy_transfer_monitor.h"
#include <cstdint>
#include <memory>
#include <vector>

class CallbackList;
class CallbackNode;
class EnergyTransferManager;

class EnergyParticles : public EnergyTransferMonitor {
 public:
  // Links a particle to its watch; the watch pointer is cleared when the transfer stops.
  struct Holder {
    EnergyTransferWatch* watch;
  };

  // One particle.
  struct Energy {
    Pt3D position;
    Pt3D velocity;
    Pt3D targetOffset;  // from the recipient's position to this particle's target
    Holder* holder;     // null for an orphan (its transfer has stopped)
    float speed;
    float energy;
    int32_t life;    // remaining steps
    int32_t number;  // in order of creation
  };

  // Maps a particle's energy to its drawn size.
  struct DisplaySize {
    float offset = 0, scale = 0, threshold = 0, lowScale = 0;

    // Negative lo or hi: the enpa_display_min / enpa_display_max setting.
    void init(const EnergyParticles& settings, float lo, float hi);
    // Never below 0.001.
    float forParticle(const Energy& particle) const;
  };

  EnergyParticles(EnergyTransferManager& manager, CallbackList& stepCallbacks);
  ~EnergyParticles() override;

  // The new user count; the first user starts the particles.
  int addUser();
  // The last user stops them and drops every particle.
  void removeUser();
  int getUserCount() const { return users; }
  void clear() { count = 0; }
  // One particle step (moves, then emission); run by the step callback while there are users.
  void update();

  const Energy* getParticles() const { return particles.get(); }
  int getParticleCount() const { return count; }

  void transferStarted(EnergyTransferWatch& watch) override;
  void transferStopped(EnergyTransferWatch& watch) override;

  // The settings object "EnergyParticles".
  Param& getParam() { return param; }
  int32_t getTotalLimit() const { return capacity; }
  // Resizes the store (frees it for n <= 0); particles beyond n are dropped.
  void setTotalLimit(int32_t n);

  int32_t enpa_lifespan_min = 20;
  int32_t enpa_lifespan_max = 30;
  double enpa_amount_min = 1;
  double enpa_amount_max = 5;
  int32_t enpa_step_maxparticles = 5;
  double enpa_random_pos = 0.3;
  double enpa_turn = 0.15;
  double enpa_speedup = 0.05;
  double enpa_fade = 0.9;
  double enpa_display_min = 0.2;
  double enpa_display_max = 0.3;

 private:
  void moveParticles();
  void emit();
  // Removes particle i by moving the last one into its place.
  void removeAt(int i) { particles[i] = particles[--count]; }
  void releaseHolders();

  EnergyTransferManager& manager;
  CallbackList& stepCallbacks;
  std::unique_ptr<Energy[]> particles;
  int32_t count = 0;
  int32_t capacity = 0;
  int32_t particleCounter = 0;
  int32_t users = 0;
  CallbackNode* stepCallback = nullptr;  // owned by stepCallbacks while registered
  // Holders of stopped watches, freed at the end of the next update. Every
  // holder ends up here: the manager stops each active watch before it goes.
  std::vector<Holder*> released;
  Param param;
};
