// desktop/app/view_overlays.h - ViewOverlays, what stands over a 3D view inside the margins the side panels give it.
#pragma once

#include "desktop/gui/core/gui_margin_handling.h"

class GUIControl;
class ScriptGUI;

struct ViewOverlays {
  GUIControl* scriptGroup = nullptr;  // the script GUI's element group
  GUIControl* inner = nullptr;        // the InnerView
  ScriptGUI* scriptGUI = nullptr;     // gets the margins too

  // Each overlay at (left, top, width - left - right, height - top - bottom) of the view.
  void place(const GUIControl& view, const GUIMargins& margins) const;
};
