// desktop/gui/table/gui_selector.h - GUISelector, a horizontal table that settles on one centred row and reports the row under the centre.
//
// The rows come from a model; the selector is its own table's handler and
// forwards count, cell, row heights and highlights to the model. Insets
// let the first and the last row reach the centre. The change callback
// gets the selector as the sender and the highlighted row in the low 32
// bits of value1.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"

class GUISelector : public GUITable, public GUICellHandler {
 public:
  GUISelector();

  // Not owned. Reloads.
  void setModel(GUICellHandler* m);
  using GUITable::setSelectedRow;
  // Nothing when unchanged; notify runs the change callback.
  void setSelectedRow(int row, bool notify);
  // Centres the highlighted row.
  void scrollToSelected(bool animated);

  void draw() override;
  void layoutChildren() override;
  void snapToPage() override;
  bool isPaged() override { return true; }
  // The row under the centre in page.x.
  Page pageOf(const Vec2f& position) override;
  // The position that centres row page.x.
  Vec2f positionOfPage(const Vec2f& position, const Page& page) override;

  int count() override;
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  int rowHeight(int index) override;
  void highlight(int index, GUIControl* cell, bool on) override;
  // A tap or Enter: centre the row, report it, play the choice sound.
  void selected(int index, GUIControl* cell, bool again) override;

  GUICellHandler* model = nullptr;
  GUICallbackRef callback;

 private:
  void notifyChange();
  // Highlights the row under the centre when it changed.
  void followCentre();
};
