// desktop/gui/menu/gui_menu_table_base.h - GUIMenuTableBase, the part of a menu shared by menu tables and value pages: the style, the navigator and the row colours.
//
// The table is its own cell handler: every row is a GUIMenuItem that the
// derived table builds and configures from its item. The table is also a
// page of the page navigator: it is told when it is added, shown, hidden
// and removed there, and remembers the navigator that shows it. Row
// heights vary, so the table asks every row for its own.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/menu/gui_menu_colors.h"
#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/gui/menu/gui_menu_row_metrics.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include <cstdint>
#include <string>

class GUIMenuItem;
class GUIPageNavigationInterface;

// What a style operation needs to know of the row it styles.
struct MenuRowContext {
  GUIMenuItem* cell;
  GUIMenuModel::ItemRef item;
  MenuColors colors;
};

class GUIMenuTableBase : public GUITable, public GUICellHandler, public GUINavigationItem {
 public:
  class Style;
  class DefaultStyle;
  class DefaultBrightStyle;

  // style is not owned and must outlive the table; null logs an error and takes the bright default style.
  explicit GUIMenuTableBase(Style* style);
  ~GUIMenuTableBase() override;

  // The metrics of a cell of the given size in this table.
  RowMetrics computeRowMetrics(const Vec2f& cellSize);
  // What the rows lay out with: the style's proportions, the row height and the navigator's insets now.
  MenuRowFrame rowFrame();
  // Hands the current frame to every row the table holds.
  void frameRows();
  Style* getStyle() const { return style; }

  // Recolours a row, animated; the table's highlight as cell handler.
  virtual void refreshCellAnimated(int row, GUIControl* cell, bool highlighted);
  virtual MenuRowContext rowContext(int row, GUIMenuItem* cell) = 0;
  // The application asks the page to close: ends editing, not handled here.
  bool closeRequested() override;
  virtual void endEditing() {}

  // Stores the navigator and reports each notification on standard output, naming the table by reportedName.
  void didAddInNavigator(GUIPageNavigationInterface* nav, uint8_t flag) override;
  void didShowInNavigator(GUIPageNavigationInterface* nav) override;
  bool willHideInNavigator(GUIPageNavigationInterface* nav, bool force) override;
  // Ends editing first.
  void willRemoveInNavigator(GUIPageNavigationInterface* nav) override;
  // The title by default.
  virtual std::string reportedName() { return getTitle(); }

  // Every row's own height; a 0 counts as the default row height.
  float getPreferredHeight(float width) override;
  // Both hand the rows their frame again, for the row layouts that follow.
  void layoutChildren() override;
  void draw() override;
  void highlight(int index, GUIControl* cell, bool on) override { refreshCellAnimated(index, cell, on); }

  Style* style;                                     // not owned
  GUIPageNavigationInterface* navigator = nullptr;  // the navigator showing the table, null until added to one
};
