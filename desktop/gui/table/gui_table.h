// desktop/gui/table/gui_table.h - GUITable, one row per item, vertical or horizontal, with a highlighted row, tap and Enter selection and row-to-row focus.
//
// Rows have the table's default height or, without fixedRowHeight, the
// handler's own. Row offsets and the row at an offset come from two small
// caches that every layout empties, so variable heights do not walk all
// rows on every frame. The window of cells follows the visible rows at the
// start of every draw. Touches on rows are handled by the content, a
// GUITableInnerScroll.
#pragma once

#include "desktop/gui/table/gui_cell_based.h"
#include <cstdint>

class GUITableInnerScroll;

class GUITable : public GUICellBased {
 public:
  GUITable();
  // Detaches the content, cancels every touch inside it, then lets go of the cells.
  ~GUITable() override;

  // Pixels, at least 1.
  void setRowHeight(int h);
  void setFixedRowHeight(bool fixed);
  // Keeps the row at the far corner in view after the next draw.
  void setHorizontal(bool flag);
  bool isHorizontal() const { return horizontal && !vertical; }
  int rowHeight(int row);
  // Offset of row n: the heights of the rows before it.
  int rowTop(int n);
  // The row whose span holds the offset along the table's axis; -1 before
  // the start, count - 1 past the end (variable heights).
  int rowAt(int offset);
  // Below 0: none. Moves the highlight without calling selected.
  void setSelectedRow(int row);
  int getHighlightedRow() const { return highlightedRow; }
  void scrollToRow(int row, bool animated, bool approach);
  // Every built cell from row on slides into its place from one own height away (direction -1 or +1).
  void animateRowsFrom(int row, int direction);
  void removeRow(int index);
  // Runs the handler's highlight of a row in the window again.
  void refreshRowHighlight(int index);
  // The slots follow the visible rows; their cells are placed when they changed.
  void updateWindow();

  bool isRowHighlighted(int index) override { return index == highlightedRow; }
  void draw() override;
  void layoutChildren() override;
  void scrollToControl(GUIControl* control) override;
  void collectFocusCandidates(GUIFocusSearch* search) override;
  bool handleFocusKey(GUIControl* control, int key, int modifiers) override;
  bool canFocus() override { return false; }
  bool key(int key, int modifiers) override { return GUIControl::key(key, modifiers); }

  int defaultRowHeight = 40;
  bool fixedRowHeight = true;  // the handler's row heights are not asked
  bool ignoreRowTouches = false;
  int highlightedRow = -1;
  int pendingScrollRow = -1;  // brought into view at the next draw

 protected:
  // A table whose content is a derived inner scroll (made for this table).
  explicit GUITable(GUITableInnerScroll* innerScroll);

 private:
  // Four recent answers, the last hit looked at first.
  struct RecentCache {
    struct Entry {
      int key = 0, value = 0;
      bool valid = false;
    };
    Entry entries[4];
    int position = 0, lastHit = 0;
    bool find(int key, int& value);
    void store(int key, int value);
    void clear();
  };
  void sizeContent();

  RecentCache offsetCache, rowCache;
  GUITableInnerScroll* inner;
};
