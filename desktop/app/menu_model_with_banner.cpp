// desktop/app/menu_model_with_banner.cpp - MenuModelWithBanner.
#include "desktop/app/menu_model_with_banner.h"

// Shows the inner model with one extra row at position 1 and shifts the inner rows from there on:
// with three inner items, inner positions 0, 1, 2 appear as 0, 2, 3.
int MenuModelWithBanner::count() {
  const int n = inner->count();
  return n > 0 ? n + 1 : 0;
}

GUIMenuModel::ItemRef MenuModelWithBanner::getItem(int position) {
  if (position < 0 || position >= count()) return {};
  if (position == BANNER_POSITION) return std::make_shared<Item>(MenuItemType::Plain, "", BANNER_ID);
  return inner->getItem(position < BANNER_POSITION ? position : position - 1);
}

int MenuModelWithBanner::positionOfField(int index) {
  const int p = inner->positionOfField(index);
  // A hidden field's -1 is below the banner position, so it passes through unchanged.
  return p < BANNER_POSITION ? p : p + 1;
}
