// desktop/sound/gh_sound_player.h - GHSoundPlayer, what every player shares: its engine, group and gain.
//
// effective gain = clip gain x extra volume x volume x group volume (1 without a group).
#pragma once

#include "desktop/sound/sound_player.h"

class GHSoundEngine;
struct SoundGroup;

class GHSoundPlayer : public SoundPlayer {
 public:
  // Registers in engine and joins its default group.
  explicit GHSoundPlayer(GHSoundEngine* engine);
  // Leaves the engine's player list.
  ~GHSoundPlayer() override;

  void setVolume(float) override {}
  void setPitch(float) override {}
  void setExtraVolume(float) override {}
  void setGroup(int id) override;
  void setPosition(float, float, float) override {}
  void setRelative(bool) override {}
  void setVelocity(float, float, float) override {}
  void stop() override {}
  bool isPlaying() override { return false; }
  void play(SoundClip*, int) override {}

  // Recomputes the effective gain; a player with an output also hands it on.
  virtual void updateGain();

  float getGain() const { return gain; }
  const SoundGroup* getGroup() const { return group; }
  SoundClip* getClip() const { return clip; }

 protected:
  SoundClip* clip = nullptr;  // not owned
  GHSoundEngine* engine;
  SoundGroup* group = nullptr;
  float extraVolume = 1.0f;
  float volume = 1.0f;
  float clipGain = 1.0f;
  float gain = 1.0f;
};
