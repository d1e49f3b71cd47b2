// desktop/sound/app_sound.cpp - the application's sound start-up and shutdown.
#include "desktop/sound/app_sound.h"

#include "desktop/sound/creature_sound.h"
#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/gui_sound_set.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_cache.h"
#include <memory>

namespace {

// Null while no world is watched.
std::unique_ptr<CreatureSound>& creatureSound() {
  static std::unique_ptr<CreatureSound> sound;
  return sound;
}

}  // namespace

void appSoundInit(GHSoundEngine* engine, const std::string& audioPrefix) {
  // The shutdown deletes the current engine, so engine must be a different one.
  if (globalSoundEngine()) appSoundShutdown();  // a second start-up replaces the first
  setGlobalSoundEngine(engine);
  // Set before the GUI sounds, so that they are looked up under the new prefix.
  soundCache().setAudioPrefix(audioPrefix);
  setupGuiSounds();
}

void appSoundWatchWorld(MechWorld* world, EnergyTransferManager* transfers) {
  // Reset first, so the old sounds are gone before the new ones are built; a null world just ends
  // them.
  creatureSound().reset();
  if (world) creatureSound() = std::make_unique<CreatureSound>(world, transfers);
}

void appSoundAfterCamera(const float orientation[6], float x, float y, float z) {
  if (GHSoundEngine* engine = globalSoundEngine()) engine->setListener(orientation, x, y, z);
  if (creatureSound()) creatureSound()->update();
}

void appSoundShutdown() {
  creatureSound().reset();
  releaseGuiSounds();
  soundCache().clear();
  // Clearing the pointer afterwards makes appSoundAfterCamera skip the listener.
  delete globalSoundEngine();
  setGlobalSoundEngine(nullptr);
}
