// desktop/sound/sound_player_pool.h - SoundPlayerPool, a few players of the global engine for fire-and-forget sounds.
//
// A new sound takes the first player whose sound has ended; otherwise the
// quietest player sounding below the new level (the earliest of equals); when
// every player is at least as loud, the new sound is dropped. With an
// attenuation engine the levels compared are attenuated by the distance to
// the listener. The players belong to the global engine: the pool must be
// resized to 0 (or destroyed) before that engine goes.
#pragma once

#include <vector>

class GHSoundEngine;
class GHSoundPlayer;
class SoundClip;

class SoundPlayerPool {
 public:
  struct Entry {
    GHSoundPlayer* player;  // owned
    float endTime;          // appElapsedTime when its sound ends; -1 for a new entry
    float volume;           // level of the sound last started on it
  };

  SoundPlayerPool() = default;
  SoundPlayerPool(const SoundPlayerPool&) = delete;
  SoundPlayerPool& operator=(const SoundPlayerPool&) = delete;
  ~SoundPlayerPool() { resize(0); }

  // Grows with players of the global engine (stopping early when it has
  // none to give) or deletes the last ones; n below 0 counts as 0.
  void resize(int n);
  // position (x, y, z) or null: then the sound is at the listener.
  void play(SoundClip* clip, const float* position, float volume);
  void setGroup(int id);

  // Null: levels are not attenuated.
  void setAttenuationEngine(GHSoundEngine* engine) { attenuationEngine = engine; }
  // Multiplied into every sound started.
  void setVolume(float volume) { poolVolume = volume; }
  int size() const { return int(entries.size()); }
  GHSoundPlayer* getPlayer(int i) const { return entries[i].player; }
  const Entry& getEntry(int i) const { return entries[i]; }

 private:
  std::vector<Entry> entries;
  int group = 0;
  GHSoundEngine* attenuationEngine = nullptr;
  float poolVolume = 1.0f;
};
