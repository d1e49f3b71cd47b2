// desktop/sound/app_sound_engine.h - the application's sound engine: virtual voices over the OpenAL engine.
#pragma once

class VSoundEngine;

// A new engine with 10 voices on the default audio device. Never null: without
// a device it is logged and every sound is silent. The caller deletes it.
VSoundEngine* createAppSoundEngine();
