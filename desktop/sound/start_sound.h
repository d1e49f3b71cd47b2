// desktop/sound/start_sound.h - startSound, the one call through which every sound of the application starts.
#pragma once

class SoundClip;
class SoundPlayer;

// Stops the player, then (with a clip) plays clip count times (0: looping).
// A negative volume or pitch keeps the player's own. position (x, y, z) or
// null; null with relative set puts the sound at the listener, null without
// it leaves position and relative flag as they were. A null player does nothing.
void startSound(SoundPlayer* player, SoundClip* clip, int count, const float* position, bool relative, float volume,
                float pitch);
