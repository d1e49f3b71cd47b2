// desktop/base/callback_ptr.h - tasks::CallbackPtr, a holder of at most one counted callback.
#pragma once

#include "desktop/base/callback_add_remove.h"

namespace tasks {

// Copies share the callback (one more reference each).
template <class C>
class CallbackPtr : public CallbackAddRemove<C> {
 public:
  CallbackPtr() = default;
  CallbackPtr(const CallbackPtr& other) : held(other.held) {
    if (held) held->incref();
  }
  CallbackPtr& operator=(const CallbackPtr& other) {
    add(other.held);
    return *this;
  }
  ~CallbackPtr() override {
    if (held) held->decref();
  }

  // Holds c (null empties the holder) and releases what was held before.
  C* add(C* c) override {
    if (c) c->incref();
    if (held) held->decref();
    held = c;
    return c;
  }
  bool remove(C* c) override {
    if (!c || c != held) return false;
    held->decref();
    held = nullptr;
    return true;
  }
  C* get() const { return held; }

 private:
  C* held = nullptr;
};

}  // namespace tasks
