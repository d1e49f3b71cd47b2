// desktop/sound/body_sound.h - BodySound, the sounds of one creature body: impacts, scraping and stress.
//
// Each frame a body's parts are compared with the previous frame: a part that
// lands hard plays an impact on the impact pool; parts sliding in contact
// compete for the three looping scrape players, loudest first, a player going
// to a new part only when it is free; a sharp rise or fall of the joints'
// total stress plays the stress sound. Players belong to the global engine,
// so every BodySound goes before it.
#pragma once

#include "desktop/sound/sound_player_pool.h"
#include "foundation/math/pt3d.h"
#include <vector>

class GHSoundPlayer;
class MechObject;
class SoundClip;
struct MechPart;

// What a body's sounds are made of (not owned).
struct BodySoundSettings {
  SoundClip* impact = nullptr;
  SoundClip* scrape = nullptr;
  SoundClip* stressIn = nullptr;
  SoundClip* stressOut = nullptr;
  // total stress = sum of position error length x first + load length x second
  float stressWeights[2] = {1.0f, 1.0f};
};

// One part's state between frames.
struct PartSoundEntry {
  MechPart* part = nullptr;
  Pt3D previousVelocity;
  bool contact = false;                  // the part's ground contact at the previous update
  GHSoundPlayer* scrapePlayer = nullptr;  // one of the scrape pool's, or null
  float volume = 0;
  float pitch = 0;
  float key = 0;  // scrape rank; a sounding scrape gets +1 so it is not taken over lightly
};

class BodySound {
 public:
  // Stores itself in the body's sound slot.
  explicit BodySound(MechObject* body);
  BodySound(const BodySound&) = delete;
  BodySound& operator=(const BodySound&) = delete;
  // Deletes both pools' players and the stress player; clears the body's slot.
  ~BodySound();

  void update(const BodySoundSettings& settings);

  MechObject* getBody() const { return body; }
  // The body user-data slot of the records, claimed by the first record made.
  static int bodySlot();
  // The record stored in the body, or null.
  static BodySound* of(const MechObject* body);

  const std::vector<PartSoundEntry>& getEntries() const { return entries; }
  const SoundPlayerPool& getImpactPool() const { return impactPool; }
  const SoundPlayerPool& getScrapePool() const { return scrapePool; }
  GHSoundPlayer* getStressPlayer() const { return stressPlayer; }

 private:
  // One entry per part, from the parts' current state.
  void buildEntries();
  // Phase 1: contact changes, impacts, scrape candidates.
  void updateContacts(const BodySoundSettings& settings);
  void updateScrapes(const BodySoundSettings& settings);
  void updateStress(const BodySoundSettings& settings);
  void startStress(SoundClip* clip, float volume, float pitch);

  MechObject* body;
  std::vector<PartSoundEntry> entries;
  std::vector<int> order;   // entry indices: scrape candidates by key, then the others in part order
  std::vector<int> others;  // entry indices, in part order
  SoundPlayerPool impactPool;
  SoundPlayerPool scrapePool;
  GHSoundPlayer* stressPlayer = nullptr;  // owned; null when the engine gave none
  float lastTotalStress = 0;
  bool rising = false;  // the last stress sound was a rising one
  float lastRisingTime = 0;
};
