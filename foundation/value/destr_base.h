// foundation/value/destr_base.h - DestrBase, the reference-counted base of every script-visible object.
//
// The count is changed only through ExtObject (incref/decref), each change one
// indivisible step, so references to one object may be taken and dropped on
// several threads. The caller deletes the object after the last decref.
#pragma once

#include <atomic>
#include <cstdint>

class DestrBase {
 public:
  DestrBase() = default;
  DestrBase(const DestrBase&) = delete;
  DestrBase& operator=(const DestrBase&) = delete;
  virtual ~DestrBase() = default;

  int32_t getRefCount() const { return refcount.load(std::memory_order_relaxed); }
  // True for a handle whose native target is gone; views that point into
  // that target check it before every access.
  virtual bool isExpired() const { return false; }

  void incref() { refcount.fetch_add(1, std::memory_order_relaxed); }
  // True when that was the last unit (the caller then deletes the object);
  // acquire-release, so the deleting thread sees every other thread's writes.
  bool decref() { return refcount.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  // Drops a unit unless it is the last one, whose deletion may run code; false,
  // the count unchanged, when it is. One step, against a release on another thread.
  bool decrefUnlessLast() {
    int32_t count = refcount.load(std::memory_order_relaxed);
    while (count > 1)
      if (refcount.compare_exchange_weak(count, count - 1, std::memory_order_release, std::memory_order_relaxed))
        return true;
    return false;
  }

 private:
  std::atomic<int32_t> refcount{0};  // 0 after construction; the first reference makes it 1
};
