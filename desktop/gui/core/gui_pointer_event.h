// desktop/gui/core/gui_pointer_event.h - GUIPointerEvent, one pointer as the platform reports it.
#pragma once

#include <cstdint>
#include <string>

struct GUIPointerEvent {
  enum Type : int32_t { Finger = 0, Mouse = 1, Pen = 2, Eraser = 3, MouseWheel = 4, Unknown = 5 };

  float x = 0, y = 0;  // screen pixels, y downwards
  uint64_t id = 0;     // the same from begin to end or cancel
  int32_t type = Finger;
  float pressure = 0;  // > 0 pressed; ≤ 0 hovering (the desktop reports 1 and -1)
  int32_t button = 0;  // platform button number; mouse wheel: 3 up, 4 down

  bool pressed() const { return pressure > 0; }
};

// "Finger", "Mouse", ... or "Illegal(<n>)".
std::string guiPointerTypeName(int32_t type);
