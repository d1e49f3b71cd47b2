// desktop/gui/menu/gui_menu_value_selector.h - GUIMenuValueSelector, the value page of a choice item: one row per value, the current one checked.
//
// The page reads its item anew at every use (its own share when built
// straight from an item, else the opening menu's item at row) and never
// caches the value. Tapping a row stores the value, refreshes the menu row
// that opened the page and closes the page through the navigator.
#pragma once

#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/gui/menu/gui_menu_table_base.h"
#include "desktop/gui/menu/gui_menu_value_selector_interface.h"
#include <string>

class GUIMenuTable;

class GUIMenuValueSelector : public GUIMenuTableBase, public GUIMenuValueSelectorInterface {
 public:
  // The page of parent's item at row, in parent's style; parent is not counted (it lies below the page).
  GUIMenuValueSelector(int row, GUIMenuTable* parent);
  // A page of item alone: no menu row to refresh, and no navigator until one adopts it.
  GUIMenuValueSelector(Style* style, GUIMenuModel::ItemRef item);
  ~GUIMenuValueSelector() override;

  // The item the page picks a value for; empty when the opening menu has none at row.
  GUIMenuModel::ItemRef pageItem();

  float getPreferredWidth() override;
  MenuRowContext rowContext(int row, GUIMenuItem* cell) override;
  void endEditing() override {}
  std::string getTitle() override { return title; }
  std::string getIdentifier() override;
  // max - min + 1 rows.
  virtual int itemCount();
  virtual GUIMenuItem* makeItemCell(GUIControl* reusable, int row);
  // Stores the row's value, refreshes the menu row and closes the page.
  virtual void selectValue(int row);
  // Goes back in the navigator, when there is one.
  virtual void close();
  void scrollToCurrent() override;

  int count() override { return itemCount(); }
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  void selected(int index, GUIControl* cell, bool again) override;

  int row;                              // the item's row in the opening menu; -1 without one
  GUIMenuTable* parentTable = nullptr;  // not counted
  GUIMenuModel::ItemRef item;           // set only for a page built from an item
  std::string title;
};
