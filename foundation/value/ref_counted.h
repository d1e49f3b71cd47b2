// foundation/value/ref_counted.h - RefCount and RefCounted, a reference-counted byte buffer passed between threads and services.
//
// A new buffer holds one reference, its creator's. Every holder drops its own
// with decref; the last one deletes the buffer. The count is atomic, so holders
// on different threads need no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class RefCount {
 public:
  RefCount() = default;
  RefCount(const RefCount&) = delete;
  RefCount& operator=(const RefCount&) = delete;
  virtual ~RefCount() = default;

  void incref() { refcount.fetch_add(1, std::memory_order_relaxed); }
  // Deletes this object when the last reference goes.
  void decref() {
    if (refcount.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }
  int getRefCount() const { return refcount.load(std::memory_order_relaxed); }

 private:
  std::atomic<int32_t> refcount{1};
};

class RefCounted : public RefCount {
 public:
  std::vector<char> data;
};
