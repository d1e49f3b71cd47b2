// desktop/sound/oal_sound_engine.h - OALSoundEngine, the engine that owns the audio device.
//
// Each player owns one OpenAL source, each clip one buffer. Positions handed
// to OpenAL are divided by the distance scale. Failures are logged under
// "OAL" and never stop the program. Without a device the engine says once
// that sound is off and then works silently: its players have no source and
// its clips no buffer, and neither tries OpenAL nor logs.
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
  // No device could be opened the last time one was asked for.
  bool isSoundOff() const { return soundOff; }

 private:
  void openDevice();

  bool suspended = false;
  bool soundOff = false;
  bool soundOffReported = false;  // the warning comes once in the engine's life
};
