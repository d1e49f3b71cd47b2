// desktop/sound/sound_voice.h - SoundVoice, one real player that the virtual engine lends out.
#pragma once

class SoundPlayer;
class VSoundPlayer;

struct SoundVoice {
  SoundPlayer* player;               // of the real engine, owned by the virtual engine
  VSoundPlayer* attached = nullptr;  // the virtual player sounding through it, or none
};
