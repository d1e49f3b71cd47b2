// desktop/sound/sound_cache.h - SoundCache, the application's sounds by short name ("pyk", "bum1").
//
// A name's file is the audio prefix + name + ".wav", loaded through the global
// engine on first request; the cache keeps one reference of every clip until
// clear(), which shutdown calls before the global engine is deleted.
#pragma once

#include <map>
#include <string>

class SoundClip;

class SoundCache {
 public:
  SoundCache() = default;
  SoundCache(const SoundCache&) = delete;
  SoundCache& operator=(const SoundCache&) = delete;
  ~SoundCache() { clear(); }

  // The clip of name, loaded when not cached unless onlyCached; null without
  // a global engine or when the engine gives none (nothing is cached then).
  // The caller that keeps the clip adds its own reference.
  SoundClip* get(const std::string& name, bool onlyCached = false);
  // Drops every clip's reference and empties the cache.
  void clear();
  // Logs "sound cache:" and then each name, in name order.
  void dump() const;

  // The folder of the sound files, ending in '/'.
  void setAudioPrefix(const std::string& prefix) { audioPrefix = prefix; }
  const std::string& getAudioPrefix() const { return audioPrefix; }
  int size() const { return int(clips.size()); }

 private:
  std::string audioPrefix;
  std::map<std::string, SoundClip*> clips;  // one reference each
};

// The one cache of the process.
SoundCache& soundCache();
