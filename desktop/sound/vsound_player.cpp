// desktop/sound/vsound_player.cpp - VSoundPlayer, remembering, forwarding and ranking.
#include "desktop/sound/vsound_player.h"

#include "desktop/sound/sound_clip_proxy.h"
#include "desktop/sound/sound_voice.h"
#include "desktop/sound/vsound_engine.h"
#include "foundation/log/log.h"
#include <cmath>

// Stores every setting whether or not a real player stands behind it, and forwards changes while a
// voice is held. Without a voice, play only marks the sound as playing; a later assignment
// attaches one, copies the stored settings onto it and starts the clip. The engine drives each
// round in the order computePriority, detachVoice or attachVoice, settle, and the playing flag
// carries the state from one round to the next. Player and voice point at each other, and
// attachVoice and detachVoice change both ends together.
VSoundPlayer::VSoundPlayer(VSoundEngine* engine) : GHSoundPlayer(engine), groupId(engine->getDefaultGroup()) {}

VSoundPlayer::~VSoundPlayer() { detachVoice(); }

void VSoundPlayer::setVolume(float v) {
  if (v == volume) return;
  volume = v;
  // computePriority works from the gain, so it is refreshed even while no voice is held.
  updateGain();
  if (voice) voice->player->setVolume(v);
}

void VSoundPlayer::setExtraVolume(float v) {
  if (v == extraVolume) return;
  extraVolume = v;
  updateGain();
  if (voice) voice->player->setExtraVolume(v);
}

void VSoundPlayer::setPitch(float p) {
  if (p == pitch) return;
  pitch = p;
  if (voice) voice->player->setPitch(p);
}

void VSoundPlayer::setGroup(int id) {
  groupId = id;
  GHSoundPlayer::setGroup(id);
  if (voice) voice->player->setGroup(id);
}

void VSoundPlayer::setPosition(float x, float y, float z) {
  position[0] = x;
  position[1] = y;
  position[2] = z;
  if (voice) voice->player->setPosition(x, y, z);
}

void VSoundPlayer::setRelative(bool r) {
  relative = r;
  if (voice) voice->player->setRelative(r);
}

void VSoundPlayer::setVelocity(float x, float y, float z) {
  velocity[0] = x;
  velocity[1] = y;
  velocity[2] = z;
  if (voice) voice->player->setVelocity(x, y, z);
}

void VSoundPlayer::stop() {
  if (voice) voice->player->stop();
  playing = false;
}

// A held voice is asked directly, because a one-shot sound can end between assignments while the
// flag still says playing.
bool VSoundPlayer::isPlaying() { return voice ? voice->player->isPlaying() : playing; }

void VSoundPlayer::play(SoundClip* newClip, int count) {
  if (!newClip) {
    stop();
    clip = nullptr;
    return;
  }
  clip = newClip;
  clipGain = newClip->getGain();
  updateGain();
  loopCount = count;
  playing = true;
  if (voice) startOnVoice();
}

void VSoundPlayer::startOnVoice() {
  // The virtual engine's clips are proxies; any other clip is played as it is.
  auto* proxy = dynamic_cast<SoundClipProxy*>(clip);
  // When the real clip cannot be loaded this passes null, which by the SoundPlayer contract only
  // stops the voice.
  voice->player->play(proxy ? proxy->getRealClip() : clip, loopCount);
}

void VSoundPlayer::computePriority() {
  float audible = playing ? gain : 0.0f;
  if (audible > 0) {
    const float* listener = engine->getListenerPosition();
    float dx = position[0], dy = position[1], dz = position[2];
    if (!relative) {
      dx -= listener[0];
      dy -= listener[1];
      dz -= listener[2];
    }
    audible *= engine->attenuation(std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  // A NaN volume or position must not reach the sort, whose order it would break.
  if (std::isnan(audible)) audible = 0;
  // The holder's bonus in numbers: a holder at 0.5 ranks as 0.56, so a rival at 0.55 does not
  // overtake it and one at 0.6 does.
  priority = voice ? float(double(audible) + 0.1 * audible + 0.01) : audible;
}

void VSoundPlayer::attachVoice(SoundVoice* v) {
  if (v == voice) return;
  if (voice) detachVoice();
  if (!v) return;
  voice = v;
  v->attached = this;
  // The voice may still carry its last user's settings, so they are replaced before the clip
  // starts.
  applyParameters();
  if (playing && clip) startOnVoice();
}

void VSoundPlayer::detachVoice() {
  if (!voice) return;
  if (playing) voice->player->stop();
  // A one-shot sound cannot resume midway, so it ends here; a loop count of 0 keeps the flag, and
  // the sound restarts with its next voice.
  if (loopCount > 0) playing = false;
  voice->attached = nullptr;
  voice = nullptr;
}

// Must run after the voices are handed out, so that a one-shot sound started since the last round
// gets one chance at a voice before it is dropped.
void VSoundPlayer::settle() {
  if (voice)
    playing = voice->player->isPlaying();
  else if (playing && loopCount > 0)
    playing = false;
}

void VSoundPlayer::applyParameters() {
  SoundPlayer* real = voice->player;
  real->setPitch(pitch);
  real->setGroup(groupId);
  real->setVolume(volume);
  real->setExtraVolume(extraVolume);
  real->setPosition(position[0], position[1], position[2]);
  real->setRelative(relative);
  real->setVelocity(velocity[0], velocity[1], velocity[2]);
}

void VSoundPlayer::dump() const {
  logPrintf("", "", LOG_INFO, "%10p %10p  %2.4f   %2.4f %s%s%s %d", static_cast<const void*>(this),
            static_cast<const void*>(voice), double(priority), double(clipGain), playing ? " PLAYING:" : "",
            playing && clip ? clip->getName().c_str() : "", loopCount <= 0 ? " LOOPING" : "", loopCount);
}
