#include "foundation/platform/platform_sound.h"

void platformBeep() {}

void platformSound(int, int) {}
