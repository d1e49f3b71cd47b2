// desktop/gui/menu/gui_menu_value_selector.cpp - the value page's rows with check marks, its width, the choice of a value and bringing the current one into view.
#include "desktop/gui/menu/gui_menu_value_selector.h"

#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/navigation/gui_page_navigation_interface.h"
#include "desktop/render/font/sg_font.h"
#include <algorithm>

namespace {

constexpr int kSoundValueChosen = 4;

std::string textOf(const GUIMenuModel::ItemRef& item) { return item ? item->text : std::string(); }

}  // namespace

// The parent must not be null, as its style is read at once. The title is copied here and stays as
// it was, while the item itself is fetched again at each use.
GUIMenuValueSelector::GUIMenuValueSelector(int row, GUIMenuTable* parent)
    : GUIMenuTableBase(parent->style), row(row), parentTable(parent), title(textOf(parent->getItem(row))) {
  setCellHandler(this);
}

GUIControl* makeMenuValuePage(int row, GUIMenuTable* parent) {
  auto* page = new GUIMenuValueSelector(row, parent);
  page->maxPosition = parent->maxPosition;
  page->scrollTo(false, guiEaseSmooth, parent->maxPosition, 0);
  // Set here already, so that close can go back even before the navigator announces itself to the
  // page.
  page->navigator = parent->navigator;
  return page;
}

GUIMenuValueSelector::GUIMenuValueSelector(Style* style, GUIMenuModel::ItemRef item)
    : GUIMenuTableBase(style), row(-1), item(std::move(item)), title(textOf(this->item)) {
  setCellHandler(this);
}

// The page is its own handler, so it unhooks itself before the base destructors run on an object
// whose derived part is gone.
GUIMenuValueSelector::~GUIMenuValueSelector() { setCellHandler(nullptr); }

GUIMenuModel::ItemRef GUIMenuValueSelector::pageItem() {
  if (item) return item;
  return parentTable ? parentTable->getItem(row) : GUIMenuModel::ItemRef();
}

std::string GUIMenuValueSelector::getIdentifier() {
  const GUIMenuModel::ItemRef it = pageItem();
  return it ? it->identifier : std::string();
}

int GUIMenuValueSelector::itemCount() {
  const GUIMenuModel::ItemRef it = pageItem();
  if (!it) return 0;
  // A range that runs backwards has no values rather than a negative count.
  return std::max(0, int(it->maximum() - it->minimum()) + 1);
}

MenuRowContext GUIMenuValueSelector::rowContext(int, GUIMenuItem* cell) { return {cell, pageItem(), style->colors()}; }

GUIControl* GUIMenuValueSelector::cell(GUIControl* reusable, int index, GUICellBased*) {
  return makeItemCell(reusable, index);
}

void GUIMenuValueSelector::selected(int index, GUIControl*, bool) { selectValue(index); }

GUIMenuItem* GUIMenuValueSelector::makeItemCell(GUIControl* reusable, int r) {
  auto* cell = dynamic_cast<GUIMenuItem*>(reusable);
  if (!cell) cell = new GUIMenuItem(this);
  cell->frame = rowFrame();
  cell->resetCell();
  cell->row = r;
  cell->setNeedsLayout();
  const MenuRowContext ctx = rowContext(r, cell);
  if (!ctx.item) return cell;
  // The row that holds the current value: value 5 with minimum 2 is row 3. The comparison below is
  // in floats, so a fractional value such as 3.5 checks no row.
  const float current = ctx.item->value() - ctx.item->minimum();
  auto* image = new GUIImage;
  const int kind = float(r) == current ? MenuValueKind::SelectedCheckmark : MenuValueKind::Checkmark;
  cell->setValueControl(image, kind, 0, 0);
  cell->applyRowColors(ctx.colors, false);
  style->styleCheckmark(ctx, image);
  cell->titleLabel.setText(ctx.item->choiceName(r));
  return cell;
}

void GUIMenuValueSelector::selectValue(int r) {
  guiPlaySound(kSoundValueChosen);
  setSelectedRow(-1);
  const GUIMenuModel::ItemRef it = pageItem();
  if (!it) return;
  incref();  // closing may release the navigator's reference
  // Cleared so that the test after the store can tell whether the model already refreshed this row
  // from its setter. If it did, lastRefreshedRow equals row again and the second rebuild is
  // skipped.
  if (parentTable) parentTable->lastRefreshedRow = -1;
  // An enumeration stores a number, so row 3 with minimum 2 stores 5; other kinds store the text
  // of the choice.
  if (it->type == MenuItemType::Enumeration)
    it->setValue(it->minimum() + float(r));
  else
    it->setText(it->choiceName(r));
  if (parentTable && parentTable->lastRefreshedRow != row) parentTable->refreshRow(row);
  close();
  // Must stay last, because the page may be destroyed here.
  decref();
}

void GUIMenuValueSelector::close() {
  if (navigator) navigator->back();
}

void GUIMenuValueSelector::scrollToCurrent() {
  const GUIMenuModel::ItemRef it = pageItem();
  if (!it) return;
  // Pending layout is finished first, so the scroll works on up-to-date rows.
  layoutIfNeeded();
  scrollToRow(int(it->value() - it->minimum()), false, false);
}

float GUIMenuValueSelector::getPreferredWidth() {
  const RowMetrics M = computeRowMetrics({100, float(defaultRowHeight)});
  const GUIMenuModel::ItemRef it = pageItem();
  SGFont* font = style->choiceFont();
  float widest = 0;
  const int n = it ? it->choiceCount() : 0;
  // Without a font the loop does not run, and the width is just the margins, the gap and the
  // content height.
  for (int i = 0; font && i < n; i++) widest = std::max(widest, float(font->textWidth(it->choiceName(i).c_str())));
  return 2 * M.margin + M.gap + M.contentHeight + widest;
}
