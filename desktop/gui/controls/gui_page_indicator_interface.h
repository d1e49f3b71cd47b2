// desktop/gui/controls/gui_page_indicator_interface.h - GUIPageIndicatorInterface, what a pager tells the control that shows its page.
#pragma once

class GUIPageIndicatorInterface {
 public:
  virtual ~GUIPageIndicatorInterface() = default;
  virtual void setPageCount(int n) = 0;
  // -1: no current page.
  virtual void setCurrentPage(int i) = 0;
};
