// desktop/sound/vsound_player.h - VSoundPlayer, a virtual voice: all its parameters, and a real player while it holds a voice.
#pragma once

#include "desktop/sound/gh_sound_player.h"

class VSoundEngine;
struct SoundVoice;

class VSoundPlayer : public GHSoundPlayer {
 public:
  explicit VSoundPlayer(VSoundEngine* engine);
  // Gives its voice back.
  ~VSoundPlayer() override;

  void setVolume(float volume) override;
  void setPitch(float pitch) override;
  void setExtraVolume(float volume) override;
  void setGroup(int id) override;
  void setPosition(float x, float y, float z) override;
  void setRelative(bool relative) override;
  void setVelocity(float x, float y, float z) override;
  void stop() override;
  bool isPlaying() override;
  // Without a voice the sound waits for the next assignment.
  void play(SoundClip* clip, int count) override;

  // How loud it would be at the listener, with the holder's bonus.
  void computePriority();
  float getPriority() const { return priority; }
  bool getPlayingFlag() const { return playing; }
  int getLoopCount() const { return loopCount; }
  const SoundVoice* getVoice() const { return voice; }
  // Takes voice (null: none), giving back another one held; a playing sound starts from its beginning.
  void attachVoice(SoundVoice* voice);
  // A playing sound is stopped; a one-shot one is over.
  void detachVoice();
  // After an assignment: a holder takes the real player's state, a one-shot sound without a voice is dropped.
  void settle();
  // One information line about this player.
  void dump() const;

 private:
  void applyParameters();
  // Starts the current clip on the held voice.
  void startOnVoice();

  SoundVoice* voice = nullptr;
  int groupId;
  float pitch = 1.0f;
  float position[3] = {0, 0, 0};
  float velocity[3] = {0, 0, 0};
  bool relative = false;
  bool playing = false;
  int loopCount = 1;
  float priority = 0.0f;
};
