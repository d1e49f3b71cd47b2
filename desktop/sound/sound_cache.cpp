// desktop/sound/sound_cache.cpp - SoundCache.
#include "desktop/sound/sound_cache.h"

#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_clip.h"
#include "foundation/log/log.h"

// Answers a request from the map first and reaches the global engine only on a miss, so repeated
// requests for one name share a single clip until the map is emptied.
SoundClip* SoundCache::get(const std::string& name, bool onlyCached) {
  auto found = clips.find(name);
  if (found != clips.end()) return found->second;
  if (onlyCached) return nullptr;
  GHSoundEngine* engine = globalSoundEngine();
  if (!engine) return nullptr;
  SoundClip* clip = engine->loadClip((audioPrefix + name + ".wav").c_str());
  // A failed load leaves no entry behind, so the next request for that name tries the engine
  // again.
  if (!clip) return nullptr;
  // The new clip carries the creator's reference, which the cache keeps.
  clips.emplace(name, clip);
  return clip;
}

void SoundCache::clear() {
  for (auto& entry : clips) entry.second->decref();
  clips.clear();
}

void SoundCache::dump() const {
  logPrintf("", "", LOG_INFO, "sound cache:");
  for (const auto& entry : clips) logPrintf("", "", LOG_INFO, "%20s ", entry.first.c_str());
}

SoundCache& soundCache() {
  static SoundCache cache;
  return cache;
}
