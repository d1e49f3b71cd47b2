// desktop/windows/gui_font_win.cpp - createGuiFont of the Windows edition: its GUI text is drawn by GDI.
#include "desktop/render/font/gui_font.h"

#include "desktop/windows/windows_gui_font.h"

SGFont* createGuiFont(int pixelSize, bool bold, bool outline) {
  return windows::createFont(pixelSize, bold, outline ? 2 : 1, outline);
}
