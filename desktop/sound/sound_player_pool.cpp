// desktop/sound/sound_player_pool.cpp - SoundPlayerPool.
#include "desktop/sound/sound_player_pool.h"

#include "desktop/base/app_clock.h"
#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_clip.h"
#include "desktop/sound/start_sound.h"
#include <cmath>

// Starts each new sound on one of a small set of players, choosing by recorded end times and
// levels instead of asking the players whether they still sound. Growing and shrinking both work
// at the end of the list, so the remaining entries keep their order.
void SoundPlayerPool::resize(int n) {
  if (n < 0) n = 0;
  while (int(entries.size()) < n) {
    GHSoundEngine* engine = globalSoundEngine();
    GHSoundPlayer* player = engine ? engine->createPlayer() : nullptr;
    if (!player) break;
    player->setGroup(group);
    entries.push_back({player, -1.0f, 0.0f});
  }
  while (int(entries.size()) > n) {
    delete entries.back().player;
    entries.pop_back();
  }
}

void SoundPlayerPool::setGroup(int id) {
  group = id;
  for (Entry& entry : entries) entry.player->setGroup(id);
}

void SoundPlayerPool::play(SoundClip* clip, const float* position, float volume) {
  if (entries.empty()) return;
  float level = volume;
  GHSoundEngine* engine = globalSoundEngine();
  if (position && attenuationEngine && engine) {
    const float* listener = engine->getListenerPosition();
    float dx = position[0] - listener[0], dy = position[1] - listener[1], dz = position[2] - listener[2];
    level = volume * attenuationEngine->attenuation(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  float now = appElapsedTime();
  Entry* taken = nullptr;
  // Starting from the new level with a strict comparison lets only a quieter player be taken: a
  // new 0.5 against 0.5 and 0.8 is dropped.
  float quietest = level;
  for (Entry& entry : entries) {
    if (entry.endTime <= now) {
      taken = &entry;
      break;
    }
    if (quietest > entry.volume) {
      quietest = entry.volume;
      taken = &entry;
    }
  }
  if (!taken) return;  // everything sounding is at least as loud
  // The attenuated level only ranks sounds; the player gets the plain volume times the pool's.
  startSound(taken->player, clip, 1, position, position == nullptr, volume * poolVolume, 1.0f);
  taken->volume = level;
  taken->endTime = now + (clip ? clip->getDuration() : 0.0f);
}
