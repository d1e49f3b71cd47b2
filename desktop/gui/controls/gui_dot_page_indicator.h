// desktop/gui/controls/gui_dot_page_indicator.h - GUIDotPageIndicator, one dot per page in a centred row, the current one highlighted.
//
// The dots are its children, made and highlighted by a cell handler (the
// table argument of its cell call is null). Without a handler of its own it
// uses DefaultDots: "dot" images in the indicator's color2, faint when off.
#pragma once

#include "desktop/gui/controls/gui_page_indicator_interface.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/table/gui_cell_handler.h"

class GUIDotPageIndicator : public GUIControl, public GUIPageIndicatorInterface {
 public:
  class DefaultDots : public GUICellHandler {
   public:
    static constexpr uint32_t kOffAlpha = 0x66;
    static constexpr uint32_t kOnAlpha = 0xFF;
    // Its dots take the colour of indicator.
    explicit DefaultDots(const GUIControl& indicator) : indicator(indicator) {}
    int count() override { return 0; }
    GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
    void highlight(int index, GUIControl* cell, bool on) override;

   private:
    const GUIControl& indicator;
  };

  // dots is not owned; null: DefaultDots.
  explicit GUIDotPageIndicator(GUICellHandler* dots = nullptr);

  void setPageCount(int n) override;
  // Limited to the last page; -1: no dot is current.
  void setCurrentPage(int i) override;
  void layoutChildren() override;

  int pageCount = 0;
  int current = -1;
  float dotSize = 0;  // 0 or too large: as large as fits

 private:
  void highlightDot(int index, bool on);

  DefaultDots defaultDots{*this};
  GUICellHandler* dots;
};
