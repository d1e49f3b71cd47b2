// desktop/app/menu_table_spec.h - MenuTableSpec, the main menu: the show row, the banner row and the show's own settings.
//
// Row 1 is the banner (MenuModelWithBanner puts it there); the show row
// ("show") is two rows high, shows the current show's title and picture
// and opens the show chooser (MenuGridValueSelector).
#pragma once

#include "desktop/app/toplevel_menu_table.h"
#include "desktop/base/counted_ref.h"

class GUILabel;

class MenuTableSpec : public ToplevelMenuTable {
 public:
  static constexpr const char* SHOW_ID = "show";

  // bannerLabel (the display's banner) moves into the banner row when it is built.
  MenuTableSpec(std::shared_ptr<GUIMenuModel> model, const std::string& identifier, const std::string& title,
                GUILabel* bannerLabel);
  ~MenuTableSpec() override;

  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  int rowHeight(int row) override;
  int valuePresentation(int row, GUIMenuModel::Item& item) override;
  void configureCell(int row, GUIMenuItem* cell, const GUIMenuModel::ItemRef& item) override;
  // The show row opens the picture grid of the shows instead of a list.
  GUIControl* makeItemPage(int row) override;

 private:
  bool isBannerRow(int row);

  CountedRef<GUILabel> bannerLabel;  // null: no banner row
};
