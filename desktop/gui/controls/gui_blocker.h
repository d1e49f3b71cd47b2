// desktop/gui/controls/gui_blocker.h - GUIBlocker, an overlay that swallows every touch below it and runs a callback on a tap.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"

class GUIBlocker : public GUIControl {
 public:
  static constexpr float NO_TAP = -1000;
  // A tap ends closer than this many drag thresholds to where it began.
  static constexpr float TAP_RADIUS_IN_DRAG_THRESHOLDS = 3;

  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  // Nothing below a blocker shows a tooltip.
  GUITooltipInfo* findTooltip(GUITouch* touch) override;

  Vec2f tapStart{NO_TAP, NO_TAP};
  GUICallbackRef callback;
};
