// foundation/value/destr_base.h - DestrBase, the reference-counted base of every script-visible object.
//
// The count is changed only through ExtObject (incref/decref), always under
// one process-wide mutex, so references to one object may be taken and
// dropped on several threads. Objects are deleted outside that mutex.
#pragma once

#include <cstdint>

class DestrBase {
 public:
  DestrBase() = default;
  DestrBase(const DestrBase&) = delete;
  DestrBase& operator=(const DestrBase&) = delete;
  virtual ~DestrBase() = default;

  int32_t getRefCount() const { return refcount; }
  // True for a handle whose native target is gone; views that point into
  // that target check it before every access.
  virtual bool isExpired() const { return false; }

  // Adds one unit under the global mutex.
  void incref();
  // Removes one unit under the global mutex; true when that was the last one
  // (the caller then deletes the object).
  bool decref();

 private:
  int32_t refcount = 0;  // 0 after construction; the first reference makes it 1
};
