// script/vm_pure_loop_counted.cpp - the pure loop that counts its steps, under a limit or a pause hook.
//
// Sections: the counted loop's instantiation (vm_pure_loop_internal.h).
#include "script/vm_pure_loop_internal.h"

template bool VMachine::pureLoop<true>(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded);
