// desktop/gui/controls/gui_pager.cpp - the pager's window of pages, its layout and how touches turn pages.
#include "desktop/gui/controls/gui_pager.h"

#include "desktop/gui/controls/gui_page_indicator_interface.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_touch.h"
#include <algorithm>

GUIPager::GUIPager() : GUICellBased(new GUIControl) {
  content->decref();  // the scroll's child list holds it
  horizontal = true;
  vertical = false;
  showHorizBar = false;
  showVertBar = false;
  pageSize = {1, 0};
}

int GUIPager::pageAt(float contentX) const {
  const float w = getWidth();
  return w > 0 ? int(-contentX / w + 0.5f) : 0;
}

void GUIPager::setCurrentPage(int page, bool scroll, bool force, bool animated) {
  page = std::max(0, std::min(page, count() - 1));
  if (!force && page == currentPage) return;
  currentPage = page;
  if (pageCallback) {
    pageArg = GUICallbackArg(this, page);
    guiCallOrSchedule(pageCallback, pageArg, immediateCallbacks);
  }
  if (indicator) indicator->setCurrentPage(page);
  if (scroll) scrollTo(animated, guiEaseOut, {-getWidth() * float(page), 0}, 0.5f);
}

void GUIPager::setIndicator(GUIPageIndicatorInterface* i) {
  indicator = i;
  if (!indicator) return;
  indicator->setPageCount(count());
  indicator->setCurrentPage(currentPage);
}

void GUIPager::layoutChildren() {
  pageSize.x = getWidth();
  GUICellBased::layoutChildren();
  GUIRoot* root = getRoot();
  windowFocusRoot = root && root->hasFocusWithin(this) ? root : nullptr;
  const int n = std::min(count(), 3);
  resizeWindow(n);
  if (first + n > count()) moveWindow(count() - n);
  if (keptCell) {
    dropCell(keptCell);
    keptCell = nullptr;
  }
  windowFocusRoot = nullptr;
  setContentSize({float(count()) * getWidth(), getHeight()});
  scrollTo(false, nullptr, {-getWidth() * float(currentPage), 0}, 0);
}

void GUIPager::placeWindowCells() {
  const float w = getWidth();
  if (w <= 0 || windowSize() == 0) return;
  const Rectf view = content->getParentBounds();
  const int firstPage = std::max(0, int(view.x / w));
  const int lastPage = std::min(count() - 1, int((view.x + view.width * 0.99999f) / w));
  if (firstPage < first) moveWindow(firstPage);
  else if (lastPage > first + windowSize() - 1) moveWindow(lastPage - windowSize() + 1);
  for (int i = 0; i < windowSize(); i++) {
    const int page = first + i;
    GUIControl* c = cells[size_t(i)] ? cells[size_t(i)] : buildCell(page);
    if (!c) continue;
    c->setRect(float(page) * w, 0, w, getHeight());
    c->setVisible(page >= firstPage && page <= lastPage);
  }
}

void GUIPager::draw() {
  pageSize.x = getWidth();
  placeWindowCells();
  GUICellBased::draw();
  if (!dragging && coasting) setCurrentPage(pageAt(getContentPosition().x), false, false, false);
}

void GUIPager::touchMoved(GUITouch* touch) {
  GUICellBased::touchMoved(touch);
  setCurrentPage(pageAt(getContentPosition().x), false, false, false);
}

void GUIPager::touchEnded(GUITouch* touch) {
  GUICellBased::touchEnded(touch);
  // A flick has already chosen its page: the animation's target.
  const bool flickTurn = flicked && animStartTime != 0;
  setCurrentPage(pageAt(flickTurn ? animTarget.x : getContentPosition().x), false, false, false);
}
