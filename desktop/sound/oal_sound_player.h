// desktop/sound/oal_sound_player.h - OALSoundPlayer, a player on one OpenAL source.
#pragma once

#include "desktop/sound/gh_sound_player.h"

class OALSoundEngine;

class OALSoundPlayer : public GHSoundPlayer {
 public:
  // source 0: no source could be made; every call then does nothing audible.
  OALSoundPlayer(OALSoundEngine* engine, unsigned source);
  ~OALSoundPlayer() override;

  void setVolume(float volume) override;
  void setPitch(float pitch) override;
  void setExtraVolume(float volume) override;
  void setPosition(float x, float y, float z) override;
  void setRelative(bool relative) override;
  void setVelocity(float x, float y, float z) override;
  // Also empties a queue and forgets the clip.
  void stop() override;
  bool isPlaying() override;
  // count < 2 attaches the buffer (looping when 0); more queues it count times.
  void play(SoundClip* clip, int count) override;
  void updateGain() override;

  unsigned getSource() const { return source; }
  // The source has buffers queued rather than one attached.
  bool isQueued() const { return queued; }

 private:
  unsigned source;
  bool queued = false;
};
