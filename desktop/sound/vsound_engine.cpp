// desktop/sound/vsound_engine.cpp - VSoundEngine, voice assignment and the clip proxies.
#include "desktop/sound/vsound_engine.h"

#include "desktop/sound/sound_clip_proxy.h"
#include "desktop/sound/vsound_player.h"
#include <algorithm>

// Shares a few real players among many virtual ones. Each update ranks the virtual players, fits
// the number of voices to the demand, takes voices from the low ranks and then hands free ones to
// the top. Suspending runs the same assignment with a limit of zero, so sounds lose their voices
// by the usual path. Clip proxies live beside this: the engine references each one and can drop
// the real clip behind it while the proxy stays usable.
VSoundEngine::VSoundEngine(GHSoundEngine* real) : real(real) {
  defaultGroup = real->getDefaultGroup();
  distanceScale = real->getDistanceScale();
}

VSoundEngine::~VSoundEngine() {
  // The real players are deleted before the clips they may be playing and before the engine that
  // made them.
  resizeVoices(0);
  // The real clips go with the real engine, even one left suspended.
  for (SoundClipProxy* proxy : clips) proxy->releaseRealClip();
  std::vector<SoundClipProxy*> held;
  // Emptying the list and detaching each proxy first keeps one that dies in its decref from
  // calling forgetClip while the list is walked.
  held.swap(clips);
  for (SoundClipProxy* proxy : held) {
    proxy->detachEngine();
    proxy->decref();
  }
  delete real;
  real = nullptr;
}

VSoundPlayer* VSoundEngine::createPlayer() { return new VSoundPlayer(this); }

SoundClip* VSoundEngine::loadClip(const char* path) {
  auto* proxy = new SoundClipProxy(this, path);
  clips.push_back(proxy);
  // The cache holds the proxy; the engine keeps its own reference.
  proxy->incref();
  if (!suspended) proxy->getRealClip();
  return proxy;
}

void VSoundEngine::forgetClip(SoundClipProxy* proxy) {
  auto found = std::find(clips.begin(), clips.end(), proxy);
  if (found != clips.end()) clips.erase(found);
}

void VSoundEngine::update() {
  if (!suspended) assignVoices();
}

void VSoundEngine::setListener(const float orientation[6], float x, float y, float z) {
  // Both engines need the listener: ranking reads the position from this one, the real one renders
  // the sound.
  GHSoundEngine::setListener(orientation, x, y, z);
  real->setListener(orientation, x, y, z);
}

void VSoundEngine::setMasterGain(float gain) { real->setMasterGain(gain); }

void VSoundEngine::setGroupVolume(int id, float volume) {
  GHSoundEngine::setGroupVolume(id, volume);
  real->setGroupVolume(id, volume);
}

void VSoundEngine::setSuspended(bool flag) {
  if (flag == suspended) return;
  if (flag) {
    // A limit of 0 makes the target 0, so every voice is deleted. One-shot sounds end there;
    // looping ones stay marked as playing and compete again on resuming.
    voiceLimit = 0;
    assignVoices();
    suspended = true;
  } else {
    suspended = false;
    voiceLimit = requestedVoiceLimit;
    assignVoices();
  }
}

void VSoundEngine::setMaxVoices(int n) {
  requestedVoiceLimit = n;
  if (!suspended) voiceLimit = n;
}

void VSoundEngine::releaseClips(int mode) {
  if (real->isSuspended()) return;
  if (mode != 2) {
    for (SoundClipProxy* proxy : clips) proxy->inUse = false;
    for (GHSoundPlayer* player : players)
      if (auto* proxy = dynamic_cast<SoundClipProxy*>(player->getClip())) proxy->inUse = true;
  }
  for (SoundClipProxy* proxy : clips) {
    if (mode == 2 || (!proxy->inUse && (mode == 0 || proxy->getDuration() > 5.0f))) proxy->releaseRealClip();
  }
}

SoundVoice* VSoundEngine::firstFreeVoice() {
  for (auto& voice : voices)
    if (!voice->attached) return voice.get();
  return nullptr;
}

void VSoundEngine::assignVoices() {
  // Only this engine makes the players registered in it.
  int sounding = 0;
  for (GHSoundPlayer* player : players) {
    auto* virtualPlayer = static_cast<VSoundPlayer*>(player);
    virtualPlayer->computePriority();
    if (virtualPlayer->getPlayingFlag()) sounding++;
  }
  std::sort(players.begin(), players.end(), [](GHSoundPlayer* a, GHSoundPlayer* b) {
    return static_cast<VSoundPlayer*>(a)->getPriority() > static_cast<VSoundPlayer*>(b)->getPriority();
  });
  int target = std::min(sounding, voiceLimit);
  // Fewer sounds alone do not shrink the set: with a limit of 5 and 5 voices, a drop to 2 sounding
  // players keeps all 5.
  if (int(voices.size()) < target || int(voices.size()) > voiceLimit) resizeVoices(target);
  // The real engine may have given fewer players than asked for.
  target = std::min(target, int(voices.size()));
  // Low ranks must let go before voices are handed out. Then only the first voices.size() players
  // can hold one, so a player below target without a voice finds a free one.
  for (size_t i = voices.size(); i < players.size(); i++) static_cast<VSoundPlayer*>(players[i])->detachVoice();
  for (size_t i = 0; i < players.size(); i++) {
    auto* player = static_cast<VSoundPlayer*>(players[i]);
    if (int(i) < target && !player->getVoice()) player->attachVoice(firstFreeVoice());
    player->settle();
  }
}

void VSoundEngine::resizeVoices(int n) {
  if (n < 0) n = 0;
  while (int(voices.size()) < n) {
    SoundPlayer* player = real->createPlayer();
    if (!player) break;
    voices.push_back(std::make_unique<SoundVoice>(SoundVoice{player}));
  }
  while (int(voices.size()) > n) {
    SoundVoice* voice = voices.back().get();
    // Detaching comes before the delete because detachVoice stops the sound through this very
    // player.
    if (voice->attached) voice->attached->detachVoice();
    delete voice->player;
    voices.pop_back();
  }
}
