// desktop/gui/table/gui_table_inner_scroll.h - GUITableInnerScroll, a table's content: presses, taps and swipes on rows.
//
// A press highlights the row under it; moving farther than guiDragThreshold
// lets the touch go to the scrolling, a release selects. On an editable
// cell a mostly horizontal swipe toggles its editing instead.
#pragma once

#include "desktop/gui/controls/gui_press_inner_scroll.h"

class GUIEditableCell;
class GUITable;

class GUITableInnerScroll : public GUIPressInnerScroll {
 public:
  explicit GUITableInnerScroll(GUITable* table) : table(table) {}

  // Ends the press on row; with select the handler hears which row was chosen.
  void endPress(int row, bool select);

  GUIEditableCell* pressedEditableCell = nullptr;
  GUITable* table = nullptr;  // cleared when the table goes

 protected:
  bool acceptsTouches() override;
  int itemAt(GUITouch* touch, const Vec2f& point) override;
  void pressBegan(int row) override;
  bool pressMoved(GUITouch* touch) override;
  void pressReleased(int row, GUITouch* touch) override;
  void pressCancelled(int row) override;

 private:
  bool isSwipe(GUITouch* touch);
  void toggleEditing(int row, GUIEditableCell* cell);
};
