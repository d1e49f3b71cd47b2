// sim/physics/ode_random.cpp - ODE's random numbers, one sequence per thread.
//
// ODE draws from one process-wide seed (collisions and the quick step's
// constraint order), which threads stepping their own worlds would share and
// interleave. These definitions take the place of ODE's own: the program's
// symbols come before the library's, and ODE calls them through its symbol
// table, so its internal draws reach them too. The sequence is ODE's (the same
// linear congruential step), so one thread's results are as before.
#include <ode/misc.h>

#include <cstdint>

namespace {
thread_local uint32_t seed = 0;
}  // namespace

extern "C" {

unsigned long dRand() {
  seed = seed * 1664525u + 1013904223u;
  return seed;
}

unsigned long dRandGetSeed() { return seed; }

void dRandSetSeed(unsigned long s) { seed = static_cast<uint32_t>(s); }

}  // extern "C"
