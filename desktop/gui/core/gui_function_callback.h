// desktop/gui/core/gui_function_callback.h - GUIFunctionCallback, a callback that calls a plain function with user data.
#pragma once

#include "desktop/gui/core/gui_callback.h"

class GUIFunctionCallback : public GUICallbackBase {
 public:
  using Function = void (*)(const GUICallbackArg& arg, void* userData);

  GUIFunctionCallback(Function function, void* userData = nullptr) : function(function), userData(userData) {}

  static GUICallbackRef make(Function function, void* userData = nullptr) {
    return GUICallbackRef::adopt(new GUIFunctionCallback(function, userData));
  }

  void call(const GUICallbackArg& arg) override {
    if (function) function(arg, userData);
  }
  // The same function; the user data is not compared.
  bool equals(const GUICallbackBase* other) const override {
    auto* o = dynamic_cast<const GUIFunctionCallback*>(other);
    return o && o->function == function;
  }
  // Calls no object's method, so no object's cancellation removes it.
  bool targets(const void*) const override { return false; }

 private:
  Function function;
  void* userData;
};
