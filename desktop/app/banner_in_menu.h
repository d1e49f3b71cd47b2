// desktop/app/banner_in_menu.h - BannerInMenu, the main menu's banner row: it hosts the display's banner label.
//
// The label moves out of the 3D view into the row, so the banner text set by
// scripts reads as part of the menu. The row holds a counted reference to it.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUILabel;
class GUIMenuTable;

class BannerInMenu : public GUIControl {
 public:
  // table is not counted (the row lies inside it); label is counted here.
  BannerInMenu(GUILabel* label, GUIMenuTable* table);
  ~BannerInMenu() override;

  // The label takes the text area the table gives a row of this width.
  void layoutChildren() override;
  // The label's height for the row's text width.
  float labelHeight(float width);

  GUILabel* label;
  GUIMenuTable* table;
};
