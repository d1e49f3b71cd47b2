// desktop/app/gui_grid_inner_scroll.h - GUIGridInnerScroll, a grid's content: a press highlights a cell, a release selects and activates it.
//
// Moving farther than the drag distance gives the touch up, so the scroll
// behind keeps it and the press ends without a selection.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_inner_scroll.h"

class GUIGrid;

class GUIGridInnerScroll : public GUIInnerScroll {
 public:
  explicit GUIGridInnerScroll(GUIGrid* grid) : grid(grid) {}

  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;

  GUIGrid* grid;       // cleared when the grid goes
  int pressed = -1;    // the pressed cell, -1 none
  Vec2f pressPoint;    // content coordinates
};
