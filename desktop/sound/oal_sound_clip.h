// desktop/sound/oal_sound_clip.h - OALSoundClip, a clip holding one OpenAL buffer.
#pragma once

#include "desktop/sound/sound_clip.h"

class OALSoundClip : public SoundClip {
 public:
  // buffer 0: the file could not be loaded, the clip plays nothing.
  OALSoundClip(const std::string& name, unsigned buffer, float duration)
      : SoundClip(name, duration), buffer(buffer) {}
  ~OALSoundClip() override;

  unsigned getBuffer() const { return buffer; }

 private:
  unsigned buffer;
};
