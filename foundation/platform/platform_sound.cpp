// foundation/platform/platform_sound.cpp - the platform's sound hooks; silent in the command-line program.
#include "foundation/platform/platform_sound.h"

void platformBeep() {}

void platformSound(int, int) {}
