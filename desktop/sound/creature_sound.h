// desktop/sound/creature_sound.h - CreatureSound, what happens to the creature bodies of the simulated world, as sound.
//
// Keeps one BodySound per creature body, following the world's added and
// removed callbacks, and one looping sound per running energy transfer at the
// midpoint where it began. update() runs once per frame after the listener
// moved; frames after a burst of more than stepLimit simulation steps skip the
// bodies. Made after the scene and deleted first at shutdown: it holds players
// of the global engine and registrations in the world and the manager, so
// both must outlive it.
#pragma once

#include "desktop/sound/body_sound.h"
#include "sim/energy/energy_transfer_monitor.h"
#include <cstdint>
#include <memory>
#include <vector>

class CallbackNode;
class EnergyTransferManager;
class MechWorld;

class CreatureSound : public EnergyTransferMonitor {
 public:
  CreatureSound(MechWorld* world, EnergyTransferManager* transfers);
  ~CreatureSound() override;

  void transferStarted(EnergyTransferWatch& watch) override;
  void transferStopped(EnergyTransferWatch& watch) override;

  void update();

  int getBodyCount() const { return int(bodies.size()); }
  BodySound* getBody(int i) const { return bodies[i].get(); }
  int getLastStep() const { return lastStep; }

  static constexpr int stepLimit = 50;

 private:
  static void onBodyAdded(void* self, intptr_t body);
  static void onBodyRemoved(void* self, intptr_t body);
  void addBody(MechObject* body);
  void removeBody(MechObject* body);

  MechWorld* world;                  // not owned
  EnergyTransferManager* transfers;  // not owned
  std::vector<std::unique_ptr<BodySound>> bodies;
  int lastStep;  // the world's step counter at the last update
  BodySoundSettings settings;  // the clips hold one reference each
  SoundClip* transferClip = nullptr;
  CallbackNode* addedNode = nullptr;    // owned by the world's list
  CallbackNode* removedNode = nullptr;  // likewise
};
