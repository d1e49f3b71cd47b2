// desktop/gui/table/gui_selector.cpp - centring, snapping and reporting the row of a selector.
#include "desktop/gui/table/gui_selector.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_services.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kCentreTime = 0.5f;
constexpr int kSoundValueChosen = 4;
}  // namespace

GUISelector::GUISelector() {
  horizontal = true;
  vertical = false;
  showHorizBar = showVertBar = false;
  flickAssist = false;
  setCellHandler(this);
}

void GUISelector::setModel(GUICellHandler* m) {
  model = m;
  reload();
}

int GUISelector::count() { return model ? model->count() : 0; }

GUIControl* GUISelector::cell(GUIControl* reusable, int index, GUICellBased* table) {
  return model ? model->cell(reusable, index, table) : nullptr;
}

int GUISelector::rowHeight(int index) { return model ? model->rowHeight(index) : 0; }

void GUISelector::highlight(int index, GUIControl* c, bool on) {
  if (model) model->highlight(index, c, on);
}

void GUISelector::selected(int, GUIControl*, bool) {
  scrollToSelected(true);
  notifyChange();
  guiPlaySound(kSoundValueChosen);
}

void GUISelector::notifyChange() {
  GUICallbackArg arg(this, int64_t(uint32_t(highlightedRow)));
  guiCallOrSchedule(callback, arg, immediateCallbacks);
}

void GUISelector::setSelectedRow(int row, bool notify) {
  if (row == highlightedRow) return;
  GUITable::setSelectedRow(row);
  if (notify) notifyChange();
}

void GUISelector::scrollToSelected(bool animated) {
  if (highlightedRow < 0) return;
  Page page;
  page.x = highlightedRow;
  scrollTo(animated, guiEaseSmooth, positionOfPage(position, page), kCentreTime);
}

void GUISelector::layoutChildren() {
  const float w = getWidth();
  maxPosition.x = std::trunc((w - float(GUITable::rowHeight(0))) / 2);
  endInset.x = -std::trunc((w - float(GUITable::rowHeight(itemCount - 1))) / 2);
  GUITable::layoutChildren();
  scrollToSelected(false);
}

GUIScroll::Page GUISelector::pageOf(const Vec2f& p) {
  Page page;
  page.x = std::clamp(rowAt(int(getWidth() / 2 - p.x)), 0, std::max(0, itemCount - 1));
  return page;
}

Vec2f GUISelector::positionOfPage(const Vec2f& p, const Page& page) {
  return {(getWidth() - float(GUITable::rowHeight(page.x))) / 2 - float(rowTop(page.x)), p.y};
}

void GUISelector::followCentre() {
  if (itemCount <= 0) return;
  const int row = pageOf(getContentPosition()).x;
  if (row == highlightedRow) return;
  GUITable::setSelectedRow(row);
  notifyChange();
}

void GUISelector::snapToPage() {
  followCentre();
  scrollToSelected(true);
}

void GUISelector::draw() {
  GUITable::draw();
  if ((dragging || coasting) && animStartTime == 0) followCentre();
}
