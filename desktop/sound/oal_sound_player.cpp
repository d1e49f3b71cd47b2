// desktop/sound/oal_sound_player.cpp - OALSoundPlayer, driving its source.
#include "desktop/sound/oal_sound_player.h"

#include "desktop/sound/oal_log_internal.h"
#include "desktop/sound/oal_sound_clip.h"
#include "desktop/sound/oal_sound_engine.h"
#include <AL/al.h>
#include <vector>

OALSoundPlayer::OALSoundPlayer(OALSoundEngine* engine, unsigned source) : GHSoundPlayer(engine), source(source) {
  // The base constructor could only compute the gain; this call reaches the override and gives it
  // to the source.
  updateGain();
}

OALSoundPlayer::~OALSoundPlayer() {
  if (source != 0) alDeleteSources(1, &source);
}

void OALSoundPlayer::setVolume(float v) {
  volume = v;
  updateGain();
}

// The pitch is not kept in the player, only in the source.
void OALSoundPlayer::setPitch(float pitch) { alSourcef(source, AL_PITCH, pitch); }

void OALSoundPlayer::setExtraVolume(float v) {
  extraVolume = v;
  updateGain();
}

void OALSoundPlayer::setPosition(float x, float y, float z) {
  float s = engine->getDistanceScale();
  alSource3f(source, AL_POSITION, x / s, y / s, z / s);
}

void OALSoundPlayer::setRelative(bool relative) { alSourcei(source, AL_SOURCE_RELATIVE, relative ? 1 : 0); }

void OALSoundPlayer::setVelocity(float x, float y, float z) {
  float s = engine->getDistanceScale();
  alSource3f(source, AL_VELOCITY, x / s, y / s, z / s);
}

void OALSoundPlayer::stop() {
  alSourceStop(source);
  if (queued) {
    alSourcei(source, AL_BUFFER, 0);  // empties the queue
    queued = false;
  }
  // Cleared here and not when a sound runs out, so getClip() still names a clip that has finished
  // by itself.
  clip = nullptr;
}

bool OALSoundPlayer::isPlaying() {
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OALSoundPlayer::play(SoundClip* newClip, int count) {
  // Stopping comes first because OpenAL refuses to change the buffer of a playing source. It also
  // makes play() with a null clip a plain stop.
  stop();
  // Without a source (no device) there is nothing to play on, and nothing to report again.
  if (!newClip || source == 0) return;
  clip = newClip;
  // Read once per play; a gain set on the clip later is heard from the next play() on.
  clipGain = newClip->getGain();
  updateGain();
  // A clip of another engine has no buffer here and plays nothing.
  auto* own = dynamic_cast<OALSoundClip*>(newClip);
  ALuint buffer = own ? own->getBuffer() : 0;
  alGetError();
  // Count 1 plays once, 0 or less loops until stopped, and 2 or more queues that many copies.
  if (count < 2) {
    alSourcei(source, AL_BUFFER, ALint(buffer));
    checkOALError("src<-buf");
    alSourcei(source, AL_LOOPING, count != 1 ? AL_TRUE : AL_FALSE);
  } else {
    alSourcei(source, AL_LOOPING, AL_FALSE);
    // OpenAL does not queue onto a source that holds a buffer set directly, so the one from an
    // earlier play is detached first.
    alSourcei(source, AL_BUFFER, 0);
    // A count of 3 queues the same buffer three times, which needs no copy of the samples.
    std::vector<ALuint> buffers(size_t(count), buffer);
    alSourceQueueBuffers(source, count, buffers.data());
    checkOALError("src<-q");
    // Tells stop() that the queue must be emptied before the next play.
    queued = true;
  }
  alSourcePlay(source);
  checkOALError("srcPlay");
}

// Virtual, so setGroup and the engine's refreshGroupGains also arrive here and a new group volume
// reaches a sound already playing.
void OALSoundPlayer::updateGain() {
  GHSoundPlayer::updateGain();
  alSourcef(source, AL_GAIN, gain);
}
