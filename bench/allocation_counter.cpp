// The benchmark binary's global operator new, counting per thread.
#include "bench/allocation_counter.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
thread_local uint64_t allocations = 0;
thread_local int64_t bytes = 0;

void* counted(void* p) {
  if (p) {
    allocations++;
    bytes += static_cast<int64_t>(malloc_usable_size(p));
  }
  return p;
}

void release(void* p) {
  if (p) bytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

uint64_t allocationCount() { return allocations; }
int64_t allocatedBytes() { return bytes; }

void* operator new(std::size_t size) {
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
