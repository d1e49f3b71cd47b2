// desktop/gui/popup/tooltip_manager.h - TooltipManager, the transparent layer that shows the tooltip of the control under a resting mouse pointer.
//
// The application lays one manager over its screens, marks it passThrough
// and registers it for hover mode 2, so it receives every hovering pointer.
// A pointer that rests 0.3 s (moves under 5 mm do not count) shows the
// tooltip found under it in a help bubble pointing at the control; it goes
// after 10 s, when the pointer leaves the tooltip's hot rectangle, when the
// hovering touch ends (a button is pressed) or when the layer is resized.
// Idle (no touch) -> waiting (show call queued) -> showing (hide call queued).
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"

class HelpBubble;

class TooltipManager : public GUIControl {
 public:
  static constexpr float SHOW_DELAY = 0.3f;   // seconds of rest
  static constexpr float HIDE_DELAY = 10.0f;  // seconds on screen
  static constexpr float MOVE_TOLERANCE_MM = 5.0f;

  TooltipManager();
  ~TooltipManager() override;

  // The root's tooltip under the touch (a record the caller owns, or the blocked one); null without a root.
  virtual GUITooltipInfo* findTooltipAt(GUITouch* touch);
  // Shows the tooltip under the touch and answers its bubble; null when there is none.
  virtual HelpBubble* showTooltip(GUITouch* touch);
  // Takes the bubble down and deletes info (null: nothing); callers clear current themselves.
  virtual void removeTooltip(GUITooltipInfo* info);
  // Removes the tooltip on screen.
  void hideTooltip();
  GUITooltipInfo* currentTooltip() const { return current; }

  void layoutChildren() override;
  void hover(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  // As an end: no queued call may refer to a touch that is gone.
  void touchCancelled(GUITouch* touch) override;
  // The manager and its bubbles never supply tooltips.
  GUITooltipInfo* findTooltip(GUITouch*) override { return nullptr; }

  float moveTolerance;  // pixels
  float showDelay = SHOW_DELAY;
  float hideDelay = HIDE_DELAY;

 private:
  void onShowTimer(const GUICallbackArg& arg, intptr_t data);
  void onHideTimer(const GUICallbackArg& arg, intptr_t data);
  void restartWait(const Vec2f& position);
  void forgetTouch(GUITouch* touch);

  GUITouch* trackedTouch = nullptr;  // not counted
  Vec2f lastPosition;                // where the wait last started, screen coordinates
  GUICallbackRef showTimer;
  GUICallbackRef hideTimer;
  Vec2f lastSize;
  GUITooltipInfo* current = nullptr;  // owned
};
