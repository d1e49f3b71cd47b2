// script/classes/math_object.h - MathObject, the script class Math: constants, functions and random numbers.
//
// Random members draw from the process-wide generator, so Math.seed steers
// every later random choice of the simulator, not only this class's.
// Library functions run with the divide-by-zero trap held off: log(0) and
// pow(0, -1) give the C library's infinities instead of a SIGFPE.
#pragma once

#include "foundation/param/param.h"
#include <cstdint>

class MathObject : public Param {
 public:
  MathObject();

  int32_t seed = 0;  // the last seed set; not the generator's current state
  double twopi;
  double pi;
  double pi2;
  double pi4;
};
