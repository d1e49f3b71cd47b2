// desktop/sound/oal_sound_clip.cpp - OALSoundClip, freeing its buffer.
#include "desktop/sound/oal_sound_clip.h"

#include <AL/al.h>

OALSoundClip::~OALSoundClip() {
  if (buffer != 0) alDeleteBuffers(1, &buffer);
}
