// desktop/gui/table/gui_listview.h - GUIListview, a vertical list of texts with optional icons, styled by two template labels.
//
// The list is its own cell handler. Rows take the colours, margins and font
// of normalStyle, the highlighted row the colours of selectedStyle; the
// templates themselves are never shown. An activated row is reported to
// callback at the next redraw with its index in the argument's id.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include "desktop/gui/text/gui_label.h"
#include <string>
#include <vector>

class GUIListview : public GUITable, public GUICellHandler {
 public:
  struct ListItem {
    std::string text;
    std::string imageName;  // empty: no icon
    int value = 0;          // free for the owner
  };

  // One row: the icon in a square at the left, the label right of it (also without an icon, so texts line up).
  class Cell : public GUIControl {
   public:
    Cell();
    ~Cell() override;
    void layoutChildren() override;

    GUIImage icon;
    GUILabel label;
  };

  GUIListview();
  ~GUIListview() override;

  int count() override;
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  void highlight(int index, GUIControl* cell, bool on) override;
  void selected(int index, GUIControl* cell, bool again) override;

  std::vector<ListItem> items;
  GUILabel normalStyle;    // unselected rows: no background, black text
  GUILabel selectedStyle;  // the highlighted row: black background, white text
  GUICallbackRef callback;

 private:
  void applyStyle(Cell& cell, const GUILabel& style);
};
