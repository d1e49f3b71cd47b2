// desktop/sound/oal_sound_engine.cpp - OALSoundEngine, the device, listener, sources and buffers.
#include "desktop/sound/oal_sound_engine.h"

#include "desktop/sound/audio_device.h"
#include "desktop/sound/oal_log_internal.h"
#include "desktop/sound/oal_sound_clip.h"
#include "desktop/sound/oal_sound_player.h"
#include "desktop/sound/wave_buffer.h"
#include "foundation/log/log.h"
#include <AL/al.h>

OALSoundEngine::OALSoundEngine() { openDevice(); }

void OALSoundEngine::openDevice() {
  // Set anew at each opening, so leaving suspension can turn sound on or off. Only the warning is
  // limited to once.
  soundOff = !alutInit(nullptr, nullptr);
  if (!soundOff || soundOffReported) return;
  // alutInit has said why; every sound after this would fail the same way.
  logPrintf("OAL", "init", LOG_WARN, "Sound is off: no audio device could be opened; the program goes on silent");
  soundOffReported = true;
}

// The base destructor calls deletePlayers again and finds the list empty.
OALSoundEngine::~OALSoundEngine() {
  // The sources go while their context still exists.
  deletePlayers();
  // A suspended engine has already closed the device in setSuspended.
  if (!suspended) {
    suspended = true;
    if (!alutDone()) logALUTError("done");
  }
}

OALSoundPlayer* OALSoundEngine::createPlayer() {
  if (soundOff) return new OALSoundPlayer(this, 0);
  // Discards an older pending error, so the check below speaks for alGenSources alone.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) {
    logOALError("src gen", error);
    // The caller still gets a player; source 0 makes its play() return early.
    source = 0;
  }
  return new OALSoundPlayer(this, source);
}

SoundClip* OALSoundEngine::loadClip(const char* path) {
  if (soundOff) return new OALSoundClip(path, 0, 0);
  ALuint buffer = alutCreateBufferFromFile(path);
  if (buffer == 0) {
    logALUTError(path);
    return new OALSoundClip(path, 0, 0);
  }
  ALint frequency = 0, bits = 0, channels = 0, size = 0;
  alGetBufferi(buffer, AL_FREQUENCY, &frequency);
  alGetBufferi(buffer, AL_BITS, &bits);
  alGetBufferi(buffer, AL_CHANNELS, &channels);
  alGetBufferi(buffer, AL_SIZE, &size);
  // An empty buffer may answer zeros; the program runs with division traps on.
  int frameBytes = channels * bits / 8;
  // A 16-bit stereo buffer has 4 bytes a frame, so 176400 bytes at 44100 Hz are 44100 frames and
  // last 1.0 second.
  float duration = frameBytes > 0 && frequency > 0 ? float(size / frameBytes) / float(frequency) : 0.0f;
  OALSoundClip* clip = new OALSoundClip(path, buffer, duration);
  clip->setGain(1.0f);
  return clip;
}

void OALSoundEngine::setListener(const float orientation[6], float x, float y, float z) {
  GHSoundEngine::setListener(orientation, x, y, z);
  // The base class keeps the undivided position. Players divide theirs by the same scale, so both
  // must change together: at scale 2, x 10 becomes 5.
  alListener3f(AL_POSITION, x / distanceScale, y / distanceScale, z / distanceScale);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OALSoundEngine::setMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

void OALSoundEngine::setSuspended(bool flag) {
  // A repeated request must not close the device twice or open a second one over the first.
  if (flag == suspended) return;
  suspended = flag;
  if (flag) {
    if (!alutDone()) logALUTError("done");
  } else {
    openDevice();
  }
}
