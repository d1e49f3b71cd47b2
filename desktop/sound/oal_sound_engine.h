// desktop/sound/oal_sound_engine.h - OALSoundEngine, the engine that owns the audio device.
//
// Each player owns one OpenAL source, each clip one buffer. Positions handed
// to OpenAL are divided by the distance scale. Failures are logged under
// "OAL" and never stop the program: without a device the engine still works,
// and every player and clip is silent.
#pragma once

#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/oal_sound_player.h"


class OALSoundEngine : public GHSoundEngine {
 public:
  // Opens the default device.
  OALSoundEngine();
  // Deletes the players, then closes the device unless suspended.
  ~OALSoundEngine() override;

  OALSoundPlayer* createPlayer() override;
  // Never null: a file that cannot be loaded gives a clip of duration 0 that plays nothing.
  SoundClip* loadClip(const char* path) override;
  void setListener(const float orientation[6], float x, float y, float z) override;
  void setMasterGain(float gain) override;
  // Closes the device, or opens a new one. Sources and buffers made before are not remade.
  void setSuspended(bool suspended) override;
  bool isSuspended() override { return suspended; }

 private:
  bool suspended = false;
};
