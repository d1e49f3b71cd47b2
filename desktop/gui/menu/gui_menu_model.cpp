// desktop/gui/menu/gui_menu_model.cpp - item lookup of GUIMenuModel and the default texts of GUIMenuModel::Item.
#include "desktop/gui/menu/gui_menu_model.h"

#include <cstdio>

// Looks items up by a linear scan that fetches each item afresh, so duplicates resolve to the
// first and empty items are skipped, and supplies the default icon name and value text that tables
// show.
int GUIMenuModel::findItem(const std::string& identifier) {
  const int n = count();
  for (int i = 0; i < n; i++) {
    const ItemRef item = getItem(i);
    if (item && item->identifier == identifier) return i;
  }
  return -1;
}

GUIMenuModel::ItemRef GUIMenuModel::getItemById(const std::string& identifier) {
  const int i = findItem(identifier);
  return i < 0 ? ItemRef() : getItem(i);
}

std::string GUIMenuModel::Item::iconName() { return "menuicon_" + identifier; }

std::string GUIMenuModel::Item::getValueText() {
  switch (type) {
    case MenuItemType::Integer:
    case MenuItemType::Float: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%g", double(value()));
      return buf;
    }
    case MenuItemType::Enumeration:
      // The index counts from minimum(): value 3 with minimum 1 names choice 2.
      return choiceName(int(value() - minimum()));
    default:
      return {};
  }
}
