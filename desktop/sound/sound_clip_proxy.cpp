// desktop/sound/sound_clip_proxy.cpp - SoundClipProxy, loading and releasing the real clip.
#include "desktop/sound/sound_clip_proxy.h"

#include "desktop/sound/vsound_engine.h"

SoundClipProxy::~SoundClipProxy() {
  releaseRealClip();
  if (engine) engine->forgetClip(this);
}

void SoundClipProxy::setGain(float g) {
  SoundClip::setGain(g);
  if (real) real->setGain(g);
}

SoundClip* SoundClipProxy::getRealClip() {
  if (!real && engine) {
    real = engine->getRealEngine()->loadClip(name.c_str());
    if (real) {
      duration = real->getDuration();
      // A gain set before this load (or before a release) still holds.
      real->setGain(gain);
    }
  }
  return real;
}

void SoundClipProxy::releaseRealClip() {
  if (real) real->decref();
  real = nullptr;
}
