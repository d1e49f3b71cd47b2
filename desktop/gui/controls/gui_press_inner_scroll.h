// desktop/gui/controls/gui_press_inner_scroll.h - GUIPressInnerScroll, scroll content whose items are pressed: a press holds an item, a drag gives it up to the scrolling.
//
// A press (not the wheel) on an item captures the touch and holds that item.
// Moving farther than guiDragThreshold from the press point releases the
// touch, so the scroll behind keeps it and the press is cancelled; a release
// ends the press. Tables and grids say what an item is and what a press does.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_inner_scroll.h"

class GUIPressInnerScroll : public GUIInnerScroll {
 public:
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;

  int pressed = -1;         // the held item, -1 none
  Vec2f pressPoint{0, 0};   // content coordinates

 protected:
  // False: touches are not even offered to the children.
  virtual bool acceptsTouches() { return true; }
  // The item under the touch (point: its position in content coordinates), -1 none.
  virtual int itemAt(GUITouch* touch, const Vec2f& point) = 0;
  virtual void pressBegan(int item) = 0;
  // True when the subclass used the move itself (the drag test is skipped).
  virtual bool pressMoved(GUITouch*) { return false; }
  // The press is over (pressed is -1) before either runs, so they may end the control.
  virtual void pressReleased(int item, GUITouch* touch) = 0;
  virtual void pressCancelled(int item) = 0;
};
