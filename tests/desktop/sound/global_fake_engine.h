// tests/desktop/sound/global_fake_engine.h - GlobalFakeEngine, a fixture that makes a recording engine the global one.
#pragma once

#include "desktop/base/app_clock.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_cache.h"
#include "tests/desktop/base/app_clock_fixture.h"
#include "tests/desktop/sound/fake_sound_engine.h"

// The clock is frozen at 100 s (move it with setAppTime); the cache is
// emptied and the engine deleted after each test, leaving no global engine.
class GlobalFakeEngine : public FixedAppClock {
 protected:
  void SetUp() override {
    setAppTime(100);
    setGlobalSoundEngine(engine);
  }
  void TearDown() override {
    soundCache().clear();
    soundCache().setAudioPrefix("");
    setGlobalSoundEngine(nullptr);
    delete engine;
    FixedAppClock::TearDown();
  }
  FakeSoundEngine* engine = new FakeSoundEngine;
};
