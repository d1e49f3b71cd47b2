// foundation/math/simple_random.h - simpleRandom, a tiny deterministic generator for repeatable terrain.
//
// Independent of the shared generator, so that a terrain seed always gives the
// same terrain whatever else drew random numbers. Process-wide state, meant
// for one thread at a time.
#pragma once

// n is taken as a 16-bit signed number. n <= 0 seeds the state with -n and
// returns 0; otherwise returns the next value in 0..n-1.
int simpleRandom(int n);
