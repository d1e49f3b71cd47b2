// desktop/app/menu_grid_value_selector.h - MenuGridValueSelector, the main menu's show chooser: a grid of show pictures with their titles.
//
// The page reads the chooser's item from the main menu's model at every use,
// never caching it, so a rebuilt menu or a changed show list shows at once.
// Choosing a cell sets the item (a show change takes effect at the next
// frame and closes the page); the page holds itself while it does, since
// the change may drop it from the navigator.
#pragma once

#include "desktop/app/gui_grid.h"
#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/gui/menu/gui_menu_value_selector_interface.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "desktop/gui/table/gui_cell_handler.h"
#include <cstdint>
#include <string>

class GridCell;
class MenuTableSpec;

class MenuGridValueSelector : public GUIGrid,
                              public GUICellHandler,
                              public GUINavigationItem,
                              public GUIMenuValueSelectorInterface {
 public:
  static constexpr int CHOSEN_SOUND = 4;
  static constexpr uint32_t CURRENT_TINT = 0xff777777;
  static constexpr uint32_t OTHER_TINT = 0xffcccccc;
  static constexpr const char* PICTURE_PREFIX = "menu_show_";

  // The chooser of owner's item itemId; owner is not counted (it lies below the page).
  MenuGridValueSelector(MenuTableSpec* owner, const std::string& itemId);
  ~MenuGridValueSelector() override;

  // The item chosen for; empty when the menu has none.
  GUIMenuModel::ItemRef pageItem();
  // The index of the item's current value, -1 when none.
  int currentChoice();
  // Sets the item to choice v and refreshes its menu row.
  void choose(int v);
  // The current choice's cell is marked again (after the value changed).
  void valueChanged();

  int count() override;
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  void highlight(int index, GUIControl* cell, bool on) override;
  void selected(int index, GUIControl* cell, bool again) override;

  std::string getTitle() override { return title; }
  std::string getIdentifier() override { return itemId; }
  void scrollToCurrent() override;

 private:
  void markCell(GridCell& cell, int index, int current);

  std::string itemId;
  std::string title;
  MenuTableSpec* owner;
};
