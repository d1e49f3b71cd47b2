// bench/neuro/allocation_counter.h - the number of operator new calls of the process so far.
//
// Linking allocation_counter.cpp replaces the global operator new and delete
// with counting ones; kept in its own file so that no caller sees them inline.
#pragma once

long allocationCount();
