// desktop/gui/controls/gui_pager.h - GUIPager, a horizontally paged cell-based scroll whose cells are whole pages of its own size.
//
// The page width follows the pager width at every layout and draw, so the
// scroll always settles on whole pages. At most three pages are built at a
// time. The current page follows drags and flicks, runs pageCallback
// (value1 = the page) and is shown by an optional indicator.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/table/gui_cell_based.h"

class GUIPageIndicatorInterface;

class GUIPager : public GUICellBased {
 public:
  GUIPager();

  // page is clamped into the pages; unless force, an unchanged page does
  // nothing. scroll moves the content to the page.
  void setCurrentPage(int page, bool scroll, bool force, bool animated);
  int getCurrentPage() const { return currentPage; }
  // Not owned; null detaches. A new indicator gets the count and the page.
  void setIndicator(GUIPageIndicatorInterface* i);

  void layoutChildren() override;
  void draw() override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;

  int currentPage = 0;
  GUICallbackRef pageCallback;
  GUIPageIndicatorInterface* indicator = nullptr;

 private:
  // The page nearest to a content x; 0 while the pager has no width.
  int pageAt(float contentX) const;
  void placeWindowCells();

  GUICallbackArg pageArg;
};
