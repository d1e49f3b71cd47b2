// desktop/sound/sound_group.h - SoundGroup, a volume shared by the players of one group.
#pragma once

struct SoundGroup {
  int id;                // non-zero
  float volume = 1.0f;
};
