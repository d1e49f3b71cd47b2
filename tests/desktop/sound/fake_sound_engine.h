// tests/desktop/sound/fake_sound_engine.h - a real engine stand-in that records what its players are told.
#pragma once

#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/sound_clip.h"
#include <vector>

// Sounds from play until stop, or until the test ends it (finish).
class FakePlayer : public GHSoundPlayer {
 public:
  using GHSoundPlayer::GHSoundPlayer;
  struct Play { SoundClip* clip; int count; };

  void play(SoundClip* c, int count) override {
    clip = c;
    plays.push_back({c, count});
    sounding = c != nullptr;
    if (c) clipGain = c->getGain();
    updateGain();
  }
  void stop() override { sounding = false; }
  bool isPlaying() override { return sounding; }
  void setVolume(float v) override {
    volume = v;
    updateGain();
  }
  void setExtraVolume(float v) override {
    extraVolume = v;
    updateGain();
  }
  void setPitch(float p) override { pitch = p; }
  void finish() { sounding = false; }

  std::vector<Play> plays;
  bool sounding = false;
  float pitch = 1.0f;
};

// Makes at most capacity players at a time; its clips last one second.
class FakeSoundEngine : public GHSoundEngine {
 public:
  FakePlayer* createPlayer() override {
    if (int(players.size()) >= capacity) return nullptr;
    return new FakePlayer(this);
  }
  SoundClip* loadClip(const char* path) override {
    loads++;
    return new SoundClip(path, 1.0f);
  }
  void setSuspended(bool) override { suspendCalls++; }

  int capacity = 1000;
  int loads = 0;
  int suspendCalls = 0;
};
