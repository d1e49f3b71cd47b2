// desktop/sound/gh_sound_engine.cpp - GHSoundEngine, groups and registered players.
#include "desktop/sound/gh_sound_engine.h"

#include "desktop/sound/gh_sound_player.h"
#include <algorithm>
#include <cmath>

GHSoundEngine::~GHSoundEngine() { deletePlayers(); }

void GHSoundEngine::deletePlayers() {
  // Each player unregisters itself, so take them from the end.
  while (!players.empty()) delete players.back();
}

// deletePlayers depends on this erase to shrink the list; without it the loop would delete the
// same player again. A player not in the list is ignored.
void GHSoundEngine::unregisterPlayer(GHSoundPlayer* player) {
  auto found = std::find(players.begin(), players.end(), player);
  if (found != players.end()) players.erase(found);
}

void GHSoundEngine::setListener(const float*, float x, float y, float z) {
  listener[0] = x;
  listener[1] = y;
  listener[2] = z;
}

// Groups are held by pointer, so the addresses that players keep stay valid when the vector grows.
// Id 0 is not refused here; the callers filter it out.
SoundGroup* GHSoundEngine::findGroup(int id) {
  for (auto& group : groups)
    if (group->id == id) return group.get();
  groups.push_back(std::make_unique<SoundGroup>(SoundGroup{id}));
  return groups.back().get();
}

void GHSoundEngine::refreshGroupGains(const SoundGroup* group) {
  for (GHSoundPlayer* player : players)
    if (player->getGroup() == group) player->updateGain();
}

void GHSoundEngine::setGroupVolume(int id, float volume) {
  if (id == 0) return;
  SoundGroup* group = findGroup(id);
  if (group->volume == volume) return;  // a NaN never compares equal, so it is stored
  group->volume = volume;
  refreshGroupGains(group);
}

float GHSoundEngine::attenuation(float distance) const {
  float r = distance / distanceScale;
  // With a scale of 2 a distance of 5 gives r = 2.5 and a gain of 0.4. The test also keeps
  // distance 0 from dividing by zero.
  return r < 1 ? 1.0f : 1.0f / r;
}
