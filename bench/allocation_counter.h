// bench/allocation_counter.h - counts operator new calls of the calling thread, for benchmarks.
#pragma once

#include <cstdint>

// Allocations made by this thread so far (every global operator new form).
uint64_t allocationCount();
