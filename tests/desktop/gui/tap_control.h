// tests/desktop/gui/tap_control.h - a mouse click in the middle of a control, through the GUI's pointer entry points.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_touch.h"

inline void tapControl(GUIControl* control) {
  const Rectf r = control->getScreenRect();
  GUIPointerEvent e;
  e.id = 1;
  e.x = r.x + r.width / 2;
  e.y = r.y + r.height / 2;
  e.pressure = 1;
  e.type = GUIPointerEvent::Mouse;
  guiPointerBegin(1, &e);
  guiPointerEnded(1, &e);
}
