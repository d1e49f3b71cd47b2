// desktop/gui/core/gui_margin_handling.cpp - forwarding margins to the controls that take them.
#include "desktop/gui/core/gui_margin_handling.h"

#include "desktop/gui/core/gui_control.h"

void forwardMargins(GUIControl* control, const GUIMargins& margins) {
  if (auto* handling = dynamic_cast<GUIMarginHandling*>(control)) handling->setMargins(margins);
}
