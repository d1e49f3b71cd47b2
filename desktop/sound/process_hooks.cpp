// desktop/sound/process_hooks.cpp - the global sound engine pointer.
#include "desktop/sound/process_hooks.h"

namespace {
GHSoundEngine* globalEngine = nullptr;
}  // namespace

GHSoundEngine* globalSoundEngine() { return globalEngine; }

void setGlobalSoundEngine(GHSoundEngine* engine) { globalEngine = engine; }
