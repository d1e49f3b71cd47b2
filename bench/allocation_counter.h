// bench/allocation_counter.h - counts operator new calls and the bytes they hold, per thread, for benchmarks.
#pragma once

#include <cstdint>

// Allocations made by this thread so far (every global operator new form).
uint64_t allocationCount();
// Bytes of the blocks this thread allocated less those it freed (as malloc
// sizes them): the difference around building a structure is what it holds.
int64_t allocatedBytes();
// The largest allocatedBytes() of this thread since the last reset.
int64_t peakAllocatedBytes();
// Starts a new peak at the bytes held now.
void resetPeakAllocatedBytes();

// The process's resident memory now and its peak since the last reset, for
// what malloc holds outside operator new (texts); 0 where Linux's /proc is missing.
int64_t residentBytes();
int64_t peakResidentBytes();
void resetPeakResidentBytes();
