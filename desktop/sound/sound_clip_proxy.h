// desktop/sound/sound_clip_proxy.h - SoundClipProxy, a clip of the virtual engine that loads the real one on need.
#pragma once

#include "desktop/sound/sound_clip.h"

class VSoundEngine;

class SoundClipProxy : public SoundClip {
 public:
  // Duration 0.5 s until the real clip is loaded.
  SoundClipProxy(VSoundEngine* engine, const std::string& name) : SoundClip(name, 0.5f), engine(engine) {}
  // Drops the real clip and leaves the engine's list.
  ~SoundClipProxy() override;

  // Also handed to the real clip, now or when it is loaded.
  void setGain(float g) override;

  // The real engine's clip, loaded now when missing; null once the engine is gone.
  SoundClip* getRealClip();
  bool isLoaded() const { return real != nullptr; }
  void releaseRealClip();
  // The engine goes first.
  void detachEngine() { engine = nullptr; }

  bool inUse = false;  // scratch of VSoundEngine::releaseClips

 private:
  VSoundEngine* engine;
  SoundClip* real = nullptr;  // one reference
};
