// desktop/sound/process_hooks.h - the process-wide pointers and hooks of desktop/sound, each with who sets it and when.
//
// Declared here: the global engine. Kept beside their code and only named
// here: soundCache() (sound_cache.h), made on first use and emptied at
// shutdown; the GUI sound set (gui_sound_set.h), set up and released by the
// application's sound start-up and shutdown (app_sound.h), which also install
// and remove its GUI toolkit hook.
#pragma once

class GHSoundEngine;

// The engine every sound of the application goes through; null before the
// sound start-up and after shutdown (then nothing sounds). Not owned here.
GHSoundEngine* globalSoundEngine();
// Set by the sound start-up and cleared at shutdown; tests set recorders.
void setGlobalSoundEngine(GHSoundEngine* engine);
