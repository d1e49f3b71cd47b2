// desktop/scriptgui/bubble_target2.cpp - BubbleTarget2: the popup manager's layer as the bubble parent.
#include "desktop/scriptgui/bubble_target2.h"

#include "desktop/gui/popup/gui_popup_mgr_interface.h"

BubbleTarget2::BubbleTarget2(GUIPopupMgrInterface* popups, bool helpBubble, PopupBubble* bubble)
    : PopupBubbleTarget(bubble), helpBubble(helpBubble), popups(popups) {}

GUIControl* BubbleTarget2::getBubbleParent() {
  GUIControl* layer = popups ? popups->getControl() : nullptr;
  return layer ? layer : PopupBubbleTarget::getBubbleParent();
}
