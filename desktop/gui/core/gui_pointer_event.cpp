// desktop/gui/core/gui_pointer_event.cpp - the names of the pointer types in diagnostics.
#include "desktop/gui/core/gui_pointer_event.h"

std::string guiPointerTypeName(int32_t type) {
  static const char* const names[] = {"Finger", "Mouse", "Pen", "Eraser", "MouseWheel", "Unknown"};
  if (type >= 0 && type <= GUIPointerEvent::Unknown) return names[type];
  return "Illegal(" + std::to_string(type) + ")";
}
