// bench/allocation_counter.h - counts operator new calls and the bytes they hold, per thread, for benchmarks.
#pragma once

#include <cstdint>

// Allocations made by this thread so far (every global operator new form).
uint64_t allocationCount();
// Bytes of the blocks this thread allocated less those it freed (as malloc
// sizes them): the difference around building a structure is what it holds.
int64_t allocatedBytes();
