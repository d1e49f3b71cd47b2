// desktop/scriptgui/bubble_target2.h - BubbleTarget2, a bubble target whose bubbles show in the popup manager's layer.
#pragma once

#include "desktop/gui/popup/popup_bubble_target.h"

class GUIPopupMgrInterface;

class BubbleTarget2 : public PopupBubbleTarget {
 public:
  // popups is not owned and must outlive the target; null: the target's root.
  BubbleTarget2(GUIPopupMgrInterface* popups, bool helpBubble, PopupBubble* bubble = nullptr);

  // The popup manager's layer; the base shows the bubble as its last child.
  GUIControl* getBubbleParent() override;

  const bool helpBubble;  // false: a menu

 private:
  GUIPopupMgrInterface* popups;
};
