// desktop/gui/controls/gui_bool_base.h - GUIBoolBase, the base of two-state controls: a value and the callback told of its changes.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include <cstdint>

class GUIBoolBase : public GUIControl {
 public:
  // False when unchanged. Otherwise stores the value and, with notify, tells
  // the callback (sender this, value1 the tag in the low 32 bits and the new
  // value in the high 32); answers notify. animate is for subclasses that move.
  virtual bool setValue(bool value, bool animate, bool notify);

  bool value = false;
  int32_t tag = 0;
  GUICallbackRef callback;
};
