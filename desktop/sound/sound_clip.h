// desktop/sound/sound_clip.h - SoundClip, a counted sound that players can play.
#pragma once

#include "foundation/value/ref_counted.h"
#include <string>

// Each holder (cache entry, proxy, creature sound) owns one reference; a new
// clip carries its creator's. The engine that made a clip must outlive it.
class SoundClip : public RefCount {
 public:
  // name: the path the clip was loaded from; duration in seconds (0: nothing loaded).
  SoundClip(const std::string& name, float duration) : name(name), duration(duration) {}

  // Multiplied into the gain of a player from its next play on.
  virtual void setGain(float g) { gain = g; }
  float getGain() const { return gain; }
  const std::string& getName() const { return name; }
  float getDuration() const { return duration; }

 protected:
  float gain = 1.0f;
  std::string name;
  float duration;
};
