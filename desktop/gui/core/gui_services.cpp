// desktop/gui/core/gui_services.cpp - the table of shell services and its two callers.
#include "desktop/gui/core/gui_services.h"

GUIServices& guiServices() {
  static GUIServices services;
  return services;
}

void guiPlaySound(int kind) {
  if (guiServices().soundHook) guiServices().soundHook(kind);
}

void guiShowKeyboard(GUIKeyboardInterface* keyboard) {
  if (guiServices().keyboard) guiServices().keyboard(keyboard);
}
