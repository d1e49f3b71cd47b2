// The benchmark binary's global operator new, counting per thread.
#include "bench/allocation_counter.h"

#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <new>
#include <string>

namespace {
// Replaces the plain and nothrow forms of the global operator new and delete with malloc and free,
// keeping a call count, a byte balance and a peak for each thread. Blocks pass through counted()
// on the way out and release() on the way back, and the accessors read the calling thread's
// figures without locking. A block freed by a different thread is subtracted there, so a thread's
// balance can go below zero.
thread_local uint64_t allocations = 0;
thread_local int64_t bytes = 0;
thread_local int64_t peak = 0;

// A "Vm...:" line of /proc/self/status, in bytes.
int64_t statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  int64_t kilobytes = 0;
  while (status >> name) {
    // The stream splits at whitespace, so the name still carries its colon and field must include
    // it, as in "VmRSS:".
    if (name == field) {
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

void* counted(void* p) {
  if (p) {
    allocations++;
    // The usable size may exceed the size requested; release() measures the same way, so a block's
    // two entries cancel.
    bytes += static_cast<int64_t>(malloc_usable_size(p));
    if (bytes > peak) peak = bytes;
  }
  return p;
}

void release(void* p) {
  // The size must be read before free(), while the block is still valid.
  if (p) bytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

uint64_t allocationCount() { return allocations; }
int64_t allocatedBytes() { return bytes; }
int64_t peakAllocatedBytes() { return peak; }
void resetPeakAllocatedBytes() { peak = bytes; }

int64_t residentBytes() { return statusBytes("VmRSS:"); }
int64_t peakResidentBytes() { return statusBytes("VmHWM:"); }
void resetPeakResidentBytes() { std::ofstream("/proc/self/clear_refs") << "5"; }

void* operator new(std::size_t size) {
  // malloc(0) may return null, which would look like exhaustion here, so an empty request asks for
  // one byte.
  if (void* p = counted(std::malloc(size ? size : 1))) return p;
  std::abort();  // out of memory in a benchmark: nothing sensible to go on with
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }

void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
