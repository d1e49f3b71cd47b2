// desktop/sound/vsound_engine.h - VSoundEngine, any number of virtual players on a few voices of a real engine.
//
// Each VSoundPlayer remembers all its parameters. Once per frame
// (assignVoices) the players are ranked by how loud they would be at the
// listener, and the first ones get the voices, real players of the real
// engine, up to the voice limit. A one-shot sound that finds no voice is
// dropped; a looping one waits and starts from its beginning when it gets one.
// A holder's rank gets a bonus (x 1.1 + 0.01), so a voice is not taken by a
// sound only marginally louder. Voices are made and deleted only when the
// number of sounding players crosses the limit.
//
// Clips are SoundClipProxy objects naming a file; the real clip is loaded on
// first need and kept until releaseClips or the engine's end.
#pragma once

#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/sound_voice.h"
#include "desktop/sound/vsound_player.h"
#include <memory>
#include <vector>

class SoundClipProxy;

class VSoundEngine : public GHSoundEngine {
 public:
  // Owns real; takes its default group and distance scale.
  explicit VSoundEngine(GHSoundEngine* real);
  // Deletes the voices, the real clips and the real engine; proxies still held elsewhere stay, empty.
  ~VSoundEngine() override;

  VSoundPlayer* createPlayer() override;
  // Never null; loads the real clip at once unless suspended.
  SoundClip* loadClip(const char* path) override;
  // Assigns the voices unless suspended.
  void update() override;
  void setListener(const float orientation[6], float x, float y, float z) override;
  void setMasterGain(float gain) override;
  void setGroupVolume(int id, float volume) override;
  // Suspending stops and deletes every voice; resuming gives them out again
  // (looping sounds restart). The real engine itself stays open.
  void setSuspended(bool suspended) override;
  bool isSuspended() override { return suspended; }

  // Takes effect at the next update; while suspended only after resuming.
  void setMaxVoices(int n);
  // Deletes real clips to save memory: 2 all of them; 0 those no player has as
  // its current clip; 1 only those of them longer than 5 s. A proxy reloads on next use.
  void releaseClips(int mode);

  void assignVoices();
  GHSoundEngine* getRealEngine() const { return real; }
  int getVoiceCount() const { return int(voices.size()); }
  // Called by a proxy that goes.
  void forgetClip(SoundClipProxy* proxy);

 private:
  void resizeVoices(int n);
  SoundVoice* firstFreeVoice();

  GHSoundEngine* real;
  std::vector<SoundClipProxy*> clips;  // one reference each
  std::vector<std::unique_ptr<SoundVoice>> voices;
  int voiceLimit = 5;  // in force
  int requestedVoiceLimit = 5;
  bool suspended = false;
};
