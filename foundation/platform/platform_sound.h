// foundation/platform/platform_sound.h - the platform's sound hooks; silent in the command-line program.
#pragma once

// The system's default sound.
void platformBeep();
// A tone of frequencyHz lasting lengthMs.
void platformSound(int frequencyHz, int lengthMs);
