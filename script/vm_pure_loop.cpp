// script/vm_pure_loop.cpp - runPureLoop, and the pure loop that runs without limits.
//
// Sections: the uncounted loop's instantiation; runPureLoop, which picks the
// loop (the counted one is vm_pure_loop_counted.cpp's).
#include "script/vm_pure_loop_internal.h"

extern template bool VMachine::pureLoop<true>(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded);
template bool VMachine::pureLoop<false>(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded);

bool VMachine::runPureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded) {
  return window.counter ? pureLoop<true>(pc, code, decoded) : pureLoop<false>(pc, code, decoded);
}
