// desktop/app/toplevel_menu_table.h - ToplevelMenuTable, the root page of the menu panel: going back from it closes the panel.
#pragma once

#include "desktop/app/refreshable_menu_table.h"
#include <functional>

class ToplevelMenuTable : public RefreshableMenuTable {
 public:
  using RefreshableMenuTable::RefreshableMenuTable;

  // Ends editing, then hides the panel through closed; always handled.
  bool closeRequested() override;

  std::function<void()> closed;  // hides the panel and brings the menu button back
};
