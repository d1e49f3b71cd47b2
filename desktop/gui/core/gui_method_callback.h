// desktop/gui/core/gui_method_callback.h - GUIMethodCallback, a callback that calls a member function of an object.
//
// The object is not counted: its owner cancels the queued calls of an
// object it destroys (guiCancelCalls).
#pragma once

#include "desktop/gui/core/gui_callback.h"

template <class T>
class GUIMethodCallback : public GUICallbackBase {
 public:
  using Method = void (T::*)(const GUICallbackArg& arg, intptr_t data);

  GUIMethodCallback(T* object, Method method, intptr_t data = 0) : object(object), method(method), data(data) {}

  // A new counted reference.
  static GUICallbackRef make(T* object, Method method, intptr_t data = 0) {
    return GUICallbackRef::adopt(new GUIMethodCallback(object, method, data));
  }

  void call(const GUICallbackArg& arg) override { (object->*method)(arg, data); }
  // The data word is not compared.
  bool equals(const GUICallbackBase* other) const override {
    auto* o = dynamic_cast<const GUIMethodCallback*>(other);
    return o && o->object == object && o->method == method;
  }
  bool targets(const void* o) const override { return o == static_cast<const void*>(object); }

 private:
  T* object;
  Method method;
  intptr_t data;
};
