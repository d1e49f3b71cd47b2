// desktop/sound/app_sound_engine.cpp - createAppSoundEngine.
#include "desktop/sound/app_sound_engine.h"

#include "desktop/sound/oal_sound_engine.h"
#include "desktop/sound/vsound_engine.h"

// Layers virtual voices over a new OpenAL engine and limits them to 10.
VSoundEngine* createAppSoundEngine() {
  auto* engine = new VSoundEngine(new OALSoundEngine);
  engine->setMaxVoices(10);
  return engine;
}
