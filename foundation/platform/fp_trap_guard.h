// foundation/platform/fp_trap_guard.h - FPTrapGuard, holds the divide-by-zero trap off for one scope.
//
// Programs run with division by zero trapped (SIGFPE). Library calls such as
// log(0) or pow(0, -1) raise that exception by design and must give their
// infinities instead of killing the program: compute them inside a guard.
// Leaving the scope clears the pending divide-by-zero flag and puts back the
// trap state found on entry (on stays on, off stays off).
#pragma once

#include <cfenv>

class FPTrapGuard {
 public:
  FPTrapGuard() : wasTrapped((fegetexcept() & FE_DIVBYZERO) != 0) {
    if (wasTrapped) fedisableexcept(FE_DIVBYZERO);
  }
  ~FPTrapGuard() {
    feclearexcept(FE_DIVBYZERO);
    if (wasTrapped) feenableexcept(FE_DIVBYZERO);
  }
  FPTrapGuard(const FPTrapGuard&) = delete;
  FPTrapGuard& operator=(const FPTrapGuard&) = delete;

 private:
  bool wasTrapped;
};
