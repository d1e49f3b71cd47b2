// desktop/gui/core/gui_tooltip_info.h - GUITooltipInfo, what a control answers when asked for the tooltip under a pointer.
#pragma once

#include "desktop/base/float_vectors.h"
#include <string>

class GUIControl;

// Owned by the caller of findTooltip.
struct GUITooltipInfo {
  std::string text;
  GUIControl* control = nullptr;  // the control that supplied it
  Rectf targetRect;               // what the bubble points at
  Rectf hotRect;                  // where the pointer may move without closing it
  GUIControl* bubble = nullptr;   // the bubble showing it, null until shown

  // The shared answer of touch-blocking overlays: tooltips are blocked here
  // (a shower treats it as none and never frees it).
  static GUITooltipInfo* blocked();
};
