// script/vm_pure_loop.cpp - the pure loop that runs without limits.
//
// Sections: the uncounted loop's instantiation (vm_pure_loop_internal.h); the
// counted one is vm_pure_loop_counted.cpp's.
#include "script/vm_pure_loop_internal.h"

template bool VMachine::pureLoop<false>(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded);
