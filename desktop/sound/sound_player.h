// desktop/sound/sound_player.h - SoundPlayer, one sound source as the application sees it.
#pragma once

class SoundClip;

class SoundPlayer {
 public:
  SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;
  virtual ~SoundPlayer() = default;

  virtual void setVolume(float volume) = 0;
  virtual void setPitch(float pitch) = 0;
  virtual void setExtraVolume(float volume) = 0;
  // 0: no group.
  virtual void setGroup(int id) = 0;
  virtual void setPosition(float x, float y, float z) = 0;
  // true: the position is relative to the listener.
  virtual void setRelative(bool relative) = 0;
  virtual void setVelocity(float x, float y, float z) = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() = 0;
  // count 0 repeats without end, 1 plays once, n >= 2 plays n times; a null clip only stops.
  virtual void play(SoundClip* clip, int count) = 0;
};
