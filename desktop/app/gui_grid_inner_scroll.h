// desktop/app/gui_grid_inner_scroll.h - GUIGridInnerScroll, a grid's content: a press highlights a cell, a release selects and activates it.
//
// Moving farther than the drag distance gives the touch up, so the scroll
// behind keeps it and the press ends without a selection.
#pragma once

#include "desktop/gui/controls/gui_press_inner_scroll.h"

class GUIGrid;

class GUIGridInnerScroll : public GUIPressInnerScroll {
 public:
  explicit GUIGridInnerScroll(GUIGrid* grid) : grid(grid) {}

  GUIGrid* grid;  // cleared when the grid goes

 protected:
  int itemAt(GUITouch* touch, const Vec2f& point) override;
  void pressBegan(int index) override;
  void pressReleased(int index, GUITouch* touch) override;
  void pressCancelled(int index) override;
};
