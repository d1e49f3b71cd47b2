// foundation/value/destr_base.cpp - DestrBase, the reference-counted base of every script-visible object.
#include "foundation/value/destr_base.h"

#include <mutex>

namespace {
// Guards every refcount change and nothing else.
std::mutex& refcountMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void DestrBase::incref() {
  std::lock_guard<std::mutex> lock(refcountMutex());
  refcount++;
}

bool DestrBase::decref() {
  std::lock_guard<std::mutex> lock(refcountMutex());
  return refcount-- == 1;
}
