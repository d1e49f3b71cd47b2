// desktop/app/toplevel_menu_table.cpp - ToplevelMenuTable.
#include "desktop/app/toplevel_menu_table.h"

// Runs the base's close, drops its answer, then calls closed if set.
bool ToplevelMenuTable::closeRequested() {
  RefreshableMenuTable::closeRequested();
  if (closed) closed();
  return true;
}
