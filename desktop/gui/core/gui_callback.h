// desktop/gui/core/gui_callback.h - GUICallbackBase and GUICallbackArg, the counted callbacks controls report through.
//
// A control reports an event by calling its owner's callback with an
// argument whose object is the control and whose values carry its tag and
// new state. An argument of kind kHeldObject keeps its object alive: every
// copy holds one reference on it.
#pragma once

#include "desktop/base/counted_ref.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>

struct GUICallbackArg {
  static constexpr int32_t kPlain = 0;
  static constexpr int32_t kHeldObject = 10;  // object is counted by the argument

  int32_t kind = kPlain;
  int32_t id = 0;               // the sender's small number (a row, a button id)
  RefCount* object = nullptr;   // the sender control, or an object
  int64_t value1 = 0;           // meaning set by the sender
  int64_t value2 = 0;

  GUICallbackArg() = default;
  GUICallbackArg(RefCount* sender, int64_t v1, int64_t v2 = 0) : object(sender), value1(v1), value2(v2) {}
  GUICallbackArg(const GUICallbackArg& other) { copyFrom(other); }
  GUICallbackArg& operator=(const GUICallbackArg& other) {
    if (this != &other) {
      release();
      copyFrom(other);
    }
    return *this;
  }
  ~GUICallbackArg() { release(); }

  // Field by field.
  bool sameAs(const GUICallbackArg& o) const {
    return kind == o.kind && id == o.id && object == o.object && value1 == o.value1 && value2 == o.value2;
  }

 private:
  void copyFrom(const GUICallbackArg& o) {
    kind = o.kind;
    id = o.id;
    object = o.object;
    value1 = o.value1;
    value2 = o.value2;
    if (kind == kHeldObject && object) object->incref();
  }
  void release() {
    if (kind == kHeldObject && object) object->decref();
    object = nullptr;
  }
};

class GUICallbackBase : public RefCount {
 public:
  virtual void call(const GUICallbackArg& arg) = 0;
  // Whether other is a callback of the same kind that calls the same thing.
  virtual bool equals(const GUICallbackBase* other) const = 0;
  // Whether the callback calls into object (its queued calls are cancelled when object goes).
  virtual bool targets(const void* object) const = 0;
};

using GUICallbackRef = CountedRef<GUICallbackBase>;
