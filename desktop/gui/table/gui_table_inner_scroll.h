// desktop/gui/table/gui_table_inner_scroll.h - GUITableInnerScroll, a table's content: presses, taps and swipes on rows.
//
// A press highlights the row under it; moving farther than guiDragThreshold
// lets the touch go to the scrolling, a release selects. On an editable
// cell a mostly horizontal swipe toggles its editing instead.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_inner_scroll.h"

class GUIEditableCell;
class GUITable;

class GUITableInnerScroll : public GUIInnerScroll {
 public:
  explicit GUITableInnerScroll(GUITable* table) : table(table) {}

  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  // Ends the press; with select the handler hears which row was chosen.
  void endPress(bool select);

  int pressedRow = -1;
  GUIEditableCell* pressedEditableCell = nullptr;
  bool swiped = false;
  Vec2f touchStart{0, 0};      // content coordinates
  GUITable* table = nullptr;   // cleared when the table goes

 private:
  void swipeTest(GUITouch* touch);
};
