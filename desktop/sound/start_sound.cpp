// desktop/sound/start_sound.cpp - startSound.
#include "desktop/sound/start_sound.h"

#include "desktop/sound/sound_player.h"

// Applies the requested settings between the stop and the play, so the sound begins with them
// instead of changing while audible.
void startSound(SoundPlayer* player, SoundClip* clip, int count, const float* position, bool relative, float volume,
                float pitch) {
  if (!player) return;  // an engine out of players gives null
  player->stop();
  if (!clip) return;
  if (volume >= 0) player->setVolume(volume);
  if (pitch >= 0) player->setPitch(pitch);
  if (position) {
    player->setPosition(position[0], position[1], position[2]);
    player->setRelative(relative);
  } else if (relative) {
    // The origin is needed as well as the flag, or an old position would remain as an offset.
    player->setPosition(0, 0, 0);
    player->setRelative(true);
  }
  player->play(clip, count);
}
