// desktop/base/callback_add_remove.h - CallbackAddRemove, the interface of containers of counted callbacks.
#pragma once

namespace tasks {

// A container takes its own reference to what it holds and releases it when
// the entry leaves.
template <class C>
class CallbackAddRemove {
 public:
  virtual ~CallbackAddRemove() = default;
  // Returns c.
  virtual C* add(C* c) = 0;
  // False when nothing matched.
  virtual bool remove(C* key) = 0;
};

}  // namespace tasks
