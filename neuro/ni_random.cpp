// neuro/ni_random.cpp - NI_Random, the noise source "Rnd".
#include "neuro/ni_random.h"

#include "foundation/math/random_generator.h"

void NI_Random::go() { setState(2 * getRandomGenerator().nextUnit() - 1); }
