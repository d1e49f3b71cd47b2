// desktop/sound/gui_sound_set.h - the GUI sound set: the toolkit's click sounds on a pool of two players.
//
// One set per process, set up right after the global engine and released
// before the sound cache is cleared; it holds one reference of each of its
// four clips ("pyk", "pyk-podw", "pyk-pik", "bzzt").
#pragma once

#include <string>

class SoundPlayerPool;

// Makes the pool of 2, takes the four clips from the sound cache and installs
// guiSoundHook as the GUI toolkit's sound hook.
void setupGuiSounds();
// Removes the hook, drops the clips and deletes the pool (its players first).
void releaseGuiSounds();
// kind 3 "pyk"; 4..6 "pyk-podw"; 7..9 "pyk-pik"; 10 "bzzt"; others nothing.
void guiSoundHook(int kind);
// The named sound from the cache on the GUI pool at volume 1; a name without a clip does nothing.
void playGuiSound(const std::string& name);
// Null outside set-up and release.
SoundPlayerPool* guiSoundPool();
