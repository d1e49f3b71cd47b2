// desktop/sound/sound_engine.h - SoundEngine, what the application asks of a sound engine.
//
// An engine makes players and clips. Players belong to the engine that made
// them and must not outlive it; clips are counted (SoundClip). Every call is
// made on the main thread.
#pragma once

class SoundClip;
class SoundPlayer;

class SoundEngine {
 public:
  SoundEngine() = default;
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;
  // Deletes the players still alive.
  virtual ~SoundEngine() = default;

  // Null when the engine cannot make one.
  virtual SoundPlayer* createPlayer() = 0;
  // A new clip with one reference, or null.
  virtual SoundClip* loadClip(const char* path) = 0;
  // Once per frame.
  virtual void update() = 0;
  // orientation: forward vector, then up vector.
  virtual void setListener(const float orientation[6], float x, float y, float z) = 0;
  virtual void setMasterGain(float gain) = 0;
  // id 0 (no group) is ignored.
  virtual void setGroupVolume(int id, float volume) = 0;
  // While the program is hidden or paused.
  virtual void setSuspended(bool suspended) = 0;
  virtual bool isSuspended() = 0;
};
