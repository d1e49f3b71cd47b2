// desktop/sound/app_sound.h - the application's sound start-up, per-frame work and shutdown.
//
// Start-up makes the engine global and sets up the GUI sound set; the
// creature sounds start once the scene's simulator exists. Shutdown goes in
// the one safe order: creature sounds, GUI sound set, sound cache, engine.
#pragma once

#include <string>

class EnergyTransferManager;
class GHSoundEngine;
class MechWorld;

// Takes engine (createAppSoundEngine() in the program) as the global engine;
// sounds are read from audioPrefix + name + ".wav".
void appSoundInit(GHSoundEngine* engine, const std::string& audioPrefix);
// The creature sounds of the simulator's world (replacing earlier ones); both must outlive them.
void appSoundWatchWorld(MechWorld* world, EnergyTransferManager* transfers);
// After the camera moved: the listener follows it, then the creature sounds update.
void appSoundAfterCamera(const float orientation[6], float x, float y, float z);
// Deletes everything the start-up made, the engine last.
void appSoundShutdown();
