// desktop/app/menu_grid_value_selector.cpp - MenuGridValueSelector.
#include "desktop/app/menu_grid_value_selector.h"

#include "desktop/app/grid_cell.h"
#include "desktop/app/menu_table_spec.h"
#include "desktop/app/show_title_cache.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include <algorithm>
#include <cmath>

MenuGridValueSelector::MenuGridValueSelector(MenuTableSpec* owner, const std::string& itemId)
    : itemId(itemId), owner(owner) {
  if (const GUIMenuModel::ItemRef item = pageItem()) title = item->text;
  const float byFont = 5 * guiLineHeight(scriptGUIFont(SCRIPT_GUI_OUTLINE));
  const float byRows = 3.0f * float(owner->getStyle()->defaultRowHeight());
  const int side = int(std::max(byFont, byRows));
  setCellWidth(side);
  setCellHeight(side);
  setCellHandler(this);
}

MenuGridValueSelector::~MenuGridValueSelector() {
  guiCancelCalls(this);
  setCellHandler(nullptr);
}

GUIMenuModel::ItemRef MenuGridValueSelector::pageItem() {
  return owner && owner->model ? owner->model->getItemById(itemId) : GUIMenuModel::ItemRef();
}

int MenuGridValueSelector::currentChoice() {
  const GUIMenuModel::ItemRef item = pageItem();
  if (!item) return -1;
  return int(std::lround(item->value()));
}

int MenuGridValueSelector::count() {
  const GUIMenuModel::ItemRef item = pageItem();
  return item ? std::max(0, int(item->maximum()) + 1) : 0;
}

void MenuGridValueSelector::markCell(GridCell& cell, int index, int current) {
  cell.setSelected(index == current);
  cell.setTint(index == current ? CURRENT_TINT : OTHER_TINT);
}

GUIControl* MenuGridValueSelector::cell(GUIControl* reusable, int index, GUICellBased*) {
  const GUIMenuModel::ItemRef item = pageItem();
  if (!item) return nullptr;
  auto* c = dynamic_cast<GridCell*>(reusable);
  if (!c) c = new GridCell();
  const std::string name = item->choiceName(index);
  c->setLabel(ShowTitleCache::title(SString(name.c_str())).c_str());
  c->setPicture(PICTURE_PREFIX + name);
  markCell(*c, index, currentChoice());
  return c;
}

void MenuGridValueSelector::highlight(int index, GUIControl* cell, bool on) {
  auto* c = dynamic_cast<GridCell*>(cell);
  if (!c) return;
  if (on) c->setTint(0xffffffff);
  else markCell(*c, index, currentChoice());
}

void MenuGridValueSelector::selected(int index, GUIControl*, bool) { choose(index); }

void MenuGridValueSelector::choose(int v) {
  guiPlaySound(CHOSEN_SOUND);
  setSelected(-1);
  // Setting the show may take this page off the navigator.
  incref();
  if (const GUIMenuModel::ItemRef item = pageItem()) {
    if (item->type == MenuItemType::Enumeration) item->setValue(float(v));
    else item->setText(item->choiceName(v));
    const int row = owner->model->findItem(itemId);
    if (row >= 0 && owner->builtCell(row)) owner->refreshRow(row);
  }
  valueChanged();
  decref();
}

void MenuGridValueSelector::valueChanged() {
  const int current = currentChoice();
  const auto [from, to] = visibleRange();
  for (int i = from; i <= to; i++)
    if (auto* c = dynamic_cast<GridCell*>(builtCell(i))) markCell(*c, i, current);
}

void MenuGridValueSelector::scrollToCurrent() {
  const int current = currentChoice();
  if (current >= 0) scrollToIndex(current, false, false);
}
