// tests/desktop/sound/fake_sound_engine.h - a real engine stand-in that records what its players are told.
#pragma once

#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/sound_clip.h"
#include <string>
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
    volumeCalls.push_back(v);
    updateGain();
  }
  void setExtraVolume(float v) override {
    extraVolume = v;
    updateGain();
  }
  void setPitch(float p) override {
    pitch = p;
    pitchCalls.push_back(p);
  }
  void setPosition(float x, float y, float z) override {
    position[0] = x;
    position[1] = y;
    position[2] = z;
  }
  void setRelative(bool r) override { relative = r; }
  float getVolume() const { return volume; }
  // The name of the clip last played, "" for none.
  std::string lastPlayed() const { return plays.empty() || !plays.back().clip ? "" : plays.back().clip->getName(); }
  void finish() { sounding = false; }

  std::vector<Play> plays;
  std::vector<float> volumeCalls, pitchCalls;
  bool sounding = false;
  float pitch = 1.0f;
  float position[3] = {0, 0, 0};
  bool relative = false;
};

// Makes at most capacity players at a time; its clips last one second.
class FakeSoundEngine : public GHSoundEngine {
 public:
  // How many players were still registered when it was deleted (through *playersLeft).
  ~FakeSoundEngine() override {
    if (playersLeft) *playersLeft = int(players.size());
  }
  FakePlayer* createPlayer() override {
    if (int(players.size()) >= capacity) return nullptr;
    return new FakePlayer(this);
  }
  SoundClip* loadClip(const char* path) override {
    loads++;
    return failLoads ? nullptr : new SoundClip(path, 1.0f);
  }
  void setSuspended(bool) override { suspendCalls++; }

  int capacity = 1000;
  bool failLoads = false;
  int* playersLeft = nullptr;
  int loads = 0;
  int suspendCalls = 0;
};
