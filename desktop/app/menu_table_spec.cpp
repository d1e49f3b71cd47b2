// desktop/app/menu_table_spec.cpp - MenuTableSpec.
#include "desktop/app/menu_table_spec.h"

#include "desktop/app/banner_in_menu.h"
#include "desktop/app/menu_grid_value_selector.h"
#include "desktop/app/menu_model_with_banner.h"
#include "desktop/app/show_title_cache.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/text/gui_label.h"
#include "foundation/param/param_interface.h"

// Lays out and fills the main menu's two special rows and leaves the others to ToplevelMenuTable.
// The banner row is recognised by its position and its item's identifier together, the show row by
// its identifier alone. Each override tests for its special row, so a row's height, cell, value
// and page have to agree on the same test. The banner label is held by a counted reference and is
// both measured here and handed to the banner cell.
MenuTableSpec::MenuTableSpec(std::shared_ptr<GUIMenuModel> model, const std::string& identifier,
                             const std::string& title, GUILabel* bannerLabel)
    : ToplevelMenuTable(std::move(model), nullptr, identifier, title), bannerLabel(CountedRef<GUILabel>::share(bannerLabel)) {}

MenuTableSpec::~MenuTableSpec() = default;

bool MenuTableSpec::isBannerRow(int row) {
  if (row != MenuModelWithBanner::BANNER_POSITION || !bannerLabel) return false;
  auto item = getItem(row);
  return item && item->identifier == MenuModelWithBanner::BANNER_ID;
}

GUIControl* MenuTableSpec::cell(GUIControl* reusable, int index, GUICellBased* table) {
  // A banner cell offered for reuse is withheld from ordinary rows, since the base class would
  // otherwise get a cell of the wrong kind to fill.
  if (!isBannerRow(index)) return ToplevelMenuTable::cell(dynamic_cast<BannerInMenu*>(reusable) ? nullptr : reusable,
                                                          index, table);
  if (auto* banner = dynamic_cast<BannerInMenu*>(reusable)) return banner;
  return new BannerInMenu(bannerLabel.get(), this);
}

int MenuTableSpec::rowHeight(int row) {
  if (isBannerRow(row)) {
    // The label wraps to the row's content width, so the height has to be measured at that width.
    // A label 40 high with a margin of 8 gives a row of 56.
    const RowMetrics m = computeRowMetrics(Vec2f{float(getWidth()), float(style->defaultRowHeight())});
    return int(bannerLabel->getPreferredHeight(m.contentWidth) + 2 * m.margin);
  }
  auto item = getItem(row);
  if (item && item->identifier == SHOW_ID) return 2 * style->defaultRowHeight();
  return ToplevelMenuTable::rowHeight(row);
}

int MenuTableSpec::valuePresentation(int row, GUIMenuModel::Item& item) {
  // The value is presented as plain because configureCell puts the show's title into the row's
  // title text.
  if (item.identifier == SHOW_ID) return MenuValuePresentation::Plain;
  return ToplevelMenuTable::valuePresentation(row, item);
}

void MenuTableSpec::configureCell(int row, GUIMenuItem* cell, const GUIMenuModel::ItemRef& item) {
  // The base class fills the cell first; the show row then replaces its title, value and icon, so
  // this call has to stay ahead of them.
  ToplevelMenuTable::configureCell(row, cell, item);
  if (!item || item->identifier != SHOW_ID) return;
  const std::string current = item->getValueText();
  const SString title = ShowTitleCache::title(SString(current.c_str()));
  cell->titleLabel.setText(item->text + ":\n" + title.c_str(), true);
  cell->valueLabel.setText("");
  auto* icon = new GUIImage(MenuGridValueSelector::PICTURE_PREFIX + current);
  cell->setIcon(icon);
}

GUIControl* MenuTableSpec::makeItemPage(int row) {
  auto item = getItem(row);
  if (item && item->identifier == SHOW_ID) return new MenuGridValueSelector(this, SHOW_ID);
  return ToplevelMenuTable::makeItemPage(row);
}
