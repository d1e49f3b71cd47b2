// desktop/gui/popup/popup_bubble_target.h - PopupBubbleTarget, an invisible control that owns a bubble and keeps it shown beside itself.
//
// While the target is visible on screen its bubble is a child of the bubble
// parent (the root by default) and is placed beside the target at every
// layout; the bubble's draw asks for that layout when the target moved.
// Hiding the target, or the target leaving the screen, hides the bubble.
// The bubble is shown at the redraw after the target needed it (a queued
// call), so a target made and laid out in one frame shows it once.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"

class PopupBubble;

class PopupBubbleTarget : public GUIControl {
 public:
  // Takes over the creation reference of bubble (null: none yet).
  explicit PopupBubbleTarget(PopupBubble* bubble = nullptr);
  // The bubble leaves the screen and is released.
  ~PopupBubbleTarget() override;

  // Where the bubble may go, in the bubble parent's coordinates (default: all of the parent).
  virtual Rectf getBubbleArea();
  // Default: the target's root.
  virtual GUIControl* getBubbleParent();
  // Default: the bubble becomes the bubble parent's last child.
  virtual void showBubbleControl(PopupBubble* bubble);
  // Default: the bubble leaves its parent.
  virtual void hideBubble(PopupBubble* bubble);

  // Takes over the creation reference of bubble; an earlier bubble leaves the screen and is released.
  void setBubble(PopupBubble* bubble);
  PopupBubble* getBubble() const { return bubble; }
  void closeBubble();

  void setVisible(bool visible) override;
  void layoutChildren() override;

  bool autoDismiss = true;  // the bubble hides this target when the focus leaves the bubble

 private:
  void onShow(const GUICallbackArg& arg, intptr_t data);
  void releaseBubble();

  PopupBubble* bubble = nullptr;  // owned
  GUICallbackRef showCallback;
};
