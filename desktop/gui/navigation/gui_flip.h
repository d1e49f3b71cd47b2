// desktop/gui/navigation/gui_flip.h - GUIFlip, a stack of page controls that shows one and slides between them when it flips.
//
// Pages are children; only the current one is drawn, and during a flip the
// page flipped away from slides out while the new one slides in. Pages not
// shown are parked just right of the flip. A flip's end runs flipEndCallback
// (value1: 1 in the low, the kind in the high 32 bits); a flip cut short
// runs flipAbortCallback (values 0).
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_easing.h"
#include <vector>

class GUIFlip : public GUIControl {
 public:
  static constexpr int kNoFlip = 0;
  static constexpr int kForward = 1;   // the new page enters from the right
  static constexpr int kBackward = 2;  // the new page enters from the left

  GUIFlip();

  // The control leaves its old parent and becomes the last child and page.
  void addPage(GUIControl* control);
  // As addPage, at index in the pages; current and previous move along.
  void insertPage(GUIControl* control, int index);
  // Nothing for a control that is no page.
  void removePage(GUIControl* control);
  int indexOfPage(const GUIControl* control) const;
  // kind kNoFlip, or a duration of 0 or less, shows the page at once.
  void flipTo(int index, int kind, GUIEasing easing, float duration);
  // Stops a running flip; answers whether one ran.
  bool finishFlip();
  int getCurrent() const { return current; }
  bool isFlipping() const { return flipKind != kNoFlip; }

  void layoutChildren() override;
  void draw() override;
  void touchBegan(GUITouch* touch) override;

  int current = -1;
  int previous = -1;
  std::vector<GUIControl*> pages;  // the child list holds them
  int flipKind = kNoFlip;
  float flipStartTime = 0;
  float flipRate = 1;  // 1 / duration
  GUIEasing flipEasing = guiEaseSmooth;
  GUICallbackRef flipEndCallback;
  GUICallbackRef flipAbortCallback;

 private:
  void placePages();
  void reportAbort();
  void drawPageAt(int index, float x);
};
