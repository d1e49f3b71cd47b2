// desktop/gui/core/gui_tooltip_info.cpp - the shared "blocked here" tooltip answer.
#include "desktop/gui/core/gui_tooltip_info.h"

GUITooltipInfo* GUITooltipInfo::blocked() {
  static GUITooltipInfo info;
  return &info;
}
