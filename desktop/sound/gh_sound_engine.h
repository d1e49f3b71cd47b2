// desktop/sound/gh_sound_engine.h - GHSoundEngine, what every engine shares: groups, registered players, the listener.
//
// Players register themselves on construction and leave on destruction; the
// engine deletes those still registered when it goes, so a player never
// outlives its engine. Groups are kept for the engine's life.
#pragma once

#include "desktop/sound/gh_sound_player.h"
#include "desktop/sound/sound_engine.h"
#include "desktop/sound/sound_group.h"
#include <memory>
#include <vector>


class GHSoundEngine : public SoundEngine {
 public:
  GHSoundEngine() = default;
  ~GHSoundEngine() override;

  GHSoundPlayer* createPlayer() override { return nullptr; }
  SoundClip* loadClip(const char*) override { return nullptr; }
  void update() override {}
  // Keeps the position only.
  void setListener(const float orientation[6], float x, float y, float z) override;
  void setMasterGain(float) override {}
  // Creates the group when absent; recomputes its players' gains only when the volume changes.
  void setGroupVolume(int id, float volume) override;
  void setSuspended(bool) override {}
  bool isSuspended() override { return false; }

  // The group of a non-zero id, created with volume 1.0 when absent.
  SoundGroup* findGroup(int id);
  void refreshGroupGains(const SoundGroup* group);
  // 1 within one distance unit, then falling as 1 / distance.
  float attenuation(float distance) const;

  // New players join this group (0: none).
  int getDefaultGroup() const { return defaultGroup; }
  void setDefaultGroup(int id) { defaultGroup = id; }
  float getDistanceScale() const { return distanceScale; }
  const float* getListenerPosition() const { return listener; }
  const std::vector<GHSoundPlayer*>& getPlayers() const { return players; }

  // Called by the players themselves.
  void registerPlayer(GHSoundPlayer* player) { players.push_back(player); }
  void unregisterPlayer(GHSoundPlayer* player);

 protected:
  void deletePlayers();

  int defaultGroup = 0;
  float distanceScale = 1.0f;  // > 0: positions are divided by it
  float listener[3] = {0, 0, 0};
  std::vector<std::unique_ptr<SoundGroup>> groups;
  std::vector<GHSoundPlayer*> players;
};
